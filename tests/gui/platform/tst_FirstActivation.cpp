// A window shown modeless runs its first activation once it is on screen with the keyboard: not
// from its showing, and once. Shown right after a box that another window opened, it comes to the
// front with the keyboard all the same; a box that its first activation shows comes from it and
// gives the keyboard back to it. Through the real boxes and the real modal loop.
#include "TestMain.h"

#include "NextModal.h"

#include "core/platform/Messages.h"
#include "gui/platform/FirstActivation.h"
#include "gui/platform/QtMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QVBoxLayout>

using namespace qdltest;

namespace {

// A window with a zone that has its focus.
struct Window : QWidget {
    Window() {
        zone = new QLineEdit(this);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(zone);
        zone->setFocus();
    }
    QLineEdit *zone;
};

bool becomesActive(QWidget &w) {
    return QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; });
}

// A box with `text`, closed by Escape once it has the keyboard; the window it came from is kept.
void say(const QString &text, QWidget **from = nullptr) {
    onNextModal([from](QWidget *box) {
        QTRY_VERIFY(box->isActiveWindow());
        if (from)
            *from = box->parentWidget();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    qdl::MessageRecord m;
    m.text = text;
    qdl::QtMessages().show(m);
}

} // namespace

class FirstActivation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void runsOnceWhenTheWindowHasTheKeyboard() {
        QMainWindow main;
        main.show();
        QVERIFY(becomesActive(main));
        Window w;
        int runs = 0;
        QWidget *activeThen = nullptr;
        qdl::runFirstActivation(w, [&] {
            ++runs;
            activeThen = QApplication::activeWindow();
        });
        w.show();
        QCOMPARE(runs, 0);
        QTRY_COMPARE(runs, 1);
        QCOMPARE(activeThen, &w);
        // Its later activations are the window's own business.
        main.activateWindow();
        QVERIFY(becomesActive(main));
        w.activateWindow();
        QVERIFY(becomesActive(w));
        QTest::qWait(20);
        QCOMPARE(runs, 1);
    }

    // As a window's opening does: a box from the main window while the window loads, the window
    // shown, and a box from its first activation.
    void inFrontAfterABoxAndItsOwnBoxComesFromIt() {
        QMainWindow main;
        main.show();
        QVERIFY(becomesActive(main));
        Window w;
        QWidget *from = nullptr;
        qdl::runFirstActivation(w, [&] { say(QStringLiteral("While it reads"), &from); });
        say(QStringLiteral("While it loads"));
        w.show();
        QTRY_VERIFY(from);
        QCOMPARE(from, &w);
        QVERIFY(becomesActive(w));
        QTest::qWait(50); // the keyboard going elsewhere would go now
        QCOMPARE(QApplication::activeWindow(), &w);
        QCOMPARE(QApplication::focusWidget(), w.zone);
    }
};

QDL_TEST(FirstActivation)
#include "tst_FirstActivation.moc"
