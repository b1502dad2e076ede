#include "core/bookings/BookingRows.h"

namespace qdl {

bool bookingsWritable(const ConnectionPtr &plan) {
    return plan && plan->isOpen() && !plan->readOnly();
}

BookingOutcome notUpdating() {
    return {BookingResult::NotOpen, BookingMessage::NotUpdating, QString()};
}

BookingOutcome rowChanged() {
    return {BookingResult::RowChanged, BookingMessage::RowChanged, QString()};
}

BookingOutcome stillAsRead(const ConnectionPtr &plan, const RowIdentity &row, QVariantList *now) {
    if (!row.isSet())
        return rowChanged();
    QVariantList values;
    const DbStatus status = readBookingValues(plan, row.rowId, &values);
    if (!status)
        return BookingOutcome::fromStatus(status);
    if (values.isEmpty() || values != row.original)
        return rowChanged();
    if (now)
        *now = values;
    return BookingOutcome::done();
}

BookingOutcome identityOf(const ConnectionPtr &plan, qint64 rowId, RowIdentity *row) {
    QVariantList values;
    const DbStatus status = readBookingValues(plan, rowId, &values);
    if (!status)
        return BookingOutcome::fromStatus(status);
    if (values.isEmpty())
        return rowChanged();
    row->rowId = rowId;
    row->original = values;
    return BookingOutcome::done();
}

BookingOutcome rewriteColumns(const ConnectionPtr &plan, RowIdentity &row,
                              const QStringList &columns, const QVariantList &values) {
    RowIdentity fresh;
    const BookingOutcome outcome = inTransaction(plan, [&] {
        const BookingOutcome asRead = stillAsRead(plan, row);
        if (!asRead)
            return asRead;
        QStringList sets;
        for (const QString &column : columns)
            sets << column + QStringLiteral(" = ?");
        int written = 0;
        const DbStatus status =
            plan->execute(QStringLiteral("UPDATE Reservation SET %1 WHERE rowid = ?")
                              .arg(sets.join(QStringLiteral(", "))),
                          values + QVariantList{QVariant(row.rowId)}, &written);
        if (!status)
            return BookingOutcome::fromStatus(status);
        if (written != 1)
            return rowChanged();
        return identityOf(plan, row.rowId, &fresh);
    });
    if (outcome)
        row = fresh;
    return outcome;
}

} // namespace qdl
