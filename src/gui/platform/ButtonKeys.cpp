#include "gui/platform/ButtonKeys.h"

#include "gui/platform/ApplicationFilter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcutEvent>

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

class ButtonKeysFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Polish) {
            // Before a dialog first shows, so that it makes none of them its default.
            if (QPushButton *button = ownButton(watched))
                button->setAutoDefault(false);
        } else if (event->type() == QEvent::Shortcut) {
            // A button pressed by its access key takes the focus first, as a click gives it: the
            // control the user leaves does what it does when left (a typed name written, a date
            // checked) before the button acts on it.
            auto *button = qobject_cast<QAbstractButton *>(watched);
            if (button && !static_cast<QShortcutEvent *>(event)->isAmbiguous() &&
                button->isEnabled() && (button->focusPolicy() & Qt::TabFocus) &&
                !button->hasFocus())
                button->setFocus(Qt::ShortcutFocusReason);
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
};

} // namespace

void installButtonKeys() {
    installApplicationFilter<ButtonKeysFilter>();
}

} // namespace qdl
