#pragma once
// Opening the group editor on a booking: the group's head, and a new group around the booking
// when it belongs to none or when its group has lost its head.
//
// A window's load runs, in this order:
//   GroupOpening o = openGroup(plan, g);             // g: the booking (Current_Booking)
//   if (o.otherPartForgotten) ... GroupMessage::Forgotten (OK alone)
//   if (!o.outcome) ... show it (a refused read of the head as a read, o.headRead); the editor
//                   has no group to show
//   Flg_NewGroup |= o.created; head fields from o.head (the first load: calendars too)
//   Load_Users(plan, g.GroupNb_L, &members); Load_PossibleUsers(plan, CalF, CalT, &candidates)
#include "core/bookings/BookingOutcome.h"
#include "core/platform/db/Connection.h"
#include "core/state/GlobalState.h"

namespace qdl {

struct GroupOpening {
    BookingOutcome outcome;
    bool created = false; // a group was created around the booking (Flg_NewGroup)
    // The booking is split but its other part was not found: it joined the new group as a whole
    // booking (Split "0"); the window says so (GroupMessage::Forgotten, OK alone).
    bool otherPartForgotten = false;
    Current_Booking head; // the group's head as read, with its row
    // The read of the group's head. When the plan refused it, nothing was read or written, and
    // `outcome` fails with the same status: the refusal of a read, not of a write.
    DbStatus headRead;
};

// The head of group `groupNb`: the first row of RQ_GroupResponsible in table order. `found` is
// false when the group has none.
DbStatus readGroupHead(const ConnectionPtr &plan, int groupNb, Current_Booking *head, bool *found);

// Opens the group of `booking` (the booking whose group button was pressed, as read, with its
// row). When it belongs to no group (GroupNb_L 0) or its group has no head, a group is created,
// in one transaction:
//   - the next group number (MaxGroupNb, 32-bit) is taken;
//   - the booking's row, and for a split booking its other part (found in the whole table by the
//     split link), take that number; a split booking whose other part is not found joins as a
//     whole booking;
//   - the head is added: Split "3", GroupId "L", no resource, the number, and the name, e-mail,
//     persons, remark, invoice number, lock, colour and dates of `booking` (for a split part,
//     the dates of the part clicked).
// A failure (the head's read refused, the booking's row changed meanwhile, the plan refusing a
// write ...) consumes no number and writes nothing. On success `booking` holds the group's number
// and its row as written (and Split "0" when its other part was forgotten).
GroupOpening openGroup(const ConnectionPtr &plan, Current_Booking &booking);

} // namespace qdl
