/*
 * Provides the row-level helpers that booking writers run inside a transaction. stillAsRead
 * compares a stored RowIdentity with the row as it is now. resourceInPlan checks a resource name
 * exactly, and identityOf reads a row back after a write. rewriteColumns chains these into a
 * checked UPDATE, whose new identity replaces the caller's only on success. bookingColumnValue
 * maps a column name back to the booking variable used in those updates.
 */
#include "core/bookings/BookingRows.h"

#include "core/bookings/BookingChecks.h"
#include "core/bookings/BookingRecord.h"

namespace qdl {

bool bookingsWritable(const ConnectionPtr &plan) {
    // Writable requires a non-null, open connection that is not read-only.
    return plan && plan->isOpen() && !plan->readOnly();
}

BookingOutcome notUpdating() {
    return {BookingResult::NotOpen, BookingMessage::NotUpdating, QString(), {}};
}

BookingOutcome rowChanged() {
    return {BookingResult::RowChanged, BookingMessage::RowChanged, QString(), {}};
}

BookingOutcome stillAsRead(const ConnectionPtr &plan, const RowIdentity &row, QVariantList *now) {
    // An identity that was never set cannot be compared, so it counts as changed.
    if (!row.isSet())
        return rowChanged();
    QVariantList values;
    const DbStatus status = readBookingValues(plan, row.rowId, &values);
    if (!status)
        return BookingOutcome::fromStatus(status);
    // A difference in any column, remark and invoice number included, counts as changed. This is
    // stricter than compareWithShown. The empty list of a deleted row also lands here.
    if (values.isEmpty() || values != row.original)
        return rowChanged();
    // `now` is filled only on success.
    if (now)
        *now = values;
    return BookingOutcome::done();
}

BookingOutcome resourceInPlan(const ConnectionPtr &plan, const QString &name) {
    if (name.isEmpty())
        return BookingOutcome::done(); // a group head's: it lies on no resource
    DbStatus status;
    // The rename and the deletion of a resource take its bookings by the exact name.
    const QVariant found = plan->scalar(
        QStringLiteral("SELECT EXISTS (SELECT 1 FROM Resource WHERE Resource = ?1 COLLATE BINARY)"),
        {name}, &status);
    if (!status)
        return BookingOutcome::fromStatus(status);
    if (found.toInt() == 0)
        return {BookingResult::ResourceGone, BookingMessage::ResourceGone, name, {}};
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
    // `fresh` is filled inside the transaction and copied to `row` only when the whole transaction
    // succeeds, so a failed write leaves the caller's identity unchanged.
    RowIdentity fresh;
    const BookingOutcome outcome = inTransaction(plan, [&] {
        QVariantList stored;
        const BookingOutcome asRead = stillAsRead(plan, row, &stored);
        if (!asRead)
            return asRead;
        // A resource put on the row in place of its own is one the plan still has.
        const qsizetype column = columns.indexOf(QStringLiteral("Resource"));
        // Without Resource among the columns the name is empty. It then differs from a stored
        // name, and resourceInPlan accepts the empty name.
        const QString resource = column < 0 ? QString() : values.value(column).toString();
        const QString own =
            stored.value(bookingColumns().indexOf(QStringLiteral("Resource"))).toString();
        // A resource equal to the one stored is not looked up again.
        if (resource != own) {
            const BookingOutcome listed = resourceInPlan(plan, resource);
            if (!listed)
                return listed;
        }
        QStringList sets;
        for (const QString &column : columns)
            sets << column + QStringLiteral(" = ?");
        int written = 0;
        // Column names are joined into the SQL text, while every value is bound in order, followed
        // last by the rowid.
        const DbStatus status =
            plan->execute(QStringLiteral("UPDATE Reservation SET %1 WHERE rowid = ?")
                              .arg(sets.join(QStringLiteral(", "))),
                          values + QVariantList{QVariant(row.rowId)}, &written);
        if (!status)
            return BookingOutcome::fromStatus(status);
        // Any count other than exactly one updated row is reported as a changed row.
        if (written != 1)
            return rowChanged();
        // Reading the row back gives the identity the values as stored after the write, so the
        // next write compares against those.
        return identityOf(plan, row.rowId, &fresh);
    });
    if (outcome)
        row = fresh;
    return outcome;
}

QVariant bookingColumnValue(const Current_Booking &b, const QString &column) {
    // Names match case-insensitively, so "nom" gives Nom_L.
    const auto is = [&column](const char *name) {
        return column.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    if (is("Resource"))
        return b.Res_L;
    if (is("Date_Deb"))
        return b.DD_L;
    if (is("Date_Fin"))
        return b.DF_L;
    if (is("Blocage"))
        return b.Bloc_L;
    if (is("Couleur"))
        return b.Color_L;
    if (is("Nom"))
        return b.Nom_L;
    if (is("Email"))
        return b.Email_L;
    if (is("HowMany"))
        return b.HowMany_L;
    if (is("Remarque"))
        return b.Rem_L;
    if (is("Split"))
        return b.Split_L;
    if (is("GroupId"))
        return b.GroupId_L;
    if (is("GroupNb"))
        return b.GroupNb_L;
    // InvNb gives a number only when invoiceNumberOf converts the text. Empty text, a failed
    // conversion or an unknown column name gives an invalid QVariant.
    if (is("InvNb") && !b.InvNb_L.isEmpty())
        if (const std::optional<qint32> number = invoiceNumberOf(b.InvNb_L))
            return *number;
    return QVariant();
}

BookingOutcome rewriteBookingColumns(const ConnectionPtr &plan, Current_Booking &b,
                                     const QStringList &columns) {
    QVariantList values;
    for (const QString &column : columns)
        values << bookingColumnValue(b, column);
    return rewriteColumns(plan, b.Row_L, columns, values);
}

} // namespace qdl
