/*
 * Turns the alarm snapshot into printable lines. Split_Print_Remark cuts a remark into short
 * indented lines. alarmsToPrint and alarmSelectionOffered decide whether the window prints at all
 * and whether it offers a selection. alarmPrintout walks the kinds in print order and applies
 * takes() again to the snapshot rows, so rows refreshed by replaceRow print as they now stand.
 * Each booking line is followed by its remark lines, and column numbers are character offsets
 * given to printedLine.
 */
#include "core/reports/AlarmPrintout.h"

#include "core/platform/SystemInfo.h"
#include "core/reports/PrintoutLines.h"
#include "core/strings/ResText.h"

namespace qdl {

QStringList Split_Print_Remark(const QString &remark) {
    QStringList lines;
    if (remark.isEmpty())
        return lines;
    const QString prefix = QStringLiteral(" > ");
    QString buffer;
    // Records whether any line was emitted yet, so that a remark made only of dropped characters
    // still yields one " > " line.
    bool noLineYet = true;
    for (qsizetype i = 0; i < remark.size(); ++i) {
        const QChar c = remark.at(i);
        // The tab (code 9) is kept; form feed and carriage return, at code 12 and above, go on to
        // the tests below.
        if (c.unicode() < 12 && c != QLatin1Char('\t'))
            continue;
        const bool cr = c == QLatin1Char('\r');
        // The length test runs before the current character is added, so a full buffer of 51
        // characters is flushed and the character starts the next line. Example: 120 plain
        // characters give lines of 51, 51 and 18.
        if (cr || buffer.size() > 50) {
            lines << prefix + buffer;
            buffer.clear();
            noLineYet = false;
        }
        if (cr) {
            // The line feed of a line break goes with it; a lone carriage return takes nothing.
            if (i + 1 < remark.size() && remark.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            buffer += c;
        }
    }
    // A remark ending in a carriage return leaves the buffer empty and adds no extra blank line.
    if (noLineYet || !buffer.isEmpty())
        lines << prefix + buffer;
    return lines;
}

bool alarmsToPrint(const AlarmState &state) {
    // Any RQ_Alarm row counts here, even one that no kind took or that sits on a "*" resource.
    return !state.RS_Alarm.isEmpty() || (state.overStay && !state.RS_OverStay.isEmpty());
}

bool alarmSelectionOffered(const AlarmState &state,
                           const std::array<bool, AlarmKindCount> &ticked) {
    for (int kind = 0; kind < AlarmKindCount; ++kind)
        if (ticked[kind] && (kind != Overstay || state.overStay))
            return true;
    return false;
}

namespace {

// The section heading of a kind.
QString sectionHeading(int kind, const AlarmPrintChoice &choice) {
    // The overstay heading is upper-cased and has no day label.
    if (kind == Overstay)
        return Res_Text(652 + choice.lg).toUpper();
    static constexpr int ids[DatedAlarmKinds] = {307, 244, 230, 232};
    return Res_Text(ids[kind] + choice.lg) + choice.dayLabels[kind];
}

} // namespace

QList<PrintedLine> alarmPrintout(const AlarmState &state, const AlarmPrintChoice &choice) {
    // The same 150-dash rule is used for the title block and around every section heading.
    const QString rule(150, QLatin1Char('-'));
    const QString dateFormat = SystemInfo::current().regional().shortDateFormat;
    QList<PrintedLine> out =
        printTitleBlock(rule, 8, Res_Text(238 + choice.lg) + state.today.toString(dateFormat));

    // Overstays print first, although their kind index is the last.
    static constexpr int order[AlarmKindCount] = {Overstay, Leaving, Arrival, Event1, Event2};
    for (int kind : order) {
        if (choice.selectionOnly && !choice.ticked[kind])
            continue;
        if (kind == Overstay && !state.overStay)
            continue;
        out << printedLine({});
        out << printedLine({{10, rule}});
        out << printedLine({{10, sectionHeading(kind, choice)}});
        out << printedLine({{10, rule}});
        // This walks the whole recordset rather than the lines, so a row whose dates changed since
        // the opening can leave a section or join one.
        for (const Current_Booking &row : state.recordset(kind)) {
            if (!isReportedResource(row.Res_L))
                continue;
            if (kind != Overstay && !state.takes(kind, row))
                continue;
            // Leaving and overstay rows show their end date, and the other kinds their start date.
            const QDate day = kind == Leaving || kind == Overstay ? row.DF_L : row.DD_L;
            out << printedLine({{10, day.toString(dateFormat)},
                                {30, row.Res_L},
                                {50, row.Nom_L},
                                {80, row.Email_L}});
            for (const QString &line : Split_Print_Remark(row.Rem_L))
                out << printedLine({{50, line}});
        }
    }
    return out;
}

} // namespace qdl
