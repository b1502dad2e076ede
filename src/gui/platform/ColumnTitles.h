#pragma once
// Column widths of the program's grids: a designed width is a least, so that a title or a text
// of the font in use is never cut.
class QTableView;

namespace qdl {

// The room a text needs beside it in a column of `grid`: the header's margins and a little air.
int columnPadding(const QTableView &grid);

// The width column `column` of `grid` needs to show its title whole in the header's font; 0
// when it has no title.
int titleWidth(const QTableView &grid, int column);

} // namespace qdl
