#pragma once
// Deleting many stored invoices at once (a resource's bookings, the purge of old data): the
// numbers are handed over once and each table is written by one statement for all of them, so
// that thousands of invoices go in a moment rather than one by one.
#include "core/platform/db/Connection.h"

#include <QList>

namespace qdl {

// Deletes the invoices numbered in `numbers`, each as DeleteInvoice does: the amounts of their
// service, modifier and payment lines leave their accounts' totals (posted totals for a number of
// 0 or more, not-posted totals below 0), then every row stored under those numbers goes. The
// lines' amounts are added up per account first, so that each account is written once. All of it
// in one transaction, or as one step of the caller's (dropInvoiceRows deletes rows alone). An empty
// list, or numbers under which nothing is stored, change nothing. On failure nothing is changed and
// the status says why.
[[nodiscard]] DbStatus deleteInvoices(const ConnectionPtr &connection,
                                      const QList<qint64> &numbers);

} // namespace qdl
