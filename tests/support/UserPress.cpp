/*
 * Drives widgets as a user would, by sending mouse and key events through the QWindow handle of
 * the widget's window, so that focus changes and application event filters run as they do in real
 * use. A failed check in any helper records a test failure and returns from that helper at once,
 * so the test continues unless it checks the failure state itself.
 */
#include "UserPress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputMethodEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWindow>

namespace qdltest {

void pressAsTheUser(QAbstractButton &button, Press how) {
    QWidget *window = button.window();
    QWindow *handle = window->windowHandle();
    QVERIFY(handle);
    if (how == Press::Mouse) {
        // Events go to the window handle, so the button's centre is mapped into window
        // coordinates.
        const QPoint at = button.mapTo(window, button.rect().center());
        QTest::mousePress(handle, Qt::LeftButton, {}, at);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    } else {
        // The mnemonic is taken from the "&" in the caption; a caption without one gives an empty
        // sequence, and the check fails with the caption as its message.
        const QKeySequence key = QKeySequence::mnemonic(button.text());
        QVERIFY2(!key.isEmpty(), qPrintable(button.text()));
        QTest::keySequence(handle, key);
    }
}

void clickScrollArrow(QScrollBar &bar, QStyle::SubControl arrow) {
    // The slider option is rebuilt from the bar's own state so that the style reports the arrow
    // rectangle it actually draws.
    QStyleOptionSlider opt;
    opt.initFrom(&bar);
    opt.subControls = QStyle::SC_All;
    opt.orientation = bar.orientation();
    if (bar.orientation() == Qt::Horizontal)
        opt.state |= QStyle::State_Horizontal;
    opt.minimum = bar.minimum();
    opt.maximum = bar.maximum();
    opt.sliderPosition = bar.sliderPosition();
    opt.sliderValue = bar.value();
    opt.singleStep = bar.singleStep();
    opt.pageStep = bar.pageStep();
    opt.upsideDown = bar.invertedAppearance();
    const QRect area = bar.style()->subControlRect(QStyle::CC_ScrollBar, &opt, arrow, &bar);
    QVERIFY(!area.isEmpty());
    QWidget *window = bar.window();
    QWindow *handle = window->windowHandle();
    QVERIFY(handle);
    const QPoint at = bar.mapTo(window, area.center());
    // This confirms that the point lands on the bar itself and not on a widget covering it.
    QCOMPARE(window->childAt(at), &bar);
    QTest::mousePress(handle, Qt::LeftButton, {}, at);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
}

void chooseFromTheMenu(QMainWindow &main, const char *name) {
    auto *chosen = main.findChild<QAction *>(QString::fromLatin1(name));
    QVERIFY2(chosen, name);
    const QList<QMenu *> menus = main.menuBar()->findChildren<QMenu *>();
    // The menus from the menu bar's title down to the one that holds the entry.
    QList<QMenu *> path;
    // This walks upward from the entry to the menu that holds it, then to that menu's own action,
    // until an action sits directly on the bar. For File > Export > PDF, the path becomes [File,
    // Export].
    for (QAction *wanted = chosen; !main.menuBar()->actions().contains(wanted);) {
        QMenu *holder = nullptr;
        for (QMenu *m : menus)
            if (m->actions().contains(wanted))
                holder = m;
        QVERIFY2(holder, name);
        path.prepend(holder);
        wanted = holder->menuAction();
    }
    // An entry placed directly on the menu bar leaves the path empty, and the check fails.
    QVERIFY2(!path.isEmpty(), name);
    QTest::mouseClick(main.menuBar(), Qt::LeftButton, {},
                      main.menuBar()->actionGeometry(path.first()->menuAction()).center());
    // The popup opens asynchronously, so the check retries until it shows.
    QTRY_VERIFY(path.first()->isVisible());
    for (qsizetype i = 1; i < path.size(); ++i) {
        QMenu *parent = path.at(i - 1);
        // The pointer on the submenu's entry, which the keyboard's arrow then opens.
        parent->setActiveAction(path.at(i)->menuAction());
        QTest::keyClick(parent, Qt::Key_Right);
        QTRY_VERIFY(path.at(i)->isVisible());
    }
    QTest::mouseClick(path.last(), Qt::LeftButton, {},
                      path.last()->actionGeometry(chosen).center());
}

void addPressRows() {
    QTest::addColumn<Press>("how");
    QTest::newRow("by the mouse") << Press::Mouse;
    QTest::newRow("by its access key") << Press::AccessKey;
}

void keyAsTheUser(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus, "no control has the focus");
    QTest::keyClick(focus, key, modifiers);
}

void typeAsTheUser(const QString &text) {
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus, "no control has the focus");
    QTest::keyClicks(focus, text);
}

void commitAsTheUser(const QString &text) {
    QWidget *focus = QApplication::focusWidget();
    QVERIFY2(focus, "no control has the focus");
    QVERIFY2(focus->testAttribute(Qt::WA_InputMethodEnabled),
             "the control that has the focus takes no input method");
    // The commit string reaches the widget as a single event, and the widget ignores it unless the
    // attribute checked above is set.
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(focus, &commit);
}

} // namespace qdltest
