#include "gui/platform/ColumnTitles.h"

#include <QHeaderView>
#include <QStyle>
#include <QTableWidget>

namespace qdl {

int columnPadding(const QTableWidget &grid) {
    return 2 * grid.style()->pixelMetric(QStyle::PM_HeaderMargin) + 6;
}

int titleWidth(const QTableWidget &grid, int column) {
    const QTableWidgetItem *title = grid.horizontalHeaderItem(column);
    if (!title)
        return 0;
    return grid.horizontalHeader()->fontMetrics().horizontalAdvance(title->text()) +
           columnPadding(grid);
}

} // namespace qdl
