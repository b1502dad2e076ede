#pragma once
// The keys of the program's grids (its lists shown as tables): the arrows move within a grid,
// while Tab and Shift+Tab go on to the next and previous control of the window's tab order, as
// from any other control, never from cell to cell, so that a user on the keyboard reaches every
// control after a grid.
//
// One application-wide rule gives this to every grid as it is first made ready for showing
// (installGridKeys), so that no window has to ask for it.

namespace qdl {

// Installs, once for the application, the rule for every grid. The program and the test program
// both call it at start.
void installGridKeys();

} // namespace qdl
