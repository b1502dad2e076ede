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

} // namespace qdl
