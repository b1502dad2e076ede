#include "gui/platform/ColumnTitles.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

namespace qdl {

int columnPadding(const QTableView &grid) {
    return 2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin) + 6;
}

int titleWidth(const QTableView &grid, int column) {
    QString title;
    if (const auto *table = qobject_cast<const QTableWidget *>(&grid)) {
        // A table widget numbers a column without a title item: that is no title.
        if (const QTableWidgetItem *item = table->horizontalHeaderItem(column))
            title = item->text();
    } else if (grid.model()) {
        title = grid.model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    if (title.isEmpty())
        return 0;
    return grid.horizontalHeader()->fontMetrics().horizontalAdvance(title) + columnPadding(grid);
}

} // namespace qdl
