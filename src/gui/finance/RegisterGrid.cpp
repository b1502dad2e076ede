#include "gui/finance/RegisterGrid.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

namespace qdl {

namespace {
constexpr int px(int twips) {
    return twips / 15;
}
} // namespace

RegisterGrid::RegisterGrid(QWidget *parent) : QTableView(parent) {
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
    const int widths[] = {1300, 1300, 2400, 1300, 1300};
    for (int c = 0; c < 5; ++c)
        setColumnWidth(c, px(widths[c]));
    for (int c = 5; c < RegisterColumns; ++c)
        setColumnHidden(c, true);
    setMinimumWidth(px(7680) + 20);
    setMinimumHeight(px(5820) / 2);
    connect(titles, &QHeaderView::sectionPressed, this, [this](int section) {
        Q_EMIT titlePressed(section > ColAmount ? ColAmount : section);
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            Q_EMIT lineDoubleClicked();
    });
}

int RegisterGrid::currentRow() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() + 1 : 1;
}

int RegisterGrid::topRow() const {
    const int row = rowAt(0);
    return row < 0 ? 1 : row + 1;
}

void RegisterGrid::setPosition(int row, int top, int column) {
    const int count = lineCount();
    row = std::clamp(row, 1, count);
    top = std::clamp(top, 1, count);
    placing_ = true;
    setCurrentIndex(model_.index(row - 1, std::clamp(column, 0, int(ColAmount))));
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
    Q_EMIT positionChanged();
}

void RegisterGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    if (!placing_ && current.row() != previous.row())
        Q_EMIT positionChanged();
}

} // namespace qdl
