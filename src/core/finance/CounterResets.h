#pragma once
// The resets of the running totals of every account, by hand (a button of the results window)
// or at the automatic run, and the results-reset setting `Reset` that the window keeps: the
// mode ("1" never, "2" reminder, "3" automatic), the period ("1" day, "2" month, "3" year) and
// the day of the last closing of the window as "ddmmyy".
#include "core/platform/db/Connection.h"

#include <QDate>
#include <QStringList>
#include <functional>
#include <optional>

namespace qdl {

// How far a reset clears: "D" the day counters, "M" the day and month counters, "Y" all six,
// posted and not posted alike.
enum class ResetKind { Day, Month, Year };

// The counters a kind sets to 0, in order.
QStringList countersOf(ResetKind kind);

// Sets the counters of `kind` to 0 in every row of Designation, Modification and Payment, as
// one transaction (a table without rows is simply passed). A station that may not write the
// plan, or a refused write, fails and changes nothing.
[[nodiscard]] DbStatus ResetRecordSet(const ConnectionPtr &connection, ResetKind kind);

// The reset the automatic run makes when the window was last closed on `lastClose`: "Y" when
// the year differs from today's, else "M" when the month number differs, else "D" when the day
// differs; nothing on the same day (or for a null date). A later kind clears what an earlier one
// would, so one reset stands for all the tests that are true.
std::optional<ResetKind> dueReset(QDate lastClose, QDate today);

// The automatic run as one transaction: `beforeReset` (which writes the notes block of the
// figures as they stand in this transaction) and then the reset due. When `beforeReset` fails,
// or the plan refuses the reset, nothing is reset. The outcome of the plan's side; the caller
// keeps the one of `beforeReset`.
[[nodiscard]] DbStatus automaticReset(const ConnectionPtr &connection, QDate lastClose, QDate today,
                                      const std::function<bool()> &beforeReset);

// The value `Reset` takes when none is stored: automatic, every day, closed today.
QString defaultResetValue(QDate today);

// The value Exit writes: the digits of the selected mode and period buttons and today as
// "ddmmyy". A group with no selected button (the stored value held another character there)
// keeps that character from `stored`, or the default's when `stored` is too short.
QString resetValueOnExit(QChar mode, QChar period, const QString &stored, QDate today);

} // namespace qdl
