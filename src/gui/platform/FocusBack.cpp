#include "gui/platform/FocusBack.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QTimer>

namespace qdl {

namespace {

// The window the keyboard goes back to once the boxes closing now have closed: the last of them
// to close names it, and a box opening meanwhile takes the keyboard itself.
struct Return {
    QPointer<QWidget> window;
    bool due = false;
};

Return &pendingReturn() {
    static Return r;
    return r;
}

// The keyboard is still the program's to give: no other program took it, nor another shown
// window of the program. Qt takes the activation from a box as it hides it; the window
// manager's answer comes later.
bool keyboardStillOurs(const QWidget *closing) {
    if (QGuiApplication::applicationState() != Qt::ApplicationActive)
        return false;
    const QWidget *active = QApplication::activeWindow();
    return !active || active == closing || !active->isVisible();
}

void giveTheKeyboardBack() {
    Return &r = pendingReturn();
    if (!r.due)
        return;
    r.due = false;
    QWidget *back = r.window;
    if (!back || !back->isVisible() || back->isActiveWindow() || !keyboardStillOurs(nullptr))
        return;
    back->raise();
    back->activateWindow();
}

QWidget *shownMainWindow() {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

QWidget *windowWithTheKeyboard() {
    if (QWidget *active = QApplication::activeWindow())
        return active;
    const QPointer<QWidget> &back = pendingReturn().window;
    return back && back->isVisible() ? back.data() : nullptr;
}

FocusBack::FocusBack(QWidget &box, QWidget *from) : box_(&box) {
    if (!from)
        from = box.parentWidget() ? box.parentWidget() : windowWithTheKeyboard();
    for (QWidget *w = from ? from->window() : nullptr; w && w != &box;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        origins_.emplace_back(w);
    // The box takes the keyboard as it opens.
    pendingReturn().due = false;
    box.installEventFilter(this);
}

bool FocusBack::eventFilter(QObject *watched, QEvent *event) {
    if (watched == box_) {
        if (event->type() == QEvent::WindowActivate)
            leftForAnotherProgram_ = false;
        else if (event->type() == QEvent::WindowDeactivate && !box_->isHidden())
            leftForAnotherProgram_ = !QApplication::activeWindow();
    }
    return QObject::eventFilter(watched, event);
}

FocusBack::~FocusBack() {
    if (!box_ || !box_->isHidden() || leftForAnotherProgram_ || !keyboardStillOurs(box_))
        return;
    QWidget *back = nullptr;
    for (const QPointer<QWidget> &w : origins_)
        if (w && w->isVisible()) {
            back = w;
            break;
        }
    if (!back)
        back = shownMainWindow();
    if (!back)
        return;
    // Given once the program is back in its event loop, so that a window that closes right
    // after its box (a dialog that the answer of its question closes) is not activated first.
    Return &r = pendingReturn();
    r.window = back;
    if (!r.due) {
        r.due = true;
        QTimer::singleShot(0, qApp, &giveTheKeyboardBack);
    }
}

} // namespace qdl
