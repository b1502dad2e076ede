#pragma once
// Opening the editor of a booking that the caller read into Current_Booking (the label chosen
// on the board), with the identity of its row.
class QWidget;

namespace qdl {

struct Global_State;

// A part of a split booking: the other part is looked for first; when it is gone the chosen
// part becomes a single booking (said, OK alone) and no editor opens; otherwise the
// split-booking editor shows both parts. Any other booking: the booking editor. Both modal;
// OpenGroup is false before and true afterwards when the user asked for the group editor.
// True when the plan changed (the caller then draws the board again).
bool openBookingEditor(Global_State &g, QWidget *parent);

} // namespace qdl
