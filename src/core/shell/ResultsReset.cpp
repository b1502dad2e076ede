#include "core/shell/ResultsReset.h"

#include "core/settings/IniDates.h"

namespace qdl {

ResultsResetAction resultsResetDue(const QString &reset, QDate today) {
    if (reset.isEmpty() || reset.at(0) == QLatin1Char('1'))
        return ResultsResetAction::None;
    const QDate last = iniDateDdmmyy(reset.right(6), today);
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

} // namespace qdl
