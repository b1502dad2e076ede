// The language choice, the screen definition window and the regional-settings window, driven
// through their named controls.
#include "TestMain.h"

#include "Fixtures.h"
#include "core/platform/ini/IniFile.h"
#include "core/strings/ResText.h"
#include "gui/platform/DialogLook.h"
#include "gui/settings/Ecran.h"
#include "gui/settings/Langage.h"
#include "gui/settings/RegSettings.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

namespace {

// Ends the run with the control's name rather than returning null, so a renamed control is
// reported where it is looked up instead of crashing on the next call.
template <typename W> W *child(QWidget &w, const char *name) {
    W *c = w.findChild<W *>(QLatin1String(name));
    if (!c)
        qFatal("no control %s", name);
    return c;
}

// Uses isHidden rather than isVisible so that a control counts as shown by its own state, whether
// or not its window is on screen.
bool shown(QWidget &w, const char *name) {
    return !child<QWidget>(w, name)->isHidden();
}

} // namespace

class SettingsWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives the radio buttons clicked in order, the expected frame title and OK text
    // after the clicks, and the Id_Lg and stored Language after confirming.
    void languageChoice_data() {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("frame");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("stored");
        QTest::newRow("confirm at once") << QStringList() << "Language"
                                         << "&OK" << 0 << "En";
        QTest::newRow("French") << QStringList({"Francais"}) << "Langage"
                                << "&Oui" << 1000 << "Fr";
        QTest::newRow("French then English") << QStringList({"Francais", "English"}) << "Language"
                                             << "&Yes" << 0 << "En";
    }
    void languageChoice() {
        QFETCH(QStringList, clicks);
        QFETCH(QString, frame);
        QFETCH(QString, button);
        QFETCH(int, lg);
        QFETCH(QString, stored);
        qdltest::TempProgramFolder folder;
        qdl::Global_State g;
        // Maps 0 to 1000 and 1000 to 0, so the final Id_Lg can only come from the choice: the
        // "confirm at once" row starts at 1000 and must end at 0.
        g.Id_Lg = 1000 - lg; // the other language before the choice
        g.PathIni = folder.file("Quendalimbar.ini");
        qdl::Langage w(g);
        // English is checked at opening whatever Id_Lg held, which is why confirming at once gives
        // En.
        QVERIFY(child<QRadioButton>(w, "English")->isChecked());
        QCOMPARE(w.windowTitle(), QStringLiteral("Quendalimbar"));
        for (const QString &name : clicks)
            child<QRadioButton>(w, qPrintable(name))->click();
        QCOMPARE(child<QGroupBox>(w, "Language")->title(), frame);
        QCOMPARE(child<QPushButton>(w, "OK")->text(), button);
        child<QPushButton>(w, "OK")->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
        QCOMPARE(g.Id_Lg, lg);
        // Read from disk: accepting writes the choice to the options file.
        QCOMPARE(qdl::IniFile(g.PathIni).value("Remember", "Language"), stored);
    }

    // The box is wide enough for its title bar to show the title whole beside an icon and three
    // buttons (minimise, maximise, close, as some desktops show them on every window) and the
    // room around them, each about as wide as the bar is high.
    void languageBoxShowsItsTitle() {
        qdltest::TempProgramFolder folder;
        qdl::Global_State g;
        g.PathIni = folder.file("Quendalimbar.ini");
        qdl::Langage w(g);
        // Measured after the fixed-box setup and show, on the size the window takes on screen.
        qdl::makeFixedBox(w);
        w.show();
        // The bold font is used because it is the wider of the two for the same title.
        QFont bold = w.font();
        bold.setBold(true);
        const QFontMetrics metrics(bold);
        // Each slot is the bar height plus room around it; a font height of 16 gives 24 pixels, so
        // the title needs 120 more pixels for the icon, three buttons and a slot of room.
        const int slot = metrics.height() + 8;
        QVERIFY2(w.width() >= metrics.horizontalAdvance(w.windowTitle()) + 5 * slot,
                 qPrintable(QString::number(w.width())));
    }

    // A click on English then a close must reject the window: Id_Lg stays 1000 and no options file
    // is created.
    void languageChoiceClosedChangesNothing() {
        qdltest::TempProgramFolder folder;
        qdltest::ModalScript windows;
        qdl::Global_State g;
        g.Id_Lg = 1000;
        g.PathIni = folder.file("Quendalimbar.ini");
        windows.then([](QDialog &d) {
            d.findChild<QRadioButton *>("English")->click();
            d.close();
        });
        qdl::Langage w(g);
        QCOMPARE(qdl::runModal(w), int(QDialog::Rejected));
        QCOMPARE(g.Id_Lg, 1000);
        QVERIFY(!QFileInfo::exists(g.PathIni));
    }

    // Depths 8, 16 and 32 each have a text, offset by the language as 1228 is 228 + 1000 in
    // French; a depth with no text falls back to the number followed by " bits".
    void screenDefinition_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("large");
        QTest::addColumn<int>("lg");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("colours");
        QTest::newRow("1024 x 768 large") << 1024 << 768 << true << 0 << 16 << qdl::Res_Text(227);
        QTest::newRow("1280 x 800 small, French")
            << 1280 << 800 << false << 1000 << 32 << qdl::Res_Text(1228);
        QTest::newRow("256 colours") << 1280 << 800 << false << 0 << 8 << qdl::Res_Text(226);
        QTest::newRow("a depth of no text") << 1280 << 800 << false << 0 << 30 << "30 bits";
    }
    void screenDefinition() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, large);
        QFETCH(int, lg);
        QFETCH(int, depth);
        QFETCH(QString, colours);
        qdltest::FakeSystem system;
        // Width, height, large fonts and colour depth, as the fake system reports them.
        system.screenFacts = {width, height, large, depth};
        qdl::Global_State g;
        g.Id_Lg = lg;
        // Constructing the window alone stores the measures in Ecran_H, Ecran_V and Ecran_F.
        qdl::Ecran w(g); // loading measures
        QCOMPARE(g.Ecran_H, width);
        QCOMPARE(g.Ecran_V, height);
        QCOMPARE(g.Ecran_F, large ? QStringLiteral("L") : QStringLiteral("S"));
        QCOMPARE(child<QLabel>(w, "Resolution3")->text(),
                 QStringLiteral("%1 x %2 pixels").arg(width).arg(height));
        QCOMPARE(child<QLabel>(w, "Fonts3")->text(),
                 large ? qdl::Res_Text(295 + lg) : qdl::Res_Text(340 + lg));
        QCOMPARE(child<QGroupBox>(w, "Fr237")->title(), qdl::Res_Text(237 + lg));
        QCOMPARE(child<QGroupBox>(w, "Fr263")->title(), qdl::Res_Text(263 + lg));
        QCOMPARE(child<QLabel>(w, "Resolution4")->text(), qdl::Res_Text(691 + lg));
        QCOMPARE(child<QLabel>(w, "Color4")->text(), qdl::Res_Text(227 + lg));
        QCOMPARE(child<QLabel>(w, "Fonts4")->text(), qdl::Res_Text(538 + lg));
        QCOMPARE(child<QLabel>(w, "Color3")->text(), colours);
        QCOMPARE(child<QPushButton>(w, "OK")->text(), qdl::Res_Text(190 + lg));
        // The constructor fills the labels but does not show the window.
        QVERIFY(!w.isVisible()); // a load only measures
        child<QPushButton>(w, "OK")->click();
        QCOMPARE(w.result(), int(QDialog::Accepted));
    }

    void regionalAccepted() {
        qdltest::FakeSystem system;
        // Nothing is queued, so the window must not open at all for accepted settings.
        qdltest::ModalScript windows; // any window shown fails the test
        // A comma as the decimal mark with a space as the thousands mark is accepted.
        system.regionalFacts = {"dd/MM/yyyy", ",", " "};
        qdl::Global_State g;
        qdl::VerifyRegSettings(g);
        QVERIFY(g.Flg_OkCl);
        QVERIFY(windows.shownNames.isEmpty());
    }

    // erThousand is 0 when the thousands marker stays hidden, else the text id it must show: 574
    // when it equals the decimal mark, 577 for a semicolon or an apostrophe.
    void regionalRefusedMarks_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("thousand");
        QTest::addColumn<bool>("erDate");
        QTest::addColumn<bool>("erDecimal");
        QTest::addColumn<int>("erThousand");
        QTest::newRow("names written out") << "dddd d MMMM yyyy"
                                           << "."
                                           << "," << true << false << 0;
        QTest::newRow("thousand equals decimal") << "dd/MM/yy"
                                                 << ","
                                                 << "," << false << false << 574;
        QTest::newRow("semicolons") << "dd/MM/yy"
                                    << ";"
                                    << ";" << false << true << 577;
        QTest::newRow("apostrophe") << "dd/MM/yy"
                                    << "."
                                    << "'" << false << false << 577;
    }
    void regionalRefusedMarks() {
        QFETCH(QString, date);
        QFETCH(QString, decimal);
        QFETCH(QString, thousand);
        QFETCH(bool, erDate);
        QFETCH(bool, erDecimal);
        QFETCH(int, erThousand);
        qdltest::FakeSystem system;
        qdltest::ModalScript windows;
        system.regionalFacts = {date, decimal, thousand};
        qdl::Global_State g;
        // Set true first so the refusal is seen clearing it.
        g.Flg_OkCl = true;
        // By reference, so the handler compares against this row's fetched values.
        windows.then([&](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("RegSettings"));
            QCOMPARE(child<QLineEdit>(d, "txtDate")->text(), date);
            QCOMPARE(child<QLineEdit>(d, "txtDecimal")->text(), decimal);
            QCOMPARE(child<QLineEdit>(d, "txtThousand")->text(), thousand);
            QVERIFY(shown(d, "ErrorMessage"));
            QCOMPARE(child<QPlainTextEdit>(d, "ErrorMessage")->toPlainText(), qdl::Res_Text(568));
            QCOMPARE(shown(d, "ErDate"), erDate);
            QCOMPARE(shown(d, "RcDate"), erDate);
            QCOMPARE(shown(d, "ErDecimal"), erDecimal);
            QCOMPARE(shown(d, "RcDecimal"), erDecimal);
            QCOMPARE(shown(d, "ErThousand"), erThousand != 0);
            QCOMPARE(shown(d, "RcThousand"), erThousand != 0);
            // The label text is checked only when a thousands error is expected.
            if (erThousand == 574)
                QCOMPARE(child<QLabel>(d, "ErThousand")->text(), qdl::Res_Text(574));
            if (erThousand == 577)
                QCOMPARE(child<QLabel>(d, "ErThousand")->text(), qdl::Res_Text(577));
            QCOMPARE(child<QLabel>(d, "lblRegSettings")->text(), qdl::Res_Text(570));
            QCOMPARE(child<QPushButton>(d, "OK")->text(), qdl::Res_Text(171));
            // OK leaves without a new check: Flg_OkCl false, CtlRegSetAgain false, one window
            // shown.
            child<QPushButton>(d, "OK")->click(); // leave
        });
        qdl::VerifyRegSettings(g);
        QVERIFY(!g.Flg_OkCl);
        QVERIFY(!g.CtlRegSetAgain);
        QCOMPARE(windows.shownNames, QStringList({"RegSettings"}));
    }

    void regionalPanelAndNewCheck() {
        qdltest::FakeSystem system;
        qdltest::ModalScript windows;
        qdltest::ScriptedLauncher desktop;
        // The same mark for decimals and thousands, so the check refuses it.
        system.regionalFacts = {"dd/MM/yy", ",", ","};
        qdl::Global_State g;
        // In French: 1567 and 1760 below are texts 567 and 760 offset by 1000.
        g.Id_Lg = 1000;
        // First window: open the panel, then ask for a new check with the values unchanged.
        windows.then([&](QDialog &d) {
            auto *panel = child<QPushButton>(d, "CtlPanel");
            QCOMPARE(panel->text(), qdl::Res_Text(1567));
            // The first click opens the panel and turns the button into the new-check button.
            panel->click();
            QCOMPARE(panel->text(), qdl::Res_Text(1760));
            QCOMPARE(desktop.regionalPanels, 1);
            QVERIFY(d.isVisible()); // stays open while the user changes the settings
            panel->click();
        });
        // A fresh window with its first texts; the user fixes the settings and checks again.
        windows.then([&](QDialog &d) {
            auto *panel = child<QPushButton>(d, "CtlPanel");
            QCOMPARE(panel->text(), qdl::Res_Text(1567));
            panel->click();
            // Changed between the two clicks, so the new check passes and no third window opens.
            system.regionalFacts = {"dd/MM/yy", ",", "."};
            panel->click();
        });
        // Returns only once a check passes or the user leaves; here after two windows.
        qdl::VerifyRegSettings(g);
        QCOMPARE(windows.shownNames, QStringList({"RegSettings", "RegSettings"}));
        QCOMPARE(desktop.regionalPanels, 2);
        QVERIFY(g.Flg_OkCl);
    }

    // No settings panel on the desktop: the user is told, and checks again once the settings
    // are changed by other means.
    void regionalPanelMissing() {
        qdltest::FakeSystem system;
        qdltest::ModalScript windows;
        qdltest::ScriptedMessages messages;
        qdltest::ScriptedLauncher desktop;
        // The launcher reports that no panel opened.
        desktop.opens = false;
        system.regionalFacts = {"dd/MM/yy", ",", ","};
        qdl::Global_State g;
        windows.then([&](QDialog &d) {
            auto *panel = child<QPushButton>(d, "CtlPanel");
            panel->click();
            QCOMPARE(messages.ids(), QList<int>{891});
            QCOMPARE(messages.shown.first().text, qdl::Res_Text(891));
            // Text 760 with language 0: the button changes just as when the panel opens.
            QCOMPARE(panel->text(), qdl::Res_Text(760));
            system.regionalFacts = {"dd/MM/yy", ",", "."};
            panel->click();
        });
        qdl::VerifyRegSettings(g);
        QVERIFY(g.Flg_OkCl);
        QCOMPARE(messages.ids(), QList<int>{891});
        // The launcher counts the attempt even though no panel opened.
        QCOMPARE(desktop.regionalPanels, 1);
    }
};

QDL_TEST(SettingsWindows)
#include "tst_SettingsWindows.moc"
