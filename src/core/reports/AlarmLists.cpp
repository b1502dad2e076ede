/*
 * Decides which booking rows fall into each alarm list and keeps the snapshot the alarm window
 * works on. alarmStateOn fixes today and the four limit dates from the stored day counts.
 * readAlarms then clears the previous lists, runs RQ_Alarm with those dates and makes each row a
 * line of every dated kind whose takes() accepts it, recording the row's index and resource text.
 * The overstay rows are read only when that kind is shown, and each of them becomes a line.
 * searchRow and lineText look lines up by those indices, and replaceRow refreshes rows without
 * touching the lines, so the indices stay valid while the window is open.
 */
#include "core/reports/AlarmLists.h"

#include "core/bookings/BookingRecord.h"
#include "core/settings/OptionValues.h"
#include "core/strings/ResText.h"

#include <algorithm>

namespace qdl {

bool overStayShown(const QString &extension) {
    return !extension.isEmpty() && extension != QLatin1String("N");
}

std::array<bool, AlarmKindCount> alarmPrintTicks(const QString &printing) {
    // Any letter other than an upper-case "O" clears its tick, a lower-case "o" included. Example:
    // "ONO" gives ticks true, false, true, false, false, because letters four and five are
    // missing.
    const QString letters = printing.isEmpty() ? QStringLiteral("OONNN") : printing;
    std::array<bool, AlarmKindCount> ticks{};
    for (int i = 0; i < AlarmKindCount; ++i)
        ticks[i] = i < letters.size() && letters.at(i) == QLatin1Char('O');
    return ticks;
}

QString alarmPrintLetters(const std::array<bool, AlarmKindCount> &ticks) {
    QString letters;
    // The result always has exactly five letters, in kind order, so reading it back with
    // alarmPrintTicks gives the same ticks.
    for (bool ticked : ticks)
        letters += ticked ? QLatin1Char('O') : QLatin1Char('N');
    return letters;
}

int alarmTitleId(int kind) {
    // The kind indexes the table directly, so it must lie between 0 and 4.
    static constexpr int ids[AlarmKindCount] = {306, 243, 229, 231, 652};
    return ids[kind];
}

QString alarmDayLabel(int kind, const QString &count, int lg) {
    // Whether the count means zero is decided by alarmDayCount, while the count's text goes into
    // the label exactly as written.
    const bool none = alarmDayCount(count) == 0;
    if (kind == Leaving || kind == Arrival)
        return none ? Res_Text(400 + lg) : Res_Text(401 + lg) + count + Res_Text(281 + lg);
    return none ? Res_Text(309 + lg) : Res_Text(402 + lg) + count + Res_Text(281 + lg);
}

bool isReportedResource(const QString &resource) {
    return !resource.endsWith(QLatin1Char('*'));
}

bool AlarmState::takes(int kind, const Current_Booking &row) const {
    // This test comes before the kind is looked at, so a "*" resource is refused for every kind,
    // even when its dates match.
    if (!isReportedResource(row.Res_L))
        return false;
    switch (kind) {
    case Leaving:
        // Leaving tests the end date and Arrival the start date, both inclusive from today to the
        // limit. Example: with a count of 3, a booking ending three days after today is taken and
        // one ending four days after is not; a count of 0 keeps today alone.
        return today <= row.DF_L && row.DF_L <= Alarm_Dates[Leaving];
    case Arrival:
        return today <= row.DD_L && row.DD_L <= Alarm_Dates[Arrival];
    case Event1:
    case Event2:
        // An event matches only its exact day, and a count of zero switches the event off instead
        // of meaning today.
        return alarmDayCount(Alarm_NbDays[kind]) != 0 && row.DD_L == Alarm_Dates[kind];
    default:
        // Overstay is never taken here; its lines come straight from RS_OverStay in readAlarms.
        return false;
    }
}

QString AlarmState::lineText(int kind, int line) const {
    return texts[kind].at(line);
}

int AlarmState::searchRow(int kind, int lineNb, const QString &text) const {
    // The rows the kind took, in the recordset's order, are its lines: the counter is the line.
    for (int line = std::max(lineNb, 0); line < lines[kind].size(); ++line)
        if (texts[kind].at(line) == text)
            return lines[kind].at(line);
    // With repeated texts, the first matching line at or after lineNb wins.
    return -1;
}

void AlarmState::replaceRow(const Current_Booking &now) {
    // Both recordsets are searched and every row with the same identity is replaced, because one
    // booking can appear in each.
    for (QList<Current_Booking> *rows : {&RS_Alarm, &RS_OverStay})
        for (Current_Booking &row : *rows)
            if (row.Row_L.rowId == now.Row_L.rowId)
                row = now;
}

AlarmState alarmStateOn(QDate today, const std::array<QString, DatedAlarmKinds> &nbDays,
                        bool overStay) {
    AlarmState s;
    s.today = today;
    s.Alarm_NbDays = nbDays;
    s.overStay = overStay;
    for (int i = 0; i < DatedAlarmKinds; ++i)
        s.Alarm_Dates[i] = today.addDays(alarmDayCount(nbDays[i]));
    return s;
}

DbStatus readAlarms(const Catalog &catalog, AlarmState &state) {
    // Everything is cleared first, so a failed read leaves empty lists rather than those of an
    // earlier opening.
    for (QList<int> &list : state.lines)
        list.clear();
    for (QStringList &list : state.texts)
        list.clear();
    state.RS_Alarm.clear();
    state.RS_OverStay.clear();
    DbStatus status;
    const CommandPtr alarm = catalog.procedure(QStringLiteral("RQ_Alarm"), &status);
    if (!alarm)
        return status;
    // Parameter 0 is today and parameters 1 to 4 are the limit dates in kind order.
    alarm->setParameter(0, state.today);
    for (int i = 0; i < DatedAlarmKinds; ++i)
        alarm->setParameter(i + 1, state.Alarm_Dates[i]);
    status = readBookings(alarm, &state.RS_Alarm);
    if (!status)
        return status;
    // The kinds are tried for each row in turn, so one row can become a line of several kinds, and
    // each list keeps the recordset's order.
    for (int i = 0; i < state.RS_Alarm.size(); ++i)
        for (int kind = Leaving; kind < DatedAlarmKinds; ++kind)
            if (state.takes(kind, state.RS_Alarm.at(i))) {
                state.lines[kind] << i;
                state.texts[kind] << state.RS_Alarm.at(i).Res_L;
            }
    if (!state.overStay)
        return status;
    const CommandPtr overStay = catalog.procedure(QStringLiteral("OverStayUnion"), &status);
    if (!overStay)
        return status;
    status = readBookings(overStay, &state.RS_OverStay);
    // Overstay rows get no date test, and "*" resources are kept here; the printout is what leaves
    // them out.
    for (int i = 0; i < state.RS_OverStay.size(); ++i) {
        state.lines[Overstay] << i;
        state.texts[Overstay] << state.RS_OverStay.at(i).Res_L;
    }
    return status;
}

} // namespace qdl
