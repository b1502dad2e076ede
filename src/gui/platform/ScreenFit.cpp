#include "gui/platform/ScreenFit.h"

#include "gui/platform/ApplicationFilter.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace qdl {

namespace {

// The frame the desktop gave the last window it framed; before any, a usual title bar and border.
QMargins &knownFrame() {
    static QMargins margins(4, 30, 4, 4);
    return margins;
}

const char *const ContentName = "qdlScrolledContent";

bool isOwnScrollArea(const QWidget &window) {
    return window.findChild<QScrollArea *>(QLatin1String(ContentName) + QLatin1String("Area"),
                                           Qt::FindDirectChildrenOnly) != nullptr;
}

// Qt's own boxes lay themselves out again as they change: they are only placed and sized.
bool keepsItsOwnLayout(const QWidget &window) {
    return qobject_cast<const QMainWindow *>(&window) ||
           qobject_cast<const QMessageBox *>(&window) ||
           qobject_cast<const QFileDialog *>(&window) ||
           qobject_cast<const QColorDialog *>(&window) ||
           qobject_cast<const QFontDialog *>(&window) || window.inherits("QPrintDialog") ||
           window.inherits("QPageSetupDialog") || window.inherits("QPrintPreviewDialog");
}

// Whether `item` holds push buttons only (at least one), with spacing between them.
bool holdsButtonsOnly(QLayoutItem *item) {
    if (QWidget *w = item->widget())
        return qobject_cast<QPushButton *>(w) || qobject_cast<QDialogButtonBox *>(w);
    QLayout *layout = item->layout();
    if (!layout)
        return false;
    bool button = false;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *inner = layout->itemAt(i);
        if (inner->spacerItem())
            continue;
        if (!holdsButtonsOnly(inner))
            return false;
        button = true;
    }
    return button;
}

// The window's own buttons: the lowest row of push buttons of its layout that ends the box
// layout it stands in (OK, Save, Delete, Exit and the like), where it stands; none: null.
struct ButtonRow {
    QBoxLayout *parent = nullptr;
    QLayoutItem *item = nullptr;
};
ButtonRow ownButtonRow(QLayout &layout) {
    ButtonRow lowest;
    // A row: a widget, or a layout laid out across, ending a layout laid out downwards.
    const auto consider = [&](QBoxLayout *box) {
        QLayoutItem *last = box->count() > 0 ? box->itemAt(box->count() - 1) : nullptr;
        if (!last || box->direction() != QBoxLayout::TopToBottom)
            return;
        const auto *across = qobject_cast<QBoxLayout *>(last->layout());
        const bool row =
            last->widget() || (across && (across->direction() == QBoxLayout::LeftToRight ||
                                          across->direction() == QBoxLayout::RightToLeft));
        if (row && holdsButtonsOnly(last) &&
            (!lowest.item || last->geometry().bottom() > lowest.item->geometry().bottom()))
            lowest = {box, last};
    };
    QList<QLayout *> pending{&layout};
    while (!pending.isEmpty()) {
        QLayout *l = pending.takeFirst();
        if (auto *box = qobject_cast<QBoxLayout *>(l))
            consider(box);
        for (int i = 0; i < l->count(); ++i)
            if (QLayout *inner = l->itemAt(i)->layout())
                pending << inner;
    }
    return lowest;
}

