#pragma once
// The keys of the program's grids (its lists shown as tables): the arrows move within a grid,
// while Tab and Shift+Tab go on to the next and previous control of the window's tab order, as
// from any other control, never from cell to cell, so that a user on the keyboard reaches every
// control after a grid.
//
// One application-wide rule gives this to every grid as it is first made ready for showing
// (installGridKeys), so that no window has to ask for it.
class QTableView;

namespace qdl {

// Installs, once for the application, the rule for every grid. The program and the test program
// both call it at start.
void installGridKeys();

// A grid whose rows are chosen whole shows its current row so when the keys bring the focus to
// it, as a click on a row does: on getting the focus by Tab, Shift+Tab or an access key, its
// current row (the first when none is yet) is selected whole. Any other focus chooses nothing:
// the window coming to the front, a popup closing, a click (on the title strip as well) and the
// program's own moves leave the grid's rows as they are.
void selectCurrentRowOnFocus(QTableView &grid);

// A grid whose rows are chosen whole always shows the row its buttons act on: a press of the
// mouse that chooses no row (in the empty area under the rows, or with Ctrl on the row shown)
// leaves the current row highlighted whole. A grid with no current row shows none.
void keepCurrentRowShown(QTableView &grid);

} // namespace qdl
