// The resource editor driven through its named controls: captions by mode and language, the
// categories and their colours, the name box's limits, and the answers it hands back.
#include "TestMain.h"

#include "Fixtures.h"
#include "core/state/GlobalState.h"
#include "gui/board/Resource.h"
#include "gui/platform/PictureBox.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace qdl;
using namespace qdltest;

namespace {

// Each test gets a fresh editor over its own state. The mode letter goes in ResourceFunction, the
// name in Res_L and its category in Color_L. NewColor_L starts at -1, so any later value comes
// from a click. There are six categories, each with a name, a colour and a text flag.
struct Editor {
    ScriptedMessages messages;
    Global_State g;
    std::unique_ptr<Resource> dialog;

    explicit Editor(const QString &mode, const QString &name = QString(), int color = 5,
                    int lg = 0) {
        g.Id_Lg = lg;
        g.ResourceFunction = mode;
        g.Res_L = name;
        g.Color_L = color;
        g.NewColor_L = -1;
        g.Category_Name = {"Suite", "Mini suite", "Studio luxe", "Studio", "", "Simple"};
        g.Category_Color = {32768, 128, 10420383, 10485760, 65535, 202};
        g.Category_TextFlags = "OOOONO";
        g.Flg_OkCl = true; // the editor starts from "not confirmed"
        // The state is filled before the dialog is built on it, so the editor opens with these
        // values.
        dialog = std::make_unique<Resource>(g);
        dialog->show();
    }
    // These find controls by object name. A renamed control makes them return null, and the checks
    // that use them dereference it.
    QLineEdit *box() const { return dialog->findChild<QLineEdit *>("Res_Modif"); }
    QPushButton *button(const char *name) const { return dialog->findChild<QPushButton *>(name); }
    QList<QLabel *> categories() const { return dialog->findChildren<QLabel *>("Category"); }
};

// Expected colours go through the same windowsColor conversion from the stored values. For
// example, 65535 is category 4's entry in Category_Color.
QColor win(int value) {
    return windowsColor(value);
}

} // namespace

class ResourceEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Language 1000 gives the French captions. Only the delete mode makes the name box read-only.
    void captionsByModeAndLanguage_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("ok");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("add") << "A" << 0 << "&Add"
                             << "Resource Identification" << false;
        QTest::newRow("modify") << "M" << 0 << "&Modify"
                                << "Resource Identification" << false;
        QTest::newRow("delete") << "D" << 0 << "&Delete"
                                << "Resource Identification" << true;
        QTest::newRow("French delete") << "D" << 1000 << "&Supprimer"
                                       << "Identification de la ressource" << true;
    }
    void captionsByModeAndLanguage() {
        QFETCH(QString, mode);
        QFETCH(int, lg);
        QFETCH(QString, ok);
        QFETCH(QString, frame);
        QFETCH(bool, readOnly);
        Editor e(mode, "Room1", 2, lg);
        QCOMPARE(e.button("OK")->text(), ok);
        QCOMPARE(e.dialog->findChild<QGroupBox *>("Fr335")->title(), frame);
        QCOMPARE(e.dialog->findChild<QGroupBox *>("frmCategory")->title(),
                 lg ? QString("Catégories") : QString("Categories"));
        QVERIFY(e.dialog->findChild<QLabel *>("Lab337")->text().contains("  *  "));
        QVERIFY(!e.dialog->findChild<QLabel *>("lbInfo")->text().isEmpty());
        QCOMPARE(e.box()->isReadOnly(), readOnly);
        // The fixture sets this true and it is false once the editor is shown, so only a
        // confirmation sets it again.
        QCOMPARE(e.g.Flg_OkCl, false);
        QCOMPARE(e.dialog->windowTitle(), QString("Quendalimbar"));
        // The name, selected whole, in the colours of its category.
        QCOMPARE(e.box()->text(), QString("Room1"));
        QCOMPARE(e.box()->selectedText(), QString("Room1"));
        // Color_L is 2 here, so the box takes category 2's entry of Category_Color with white
        // text.
        QCOMPARE(e.box()->palette().color(QPalette::Base), win(10420383));
        QCOMPARE(e.box()->palette().color(QPalette::Text), win(0xFFFFFF));
    }

    void categoriesAreChosenByClick() {
        Editor e("A");
        const QList<QLabel *> labels = e.categories();
        QCOMPARE(labels.size(), 6);
        QCOMPARE(labels[0]->text(), QString("Suite"));
        QCOMPARE(labels[4]->text(), QString()); // an empty name still shows and can be chosen
        QCOMPARE(labels[4]->palette().color(QPalette::Window), win(65535));
        QCOMPARE(labels[4]->palette().color(QPalette::WindowText), win(0)); // "N": black
        QCOMPARE(e.box()->palette().color(QPalette::Base), win(202));       // a new one: category 5
        // A click sets NewColor_L to the label's index, 4 here, and recolours the name box at
        // once, before any OK.
        QTest::mouseClick(labels[4], Qt::LeftButton);
        QCOMPARE(e.g.NewColor_L, 4);
        QCOMPARE(e.box()->palette().color(QPalette::Base), win(65535));
        QCOMPARE(e.box()->palette().color(QPalette::Text), win(0));
        QTest::mouseClick(labels[1], Qt::LeftButton);
        QCOMPARE(e.g.NewColor_L, 1);
    }

    void nameBoxRefusesMoreThanTwelve() {
        Editor e("A");
        // Of the thirteen characters typed, twelve are kept: "Room 1234567" is 4 + 1 + 7.
        QTest::keyClicks(e.box(), "Room 12345678"); // the thirteenth is refused
        QCOMPARE(e.box()->text(), QString("Room 1234567"));
        e.box()->clear();
        e.box()->insert("Sea view room 12"); // pasted: refused whole, never cut
        QCOMPARE(e.box()->text(), QString());
        // Twelve accented characters are accepted whole, so the limit is on characters, not on
        // encoded bytes.
        e.box()->insert(QString(12, QChar(0xE9)));
        QCOMPARE(e.box()->text(), QString(12, QChar(0xE9)));
    }

    void emptyNameKeepsTheEditorOpen() {
        Editor e("M", "Room1");
        e.box()->clear();
        QTest::mouseClick(e.button("OK"), Qt::LeftButton);
        // OK on an empty name shows message 354 and goes no further.
        QCOMPARE(e.messages.ids(), QList<int>{354});
        QVERIFY(e.dialog->isVisible());
        QCOMPARE(e.box()->text(), QString("Room1")); // the name before, back in the box
        QCOMPARE(e.g.Flg_OkCl, false);
        // A name of blanks is a name.
        e.box()->setText("   ");
        QTest::keyClick(e.box(), Qt::Key_Return); // Enter does what OK does
        QVERIFY(!e.dialog->isVisible());
        QCOMPARE(e.g.Flg_OkCl, true);
        // The blanks are handed back as typed, not trimmed.
        QCOMPARE(e.g.Res_L, QString("   "));
    }

    void cancelAndCloseAreNotConfirmed() {
        Editor e("A");
        QTest::keyClicks(e.box(), "Room9");
        QTest::mouseClick(e.button("Cancel"), Qt::LeftButton);
        QCOMPARE(e.g.Flg_OkCl, false);
        QCOMPARE(e.g.Res_L, QString()); // the typed name is not handed back
        // A second editor on its own state checks that the close box also leaves the editor
        // unconfirmed.
        Editor closed("A");
        closed.dialog->close();
        QCOMPARE(closed.g.Flg_OkCl, false);
    }

    void deleteAsksItself_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("yes") << int(MsgAnswer::Yes) << true;
        QTest::newRow("no") << int(MsgAnswer::No) << false;
    }
    void deleteAsksItself() {
        QFETCH(int, answer);
        QFETCH(bool, confirmed);
        // In delete mode, OK asks message 259 before anything is handed back, defaulting to No.
        // The scripted answer alone decides Flg_OkCl.
        Editor e("D", "Room1", 0);
        e.messages.answers.enqueue(MsgAnswer(answer));
        QTest::mouseClick(e.button("OK"), Qt::LeftButton);
        QCOMPARE(e.messages.ids(), QList<int>{259});
        QCOMPARE(e.messages.shown[0].defaultAnswer, MsgAnswer::No);
        QCOMPARE(e.messages.shown[0].buttons, MsgButtons::YesNo);
        QCOMPARE(e.g.Flg_OkCl, confirmed);
        QVERIFY(!e.dialog->isVisible()); // closed after a No too
        // The name given to the editor is handed back unchanged whichever way the question is
        // answered.
        QCOMPARE(e.g.Res_L, QString("Room1"));
    }
};

QDL_TEST(ResourceEditor)
#include "tst_ResourceEditor.moc"
