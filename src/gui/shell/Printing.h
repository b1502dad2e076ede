#pragma once
// The print dialogue that comes before every printout, and the printout of the board: one page
// per screen of resource rows, each page a picture of the board as drawn for those rows.
class QPainter;
class QPrinter;
class QWidget;

namespace qdl {

struct Global_State;
class Board;

// Shows the printer box for `printer`. Arguments: Set_Portrait (a list follows, else a picture of
// a window) and Lock_Selection (no "selection" choice). Results: Flg_OkCl (confirmed) and
// Is_It_Selection (only the selection, for the board the page on the screen). After a confirmed
// box the printer is turned for the output that follows.
void Print_Dialogue(Global_State &g, QPrinter &printer, QWidget *parent);

// The board's print menu entry: asks through the print dialogue, then prints the page on the
// screen, or every page of resource rows and puts the board back on its first row. The date of
// the day stands in the board's print-date label while the pages are printed.
void printBoard(Global_State &g, Board &board);

// Draws a picture of `window` as drawn now on the printer's current page: 800 twips from the
// left and the top of the printable area, 15000 twips wide and 10000 high (a smaller page takes
// it scaled down to fit), keeping the window's proportions. The printer must work at the
// screen's resolution (QPrinter::ScreenResolution): the window is recorded as drawing commands
// at that resolution, and played back at another one Qt scales its parts unevenly. The page
// stays drawing commands, as sharp as the printer allows.
void printWindowPicture(QPainter &painter, QPrinter &printer, QWidget &window);

} // namespace qdl
