/*
 * Reads rows of Reservation into Current_Booking variables together with their RowIdentity. Every
 * reader fetches the columns of bookingColumns() in that fixed order into a QVariantList.
 * bookingFromValues spreads that list into the booking, and the same list is kept as
 * Row_L.original so a later write can compare it with the row as it stands. compareWithShown and
 * stillTheBookingShown judge whether a row number still holds the booking a window showed.
 * readShownBooking runs the read and that judgement before it hands the booking over.
 */
#include "core/bookings/BookingRecord.h"

#include "core/bookings/BookingRows.h"

namespace qdl {

BookingKind bookingKind(const Current_Booking &b) {
    // The head test runs first because a head also carries a group number. A split member carries
    // a group number as well, so it is returned as GroupMember before the split test is reached.
    if (isGroupHead(b))
        return BookingKind::GroupHead;
    if (b.GroupNb_L != 0)
        return BookingKind::GroupMember;
    if (isSplitPart(b))
        return BookingKind::SplitPart;
    return BookingKind::Single;
}

bool isGroupHead(const Current_Booking &b) {
    return b.Split_L == SplitCode::Head;
}

bool isSplitPart(const Current_Booking &b) {
    return b.Split_L == SplitCode::First || b.Split_L == SplitCode::Second;
}

const QStringList &bookingColumns() {
    // Built once, on the first call. Every position in a values list (0 for Resource, 12 for
    // InvNb) depends on this order, so reordering it moves every index that bookingFromValues
    // reads.
    static const QStringList columns{
        QStringLiteral("Resource"), QStringLiteral("Date_Deb"), QStringLiteral("Date_Fin"),
        QStringLiteral("Blocage"),  QStringLiteral("Couleur"),  QStringLiteral("Nom"),
        QStringLiteral("Email"),    QStringLiteral("HowMany"),  QStringLiteral("Remarque"),
        QStringLiteral("Split"),    QStringLiteral("GroupId"),  QStringLiteral("GroupNb"),
        QStringLiteral("InvNb")};
    return columns;
}

namespace {

QString textOf(const QVariant &v) {
    // An invalid variant, such as the one QList::value returns past the end of a short list, gives
    // an empty QString.
    return v.isValid() ? v.toString() : QString();
}

// The values of one row, in the order of bookingColumns(), into the booking's variables.
void bookingFromValues(const QVariantList &v, Current_Booking &b) {
    b.Res_L = textOf(v.value(0));
    b.DD_L = v.value(1).toDate();
    b.DF_L = v.value(2).toDate();
    b.Bloc_L = v.value(3).toBool();
    b.Color_L = v.value(4).toInt();
    b.Nom_L = textOf(v.value(5));
    b.Email_L = textOf(v.value(6));
    b.HowMany_L = v.value(7).toInt();
    b.Rem_L = textOf(v.value(8));
    b.Split_L = textOf(v.value(9));
    b.GroupId_L = textOf(v.value(10));
    // A missing group number becomes 0, the value of a booking outside any group.
    b.GroupNb_L = v.value(11).isValid() ? v.value(11).toInt() : 0;
    // The invoice number is read as a 64-bit integer and kept as decimal text: a stored 1042 gives
    // "1042".
    b.InvNb_L = v.value(12).isValid() ? QString::number(v.value(12).toLongLong()) : QString();
}

QVariantList valuesOf(const Recordset &rs) {
    // Each column is looked up by name on the current row, so the list follows bookingColumns()
    // whatever the recordset's own column order.
    QVariantList values;
    for (const QString &column : bookingColumns())
        values << rs.value(column);
    return values;
}

} // namespace

void bookingFromRecordset(const Recordset &rs, Current_Booking &b) {
    const QVariantList values = valuesOf(rs);
    bookingFromValues(values, b);
    // The identity keeps the raw values read, not the converted fields, so a later compare sees
    // the row as it is stored.
    b.Row_L.rowId = rs.rowId();
    b.Row_L.original = values;
}

DbStatus readBookingValues(const ConnectionPtr &plan, qint64 rowId, QVariantList *values) {
    values->clear();
    // A null or closed connection fails before any SQL is built.
    if (!plan || !plan->isOpen())
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    // Column names come from the fixed list; only the rowid is bound as a parameter.
    const QString sql = QStringLiteral("SELECT %1 FROM Reservation WHERE rowid = ?")
                            .arg(bookingColumns().join(QStringLiteral(", ")));
    DbStatus status;
    const RecordsetPtr rs = Recordset::openSql(plan, sql, {QVariant(rowId)}, &status);
    if (!rs)
        return status;
    // A missing row leaves `values` empty and still returns success; callers treat the empty list
    // as a row that is gone.
    if (!rs->eof())
        *values = valuesOf(*rs);
    return DbStatus::success();
}

BookingOutcome Read_Booking(const ConnectionPtr &plan, qint64 rowId, Current_Booking &b) {
    QVariantList values;
    const DbStatus status = readBookingValues(plan, rowId, &values);
    if (!status)
        return BookingOutcome::fromStatus(status);
    // Success with no values means the row was deleted. It is reported as RowChanged, which
    // fromStatus turns into the RowChanged message.
    if (values.isEmpty())
        return BookingOutcome::fromStatus(
            DbStatus::failure(DbError::RowChanged, QStringLiteral("The booking is gone.")));
    bookingFromValues(values, b);
    b.Row_L.rowId = rowId;
    b.Row_L.original = values;
    return BookingOutcome::done();
}

ShownBooking compareWithShown(const QVariantList &shown, const QVariantList &now) {
    const QStringList &columns = bookingColumns();
    const qsizetype resource = columns.indexOf(QStringLiteral("Resource"));
    // Written behind the board, by this station's own windows or another's: the remark (the
    // alarm window, a customer's edit) and the invoice number (an invoice saved, posted,
    // un-posted or deleted, a renumbering). The other columns tell another booking apart.
    const qsizetype remark = columns.indexOf(QStringLiteral("Remarque"));
    const qsizetype invoice = columns.indexOf(QStringLiteral("InvNb"));
    // Lists of the wrong length cannot be compared column by column, so they count as another
    // booking. This includes the empty list of a deleted row.
    if (now.size() != columns.size() || shown.size() != columns.size())
        return ShownBooking::Other;
    ShownBooking answer = ShownBooking::Same;
    // Skipped columns never change the answer. The first differing column other than Resource
    // returns Other at once, while a differing Resource only lowers Same to ResourceDiffers.
    // Example: equal rows except Remarque and Resource give ResourceDiffers.
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i == remark || i == invoice || now.at(i) == shown.at(i))
            continue;
        if (i != resource)
            return ShownBooking::Other;
        answer = ShownBooking::ResourceDiffers;
    }
    return answer;
}

