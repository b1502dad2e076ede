#pragma once
// The running totals of the accounts (services, modifiers, payments), kept in step with the
// stored invoice lines: every stored line of type "1", "2" or "3" adds its amount to its
// account's posted totals (Day, Month, Year) or not-posted totals (Day_NC, Month_NC, Year_NC),
// and deleting the line takes it out again.
#include "core/platform/Currency.h"
#include "core/platform/db/Connection.h"

#include <QString>
#include <optional>

namespace qdl {

// The account name of an invoice line label: the text before the first " [", without the
// "  # " in front of a modifier's name (line type "2").
QString accountNameOfLine(const QString &Typ, const QString &Lib);

// Adds (Mode "A") or takes away (any other Mode) the absolute value of `Amount` to the three
// posted counters (Posted "O") or the three not-posted counters (any other Posted) of the
// account named in `Lib`: a service for Typ "1", a modifier for "2", a payment for "3". Another
// type, or a name that matches no account exactly (letter case and blanks count), changes
// nothing and is no error. A counter without a value counts as 0; the sums are made in the money
// type, exactly. Fails, and changes nothing, when the plan is not open for changes, refuses the
// write, or a sum would leave the range of amounts.
[[nodiscard]] DbStatus AddInAccount(const ConnectionPtr &connection, const QString &Typ,
                                    const QString &Lib, Currency Amount, const QString &Mode,
                                    const QString &Posted);

// Whether an account takes the amount of a line of type `Typ` (a service for "1", a modifier for
// "2", a payment for "3") labelled `Lib`: one of the kind is named as the label names it, exactly,
// as AddInAccount finds it. Nothing (and `status` set) when the plan fails.
[[nodiscard]] std::optional<bool> lineHasAccount(const ConnectionPtr &connection,
                                                 const QString &Typ, const QString &Lib,
                                                 DbStatus *status);

} // namespace qdl
