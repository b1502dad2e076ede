#pragma once
// The places of a list the user presses the mouse on: a row, the empty area under the rows, the
// title strip; pressed through the list's window, as the mouse does, so that the focus and the
// window's own handlers come with the press.
#include <QList>
#include <QMetaType>

class QTableView;

namespace qdltest {

enum class ListPlace { Row, UnderTheRows, TitleStrip };

// Presses the mouse at `place` of `grid` and lets it go; on a row, on row `row` (1 the first).
// The list must show an empty area under its rows.
void pressOnList(QTableView *grid, ListPlace place, int row = 1);

// The rows the list shows highlighted, 1 the first.
QList<int> rowsShownSelected(const QTableView *grid);

// The data column "place" of a test, one row for each place, with a column "lg" (0 English,
// 1000 French) going round from place to place.
void addListPlaceRows();

} // namespace qdltest

Q_DECLARE_METATYPE(qdltest::ListPlace)
