#include "core/shell/ResultsReset.h"

#include "core/settings/IniDates.h"

namespace qdl {

ResultsResetAction resultsResetDue(const QString &reset, QDate today) {
    if (reset.isEmpty() || reset.at(0) == QLatin1Char('1'))
        return ResultsResetAction::None;
    const QDate last = resetCloseDate(reset, today);
    if (!last.isValid() || last == today)
        return ResultsResetAction::None;
    const QChar period = reset.size() > 1 ? reset.at(1) : QChar();
    bool changed = false;
    if (period == QLatin1Char('3'))
        changed = last.year() != today.year();
    else if (period == QLatin1Char('2'))
        // The same month of another year is another month.
        changed = last.month() != today.month() || last.year() != today.year();
    else if (period == QLatin1Char('1'))
        changed = true; // any other day than today
    if (!changed)
        return ResultsResetAction::None;
    return reset.at(0) == QLatin1Char('2') ? ResultsResetAction::Reminder
                                           : ResultsResetAction::Automatic;
}

QDate resetCloseDate(const QString &reset, QDate today) {
    if (reset.size() != 8)
        return QDate();
    const QString ddmmyy = reset.right(6);
    for (const QChar c : ddmmyy)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return QDate();
    const int day = ddmmyy.left(2).toInt();
    const int month = ddmmyy.mid(2, 2).toInt();
    if (day < 1 || day > 31 || month < 1 || month > 12)
        return QDate();
    const QDate date = iniDateDdmmyy(ddmmyy, today);
    // A day past the end of its month (310226) would roll over into the next: damaged too.
    if (!date.isValid() || date.day() != day)
        return QDate();
    return date;
}

} // namespace qdl