BookingOutcome stillTheBookingShown(const ConnectionPtr &plan, const RowIdentity &shown,
                                    const RowIdentity &now) {
    const BookingOutcome changed{
        BookingResult::RowChanged, BookingMessage::ShownBookingChanged, QString(), {}};
    // An unset identity, or a different rowid, means the row read is not the one shown.
    if (!shown.isSet() || now.rowId != shown.rowId)
        return changed;
    switch (compareWithShown(shown.original, now.original)) {
    case ShownBooking::Other:
        return changed;
    case ShownBooking::ResourceDiffers: {
        // The bookings of a resource renamed go with it: the name shown is then no longer in
        // the plan. Still there, the booking was moved to another resource, or is another one.
        const QString name =
            textOf(shown.original.value(bookingColumns().indexOf(QStringLiteral("Resource"))));
        // If the shown name is still a resource of the plan, the booking was moved or replaced. A
        // failed look-up returns the plan's refusal. Only ResourceGone, meaning the name vanished
        // through a rename, accepts the row.
        const BookingOutcome listed = resourceInPlan(plan, name);
        if (listed)
            return changed;
        if (listed.result != BookingResult::ResourceGone)
            return listed;
        return BookingOutcome::done();
    }
    case ShownBooking::Same:
        break;
    }
    return BookingOutcome::done();
}

BookingOutcome readShownBooking(const ConnectionPtr &plan, const RowIdentity &shown,
                                Current_Booking &b) {
    Current_Booking now;
    BookingOutcome read = Read_Booking(plan, shown.rowId, now);
    if (!read) {
        // Only the RowChanged message is replaced, by 888; NotOpen and plan failures keep their
        // own messages.
        if (read.result == BookingResult::RowChanged)
            read.messageId = BookingMessage::OpenedBookingGone;
        return read;
    }
    const BookingOutcome same = stillTheBookingShown(plan, shown, now.Row_L);
    if (!same)
        return same;
    // `b` is overwritten only after both checks pass, so on any failure the caller's booking stays
    // as it was.
    b = now;
    return read;
}

DbStatus readBookings(const CommandPtr &query, QList<Current_Booking> *rows) {
    rows->clear();
    // A null command is reported as no plan being open.
    if (!query)
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    DbStatus status;
    const RecordsetPtr rs = query->open(&status);
    if (!rs)
        return status;
    // The columns are looked up once for all the rows: a long list reads thousands of them.
    QList<int> fields;
    for (const QString &column : bookingColumns())
        fields << rs->fieldIndex(column);
    // recordCount serves only as a size hint for the list.
    rows->reserve(rs->recordCount());
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QVariantList values;
        values.reserve(fields.size());
        for (int field : fields)
            values << (field >= 0 ? rs->value(field) : QVariant());
        Current_Booking b;
        bookingFromValues(values, b);
        b.Row_L.rowId = rs->rowId();
        // The values are moved into the identity only after bookingFromValues has read them.
        b.Row_L.original = std::move(values);
        rows->append(std::move(b));
    }
    return DbStatus::success();
}

} // namespace qdl
