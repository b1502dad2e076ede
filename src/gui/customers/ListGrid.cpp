/*
 * Sets up and fills the read-only list grids, with one row selected at a time, and converts
 * between the window's row numbers, where 1 is the first row, and Qt's indexes from 0.
 * makeListGrid builds the view and fixes its height to a number of visible rows. clearListGrid and
 * setListGridRow fill it row by row, showing each cell on one line with its full text as a
 * tooltip. The grid helpers read and move the current and top rows, and gridKeepCurrentInView
 * scrolls only as far as the current row needs.
 */
#include "gui/customers/ListGrid.h"

#include "core/customers/PlanWriting.h"
#include "gui/platform/ChosenRowView.h"
#include "gui/platform/GridKeys.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTableWidget>

namespace qdl {

QTableWidget *makeListGrid(QWidget *parent, const char *name, int columns, int visibleRows) {
    // Starts with one row, as clearListGrid leaves it.
    auto *grid = new ChosenRowView<QTableWidget>(1, columns, parent);
    setUpListGrid(grid, name, visibleRows);
    keepCurrentRowShown(*grid);
    return grid;
}

void setUpListGrid(QTableView *grid, const char *name, int visibleRows) {
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setAutoScroll(false); // the window keeps the current row in view itself
    grid->setWordWrap(false);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height of the font height plus 6 pixels, which the height below depends on.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setSectionsClickable(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The header, the visible rows and the frame on both sides: a 20-pixel header, 10 rows of 19
    // and a 1-pixel frame give 212 pixels.
    grid->setFixedHeight(grid->horizontalHeader()->sizeHint().height() +
                         visibleRows * grid->verticalHeader()->defaultSectionSize() +
                         2 * grid->frameWidth());
}

namespace {

class EnterKeyFilter : public QObject {
public:
    EnterKeyFilter(QObject *parent, std::function<void()> action)
        : QObject(parent), action_(std::move(action)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Return and Enter are swallowed after the action runs, so the grid never sees them; other
        // events go on as usual.
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                action_();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

} // namespace

void onEnterKey(QTableWidget *grid, std::function<void()> action) {
    // The filter is a child of the grid and is deleted with it.
    grid->installEventFilter(new EnterKeyFilter(grid, std::move(action)));
}

void clearListGrid(QTableWidget *grid, const QStringList &titles) {
    grid->clearContents();
    // One empty row stays even when the list has no entries.
    grid->setRowCount(1);
    grid->setHorizontalHeaderLabels(titles);
}

void setListGridRow(QTableWidget *grid, int row, const QStringList &cells) {
    // Rows are only ever added here: writing row 5 into a 3-row grid makes 5 rows.
    if (grid->rowCount() < row)
        grid->setRowCount(row);
    // Cells beyond the grid's columns are dropped.
    for (int c = 0; c < cells.size() && c < grid->columnCount(); ++c) {
        auto *item = new QTableWidgetItem(oneLineRemark(cells.at(c)));
        // The whole text, line breaks included, for a cell narrower than its text.
        if (!cells.at(c).isEmpty())
            item->setToolTip(shownRemark(cells.at(c)));
        grid->setItem(row - 1, c, item);
    }
}

QString oneLineRemark(const QString &remark) {
    QString s = shownRemark(remark);
    // Each line break becomes an arrow between spaces, so two lines read as one.
    s.replace(QLatin1Char('\n'), QStringLiteral(" \u21b5 "));
    return s;
}

int gridCurrentRow(const QTableView *grid) {
    // With no current index the row is -1 and 1 is returned.
    return std::max(1, grid->currentIndex().row() + 1);
}

int gridTopRow(const QTableView *grid) {
    // With scrolling per item the scroll value counts rows: value 0 is top row 1.
    return grid->verticalScrollBar()->value() + 1;
}

void gridSetTopRow(QTableView *grid, int row) {
    grid->doItemsLayout(); // the scroll range of the rows just filled
    // Row 1 or below scrolls to the very top.
    grid->verticalScrollBar()->setValue(std::max(0, row - 1));
}

void gridSelectRow(QTableView *grid, int row) {
    // Out-of-range rows are pulled inside: 0 becomes 1, and 12 becomes 10 on a 10-row grid.
    row = std::clamp(row, 1, std::max(1, grid->model()->rowCount()));
    grid->setCurrentIndex(grid->model()->index(row - 1, 0));
    grid->selectRow(row - 1);
}

void gridKeepCurrentInView(QTableView *grid, int visibleRows) {
    // Nothing is current, so there is nothing to keep shown.
    if (grid->currentIndex().row() < 0)
        return;
    const int row = gridCurrentRow(grid);
    const int top = gridTopRow(grid);
    if (row < top)
        gridSetTopRow(grid, row);
    else if (row - top >= visibleRows)
        gridSetTopRow(grid, row - (visibleRows - 1));
    // The whole row is selected again after any scrolling.
    grid->selectRow(row - 1);
}

} // namespace qdl
