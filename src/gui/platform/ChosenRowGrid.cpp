#include "gui/platform/ChosenRowGrid.h"

#include <QMouseEvent>

namespace qdl {

ChosenRowGrid::ChosenRowGrid(QWidget *parent) : ChosenRowView<QTableWidget>(parent) {}

ChosenRowGrid::ChosenRowGrid(int rows, int columns, QWidget *parent)
    : ChosenRowView<QTableWidget>(rows, columns, parent) {}

void ChosenRowGrid::handleKey(const std::function<void()> &handle) {
    const int before = currentRow();
    const QItemSelection shown = selectionModel()->selection();
    handle();
    if (currentRow() != before || selectionModel()->selection() != shown)
        Q_EMIT rowChosenByKey();
}

void ChosenRowGrid::keyPressEvent(QKeyEvent *event) {
    handleKey([this, event] { QTableWidget::keyPressEvent(event); });
}

void ChosenRowGrid::inputMethodEvent(QInputMethodEvent *event) {
    handleKey([this, event] { QTableWidget::inputMethodEvent(event); });
}

void ChosenRowGrid::mouseMoveEvent(QMouseEvent *event) {
    if (event->buttons() == Qt::NoButton)
        QTableWidget::mouseMoveEvent(event);
}

} // namespace qdl
