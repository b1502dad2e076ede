/*
 * Marks windows with a dynamic property and closes every top-level window that carries it.
 */
#include "gui/platform/PlanWindows.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace qdl {

namespace {
const char *const planWindowProperty = "qdlClosesWithPlan";
} // namespace

void closeWithPlan(QWidget *window) {
    window->setProperty(planWindowProperty, true);
}

void closePlanWindows() {
    // The windows are collected first and guarded, since closing one window may delete another
    // before its turn comes.
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->property(planWindowProperty).toBool())
            windows << w;
    for (const QPointer<QWidget> &w : windows)
        if (w)
            w->close();
}

} // namespace qdl
