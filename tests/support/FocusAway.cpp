/*
 * Drives the focus out of an active window in one of four ways and waits until the window and its
 * focused control are active again. Each branch uses QTRY checks because activation arrives
 * through the event loop. addFocusAwayRows supplies the data rows that a data-driven test uses to
 * repeat its check for each way.
 */
#include "FocusAway.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QWindow>

namespace qdltest {

void focusAwayAndBack(QWidget &window, FocusAway away) {
    if (away == FocusAway::AnotherProgram) {
        // Clearing the active window must leave no focus widget, as when another program takes the
        // keyboard.
        QApplication::setActiveWindow(nullptr);
        QCOMPARE(QApplication::focusWidget(), nullptr);
        QApplication::setActiveWindow(&window);
    } else if (away == FocusAway::AnotherWindow) {
        QDialog other(&window);
        other.show();
        other.activateWindow();
        // The window system has to activate the child dialog before it is closed; otherwise the
        // round trip would test nothing.
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        other.close();
        window.activateWindow();
    } else {
        QMenu own(&window);
        // QPointer becomes null if the context menu deletes itself on close, which the check after
        // Escape allows for.
        QPointer<QWidget> popup = &own;
        if (away == FocusAway::ContextMenu) {
            const QWidget *control = QApplication::focusWidget();
            QVERIFY(control && control->window() == &window);
            // The click lands at the centre of the focused control, mapped into window coordinates
            // because the press goes to the window's handle.
            const QPoint at = control->mapTo(&window, control->rect().center());
            QTest::mouseClick(window.windowHandle(), Qt::RightButton, {}, at);
            QTRY_VERIFY(QApplication::activePopupWidget());
            popup = QApplication::activePopupWidget();
        } else {
            own.addAction(QStringLiteral("Nothing"));
            own.popup(window.mapToGlobal(QPoint(20, 20)));
        }
        QTRY_VERIFY(popup->isVisible());
        QTest::keyClick(popup, Qt::Key_Escape);
        QTRY_VERIFY(!popup || !popup->isVisible());
        QCOMPARE(QApplication::activeWindow(), &window);
        // The tests' screen gives the window system's focus back to no window.
        window.windowHandle()->requestActivate();
    }
    QTRY_COMPARE(QApplication::activeWindow(), &window);
    // Both the widget-level active window and the window system's focus window must match, since
    // they can differ after a popup.
    QTRY_COMPARE(QGuiApplication::focusWindow(), window.windowHandle());
}

void addFocusAwayRows() {
    QTest::addColumn<FocusAway>("away");
    QTest::newRow("another program") << FocusAway::AnotherProgram;
    QTest::newRow("another window") << FocusAway::AnotherWindow;
    QTest::newRow("a popup") << FocusAway::Popup;
}

} // namespace qdltest
