#pragma once
// The invoice of a deleted booking. Split parts and group members share one invoice number,
// so the invoice goes only when no booking that remains carries its number; otherwise it stays
// and its number remains valid. Runs inside the caller's transaction, after the booking rows
// are deleted.
#include "core/platform/db/Connection.h"

namespace qdl {

// `invNb` is the deleted row's InvNb as read (Null or empty: nothing to do). The invoice goes
// as the invoice editor deletes one: its lines' amounts leave their accounts' totals and its
// rows are deleted, as a step of the caller's transaction.
DbStatus releaseInvoiceOfDeleted(const ConnectionPtr &plan, const QVariant &invNb);

} // namespace qdl
