#include "ListPlaces.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>
#include <QWindow>

namespace qdltest {

void pressOnList(QTableView *grid, ListPlace place, int row) {
    QPoint at;
    if (place == ListPlace::TitleStrip) {
        const QHeaderView *titles = grid->horizontalHeader();
        at = titles->mapTo(grid->window(), QPoint(5, titles->height() / 2));
    } else {
        const QRect lastRow =
            grid->visualRect(grid->model()->index(grid->model()->rowCount() - 1, 0));
        QPoint inView = grid->visualRect(grid->model()->index(row - 1, 0)).center();
        if (place == ListPlace::UnderTheRows) {
            inView =
                QPoint(5, lastRow.bottom() + (grid->viewport()->height() - lastRow.bottom()) / 2);
            QVERIFY2(inView.y() > lastRow.bottom() + 2, "no empty area under the rows");
        }
        at = grid->viewport()->mapTo(grid->window(), inView);
    }
    QWindow *handle = grid->window()->windowHandle();
    QVERIFY(handle);
    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
}

QList<int> rowsShownSelected(const QTableView *grid) {
    QList<int> rows;
    for (const QModelIndex &index : grid->selectionModel()->selectedRows())
        rows << index.row() + 1;
    std::sort(rows.begin(), rows.end());
    return rows;
}

void addListPlaceRows() {
    QTest::addColumn<ListPlace>("place");
    QTest::addColumn<int>("lg");
    QTest::newRow("on a row, English") << ListPlace::Row << 0;
    QTest::newRow("under the rows, French") << ListPlace::UnderTheRows << 1000;
    QTest::newRow("under the rows, English") << ListPlace::UnderTheRows << 0;
    QTest::newRow("on the title strip, French") << ListPlace::TitleStrip << 1000;
}

} // namespace qdltest
