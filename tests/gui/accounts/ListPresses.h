#pragma once
// The mouse on the account and group windows' lists, as the user uses it: the window active, so
// that the focus comes with a press.
#include <QTableWidget>
#include <QtTest>

namespace qdltest {

inline void showActive(QWidget &w) {
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
}

// The middle of row `row` (1 the first) of a list, in its viewport.
inline QPoint rowPoint(const QTableWidget *grid, int row) {
    return grid->visualRect(grid->model()->index(row - 1, 0)).center();
}

// Presses the mouse on row `row` of a list and lets it go.
inline void mouseOnRow(QTableWidget *grid, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rowPoint(grid, row));
}

inline void doubleClickRow(QTableWidget *grid, int row) {
    mouseOnRow(grid, row);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, rowPoint(grid, row));
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, rowPoint(grid, row));
}

} // namespace qdltest
