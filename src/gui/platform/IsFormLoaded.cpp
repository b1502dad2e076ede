/*
 * Scans the application's top-level windows, shown or hidden, and returns true at the first whose
 * objectName matches.
 */
#include "gui/platform/IsFormLoaded.h"

#include <QApplication>
#include <QWidget>

namespace qdl {

bool IsFormLoaded(const QString &name) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (const QWidget *w : windows)
        if (w->objectName() == name)
            return true;
    return false;
}

} // namespace qdl
