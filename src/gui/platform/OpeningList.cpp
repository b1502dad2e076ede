#include "gui/platform/OpeningList.h"

#include <QKeyEvent>

namespace qdl {

namespace {

// A key that moves the current entry with the drop-down closed. With Alt, Down opens the list;
// with Ctrl, the keys complete the text.
bool movesThroughEntries(const QKeyEvent &event) {
    if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    switch (event.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

OpeningList::OpeningList(QWidget *parent, std::function<bool()> beforeOpening, Moves moves)
    : QComboBox(parent), beforeOpening_(std::move(beforeOpening)), moves_(moves) {}

void OpeningList::showPopup() {
    if (beforeOpening_())
        QComboBox::showPopup();
}

void OpeningList::keyPressEvent(QKeyEvent *event) {
    if (moves_ == Moves::AfterOpening && movesThroughEntries(*event)) {
        // The key that brings entries the list did not show stops on the one the opening shows.
        const bool noneShown = count() == 0;
        if (!beforeOpening_() || noneShown) {
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

} // namespace qdl
