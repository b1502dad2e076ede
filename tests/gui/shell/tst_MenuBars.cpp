// The main window's two menu bars: their tree, shortcuts, texts in both languages, the states
// of a station without a plan, and the access keys of the top menus pressed as the user does.
#include "NextModal.h"
#include "StationFixture.h"
#include "TestMain.h"

#include "core/platform/ScopedOverride.h"
#include "core/strings/ResText.h"
#include "gui/platform/QtMessages.h"
#include "gui/shell/Planning.h"

#include <QApplication>
#include <QMenuBar>
#include <QWindow>

using namespace qdltest;

namespace {

// The menu open in front of the user, if any.
QMenu *openMenu() {
    // The active popup may be some other widget, or a menu that is already closing, and both count
    // as no open menu.
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    return menu && menu->isVisible() ? menu : nullptr;
}

// The access keys of the top menus the bar shows, each with the shown menus it belongs to.
QMap<QString, QList<QMenu *>> shownAccessKeys(QMenuBar *bar) {
    // Menus are grouped by key text so that a key shared by two shown menus maps to both; hidden
    // top entries are left out.
    QMap<QString, QList<QMenu *>> keys;
    for (QAction *a : bar->actions())
        if (a->isVisible() && a->menu())
            keys[QKeySequence::mnemonic(a->text()).toString()] << a->menu();
    return keys;
}

// Presses `key` in `window` as the user does; the menu it opened, if any.
QMenu *press(QWindow *window, const QString &key) {
    // Only the first combination of the sequence is used; "Alt+B" becomes Key_B with AltModifier.
    const QKeyCombination k = QKeySequence(key)[0];
    QTest::keyClick(window, k.key(), k.keyboardModifiers());
    return openMenu();
}

// Closes the open menu with Escape.
void escape(QWindow *window) {
    QTest::keyClick(window, Qt::Key_Escape);
    // Closing can take more than one event-loop turn, so this polls until no menu is visible.
    QTRY_VERIFY(!openMenu());
}

} // namespace

class MenuBars : public QObject {
    Q_OBJECT

    static QStringList entriesOf(QMenu *menu) {
        // Unnamed separators appear as "-" so a tree comparison also checks where separators sit,
        // while a named one such as InternetBar keeps its name.
        QStringList names;
        for (QAction *a : menu->actions())
            names << (a->isSeparator() && a->objectName().isEmpty() ? QStringLiteral("-")
                                                                    : a->objectName());
        return names;
    }

private Q_SLOTS:
    void treeAndShortcuts() {
        MainWindowStation s;
        qdl::Planning w(s.g);
        QStringList top;
        for (QAction *a : w.menuBar()->actions())
            top << a->objectName();
        // Both bars' top menus live in the one menu bar, so M_Consulting and M_Tools_C are listed
        // beside the update bar's menus.
        QCOMPARE(top, QStringList({"M_Consulting", "M_File", "M_View", "M_Booking", "M_Invoicing",
                                   "M_Customers", "M_Tools", "M_Tools_C", "M_Aide"}));
        auto &m = w.menus();
        QCOMPARE(entriesOf(m.M_File),
                 QStringList({"M_New", "-", "M_OPen", "M_Close", "-", "M_OPen_Main",
                              "M_Remember_Main", "-", "M_Save", "M_Extract", "-", "M_Print",
                              "InternetBar", "M_Ombrelastica", "M_AvailabilityOnline", "-",
                              "M_UpdateToConsult", "-", "M_Exit"}));
        QCOMPARE(entriesOf(m.M_Consulting),
                 QStringList({"M_OpenConsult", "M_CloseConsult", "-", "M_Consult_Open_Main",
                              "M_Consult_Remember_Main", "-", "M_ConsultToUpdate", "-",
                              "M_ExitConsult"}));
        QCOMPARE(entriesOf(m.M_Tools),
                 QStringList({"M_BlocNotes", "-", "M_Trous", "M_Taxes", "M_CreditCard", "-",
                              "M_CompactRepair", "M_Purge", "-", "M_KeyControl", "-", "M_Users",
                              "-", "M_DefineOption"}));
        QCOMPARE(entriesOf(m.M_KeyControl), QStringList({"M_MnlResource", "M_MnlBooking"}));
        QCOMPARE(entriesOf(m.M_Position), QStringList({"M_Memorize", "M_Restore"}));
        QCOMPARE(entriesOf(m.R_Resource),
                 QStringList({"R_Add", "R_Modify", "R_Delete", "-", "R_Up", "R_Down"}));

        // Each pair gives an entry's object name and the shortcut it must carry.
        const QList<QPair<const char *, const char *>> keys = {
            {"M_Save", "Ctrl+B"},         {"M_Print", "Ctrl+P"},
            {"M_Exit", "Ctrl+E"},         {"M_Bookings", "Ctrl+V"},
            {"M_Availability", "Ctrl+A"}, {"M_Book", "Ctrl+K"},
            {"M_Alarm", "Ctrl+Q"},        {"M_BookingResult", "Ctrl+R"},
            {"M_CashSale", "Ctrl+C"},     {"M_InvoiceResult", "Ctrl+T"},
            {"M_BlocNotes", "Ctrl+N"},    {"M_DefineOption", "Ctrl+O"},
            {"M_AideMemoire", "F1"},      {"M_WebSite", "Ctrl+W"},
            {"M_SendEmail", "Ctrl+S"}};
        for (const auto &[name, key] : keys)
            QCOMPARE(entry(&w, name)->shortcut(), QKeySequence(QString::fromLatin1(key)));
        // Of this pair of view entries, only M_Bookings starts checked.
        QVERIFY(entry(&w, "M_Bookings")->isChecked());
        QVERIFY(!entry(&w, "M_Availability")->isChecked());
    }

