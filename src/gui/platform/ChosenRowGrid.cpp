#include "gui/platform/ChosenRowGrid.h"

#include <QMouseEvent>

namespace qdl {

ChosenRowGrid::ChosenRowGrid(QWidget *parent) : QTableWidget(parent) {}

ChosenRowGrid::ChosenRowGrid(int rows, int columns, QWidget *parent)
    : QTableWidget(rows, columns, parent) {}

void ChosenRowGrid::keyPressEvent(QKeyEvent *event) {
    const int before = currentRow();
    QTableWidget::keyPressEvent(event);
    if (currentRow() != before)
        Q_EMIT rowMovedByKey();
}

void ChosenRowGrid::mouseMoveEvent(QMouseEvent *event) {
    if (event->buttons() == Qt::NoButton)
        QTableWidget::mouseMoveEvent(event);
}

} // namespace qdl
