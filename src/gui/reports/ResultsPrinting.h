#pragma once
// The printout of the booking results: one page per screen of rows, each page a picture of the
// results window as drawn for those rows, or the page on the screen alone.
namespace qdl {

struct Global_State;
class Result;

// The results window's Print menu: message 356 when the plan has no resource; else the print
// dialogue, then the page on the screen, or every page of rows (at least one) and the window put
// back on its first row.
void Print_Results_Click(Global_State &g, Result &window);

} // namespace qdl
