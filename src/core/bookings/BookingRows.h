#pragma once
// What the booking writers share: reading a booking row as it stands in the file, the check that
// a row still holds the values it was read with, the row's new identity after a write, and one
// transaction around the writes of a caller. For the code of this area only.
#include "core/bookings/BookingOutcome.h"
#include "core/platform/db/Connection.h"
#include "core/platform/db/Transaction.h"
#include "core/state/GlobalState.h"
#include "core/state/RowIdentity.h"

#include <QStringList>
#include <QVariantList>

namespace qdl {

// The values of row `rowId` of Reservation in the order of bookingColumns(), as a recordset
// reads them; empty when there is no such row.
DbStatus readBookingValues(const ConnectionPtr &plan, qint64 rowId, QVariantList *values);

// Whether `plan` is open for update: only such a plan is written.
bool bookingsWritable(const ConnectionPtr &plan);
BookingOutcome notUpdating();
BookingOutcome rowChanged();

// Whether `row` still holds the values it was read with (its values now in `now`); to be asked
// inside the writer's transaction, so that nobody changes the row between this look and the
// write.
BookingOutcome stillAsRead(const ConnectionPtr &plan, const RowIdentity &row,
                           QVariantList *now = nullptr);

// Whether the plan has resource `name`, letter for letter as the bookings of a resource carry
// it; to be asked inside the writer's transaction, so that nobody renames or deletes it between
// this look and the write. A booking is never written on a resource the plan no longer has: no
// board row would show it, and no window could reach it again. A group head, the one row with no
// resource (an empty name), has none to look for.
BookingOutcome resourceInPlan(const ConnectionPtr &plan, const QString &name);

// Reads row `rowId` back as the identity of the next write.
BookingOutcome identityOf(const ConnectionPtr &plan, qint64 rowId, RowIdentity *row);

// Runs `write` on a plan open for update, in a transaction of its own or inside the caller's
// (a savepoint), and commits what it wrote when it succeeds; on any failure nothing stays.
template <typename Write> BookingOutcome inTransaction(const ConnectionPtr &plan, Write write) {
    if (!bookingsWritable(plan))
        return notUpdating();
    Transaction t(plan);
    if (!t.status())
        return BookingOutcome::fromStatus(t.status());
    const BookingOutcome outcome = write();
    if (!outcome)
        return outcome;
    return BookingOutcome::fromStatus(t.commit());
}

// Writes `values` into `columns` (names of the program's own) of row `row`, while the row still
// holds the values it was read with (RowChanged otherwise), in a transaction as inTransaction
// runs it; `row` then holds the row as written.
BookingOutcome rewriteColumns(const ConnectionPtr &plan, RowIdentity &row,
                              const QStringList &columns, const QVariantList &values);

// The value a writer stores in `column` from the booking's variables (InvNb: the number of
// InvNb_L, Null when it is empty or beyond 32 bits).
QVariant bookingColumnValue(const Current_Booking &b, const QString &column);

// Writes `columns` of the row `b` was read from with the values `b` holds for them, as
// rewriteColumns does; `b.Row_L` then holds the row as written.
BookingOutcome rewriteBookingColumns(const ConnectionPtr &plan, Current_Booking &b,
                                     const QStringList &columns);

} // namespace qdl
