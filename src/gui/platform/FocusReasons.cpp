#include "gui/platform/FocusReasons.h"

#include <QFocusEvent>
#include <QObject>
#include <QVariant>
#include <initializer_list>

namespace qdl {

namespace {

// The mark of a control whose focus is away for a while.
constexpr char FocusAwayMark[] = "qdlFocusAway";

quint64 refusals = 0;

bool reasonAmong(const QFocusEvent &event, std::initializer_list<Qt::FocusReason> reasons) {
    for (const Qt::FocusReason reason : reasons)
        if (event.reason() == reason)
            return true;
    return false;
}

// The focus goes to, or comes back from, another window, a popup or the menu bar.
bool awayForAWhile(const QFocusEvent &event) {
    return reasonAmong(event,
                       {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::MenuBarFocusReason});
}

} // namespace

bool broughtByTheKeys(const QFocusEvent &event) {
    return reasonAmong(event,
                       {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::ShortcutFocusReason});
}

bool leftForAnotherControl(QObject &control, const QFocusEvent &event) {
    const bool away = awayForAWhile(event);
    if (away != control.property(FocusAwayMark).toBool())
        control.setProperty(FocusAwayMark, away ? QVariant(true) : QVariant());
    return !away;
}

bool gotTheFocusAnew(const QObject &control, const QFocusEvent &event) {
    return !(awayForAWhile(event) && control.property(FocusAwayMark).toBool());
}

void noteRefusal() {
    ++refusals;
}

quint64 refusalsNoted() {
    return refusals;
}

} // namespace qdl
