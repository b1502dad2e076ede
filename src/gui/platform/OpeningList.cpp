#include "gui/platform/OpeningList.h"

#include <QKeyEvent>

namespace qdl {

OpeningList::OpeningList(QWidget *parent, std::function<bool()> beforeOpening, Moves moves)
    : QComboBox(parent), beforeOpening_(std::move(beforeOpening)), moves_(moves) {}

void OpeningList::showPopup() {
    if (beforeOpening_())
        QComboBox::showPopup();
}

void OpeningList::keyPressEvent(QKeyEvent *event) {
    if (moves_ == Moves::AfterOpening) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (!beforeOpening_()) {
                event->accept();
                return;
            }
            break;
        default:
            break;
        }
    }
    QComboBox::keyPressEvent(event);
}

} // namespace qdl
