/*
 * Deletes the invoice of a deleted booking once no remaining Reservation row carries its number,
 * as a step of the caller's transaction.
 */
#include "core/bookings/BookingInvoice.h"

#include "core/invoice/InvoiceDeletion.h"

namespace qdl {

DbStatus releaseInvoiceOfDeleted(const ConnectionPtr &plan, const QVariant &invNb) {
    const std::optional<int> number = invoiceNumberOf(invNb);
    if (!number || *number == 0) // no invoice is numbered 0
        return DbStatus::success();
    DbStatus status;
    // Counts the rows that still carry the number; a failed count is returned and the invoice is
    // left alone.
    const QVariant carriers = plan->scalar(
        QStringLiteral("SELECT count(*) FROM Reservation WHERE InvNb = ?"), {*number}, &status);
    if (!status)
        return status;
    if (carriers.toLongLong() > 0)
        return DbStatus::success();
    return DeleteInvoice(plan, *number);
}

} // namespace qdl
