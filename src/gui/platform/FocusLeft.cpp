/*
 * A focus loss to another window, a popup or the menu bar counts as no leaving; any other reason
 * does.
 */
#include "gui/platform/FocusLeft.h"

#include <QFocusEvent>

namespace qdl {

bool leftForAnotherControl(const QFocusEvent &event) {
    switch (event.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        return true;
    }
}

} // namespace qdl
