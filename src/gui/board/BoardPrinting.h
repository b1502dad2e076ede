#pragma once
// The printout of the board: one page per screen of resource rows, each page a picture of the
// board as drawn for those rows.
namespace qdl {

struct Global_State;
class Board;

// The board's print menu entry: asks through the print dialogue, then prints the page on the
// screen, or every page of resource rows and puts the board back on its first row. The date of
// the day stands in the board's print-date label while the pages are printed.
void printBoard(Global_State &g, Board &board);

} // namespace qdl
