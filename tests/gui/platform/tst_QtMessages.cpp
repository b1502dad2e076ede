// The real message boxes answer with the button the user pressed.
#include "TestMain.h"

#include "CutTitles.h"
#include "core/strings/ResText.h"
#include "gui/platform/QtMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

using namespace qdl;

// Each test queues its answer on a zero timer before calling show, because show blocks until the
// box is answered.
class QtMessagesTest : public QObject {
    Q_OBJECT

    // Presses `button` of the box once it is shown (or closes it by Escape when NoButton).
    static void pressLater(QMessageBox::StandardButton button) {
        // The zero timer fires only once the event loop runs, which is inside the modal box that
        // show opens, so the box is already visible here.
        QTimer::singleShot(0, [button] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                // Other top-level widgets and any hidden boxes are passed over.
                if (!box || !box->isVisible())
                    continue;
                // NoButton stands for Escape; the "Escape of OK/Cancel" row expects that to give
                // Cancel.
                if (button == QMessageBox::NoButton)
                    QTest::keyClick(box, Qt::Key_Escape);
                else
                    box->button(button)->click();
            }
        });
    }

private Q_SLOTS:
    // Each row holds the button set, the button pressed and the expected answer, all as int to fit
    // the int columns.
    void answers_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("pressed");
        QTest::addColumn<int>("answer");
        QTest::newRow("OK of OK/Cancel")
            << int(MsgButtons::OkCancel) << int(QMessageBox::Ok) << int(MsgAnswer::Ok);
        QTest::newRow("Cancel of OK/Cancel")
            << int(MsgButtons::OkCancel) << int(QMessageBox::Cancel) << int(MsgAnswer::Cancel);
        QTest::newRow("Escape of OK/Cancel")
            << int(MsgButtons::OkCancel) << int(QMessageBox::NoButton) << int(MsgAnswer::Cancel);
        QTest::newRow("OK alone") << int(MsgButtons::Ok) << int(QMessageBox::Ok)
                                  << int(MsgAnswer::Ok);
        QTest::newRow("No of Yes/No")
            << int(MsgButtons::YesNo) << int(QMessageBox::No) << int(MsgAnswer::No);
    }
    void answers() {
        QFETCH(int, buttons);
        QFETCH(int, pressed);
        QFETCH(int, answer);
        QtMessages messages;
        MessageRecord m;
        m.text = QStringLiteral("Question");
        m.buttons = MsgButtons(buttons);
        // This must be queued before show, since show does not return until the box is answered.
        pressLater(QMessageBox::StandardButton(pressed));
        QCOMPARE(int(messages.show(m)), answer);
    }

    // A box with a short text is still as wide as its title bar needs for the whole title.
    void shortMessagesShowTheWholeTitle_data() {
        QTest::addColumn<int>("id");
        QTest::newRow("Save successful") << 321;
        QTest::newRow("Sauvegarde réussie") << 1321;
        QTest::newRow("Purge successful") << 320;
    }
    void shortMessagesShowTheWholeTitle() {
        QFETCH(int, id);
        QtMessages messages;
        MessageRecord m;
        // For example, 1321 % 1000 gives 321, so the French row carries the same message id as
        // "Save successful".
        m.id = id % 1000;
        m.text = Res_Text(id);
        m.icon = MsgIcon::Information;
        // The placeholder is not empty, so the comparison below fails if no box was ever seen.
        QStringList cut{QStringLiteral("no box shown")};
        QTimer::singleShot(0, [&cut] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *box = qobject_cast<QMessageBox *>(w);
                if (!box || !box->isVisible())
                    continue;
                // What cutTitles returns for the visible box replaces the placeholder; the test
                // expects an empty list.
                cut = qdltest::cutTitles(*box);
                box->button(QMessageBox::Ok)->click();
            }
        });
        // show returns only after the timer's lambda has clicked OK.
        QCOMPARE(int(messages.show(m)), int(MsgAnswer::Ok));
        QCOMPARE(cut, QStringList());
    }
};

QDL_TEST(QtMessagesTest)
#include "tst_QtMessages.moc"
