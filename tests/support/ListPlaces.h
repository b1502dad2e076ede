#pragma once
// The places of a list the user presses the mouse on: a row, the empty area under the rows, the
// title strip; pressed through the list's window, as the mouse does, so that the focus and the
// window's own handlers come with the press.
#include <QList>
#include <QMetaType>
#include <QString>

class QTableView;

namespace qdltest {

enum class ListPlace { Row, UnderTheRows, TitleStrip };

// Presses the mouse's `button` at `place` of `grid` and lets it go, `modifiers` held; on a row, on
// row `row` (1 the first). The list must show an empty area under its rows.
void pressOnList(QTableView *grid, ListPlace place, int row = 1,
                 Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {});

// Presses the left button on the row of `grid` whose cell in `column` reads `text`, through its
// window; fails the test when no row reads it.
void pressOnRowOf(QTableView *grid, int column, const QString &text);

// Presses the mouse's `button` on row `from` of `grid`, moves it with the button held to row `to`
// and lets it go there.
void dragOnList(QTableView *grid, int from, int to, Qt::MouseButton button = Qt::LeftButton);

// Chooses a row of `grid` as the user does, `how` says: a press on row `from`, then a key
// ("Down", "Up", "Page Down", "Page Up", "Ctrl+Space") sent to the control that has the focus, a
// letter typed ("typed L") or committed by an input method ("committed L"), a press of the right
// button on row `to` ("right button"), a press with Ctrl on row `to` ("Ctrl+press"), a press under
// the rows ("under the rows"), or a drag from the row pressed to row `to` with the left or the
// right button ("drag from it", "right drag from it"); or a drag from row `from` to row `to`
// ("drag"); or Tab from the control before it ("Tab in"), then Space ("Tab in, Space").
void chooseRowAsTheUser(QTableView *grid, const QString &how, int from, int to);

// The rows the list shows highlighted, 1 the first.
QList<int> rowsShownSelected(const QTableView *grid);

// The data column "place" of a test, one row for each place, with a column "lg" (0 English,
// 1000 French) going round from place to place.
void addListPlaceRows();

} // namespace qdltest

Q_DECLARE_METATYPE(qdltest::ListPlace)