// Moves the content of `window` (its layout with the widgets in it, or, without a layout, its
// child widgets where they stand) into a scroll area that becomes the window's only content.
// The window's own row of buttons (ownButtonRow) stays out of it, under the scroll area, so that
// it is in view without scrolling. The window keeps its focus order and the control it gave the
// first focus: the widgets move within the window, which keeps their place in its tab order, and
// the scroll area takes no focus of its own.
void putContentInScrollArea(QWidget &window) {
    const QPointer<QWidget> focused = window.focusWidget();
    QList<QPointer<QWidget>> shown;
    for (QObject *child : window.children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (w && !w->isWindow() && !w->isHidden())
            shown << w;
    }
    // Made inside the window, so that a widget moved into it stays in the window's focus chain.
    auto *content = new QWidget(&window);
    content->setObjectName(QLatin1String(ContentName));
    QLayoutItem *buttons = nullptr;
    if (QLayout *layout = window.layout()) {
        layout->activate();
        const ButtonRow row = ownButtonRow(*layout);
        if (row.item)
            buttons = row.parent->takeAt(row.parent->count() - 1);
        content->setLayout(layout); // takes the layout and the widgets in it
    } else {
        content->setMinimumSize(window.size());
        for (QObject *child : window.children()) {
            auto *w = qobject_cast<QWidget *>(child);
            if (w && w != content && !w->isWindow()) {
                const QRect at = w->geometry();
                w->setParent(content);
                w->setGeometry(at);
            }
        }
    }
    // A widget changing parent is hidden: the ones that were shown are shown again.
    for (const QPointer<QWidget> &w : std::as_const(shown))
        if (w && w->parentWidget() == content)
            w->show();
    auto *area = new QScrollArea(&window);
    area->setObjectName(QLatin1String(ContentName) + QLatin1String("Area"));
    area->setFocusPolicy(Qt::NoFocus);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setWidget(content);
    // The control that gets the focus is scrolled into view, however it gets it: Tab, a click,
    // the program, or the window's first focus as it comes to the front.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        QObject::connect(app, &QApplication::focusChanged, area,
                         [area, content](QWidget *, QWidget *now) {
                             if (now && content->isAncestorOf(now))
                                 area->ensureWidgetVisible(now);
                         });
    auto *outer = new QVBoxLayout(&window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(area);
    if (buttons) {
        auto *row = new QHBoxLayout;
        const int margin = window.style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
        row->setContentsMargins(margin, 0, margin, margin);
        outer->addLayout(row);
        // The row's buttons stay children of the window.
        if (QLayout *l = buttons->layout())
            row->addLayout(l);
        else
            row->addItem(buttons);
    }
    if (window.isVisible())
        area->show();
    // Hidden for a moment, the moved widgets lost the focus the window's show handling gave.
    if (focused && focused->window() == &window && window.focusWidget() != focused)
        focused->setFocus();
}

class ScreenFitFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Show || !watched->isWidgetType() || showing_.contains(watched))
            return QObject::eventFilter(watched, event);
        auto *w = static_cast<QWidget *>(watched);
        const Qt::WindowType type = w->windowType();
        if (!w->isWindow() || (type != Qt::Window && type != Qt::Dialog && type != Qt::Sheet))
            return QObject::eventFilter(watched, event);
        // The window first shows itself (its show handling may fill it, show or hide parts of
        // it), then it is fitted as it has become, before the desktop puts it on the screen.
        QPointer<QWidget> window(w);
        showing_.insert(watched);
        QCoreApplication::sendEvent(watched, event);
        showing_.remove(watched);
        if (window && window->isVisible())
            fitAsShown(*window);
        return true;
    }

private:
    // The window laid out as its show handling left it: one that the program did not size
    // takes the size its content asks for now, as it took it before the show; then it is fitted.
    static void fitAsShown(QWidget &window) {
        if (!keepsItsOwnLayout(window) && !isOwnScrollArea(window)) {
            const QRect before = window.geometry();
            if (QLayout *layout = window.layout()) {
                layout->invalidate();
                layout->activate();
            }
            if (!window.testAttribute(Qt::WA_Resized)) {
                window.adjustSize();
                window.setAttribute(Qt::WA_Resized, false);
            }
            // One placed by its owner or the desktop stays centred on its owner, or where it
            // was placed.
            if (!window.testAttribute(Qt::WA_Moved) && window.size() != before.size()) {
                const QWidget *owner =
                    window.parentWidget() ? window.parentWidget()->window() : nullptr;
                QRect after = window.geometry();
                after.moveCenter(owner ? owner->geometry().center() : before.center());
                window.move(window.pos() + after.topLeft() - window.geometry().topLeft());
                window.setAttribute(Qt::WA_Moved, false);
            }
        }
        fitToScreen(window);
    }

    QSet<QObject *> showing_;
};

} // namespace

QMargins windowFrameMargins(const QWidget &window) {
    if (const QWindow *handle = window.windowHandle()) {
        const QMargins m = handle->frameMargins();
        if (!m.isNull()) {
            knownFrame() = m;
            return m;
        }
    }
    return knownFrame();
}

QRect outerFrameOf(const QWidget &window) {
    return window.geometry().marginsAdded(windowFrameMargins(window));
}

