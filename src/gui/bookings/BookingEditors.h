#pragma once
// Opening the editor of a booking that the caller read into Current_Booking (the label chosen
// on the board), with the identity of its row.
class QWidget;

namespace qdl {

struct Global_State;

// The booking is read again from the plan by its row first (readShownBooking): one deleted at
// another station since the caller read it is said (888), a row that holds another booking or the
// same one changed there is said (887), and nothing opens; one whose resource was renamed there
// opens on the new name. A part of a split booking: the other part is looked for first; when it
// is gone the chosen part becomes a single booking (said, OK alone) and no editor opens; a search
// the plan refuses is said as a refused read (busy, or the reason) and opens nothing; otherwise
// the split-booking editor shows both parts. Any other booking: the booking editor. Both modal;
// OpenGroup is set false before; when the user left through the group button, the group editor
// follows for the booking's group. True when the plan changed, or the booking was found changed
// (the caller then draws the board again).
bool openBookingEditor(Global_State &g, QWidget *parent);

} // namespace qdl
