#pragma once
// The rows of many stored invoices at once, reached by their numbers in one statement: the
// deletion of a resource's invoices and the purge of old data hand over thousands of numbers.
#include "core/platform/db/Connection.h"

#include <QList>

namespace qdl {

// The numbers as one value to bind: the statements read it as `json_each(?N)`.
QString invoiceNumberList(const QList<qint64> &numbers);

// Of `numbers`, those that no booking carries (in their order): the invoices that may go.
QList<qint64> invoicesNoBookingCarries(const ConnectionPtr &connection,
                                       const QList<qint64> &numbers, DbStatus *status);

// Deletes every row stored under the numbers in `numbers`, the accounts' totals left as they are
// (the purge of old data, whose totals were closed long ago). One statement, inside the caller's
// transaction when one is open. An empty list changes nothing.
[[nodiscard]] DbStatus dropInvoiceRows(const ConnectionPtr &connection,
                                       const QList<qint64> &numbers);

} // namespace qdl
