/*
 * A table view over `RegisterGridModel` whose interface counts lines from 1 and converts them to
 * the model's 0-based rows. The constructor sets single-cell selection, no editing and fixed row
 * heights, hides the columns after the fifth and sizes the titles. It turns title presses and
 * double-clicks into its own signals. `placing_` marks moves made by the program, so
 * `currentChanged` reports only the user's row changes, while every mouse release is reported.
 */
#include "gui/finance/RegisterGrid.h"

#include "gui/platform/ColumnTitles.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <algorithm>

namespace qdl {

namespace {
// Integer division at 15 twips per pixel: 1300 twips give 86 pixels.
constexpr int px(int twips) {
    return twips / 15;
}
} // namespace

RegisterGrid::RegisterGrid(QWidget *parent) : ChosenRowView<QTableView>(parent) {
    setObjectName(QStringLiteral("lstInvoice"));
    setModel(&model_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    QHeaderView *titles = horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    titles->setStretchLastSection(true); // a press right of the last title sorts by amount
    // Columns 5 up to `RegisterColumns` - 1 are hidden.
    for (int c = 5; c < RegisterColumns; ++c)
        setColumnHidden(c, true);
    fitTitles();
    // `setTitles` emits this signal, so new titles refit the columns.
    connect(&model_, &QAbstractItemModel::headerDataChanged, this, &RegisterGrid::fitTitles);
    // 5820 twips are 388 pixels; half of that gives a minimum of 194.
    setMinimumHeight(px(5820) / 2);
    connect(titles, &QHeaderView::sectionPressed, this, [this](int section) {
        // Sections after `ColAmount` are reported as `ColAmount`, so receivers only see 0 to 4.
        Q_EMIT titlePressed(section > ColAmount ? ColAmount : section);
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        // A double-click away from any cell gives an invalid index and is ignored.
        if (index.isValid())
            Q_EMIT lineDoubleClicked();
    });
}

void RegisterGrid::fitTitles() {
    // The designed widths are the least: a column is as wide as its title, and the grid keeps
    // the room it was designed with beside its columns.
    const int widths[] = {1300, 1300, 2400, 1300, 1300};
    // With every title narrower than its designed width, the total is 86 + 86 + 160 + 86 + 86 =
    // 504. The minimum width is then 504 + 5 + 20 = 529.
    int total = 0;
    for (int c = 0; c < 5; ++c) {
        const int width = std::max(px(widths[c]), titleWidth(*this, c));
        setColumnWidth(c, width);
        total += width;
    }
    setMinimumWidth(total + px(7680 - 7600) + 20);
}

int RegisterGrid::currentRow() const {
    const QModelIndex index = currentIndex();
    // With no current cell, the first line is given.
    return index.isValid() ? index.row() + 1 : 1;
}

int RegisterGrid::topRow() const {
    const int row = rowAt(0);
    // `rowAt` gives -1 when no row is at the top edge.
    return row < 0 ? 1 : row + 1;
}

void RegisterGrid::setPosition(int row, int top, int column) {
    const int count = lineCount();
    // The model keeps at least one line, so `count` is at least 1 and the lower bound never
    // exceeds the upper one.
    row = std::clamp(row, 1, count);
    top = std::clamp(top, 1, count);
    // Without the guard, `currentChanged` would emit `positionChanged`, and the window's
    // `savePosition` would read the old top row before the scroll bar moves.
    placing_ = true;
    setCurrentIndex(model_.index(row - 1, std::clamp(column, 0, int(ColAmount))));
    // With per-item scrolling, the scroll bar value is the 0-based index of the first row in view.
    verticalScrollBar()->setValue(top - 1);
    placing_ = false;
}

void RegisterGrid::selectColumn(int column) {
    placing_ = true;
    setCurrentIndex(model_.index(currentRow() - 1, std::clamp(column, 0, int(ColAmount))));
    placing_ = false;
}

void RegisterGrid::mouseReleaseEvent(QMouseEvent *event) {
    QTableView::mouseReleaseEvent(event);
    // Reported even when the line is unchanged, so a click on another column of the same line gets
    // the sort column marked again.
    Q_EMIT positionChanged();
}

void RegisterGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    // Moves within the same line are not reported, and neither are the program's own moves.
    if (!placing_ && current.row() != previous.row())
        Q_EMIT positionChanged();
}

} // namespace qdl