void fitToScreen(QWidget &window) {
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen || window.isMaximized() || window.isFullScreen())
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = windowFrameMargins(window);
    const QSize room = area.marginsRemoved(frame).size();
    QSize size = window.size();
    const bool tooLarge = size.width() > room.width() || size.height() > room.height();
    if (tooLarge) {
        if (!keepsItsOwnLayout(window) && !isOwnScrollArea(window)) {
            // The scroll bars that the content will need take room of their own.
            const int bar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            const bool across = size.width() > room.width();
            const bool down = size.height() > room.height();
            size += QSize(down ? bar : 0, across ? bar : 0);
            putContentInScrollArea(window);
        }
        size = size.boundedTo(room);
        const bool fixed = window.minimumSize() == window.maximumSize();
        window.setMinimumSize(window.minimumSize().boundedTo(size));
        if (fixed)
            window.setFixedSize(size);
        if (QLayout *layout = window.layout())
            layout->setSizeConstraint(QLayout::SetDefaultConstraint);
        window.setMaximumSize(window.maximumSize().expandedTo(size));
        window.resize(size);
    }
    // A window that fits and that the program did not place is left where the desktop (or, for
    // a box, its owner) places it, inside the free area.
    if (!tooLarge && !window.testAttribute(Qt::WA_Moved))
        return;
    // The outer frame goes inside the free area: where it stands when it is there, else as near
    // as it can, and a window that was too large in the middle.
    QRect outer = QRect(window.geometry().topLeft(), size).marginsAdded(frame);
    if (tooLarge)
        outer.moveCenter(area.center());
    outer.moveLeft(std::clamp(outer.left(), area.left(), area.right() - outer.width() + 1));
    outer.moveTop(std::clamp(outer.top(), area.top(), area.bottom() - outer.height() + 1));
    const QPoint inner = outer.topLeft() + QPoint(frame.left(), frame.top());
    if (inner != window.geometry().topLeft())
        window.move(outer.topLeft()); // a window's position is that of its frame
}

void placeInClientArea(QWidget &window, const QWidget &owner) {
    const QWidget *client = &owner;
    if (const auto *main = qobject_cast<const QMainWindow *>(&owner); main && main->centralWidget())
        client = main->centralWidget();
    // The window's own area goes inside the frame that the desktop gives the program's windows,
    // so that the desktop puts it where it is asked, framed or not yet.
    const QMargins frame = windowFrameMargins(owner);
    const QPoint corner = client->mapToGlobal(QPoint(0, 0)) + QPoint(frame.left(), frame.top());
    window.setGeometry(QRect(corner, window.size()));
}

namespace {

// Where placeAboveOwner puts the outer frame of a box `outer` in size, above `owner`.
QPoint aboveOwner(const QWidget &owner, QSize outer) {
    // The owner's frame as the desktop draws it, also where the system did not tell it yet.
    const QRect o = outerFrameOf(owner);
    const QScreen *screen = owner.screen() ? owner.screen() : QGuiApplication::primaryScreen();
    const int top = screen ? screen->availableGeometry().top() : 0;
    return {o.left() + (o.width() - outer.width()) / 2, std::max(top, o.top() - outer.height())};
}

// Once the box is on the screen, framed by the desktop, places it once more by that frame when
// the frame is not the one it was placed by and the box still stands where it was placed; then
// it lets the box be.
class PlacedOnceFramed : public QObject {
public:
    PlacedOnceFramed(QWidget &window, const QWidget &owner, QMargins assumed)
        : QObject(&window), window_(&window), owner_(&owner), assumed_(assumed),
          placedAt_(window.geometry().topLeft()) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            // Painted: the desktop has it on the screen, framed. Looked at once the paint is over.
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, &PlacedOnceFramed::lookAtTheFrame,
                                      Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void lookAtTheFrame() {
        const QWindow *handle = window_ ? window_->windowHandle() : nullptr;
        if (handle && owner_ && window_->isVisible()) {
            // A desktop that tells no frame draws the one the box was placed by, or none; a box
            // that no longer stands where it was placed was put elsewhere on purpose.
            const QMargins frame = handle->frameMargins();
            if (!frame.isNull() && frame != assumed_ && window_->geometry().topLeft() == placedAt_)
                window_->move(aboveOwner(*owner_, window_->size().grownBy(frame)));
        }
        deleteLater();
    }

    QPointer<QWidget> window_;
    QPointer<const QWidget> owner_;
    QMargins assumed_;
    QPoint placedAt_; // where its own area was placed
};

} // namespace

void placeAboveOwner(QWidget &window, const QWidget &owner) {
    // The desktop most likely frames the box as it framed its owner. The box's own area goes
    // inside that frame, so that the desktop puts it where it is asked, framed or not yet.
    const QMargins frame = windowFrameMargins(owner);
    const QPoint corner = aboveOwner(owner, window.size().grownBy(frame));
    window.setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), window.size()));
    window.installEventFilter(new PlacedOnceFramed(window, owner, frame));
}

void installScreenFit() {
    installApplicationFilter<ScreenFitFilter>();
}

} // namespace qdl