    void textsInBothLanguages_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("today");
        // lg is the offset added to a text id, so in French M_Exit must read Res_Text(171 + 1000),
        // which is Res_Text(1171).
        QTest::newRow("English") << 0 << "&Planning"
                                 << "To&day";
        QTest::newRow("French") << 1000 << qdl::Res_Text(1194) << "Aujour&d'hui";
    }
    void textsInBothLanguages() {
        QFETCH(int, lg);
        QFETCH(QString, file);
        MainWindowStation s;
        s.g.Id_Lg = lg;
        qdl::Planning w(s.g);
        w.setWindowTexts();
        QCOMPARE(entry(&w, "M_File")->text(), file);
        // The consult bar's menu, hidden, takes no access key; shown, it has its title whole.
        QCOMPARE(entry(&w, "M_Consulting")->text(), qdl::withoutMnemonic(file));
        qdl::PlanningMenus::setShown(w.menus().M_Consulting, true);
        QCOMPARE(entry(&w, "M_Consulting")->text(), file);
        QCOMPARE(entry(&w, "M_Exit")->text(), qdl::Res_Text(171 + lg));
        QCOMPARE(entry(&w, "M_ConsultToUpdate")->text(), qdl::Res_Text(708 + lg));
        QCOMPARE(entry(&w, "M_MnlBooking")->text(), qdl::Res_Text(158 + lg));
        QCOMPARE(entry(&w, "M_KeyControl")->text(), qdl::Res_Text(184 + lg));
        QCOMPARE(entry(&w, "D_Yellow")->text(), qdl::Res_Text(724 + lg));
        QVERIFY(!entry(&w, "M_SendEmail")->text().isEmpty());
        // The window title is the same in both languages.
        QCOMPARE(w.windowTitle(), QStringLiteral("Quendalimbar"));
    }

    void publishingEntriesFollowTheirUserNames_data() {
        QTest::addColumn<QString>("ombrelastica");
        QTest::addColumn<QString>("online");
        // Each row sets the two user names, and an empty name hides its publishing entry.
        QTest::newRow("none") << ""
                              << "";
        QTest::newRow("online only") << ""
                                     << "hotel1";
        QTest::newRow("both") << "hotel"
                              << "hotel1";
    }
    void publishingEntriesFollowTheirUserNames() {
        QFETCH(QString, ombrelastica);
        QFETCH(QString, online);
        MainWindowStation s;
        s.setIni("Ombrelastica", "UserNameF", ombrelastica);
        s.setIni("AvailabilityOnline", "UserNameF", online);
        qdl::Planning w(s.g);
        w.setWindowTexts();
        QCOMPARE(entry(&w, "M_Ombrelastica")->isVisible(), !ombrelastica.isEmpty());
        QCOMPARE(entry(&w, "M_AvailabilityOnline")->isVisible(), !online.isEmpty());
        // The joined names are empty only when both are, so InternetBar shows as soon as either
        // entry does.
        QCOMPARE(entry(&w, "InternetBar")->isVisible(), !(ombrelastica + online).isEmpty());
    }

    void noPlanStates_data() {
        QTest::addColumn<QString>("update");
        QTest::newRow("update station") << "O";
        QTest::newRow("consult station") << "N";
    }
    void noPlanStates() {
        QFETCH(QString, update);
        MainWindowStation s;
        // The principal file exists, which keeps M_OPen_Main enabled, while Old.qdl is never
        // written, so Open_Planning finds nothing and clears LastFile.
        const QString principal = s.folder.file("Main.qdl");
        s.folder.write("Main.qdl", "x");
        s.setIni("Remember", "MyPlanning", principal);
        s.setIni("Remember", "LastFile", s.folder.file("Old.qdl"));
        s.g.Param_Update = update;
        qdl::Planning w(s.g);
        w.Open_Planning(); // nothing to open
        QCOMPARE(s.ini("Remember", "LastFile"), QString());
        QCOMPARE(w.windowTitle(), QStringLiteral("Quendalimbar"));
        // "O" marks an update station, and any other value gives the consult bar.
        const bool upd = update == "O";
        QCOMPARE(entry(&w, "M_File")->isVisible(), upd);
        QCOMPARE(entry(&w, "M_Consulting")->isVisible(), !upd);
        QCOMPARE(entry(&w, "M_Tools")->isVisible(), upd);
        QCOMPARE(entry(&w, "M_Tools_C")->isVisible(), !upd);
        QVERIFY(entry(&w, "M_Aide")->isVisible());
        QVERIFY(entry(&w, "M_View")->isVisible());
        if (upd) {
            // These entries need an open plan, so they stay disabled on the update bar.
            for (const char *name :
                 {"M_Close", "M_Remember_Main", "M_Save", "M_Extract", "M_Print", "M_Purge",
                  "M_Trous", "M_View", "M_Booking", "M_Invoicing", "M_Customers", "M_KeyControl"})
                QVERIFY2(!entry(&w, name)->isEnabled(), name);
            // These entries need no plan and stay usable.
            for (const char *name :
                 {"M_Taxes", "M_CompactRepair", "M_OPen_Main", "M_New", "M_OPen", "M_Exit"})
                QVERIFY2(entry(&w, name)->isEnabled(), name);
        } else {
            QVERIFY(!entry(&w, "M_CloseConsult")->isEnabled());
            QVERIFY(!entry(&w, "M_Consult_Remember_Main")->isEnabled());
            QVERIFY(entry(&w, "M_Consult_Open_Main")->isEnabled());
            QVERIFY(!entry(&w, "M_Booking")->isVisible());
            QVERIFY(!entry(&w, "M_Example")->isEnabled());
        }
    }

    // Unlike noPlanStates, the principal plan file is never written, and a missing file disables
    // its entry.
    void principalPlanEntryNeedsTheFile() {
        MainWindowStation s;
        s.setIni("Remember", "MyPlanning", s.folder.file("Gone.qdl"));
        s.g.Param_Update = "O";
        qdl::Planning w(s.g);
        w.Open_Planning();
        QVERIFY(!entry(&w, "M_OPen_Main")->isEnabled());
    }

    void hiddenOrDisabledMenusKeepTheirEntriesUnreachable() {
        MainWindowStation s;
        s.g.Param_Update = "N";
        qdl::Planning w(s.g);
        w.Open_Planning();
        // The update bar is hidden: its Exit entry does nothing, the consult bar's does.
        entry(&w, "M_Exit")->trigger();
        QVERIFY(!w.isUnloaded());
        QVERIFY(!qdl::PlanningMenus::reachable(entry(&w, "M_Book")));
        entry(&w, "M_ExitConsult")->trigger();
        QVERIFY(w.isUnloaded());
    }

    void shortcutsOfAHiddenBarDoNothing() {
        MainWindowStation s;
        s.g.Param_Update = "N";
        qdl::Planning w(s.g);
        w.Open_Planning();
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // Ctrl+E belongs to M_Exit, whose bar is hidden at this point.
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier); // Exit of the hidden update bar
        QVERIFY(!w.isUnloaded());
        // After switching to an update station and reopening, the same shortcut unloads the
        // window.
        s.g.Param_Update = "O";
        w.Open_Planning();
        QTest::keyClick(&w, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w.isUnloaded());
    }

    // Every shown top menu opens at every press of its access key, in either bar: pressed again
    // and again, right after another menu's key, right after a box closed. A key that two shown
    // menus share ("&Affichage" and "&Aide") opens one of them.
    void everyShownMenuOpensAtEachPressOfItsKey_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<bool>("consult");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("update, English")
            << 0 << false
            << QStringList{"Alt+B", "Alt+C", "Alt+H", "Alt+I", "Alt+P", "Alt+T", "Alt+V"};
        // French lists fewer keys than English because two menus that share a key count once.
        QTest::newRow("update, French")
            << 1000 << false << QStringList{"Alt+A", "Alt+C", "Alt+F", "Alt+O", "Alt+P", "Alt+R"};
        QTest::newRow("consult, English")
            << 0 << true << QStringList{"Alt+H", "Alt+P", "Alt+T", "Alt+V"};
        QTest::newRow("consult, French") << 1000 << true << QStringList{"Alt+A", "Alt+O", "Alt+P"};
    }
    void everyShownMenuOpensAtEachPressOfItsKey() {
        QFETCH(int, lg);
        QFETCH(bool, consult);
        QFETCH(QStringList, keys);
        ExamplePlanStation s([lg](StationFixture &f) {
            f.setIni("Remember", "Language", lg == 1000 ? "Fr" : "En");
        });
        qdl::Planning &w = *s.main;
        // Key presses reach the menu bar only when the window is active, so the test waits for
        // that.
        w.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        // The keys are pressed at once after the switch.
        if (consult)
            w.M_UpdateToConsult_Click();
        QCOMPARE(s.g.Id_Lg, lg);
        QWindow *window = w.windowHandle();
        const QMap<QString, QList<QMenu *>> shown = shownAccessKeys(w.menuBar());
        QCOMPARE(shown.keys(), keys);

        QStringList missed;
        // A press counts as a miss when no menu opens or the wrong one does; Escape then closes
        // the menu so the next press starts from a closed bar.
        const auto tryKey = [&](const QString &key, const QString &when) {
            if (!shown[key].contains(press(window, key)))
                missed << key + QLatin1Char(' ') + when;
            escape(window);
        };
        // Pressing each key four times catches a menu that opens only every other press.
        for (const QString &key : keys)
            for (int n = 1; n <= 4; ++n)
                tryKey(key, QStringLiteral("press %1").arg(n));
        // Every ordered pair of keys is tried three ways; with seven keys that makes 42 pairs and
        // 126 tries.
        for (const QString &key : keys)
            for (const QString &other : keys)
                if (other != key) {
                    tryKey(other, QStringLiteral("before ") + key);
                    tryKey(key, QStringLiteral("after ") + other);
                    // The other menu still open.
                    press(window, other);
                    tryKey(key, QStringLiteral("over ") + other);
                }
        // QtMessages replaces the fixture's messages while real is in scope, so msgText shows a
        // modal box that the callback must close.
        qdl::QtMessages boxes;
        const qdl::ScopedOverride<qdl::MessageService> real(&boxes);
        for (const QString &key : keys) {
            // The callback runs once the next modal box opens, waits for it to become active, and
            // then closes it with Escape, which lets msgText return.
            onNextModal([](QWidget *box) {
                QTRY_VERIFY(box->isActiveWindow());
                QTest::keyClick(box, Qt::Key_Escape);
            });
            qdl::msgText(QStringLiteral("A box"), qdl::MsgIcon::Information);
            // Focus has to come back to the main window before the key is pressed, or the press
            // would go nowhere.
            QTRY_COMPARE(QApplication::activeWindow(), &w);
            tryKey(key, QStringLiteral("after a box"));
        }
        // Misses are gathered rather than failing on the first one, so a single run reports every
        // key and situation that failed.
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral(", "))));
    }
};

QDL_TEST(MenuBars)
#include "tst_MenuBars.moc"
