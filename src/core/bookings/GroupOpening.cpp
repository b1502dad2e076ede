#include "core/bookings/GroupOpening.h"

#include "core/bookings/BookingRecord.h"
#include "core/bookings/BookingRows.h"
#include "core/bookings/BookingWriters.h"
#include "core/bookings/SplitPartner.h"
#include "core/plandb/StoredQueries.h"

#include <algorithm>
#include <optional>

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
    Current_Booking joined = booking;
    Current_Booking head = booking;
    bool forgotten = false;
    o.outcome = inTransaction(plan, [&] {
        BookingOutcome written = stillAsRead(plan, booking.Row_L);
        if (!written)
            return written;
        std::optional<Current_Booking> other;
        if (isSplitPart(booking)) {
            const DbStatus status = otherSplitPart(plan, booking, &other);
            if (!status)
                return BookingOutcome::fromStatus(status);
            forgotten = !other;
        }
        int number = 0;
        written = takeGroupNumber(plan, &number);
        if (!written)
            return written;

        joined.GroupNb_L = number;
        if (forgotten)
            joined.Split_L = SplitCode::Whole;
        written = rewriteBookingColumns(plan, joined,
                                        {QStringLiteral("GroupNb"), QStringLiteral("Split")});
        if (written && other) {
            other->GroupNb_L = number;
            written = rewriteBookingColumns(plan, *other, {QStringLiteral("GroupNb")});
        }
        if (!written)
            return written;

        head.Split_L = SplitCode::Head;
        head.GroupId_L = GroupCode::Several;
        head.Res_L.clear();
        head.GroupNb_L = number;
        head.Row_L.clear();
        if (other) {
            const bool firstClicked = booking.Split_L == SplitCode::First;
            head.DD_L = firstClicked ? booking.DD_L : other->DD_L;
            head.DF_L = firstClicked ? other->DF_L : booking.DF_L;
        }
        return Creer_Reservation(plan, head);
    });
    if (!o.outcome)
        return o;
    booking.GroupNb_L = joined.GroupNb_L;
    booking.Split_L = joined.Split_L;
    booking.Row_L = joined.Row_L;
    o.created = true;
    o.otherPartForgotten = forgotten;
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
        const DbStatus status = readGroupHead(plan, booking.GroupNb_L, &o.head, &found);
        if (!status) {
            o.outcome = BookingOutcome::fromStatus(status);
            return o;
        }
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
