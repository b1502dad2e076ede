/*
 * Creates, rewrites and deletes booking rows, and creates whole groups. Each writer runs
 * checkBooking and a transaction from inTransaction, and updates or clears the caller's
 * RowIdentity only after that succeeds. createGroup checks the head and every member first. It
 * then takes a number from the DataBaseInfo counter and inserts the head and members through
 * Creer_Reservation, all in one transaction whose nested calls run as savepoints inside it.
 */
#include "core/bookings/BookingWriters.h"

#include "core/bookings/BookingChecks.h"
#include "core/bookings/BookingInvoice.h"
#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingRows.h"

#include <limits>

namespace qdl {

namespace {

// The booking's values for the written columns, InvNb only when InvNb_L is not empty.
struct ColumnValues {
    QStringList columns;
    QVariantList values;
};

ColumnValues columnValues(const Current_Booking &b) {
    // The order differs from bookingColumns(); columns and values stay paired by index, which is
    // all the INSERT and UPDATE need.
    ColumnValues c;
    for (const char *column :
         {"Resource", "Nom", "Email", "HowMany", "Remarque", "InvNb", "Blocage", "Couleur", "Split",
          "Date_Deb", "Date_Fin", "GroupId", "GroupNb"}) {
        if (qstrcmp(column, "InvNb") == 0 && b.InvNb_L.isEmpty())
            continue; // a rewrite keeps the stored number; a new row has none
        c.columns << QString::fromLatin1(column);
        c.values << bookingColumnValue(b, c.columns.last());
    }
    return c;
}

// Checks the booking, then writes it in a transaction.
template <typename Write>
BookingOutcome writeChecked(const ConnectionPtr &plan, const Current_Booking &b, Write write) {
    // The writable test comes before checkBooking, so a closed plan is reported as such even when
    // the values would also be refused.
    if (!bookingsWritable(plan))
        return notUpdating();
    const BookingOutcome outcome = checkBooking(b);
    if (!outcome)
        return outcome;
    return inTransaction(plan, write);
}

// Rewrites row `row` with the values of `b`.
BookingOutcome rewrite(const ConnectionPtr &plan, const Current_Booking &b, RowIdentity &row) {
    if (!bookingsWritable(plan))
        return notUpdating();
    const BookingOutcome checked = checkBooking(b);
    if (!checked)
        return checked;
    // rewriteColumns then repeats the stillAsRead and resource checks inside its own transaction.
    const ColumnValues c = columnValues(b);
    return rewriteColumns(plan, row, c.columns, c.values);
}

// Deletes row `row`, then the invoice it carried when no remaining booking carries its number.
BookingOutcome remove(const ConnectionPtr &plan, RowIdentity &row) {
    const BookingOutcome outcome = inTransaction(plan, [&] {
        QVariantList values;
        // The stored values are kept so the deleted row's invoice number is known after the
        // DELETE.
        const BookingOutcome asRead = stillAsRead(plan, row, &values);
        if (!asRead)
            return asRead;
        int deleted = 0;
        DbStatus status = plan->execute(QStringLiteral("DELETE FROM Reservation WHERE rowid = ?"),
                                        {QVariant(row.rowId)}, &deleted);
        if (!status)
            return BookingOutcome::fromStatus(status);
        if (deleted != 1)
            return rowChanged();
        // The invoice number comes from the row as read inside the transaction, not from the
        // caller's booking. Its release runs in the same transaction, so a failure there also
        // undoes the delete.
        const int invNbColumn = int(bookingColumns().indexOf(QStringLiteral("InvNb")));
        return BookingOutcome::fromStatus(releaseInvoiceOfDeleted(plan, values.value(invNbColumn)));
    });
    // A deleted row's identity is cleared so that it is not compared or written again.
    if (outcome)
        row.clear();
    return outcome;
}

} // namespace

BookingOutcome Creer_Reservation(const ConnectionPtr &plan, Current_Booking &b) {
    RowIdentity fresh;
    const BookingOutcome outcome = writeChecked(plan, b, [&] {
        // Every row lies on a resource the plan has, but a group head, which has none.
        const BookingOutcome listed = resourceInPlan(plan, b.Res_L);
        if (!listed)
            return listed;
        const ColumnValues c = columnValues(b);
        QStringList marks;
        // One placeholder per column: 12 columns without InvNb give 12 marks.
        for (qsizetype i = 0; i < c.columns.size(); ++i)
            marks << QStringLiteral("?");
        DbStatus status = plan->execute(
            QStringLiteral("INSERT INTO Reservation (%1) VALUES (%2)")
                .arg(c.columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
            c.values);
        if (!status)
            return BookingOutcome::fromStatus(status);
        // last_insert_rowid is asked on the same connection inside the transaction, so it names
        // the row just inserted.
        const QVariant rowId =
            plan->scalar(QStringLiteral("SELECT last_insert_rowid()"), {}, &status);
        if (!status)
            return BookingOutcome::fromStatus(status);
        // Reading the new row back gives the identity the values as stored, defaults included.
        return identityOf(plan, rowId.toLongLong(), &fresh);
    });
    if (outcome)
        b.Row_L = fresh;
    return outcome;
}

BookingOutcome MAJ_Reservation(const ConnectionPtr &plan, Current_Booking &b) {
    return rewrite(plan, b, b.Row_L);
}

BookingOutcome MAJ_ReservationSplit(const ConnectionPtr &plan, const Current_Booking &b,
                                    RowIdentity &row) {
    // Writes `b`'s values into an identity supplied by the caller rather than into `b.Row_L`.
    return rewrite(plan, b, row);
}

BookingOutcome Supprimer_Reservation(const ConnectionPtr &plan, Current_Booking &b) {
    return remove(plan, b.Row_L);
}

BookingOutcome Delete_Split(const ConnectionPtr &plan, RowIdentity &row) {
    return remove(plan, row);
}

BookingOutcome takeGroupNumber(const ConnectionPtr &plan, int *groupNb) {
    qint64 next = 0;
    const BookingOutcome outcome = inTransaction(plan, [&] {
        DbStatus status;
        // The counter is the DataBaseInfo row with the lowest rowid. An empty table gives an
        // invalid variant, which is checked next.
        const QVariant infoRow =
            plan->scalar(QStringLiteral("SELECT min(rowid) FROM DataBaseInfo"), {}, &status);
        if (!status)
            return BookingOutcome::fromStatus(status);
        if (!infoRow.isValid())
            return BookingOutcome::fromStatus(DbStatus::failure(
                DbError::Sql, QStringLiteral("The planning has no counter row (DataBaseInfo).")));
        const QVariant last =
            plan->scalar(QStringLiteral("SELECT MaxGroupNb FROM DataBaseInfo WHERE rowid = ?"),
                         {infoRow}, &status);
        if (!status)
            return BookingOutcome::fromStatus(status);
        // A missing MaxGroupNb counts as 0, so the first number is 1; a stored 41 gives 42. A
        // value past the 32-bit maximum or below 1 is refused before the counter is written.
        next = (last.isValid() ? last.toLongLong() : 0) + 1;
        if (next > std::numeric_limits<qint32>::max() || next < 1)
            return BookingOutcome::refused(BookingMessage::NoGroupNumber);
        return BookingOutcome::fromStatus(
            plan->execute(QStringLiteral("UPDATE DataBaseInfo SET MaxGroupNb = ? WHERE rowid = ?"),
                          {QVariant(next), infoRow}));
    });
    // The number is handed out only after the commit.
    if (outcome && groupNb)
        *groupNb = int(next);
    return outcome;
}

QString groupMemberName(const QString &name, int number) {
    // Name "Tour" and number 2 give "Tour_2".
    return name + QLatin1Char('_') + QString::number(number);
}

BookingOutcome createGroup(const ConnectionPtr &plan, const Current_Booking &typed,
                           const QStringList &memberResources, int *groupNb) {
    if (!bookingsWritable(plan))
        return notUpdating();
    if (typed.GroupId_L != GroupCode::Agent && typed.GroupId_L != GroupCode::Several)
        return BookingOutcome::refused(BookingMessage::BadValue, QStringLiteral("GroupId"));
    if (memberResources.isEmpty())
        return BookingOutcome::refused(BookingMessage::NoResource);

    // The head copies the typed values but drops resource, invoice number, group number and
    // identity. Each member starts from that head.
    Current_Booking head = typed;
    head.Split_L = SplitCode::Head;
    head.Res_L.clear();
    head.InvNb_L.clear();
    head.GroupNb_L = 0;
    head.Row_L.clear();
    QList<Current_Booking> members;
    for (qsizetype i = 0; i < memberResources.size(); ++i) {
        Current_Booking m = head;
        // Members are numbered from 1 in the order of memberResources.
        m.Nom_L = groupMemberName(typed.Nom_L, int(i + 1));
        m.Res_L = memberResources.at(i);
        m.Split_L = SplitCode::Whole;
        m.GroupId_L = GroupCode::Customer;
        members << m;
    }
    // Everything is checked before the counter moves.
    BookingOutcome outcome = checkBooking(head);
    for (qsizetype i = 0; outcome && i < members.size(); ++i)
        outcome = checkBooking(members.at(i));
    if (!outcome)
        return outcome;

    int number = 0;
    // One outer transaction holds the counter step and every insert. A failing member therefore
    // undoes the head, the earlier members and the new number.
    outcome = inTransaction(plan, [&] {
        BookingOutcome written = takeGroupNumber(plan, &number);
        if (!written)
            return written;
        head.GroupNb_L = number;
        written = Creer_Reservation(plan, head);
        for (qsizetype i = 0; written && i < members.size(); ++i) {
            members[i].GroupNb_L = number;
            written = Creer_Reservation(plan, members[i]);
        }
        // A member's resource gone: the group's free resources are counted again.
        if (written.result == BookingResult::ResourceGone)
            written.messageId = BookingMessage::GroupResourceGone;
        return written;
    });
    if (outcome && groupNb)
        *groupNb = number;
    return outcome;
}

} // namespace qdl
