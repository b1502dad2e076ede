#pragma once
// The periodic reset of the financial results: after a plan is opened at an updating station,
// the results window reminds the user, or resets the totals itself, when the chosen period (day,
// month or year) has changed since the window was last closed. The setting `Reset` of section
// `Remember` holds the mode ("1" never, "2" reminder, "3" automatic), the period ("1" day, "2"
// month, "3" year) and the day of the last closing as "ddmmyy".
#include <QDate>
#include <QString>

namespace qdl {

enum class ResultsResetAction { None, Reminder, Automatic };

ResultsResetAction resultsResetDue(const QString &reset, QDate today);

// The day of the last closing held in `reset`: its last six characters as "ddmmyy", the year read
// by the options' two-digit-year reader. Null for a value that is not eight characters long or
// whose date is not six digits of a real day (a damaged value starts no reset).
QDate resetCloseDate(const QString &reset, QDate today);

} // namespace qdl
