#pragma once
// Deleting a stored invoice: every row stored under its number goes, and the amounts of its
// service, modifier and payment lines leave their accounts' totals.
#include "core/platform/db/Connection.h"

#include <QVariant>
#include <optional>

namespace qdl {

// The invoice number that `InvNb` names: nothing for Null or the empty text; otherwise its
// numeric value (a number, or the number at the start of a text, 0 when the text starts with
// none), rounded to a whole number. Nothing as well when that number cannot be an invoice
// number (beyond 32 bits).
std::optional<int> invoiceNumberOf(const QVariant &InvNb);

// Deletes the invoice numbered `InvNb` (a number or its text; see invoiceNumberOf) with its
// totals: for each stored line of type 1, 2 or 3, its PriceNotIncluded (its UPriceIncluded when
// that is 0) is taken out of its account with AddInAccount, from the not-posted totals when the
// number is below 0 and from the posted totals otherwise; then every row of the number is
// deleted. All of it in one transaction, or as one step of the caller's transaction when one is
// open on the connection (the caller then rolls back on failure). Null, the empty text, or a
// number under which nothing is stored, is a success that changes nothing. On failure nothing
// is changed and the status says why; the caller stops.
[[nodiscard]] DbStatus DeleteInvoice(const ConnectionPtr &connection, const QVariant &InvNb);

} // namespace qdl
