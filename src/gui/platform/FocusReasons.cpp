#include "gui/platform/FocusReasons.h"

#include <QFocusEvent>
#include <initializer_list>

namespace qdl {

namespace {

bool reasonAmong(const QFocusEvent &event, std::initializer_list<Qt::FocusReason> reasons) {
    for (const Qt::FocusReason reason : reasons)
        if (event.reason() == reason)
            return true;
    return false;
}

} // namespace

bool broughtByTheKeys(const QFocusEvent &event) {
    return reasonAmong(event,
                       {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::ShortcutFocusReason});
}

bool leftForAnotherControl(const QFocusEvent &event) {
    return !reasonAmong(
        event, {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::MenuBarFocusReason});
}

} // namespace qdl
