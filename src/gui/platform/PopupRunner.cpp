/*
 * Runs a popup menu either for real or through one process-wide handler that tests install and
 * swap with std::exchange.
 */
#include "gui/platform/PopupRunner.h"

#include <QAction>
#include <QMenu>
#include <utility>

namespace qdl {

namespace {
PopupHandler &handlerSlot() {
    static PopupHandler handler;
    return handler;
}
} // namespace

QAction *runPopup(QMenu &menu, const QPoint &globalPos) {
    // The handler is copied, so it may install another handler during the call without destroying
    // itself.
    const PopupHandler handler = handlerSlot();
    if (!handler)
        return menu.exec(globalPos);
    QAction *chosen = handler(menu);
    // A choice that is disabled or not in this menu counts as no choice and triggers nothing.
    if (!chosen || !chosen->isEnabled() || !menu.actions().contains(chosen))
        return nullptr;
    chosen->trigger();
    return chosen;
}

PopupHandler PopupRunner::install(PopupHandler handler) {
    return std::exchange(handlerSlot(), std::move(handler));
}

} // namespace qdl
