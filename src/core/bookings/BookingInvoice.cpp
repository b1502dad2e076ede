#include "core/bookings/BookingInvoice.h"

namespace qdl {

DbStatus releaseInvoiceOfDeleted(const ConnectionPtr &plan, const QVariant &invNb) {
    if (!invNb.isValid() || invNb.isNull() || invNb.toString().trimmed().isEmpty())
        return DbStatus::success();
    bool isNumber = false;
    const qint64 number = invNb.toLongLong(&isNumber);
    if (!isNumber)
        return DbStatus::success();
    DbStatus status;
    const QVariant carriers = plan->scalar(
        QStringLiteral("SELECT count(*) FROM Reservation WHERE InvNb = ?"), {number}, &status);
    if (!status)
        return status;
    if (carriers.toLongLong() > 0)
        return DbStatus::success();
    return deleteInvoiceOfNumber(plan, number);
}

DbStatus deleteInvoiceOfNumber(const ConnectionPtr &plan, qint64 number) {
    return plan->execute(QStringLiteral("DELETE FROM Invoice WHERE InvoiceNb = ?"), {number});
}

} // namespace qdl
