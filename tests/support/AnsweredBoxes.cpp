/*
 * Installs the real message boxes while the object lives. A timer started at construction polls
 * every 10 ms for a visible modal QMessageBox. Each box found is recorded in boxes and then
 * answered.
 */
#include "AnsweredBoxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace qdltest {

namespace {
// Any answer outside these five maps to NoButton, for which box->button finds no button, and the
// check in answer() fails.
QMessageBox::StandardButton standardButton(qdl::MsgAnswer answer) {
    switch (answer) {
    case qdl::MsgAnswer::Ok:
        return QMessageBox::Ok;
    case qdl::MsgAnswer::Cancel:
        return QMessageBox::Cancel;
    case qdl::MsgAnswer::Yes:
        return QMessageBox::Yes;
    case qdl::MsgAnswer::No:
        return QMessageBox::No;
    case qdl::MsgAnswer::Retry:
        return QMessageBox::Retry;
    }
    return QMessageBox::NoButton;
}
} // namespace

AnsweredBoxes::AnsweredBoxes() {
    timer_.setInterval(10);
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start();
}

QStringList AnsweredBoxes::texts() const {
    QStringList out;
    for (const Box &b : boxes)
        out << (b.hadTheKeyboard ? b.text : QStringLiteral("(without the keyboard) ") + b.text);
    return out;
}

void AnsweredBoxes::answer() {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) {
        waiting_.invalidate();
        return;
    }
    // The wait starts on the first tick a box is seen. A box without the keyboard is left alone
    // for up to 5000 ms, then recorded with hadTheKeyboard false and answered anyway.
    if (!waiting_.isValid())
        waiting_.start();
    const bool active = box->isActiveWindow();
    if (!active && waiting_.elapsed() < 5000)
        return;
    waiting_.invalidate();
    QWidget *from = box->parentWidget();
    boxes << Box{box->text(), from, active, from ? from->objectName() : QString()};
    if (answers.isEmpty()) {
        QTest::keyClick(box, Qt::Key_Return);
        return;
    }
    QAbstractButton *button = box->button(standardButton(answers.dequeue()));
    QVERIFY2(button, qPrintable(box->text()));
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace qdltest
