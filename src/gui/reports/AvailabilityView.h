#pragma once
// The board's availability view: in place of the bookings, one row per resource category with
// the number of its resources free each visible night from today, and the total row.
class QWidget;

namespace qdl {

struct Global_State;
class Board;
struct OpenerContext;

// Draws the view for the state: the header rows when the first day changed or a redraw asked
// for them (`D_Old` -1, as Board::Redraw_Screen "D" and "DR" do), then the cells (nothing more
// when the plan has no resource). It serves the board's redraws (a scroll, the refresh timer, a
// window closed, the printed pages), which ask nothing of the plan for the user: a plan that
// does not answer leaves the cells as they were, and nothing is said.
void Draw_Available(Global_State &g, Board &board);

// The View menu's entry: checks it in place of the bookings' entry, disables the new booking,
// empties the resource names and the rows' scroll bar, and draws the view. A plan that does not
// answer is said once, and the board stays on the view it showed, the marks with it; without a
// plan nothing changes. A plan opened while the entry is checked is shown through it as well,
// once its bookings are drawn.
void M_Availability_Click(OpenerContext &c);

// The View menu of the main window `window` for the view the board shows: the availability
// view's entry checked and New booking disabled, or the bookings' entry checked and New booking
// enabled. The board's presses, redraws and refresh timer follow the check mark, so whatever
// changes the view shown sets the marks here.
void markTheViewShown(QWidget *window, bool availability);

} // namespace qdl
