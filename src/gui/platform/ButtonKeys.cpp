#include "gui/platform/ButtonKeys.h"

#include "gui/platform/ApplicationFilter.h"
#include "gui/platform/FocusReasons.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QList>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcutEvent>
#include <QWindow>

namespace qdl {

namespace {

// A push button of the program's own windows: not one of a message box or of a button box,
// which choose their default button themselves.
QPushButton *ownButton(QObject *object) {
    auto *button = qobject_cast<QPushButton *>(object);
    if (!button || qobject_cast<QMessageBox *>(button->window()))
        return nullptr;
    for (const QWidget *w = button->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QDialogButtonBox *>(w))
            return nullptr;
    return button;
}

bool isEnter(const QKeyEvent &key) {
    if (key.key() == Qt::Key_Return)
        return key.modifiers() == Qt::NoModifier;
    if (key.key() == Qt::Key_Enter)
        return key.modifiers() == Qt::NoModifier || key.modifiers() == Qt::KeypadModifier;
    return false;
}

bool isPress(const QEvent &event) {
    return event.type() == QEvent::MouseButtonPress || event.type() == QEvent::MouseButtonDblClick;
}

class ButtonKeysFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (isPress(*event) || event->type() == QEvent::MouseButtonRelease)
            return mouseEvent(watched, *static_cast<QMouseEvent *>(event));
        if (event->type() == QEvent::Polish) {
            // Before a dialog first shows, so that it makes none of them its default.
            if (QPushButton *button = ownButton(watched))
                button->setAutoDefault(false);
        } else if (event->type() == QEvent::Shortcut) {
            // A button pressed by its access key takes the focus first, as a click gives it: the
            // control the user leaves does what it does when left (a typed name written, a date
            // checked) before the button acts on it, and the button does not act when that
            // control refuses what the user left in it.
            auto *button = qobject_cast<QAbstractButton *>(watched);
            if (button && !static_cast<QShortcutEvent *>(event)->isAmbiguous() &&
                button->isEnabled() && (button->focusPolicy() & Qt::TabFocus) &&
                !button->hasFocus()) {
                const quint64 refusals = refusalsNoted();
                button->setFocus(Qt::ShortcutFocusReason);
                if (refusalsNoted() != refusals)
                    return true;
            }
        } else if (event->type() == QEvent::KeyPress) {
            const auto &key = *static_cast<QKeyEvent *>(event);
            if (isEnter(key))
                if (QPushButton *button = ownButton(watched); button && button->hasFocus()) {
                    // One press for one key press, as with Space: a held key repeats nothing.
                    if (!key.isAutoRepeat())
                        button->click();
                    return true;
                }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // A mouse press as its window received it, before the press moved the focus: the window, the
    // press's time (which the press keeps as it reaches a control) and the refusals noted then.
    struct PressBegun {
        const QObject *window;
        quint64 timestamp;
        quint64 refusals;
    };

    // The focus moves for a press before a control sees it, and a zone's check may show a message
    // meanwhile, whose own presses come in between: a control (a button, a list, a colour, a
    // calendar) does not act on a press when a refusal was noted since its window received it,
    // nor on what follows that press.
    bool mouseEvent(QObject *watched, const QMouseEvent &mouse) {
        if (watched->isWindowType()) {
            if (mouse.type() == QEvent::MouseButtonPress)
                dropped_ = nullptr;
            if (isPress(mouse)) {
                if (begun_.size() == 16)
                    begun_.removeFirst();
                begun_.append({watched, mouse.timestamp(), refusalsNoted()});
            }
            return false;
        }
        auto *control = qobject_cast<QWidget *>(watched);
        if (!control || control->isWindow())
            return false;
        if (control == dropped_) {
            if (mouse.type() == QEvent::MouseButtonRelease)
                dropped_ = nullptr;
            return true;
        }
        if (!isPress(mouse))
            return false;
        const QWindow *window = control->window()->windowHandle();
        for (auto p = begun_.crbegin(); p != begun_.crend(); ++p)
            if (p->window == window && p->timestamp == mouse.timestamp()) {
                if (p->refusals == refusalsNoted())
                    return false;
                dropped_ = control;
                return true;
            }
        return false;
    }

    QList<PressBegun> begun_;   // the last presses begun, the latest last
    QPointer<QWidget> dropped_; // the control whose press is dropped, until its release
};

} // namespace

void installButtonKeys() {
    installApplicationFilter<ButtonKeysFilter>();
}

} // namespace qdl
