/*
 * Keys and committed input-method text go through handleKey, which compares the current row and
 * the selection before and after Qt's own handling and emits rowChosenByKey only when either
 * changed; a timer started at each letter decides whether Space continues a search word or selects
 * the current row.
 */
#include "gui/platform/ChosenRowGrid.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace qdl {

ChosenRowGrid::ChosenRowGrid(QWidget *parent) : ChosenRowView<QTableWidget>(parent) {}

ChosenRowGrid::ChosenRowGrid(int rows, int columns, QWidget *parent)
    : ChosenRowView<QTableWidget>(rows, columns, parent) {}

// Both are compared because Space on a current row that is not selected changes the selection
// alone, and that must still be reported.
void ChosenRowGrid::handleKey(const std::function<void()> &handle) {
    const int before = currentRow();
    const QItemSelection shown = selectionModel()->selection();
    handle();
    if (currentRow() != before || selectionModel()->selection() != shown)
        Q_EMIT rowChosenByKey();
}

bool ChosenRowGrid::typingAWord() const {
    return lastLetter_.isValid() && lastLetter_.elapsed() < QApplication::keyboardInputInterval();
}

void ChosenRowGrid::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    // Within the keyboard input interval after a letter, Space falls through to Qt's keyboard
    // search as part of the word.
    if ((key == Qt::Key_Space || key == Qt::Key_Select) && !typingAWord()) {
        handleKey([this] {
            if (currentRow() >= 0)
                selectRow(currentRow());
        });
        event->accept();
        return;
    }
    const QString text = event->text();
    // Only printable text typed without Ctrl or Alt restarts the word timer, so shortcuts and
    // arrows leave it as it was.
    if (!text.isEmpty() && text.at(0).isPrint() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        lastLetter_.start();
    handleKey([this, event] { QTableWidget::keyPressEvent(event); });
}

void ChosenRowGrid::inputMethodEvent(QInputMethodEvent *event) {
    if (!event->commitString().isEmpty())
        lastLetter_.start();
    handleKey([this, event] { QTableWidget::inputMethodEvent(event); });
}

void ChosenRowGrid::mouseMoveEvent(QMouseEvent *event) {
    // A move with a button held is dropped so that dragging cannot change the current row.
    if (event->buttons() == Qt::NoButton)
        QTableWidget::mouseMoveEvent(event);
}

} // namespace qdl
