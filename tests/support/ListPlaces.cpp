/*
 * Drives a QTableView with mouse and key input sent to its top-level window, finding rows from the
 * view's visual rectangles mapped into window coordinates. pressOnList and dragOnList are the two
 * primitives. pressOnRowOf finds a row by its text, and chooseRowAsTheUser builds a named scenario
 * from presses, drags and the keyAsTheUser, typeAsTheUser and commitAsTheUser helpers.
 * rowsShownSelected reads the selection back as 1-based rows for comparing.
 */
#include "ListPlaces.h"

#include "UserPress.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <QWindow>
#include <map>

namespace qdltest {

namespace {

// The middle of row `row` (1 the first) of `grid`, in its window.
QPoint rowInWindow(const QTableView *grid, int row) {
    // Row 3 is model row 2; the rectangle is in viewport coordinates, hence the mapping starts
    // from the viewport rather than the view.
    return grid->viewport()->mapTo(grid->window(),
                                   grid->visualRect(grid->model()->index(row - 1, 0)).center());
}

} // namespace

void pressOnList(QTableView *grid, ListPlace place, int row, Qt::MouseButton button,
                 Qt::KeyboardModifiers modifiers) {
    QPoint at;
    if (place == ListPlace::TitleStrip) {
        const QHeaderView *titles = grid->horizontalHeader();
        // Five pixels in from the header's left edge, at half its height, lands on the first
        // column's title.
        at = titles->mapTo(grid->window(), QPoint(5, titles->height() / 2));
    } else {
        // rowCount() - 1 is the last row; the point under the rows is derived from its bottom
        // edge.
        const QRect lastRow =
            grid->visualRect(grid->model()->index(grid->model()->rowCount() - 1, 0));
        at = rowInWindow(grid, row);
        if (place == ListPlace::UnderTheRows) {
            // Halfway between the last row's bottom and the viewport's bottom: with the last row
            // ending at y 60 in a 200-pixel viewport, the press goes to y 130.
            const QPoint inView(5, lastRow.bottom() +
                                       (grid->viewport()->height() - lastRow.bottom()) / 2);
            // When the gap is two pixels or less, as with rows filling the viewport, the test
            // fails instead of pressing on the last row.
            QVERIFY2(inView.y() > lastRow.bottom() + 2, "no empty area under the rows");
            at = grid->viewport()->mapTo(grid->window(), inView);
        }
    }
    // Input sent to the QWindow goes through Qt's routing as real input does; a window not yet
    // shown has no handle and fails here.
    QWindow *handle = grid->window()->windowHandle();
    QVERIFY(handle);
    QTest::mousePress(handle, button, modifiers, at);
    QTest::mouseRelease(handle, button, modifiers, at);
}

void pressOnRowOf(QTableView *grid, int column, const QString &text) {
    const QAbstractItemModel *model = grid->model();
    // Rows are searched in model order and the first match is pressed; later rows with the same
    // text are never reached.
    for (int row = 0; row < model->rowCount(); ++row)
        if (model->index(row, column).data().toString() == text) {
            pressOnList(grid, ListPlace::Row, row + 1);
            return;
        }
    QFAIL(qPrintable(QStringLiteral("no row reads ") + text));
}

void dragOnList(QTableView *grid, int from, int to, Qt::MouseButton button) {
    QWindow *handle = grid->window()->windowHandle();
    QVERIFY(handle);
    // Only one move is sent between the press and the release, with no points between the two
    // rows.
    QTest::mousePress(handle, button, {}, rowInWindow(grid, from));
    QTest::mouseMove(handle, rowInWindow(grid, to));
    QTest::mouseRelease(handle, button, {}, rowInWindow(grid, to));
}

void chooseRowAsTheUser(QTableView *grid, const QString &how, int from, int to) {
    // The Tab cases ignore from and to; the focus must end on the grid itself, or the comparison
    // fails the test.
    if (how.startsWith("Tab in")) {
        keyAsTheUser(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid);
        if (how == "Tab in, Space")
            keyAsTheUser(Qt::Key_Space);
        return;
    }
    if (how == "drag") {
        dragOnList(grid, from, to);
        return;
    }
    // Every other case starts with a left press on row from, which also gives the grid the focus
    // the keys below go to.
    pressOnList(grid, ListPlace::Row, from);
    const std::map<QString, Qt::Key> keys{{"Down", Qt::Key_Down},
                                          {"Up", Qt::Key_Up},
                                          {"Page Down", Qt::Key_PageDown},
                                          {"Page Up", Qt::Key_PageUp}};
    // Any text not matched below must be a key of the map; std::map::at throws std::out_of_range
    // for an unknown name.
    if (how == "right button")
        pressOnList(grid, ListPlace::Row, to, Qt::RightButton);
    else if (how == "Ctrl+press")
        pressOnList(grid, ListPlace::Row, to, Qt::LeftButton, Qt::ControlModifier);
    else if (how == "Ctrl+Space")
        keyAsTheUser(Qt::Key_Space, Qt::ControlModifier);
    else if (how == "drag from it")
        dragOnList(grid, from, to);
    else if (how == "right drag from it")
        dragOnList(grid, from, to, Qt::RightButton);
    else if (how == "under the rows")
        pressOnList(grid, ListPlace::UnderTheRows);
    else if (how.startsWith("typed "))
        typeAsTheUser(how.mid(6));
    else if (how.startsWith("committed "))
        commitAsTheUser(how.mid(10));
    else
        keyAsTheUser(keys.at(how));
}

QList<int> rowsShownSelected(const QTableView *grid) {
    QList<int> rows;
    for (const QModelIndex &index : grid->selectionModel()->selectedRows())
        rows << index.row() + 1;
    // selectedRows() lists only rows whose every column is selected, in no set order, so they are
    // sorted for comparison.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void addListPlaceRows() {
    QTest::addColumn<ListPlace>("place");
    QTest::addColumn<int>("lg");
    // UnderTheRows is tried in both languages, the row and the title strip in one each.
    QTest::newRow("on a row, English") << ListPlace::Row << 0;
    QTest::newRow("under the rows, French") << ListPlace::UnderTheRows << 1000;
    QTest::newRow("under the rows, English") << ListPlace::UnderTheRows << 0;
    QTest::newRow("on the title strip, French") << ListPlace::TitleStrip << 1000;
}

} // namespace qdltest
