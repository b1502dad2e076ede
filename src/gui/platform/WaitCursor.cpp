/*
 * Pushes the wait cursor onto the application's override-cursor stack; hide pops one level, if
 * any.
 */
#include "gui/platform/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace qdl {

void WaitCursor::show() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void WaitCursor::hide() {
    if (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace qdl
