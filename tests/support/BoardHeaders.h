#pragma once
// What the board's header rows and week-end bands show of the days it shows, as a user reads
// them.
#include <QStringList>

namespace qdl {
struct Global_State;
class BoardModel;
} // namespace qdl

namespace qdltest {

// Where the board `m` does not show the days from its first day `g.D` as it is laid out now, one
// line per fault (none when all is right): a day label without the first letter of its day's
// name and its day of the month, in the language `g.Id_Lg`; a month whose name is not in the
// month row, though all its letters' days are shown (the name stands in the middle of its days,
// one letter a day); and, while the week-end bands are on, a Saturday or Sunday without its band
// over its whole column, from the grid's top to its bottom, or a band on any other day; while
// they are off, any band.
QStringList headerFaults(const qdl::Global_State &g, const qdl::BoardModel &m);

} // namespace qdltest
