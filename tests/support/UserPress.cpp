#include "UserPress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWindow>

namespace qdltest {

void pressAsTheUser(QAbstractButton &button, Press how) {
    QWidget *window = button.window();
    QWindow *handle = window->windowHandle();
    QVERIFY(handle);
    if (how == Press::Mouse) {
        const QPoint at = button.mapTo(window, button.rect().center());
        QTest::mousePress(handle, Qt::LeftButton, {}, at);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at);
    } else {
        const QKeySequence key = QKeySequence::mnemonic(button.text());
        QVERIFY2(!key.isEmpty(), qPrintable(button.text()));
        QTest::keySequence(handle, key);
    }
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

} // namespace qdltest
