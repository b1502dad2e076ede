/*
 * Finds the head of a booking's group, or creates a group with a head around the booking.
 * readGroupHead runs the stored query RQ_GroupResponsible for a group number and keeps the
 * returned row with the smallest row id. openGroup refuses a booking that is itself a head and
 * returns early when the booking's group has a head. Otherwise, if the plan is writable, it calls
 * createGroupAround, which joins the booking to a new group with joinGroup and then writes a head
 * row built from a copy of the booking, both in one transaction. The caller's booking changes only
 * after that transaction succeeds.
 */
#include "core/bookings/GroupOpening.h"

#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingRows.h"
#include "core/bookings/BookingWriters.h"
#include "core/bookings/GroupMembers.h"
#include "core/plandb/StoredQueries.h"

#include <algorithm>

namespace qdl {

DbStatus readGroupHead(const ConnectionPtr &plan, int groupNb, Current_Booking *head, bool *found) {
    *found = false;
    DbStatus status;
    const CommandPtr query = planQuery(plan, QStringLiteral("RQ_GroupResponsible"), &status);
    if (!query)
        return status;
    query->setParameter(0, groupNb);
    QList<Current_Booking> rows;
    status = readBookings(query, &rows);
    // A failed read, or a group with no head row, returns here with `found` still false and `head`
    // untouched.
    if (!status || rows.isEmpty())
        return status;
    *head = *std::min_element(rows.cbegin(), rows.cend(),
                              [](const Current_Booking &a, const Current_Booking &b) {
                                  return a.Row_L.rowId < b.Row_L.rowId;
                              });
    *found = true;
    return status;
}

namespace {

// Creates a group around `booking` as openGroup describes it.
GroupOpening createGroupAround(const ConnectionPtr &plan, Current_Booking &booking) {
    GroupOpening o;
    GroupJoin join;
    // The head is copied before joinGroup runs, so it takes the clicked booking's values and dates
    // as the caller read them.
    Current_Booking head = booking;
    o.outcome = inTransaction(plan, [&] {
        const BookingOutcome joined = joinGroup(plan, booking, 0, &join);
        if (!joined)
            return joined;
        head.Split_L = SplitCode::Head;
        head.GroupId_L = GroupCode::Several;
        head.Res_L.clear();
        head.GroupNb_L = join.booking.GroupNb_L;
        // The head's row identity is cleared so that it does not carry the clicked booking's row.
        head.Row_L.clear();
        // The head takes the clicked booking's own dates, a split part's included.
        return Creer_Reservation(plan, head);
    });
    if (!o.outcome)
        return o;
    // The booking takes its new group number, split code and row only once the transaction has
    // succeeded; on failure the caller keeps the booking as read.
    booking.GroupNb_L = join.booking.GroupNb_L;
    booking.Split_L = join.booking.Split_L;
    booking.Row_L = join.booking.Row_L;
    o.created = true;
    o.otherPartForgotten = join.otherPartForgotten;
    o.head = head;
    return o;
}

} // namespace

GroupOpening openGroup(const ConnectionPtr &plan, Current_Booking &booking) {
    GroupOpening o;
    if (isGroupHead(booking)) {
        o.outcome = BookingOutcome::refused(BookingMessage::BadValue, QStringLiteral("Split"));
        return o;
    }
    if (booking.GroupNb_L != 0) {
        bool found = false;
        o.headRead = readGroupHead(plan, booking.GroupNb_L, &o.head, &found);
        // A refused read of the head is reported twice: as `headRead` and, converted, as
        // `outcome`.
        if (!o.headRead) {
            o.outcome = BookingOutcome::fromStatus(o.headRead);
            return o;
        }
        // A head was found: nothing is written, and `created` stays false.
        if (found)
            return o;
    }
    if (!bookingsWritable(plan)) {
        o.outcome = notUpdating();
        return o;
    }
    return createGroupAround(plan, booking);
}

} // namespace qdl
