#include "AnsweredBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace qdltest {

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
    if (!waiting_.isValid())
        waiting_.start();
    const bool active = box->isActiveWindow();
    if (!active && waiting_.elapsed() < 5000)
        return;
    waiting_.invalidate();
    boxes << Box{box->text(), box->parentWidget(), active};
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace qdltest
