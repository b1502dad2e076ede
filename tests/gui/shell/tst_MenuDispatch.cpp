// The table of the entries that open other windows, window placement in twips, the notes file,
// help, mail and web links, the options copy kept in the plan, the company comment line and the
// results-reset rule.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/plandb/ExamplePlan.h"
#include "core/platform/Folders.h"
#include "core/platform/db/Connection.h"
#include "core/settings/AccessCodes.h"
#include "core/shell/ResultsReset.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/settings/Comment.h"
#include "gui/shell/Planning.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

using namespace qdltest;

// Qt Test runs each private slot as a test; a slot ending in _data fills the rows that the slot of
// the same name reads with QFETCH, once per row.
class MenuDispatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Entries that open other windows go through the table: an area registers one opener per
    // entry; the entry opens it only when the user can reach it; an entry without one does
    // nothing.
    void entriesOpenTheirWindowsThroughTheTable() {
        MainWindowStation s;
        // "O" makes the station an updating one, so Open_Planning with no plan shows the update
        // bar, and the update bar carries the options entries checked below.
        s.g.Param_Update = "O";
        qdl::Planning w(s.g);
        w.Open_Planning(); // no plan
        // These openers come with the window itself, before the test replaces any. The second loop
        // checks that entries handled by the main window directly have no opener in the table.
        for (const char *name : {"M_Users", "M_DefineOption", "M_DefineOption_C"})
            QVERIFY2(w.openers().has(name), name);
        for (const char *name : {"M_OPen", "M_Save", "M_Print", "M_BlocNotes", "M_Memorize"})
            QVERIFY2(!w.openers().has(name), name);

        QStringList opened;
        // Replacing the registered opener with a recording one lets the test see when an entry
        // reaches the table without opening the real window.
        w.openers().replace("M_CustomerList", [&](qdl::OpenerContext &c) {
            opened << "M_CustomerList";
            // The context hands the opener the same global state, the main window, its board and
            // four callbacks, so an opened window can redraw, reopen or reload through the main
            // window.
            QCOMPARE(&c.g, &s.g);
            QCOMPARE(c.window, &w);
            QCOMPARE(c.board, w.board());
            QVERIFY(c.Redraw_Screen && c.Open_Planning && c.Charger_Param && c.Demander_NomFichier);
        });
        // A window that opens the window of another entry.
        w.openers().replace("R_Add", [&](qdl::OpenerContext &c) {
            opened << "R_Add";
            QVERIFY(c.open("M_CustomerList"));
            QVERIFY(!c.open("M_Trous"));
        });
        w.openers().replace("M_BlackList", {});
        w.openers().replace("M_Trous", {});

        // No plan: the customers menu is disabled and its entries do nothing.
        entry(&w, "M_CustomerList")->trigger();
        // With no plan the customers menu is disabled, so the trigger never reaches the opener.
        QVERIFY(opened.isEmpty());
        // Enabling the menu directly makes the entry reachable without having to open a plan.
        qdl::PlanningMenus::setMenuEnabled(w.menus().M_Customers, true);
        entry(&w, "M_CustomerList")->trigger();
        QCOMPARE(opened, QStringList{"M_CustomerList"});
        // An entry without a window stays inert.
        entry(&w, "M_BlackList")->trigger();
        QCOMPARE(opened, QStringList{"M_CustomerList"});
        QVERIFY(s.messages.shown.isEmpty());
        // The board's popup menus dispatch the same way.
        entry(&w, "R_Add")->trigger();
        // R_Add records itself before opening M_CustomerList through the context, hence the order
        // R_Add then M_CustomerList.
        QCOMPARE(opened, (QStringList{"M_CustomerList", "R_Add", "M_CustomerList"}));
    }

    // The window placement that the start restores is the one memorised again, whatever the
    // board's size; a window the screen cannot hold is reduced to its free area, frame included.
    void placementRoundTrip_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("reduced");
        // The four numbers are height, width, top and left in twips at 15 per pixel: 8640/15 =
        // 576, 11520/15 = 768, 600/15 = 40 and 900/15 = 60.
        QTest::newRow("smaller than the board") << "8640\\11520\\600\\900\\" << false;
        QTest::newRow("larger than the screen") << "20000\\30000\\150\\150\\" << true;
    }
    void placementRoundTrip() {
        QFETCH(QString, stored);
        QFETCH(bool, reduced);
        MainWindowStation s;
        s.setIni("Remember", "WindowSize", stored);
        // A separate Global_State goes through Form_Load, which reads the stored placement the way
        // a program start does.
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(w.Form_Load());
        w.show();
        // The frame margins used below come from the native window, so the window must be shown
        // and exposed before memorising.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.M_Memorize_Click();
        QString expected = stored;
        if (reduced) {
            // Its outer frame fills the free area.
            const QRect area = w.screen()->availableGeometry();
            const QRect inner = area.marginsRemoved(w.windowHandle()->frameMargins());
            // The expected text is the free area less the frame, again height, width, top, left,
            // each multiplied by 15 to get twips.
            expected = QStringLiteral("%1\\%2\\%3\\%4\\")
                           .arg(inner.height() * 15)
                           .arg(inner.width() * 15)
                           .arg(inner.top() * 15)
                           .arg(inner.left() * 15);
        }
        QCOMPARE(s.ini("Remember", "WindowSize"), expected);
        // Once more, from the text just memorised.
        w.M_Restore_Click();
        w.M_Memorize_Click();
        QCOMPARE(s.ini("Remember", "WindowSize"), expected);
        w.M_Exit_Click();
    }

    // Notes, help and links that no program of the desktop can open: the user is told.
    void nothingToOpenThemIsSaid() {
        MainWindowStation s;
        ScriptedLauncher &launcher = s.launcher;
        // With opens false, every launch the launcher is asked for fails, while the URL is still
        // recorded.
        launcher.opens = false;
        // The help page must exist, or the help entry would stop at its missing-page message and
        // never try to launch.
        s.folder.write("QuendalimbarHelpEn.html", "<html></html>");
        qdl::Planning w(s.g);
        entry(&w, "M_BlocNotes")->trigger();
        entry(&w, "M_AideMemoire")->trigger();
        entry(&w, "M_WebSite")->trigger();
        QCOMPARE(launcher.urls.size(), 3);
        // Each failed launch gives message 890, and its text names what could not be opened.
        QCOMPARE(s.messages.ids(), (QList<int>{890, 890, 890}));
        QVERIFY(s.messages.shown.at(0).text.contains(s.folder.file("Qdl_Notes.txt")));
        QVERIFY(s.messages.shown.at(1).text.contains("QuendalimbarHelpEn.html"));
        QVERIFY(s.messages.shown.at(2).text.contains(qdl::Planning::webSiteAddress()));
    }

    void memorizeWritesTwips() {
        MainWindowStation s;
        qdl::Planning w(s.g);
        w.setWindowState(Qt::WindowNoState);
        w.resize(768, 576);
        w.move(60, 40);
        entry(&w, "M_Memorize")->trigger();
        // A 768 × 576 window at (60, 40) gives 576 × 15 = 8640, 768 × 15 = 11520, 40 × 15 = 600
        // and 60 × 15 = 900.
        QCOMPARE(s.ini("Remember", "WindowSize"), QStringLiteral("8640\\11520\\600\\900\\"));
        w.move(-30, 40);
        w.M_Memorize_Click();
        // A negative left position is kept with its sign: -30 × 15 = -450.
        QCOMPARE(s.ini("Remember", "WindowSize"), QStringLiteral("8640\\11520\\600\\-450\\"));
        w.setWindowState(Qt::WindowMaximized);
        w.M_Memorize_Click();
        // A maximised window memorises an empty text, and the restore test's "empty" row turns
        // that text back into a maximised window.
        QCOMPARE(s.ini("Remember", "WindowSize"), QString());
    }

    void restoreAppliesTwips_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QRect>("placement");
        QTest::newRow("placed") << "8640\\11520\\600\\900\\" << false << QRect(60, 40, 768, 576);
        QTest::newRow("left of the screen")
            << "8640\\11520\\600\\-450\\" << false << QRect(-30, 40, 768, 576);
        // An empty text, a text of only three numbers, or one with a width of 40000 is not
        // applied; restore then maximises the window instead.
        QTest::newRow("empty") << "" << true << QRect();
        QTest::newRow("three numbers") << "8640\\11520\\600\\" << true << QRect();
        QTest::newRow("beyond 16 bits") << "8640\\40000\\600\\900\\" << true << QRect();
    }
    void restoreAppliesTwips() {
        QFETCH(QString, stored);
        QFETCH(bool, maximised);
        QFETCH(QRect, placement);
        MainWindowStation s;
        s.setIni("Remember", "WindowSize", stored);
        qdl::Planning w(s.g);
        entry(&w, "M_Restore")->trigger();
        // Only when the text was applied do the position and size have to match the stored twips
        // divided by 15.
        QCOMPARE(bool(w.windowState() & Qt::WindowMaximized), maximised);
        if (!maximised) {
            QCOMPARE(w.pos(), placement.topLeft());
            QCOMPARE(w.size(), placement.size());
        }
    }

    void notesFileIsCreatedOnceAndOpened() {
        MainWindowStation s;
        ScriptedLauncher &launcher = s.launcher;
        qdl::Planning w(s.g);
        const QString notes = s.folder.file("Qdl_Notes.txt");
        // The first use creates the missing notes file and then opens it as a local file URL.
        entry(&w, "M_BlocNotes")->trigger();
        QVERIFY(QFile::exists(notes));
        QCOMPARE(launcher.urls, QList<QUrl>{QUrl::fromLocalFile(notes)});
        // Content written between the two uses must survive, so the consult bar's entry opens an
        // existing file without recreating it.
        s.folder.write("Qdl_Notes.txt", "a booking error\n");
        w.M_BlocNotes_C_Click();
        QCOMPARE(s.folder.read("Qdl_Notes.txt"), QByteArray("a booking error\n"));
        QCOMPARE(launcher.urls.size(), 2);
    }

    // A notes file that cannot be made is said with why, in the station's language, from the
    // entry of either bar; nothing is opened and nothing is changed.
    void notesFileThatCannotBeMadeIsSaidWithWhy_data() {
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lg");
        QTest::addColumn<bool>("link");
        // lg 1000 selects French and 0 English, as the help page rows show.
        QTest::newRow("update bar, French") << "O"
                                            << "M_BlocNotes" << 1000 << false;
        QTest::newRow("update bar, English") << "O"
                                             << "M_BlocNotes" << 0 << false;
        QTest::newRow("consult bar, French") << "N"
                                             << "M_BlocNotes_C" << 1000 << false;
        QTest::newRow("a link into no folder") << "O"
                                               << "M_BlocNotes" << 1000 << true;
    }
    void notesFileThatCannotBeMadeIsSaidWithWhy() {
        QFETCH(QString, update);
        QFETCH(QString, name);
        QFETCH(int, lg);
        QFETCH(bool, link);
        MainWindowStation s;
        s.g.Param_Update = update;
        s.g.Id_Lg = lg;
        const QString notes = s.folder.file("Qdl_Notes.txt");
        // A folder in its place, or a link to a file in a folder that is not there: either
        // refuses whoever runs the program.
        if (link)
            QVERIFY(QFile::link(s.folder.file("gone/Qdl_Notes.txt"), notes));
        else
            QVERIFY(QDir(s.folder.path()).mkdir("Qdl_Notes.txt"));
        qdl::Planning w(s.g);
        w.Open_Planning(); // no plan: the bar of the station's mode
        // Checking that the entry can be reached keeps the test from passing merely because the
        // entry is absent from the active bar.
        QVERIFY(qdl::PlanningMenus::reachable(entry(&w, qPrintable(name))));
        entry(&w, qPrintable(name))->trigger();
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(s.messages.shown.at(0).icon, qdl::MsgIcon::Critical);
        if (link)
            QVERIFY(s.messages.shown.at(0).text.startsWith(notes + ": "));
        else
            QCOMPARE(s.messages.shown.at(0).text, qdl::withValue(qdl::Res_Text(977 + lg), notes));
        QVERIFY(s.launcher.urls.isEmpty());
        // Failing must not create the folder the link points into.
        QVERIFY(!QFileInfo::exists(s.folder.file("gone")));
    }

    void helpOpensThePageOfTheLanguage_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("page");
        QTest::newRow("English") << 0 << "QuendalimbarHelpEn.html";
        QTest::newRow("French") << 1000 << "QuendalimbarHelpFr.html";
    }
    void helpOpensThePageOfTheLanguage() {
        QFETCH(int, lg);
        QFETCH(QString, page);
        MainWindowStation s;
        ScriptedLauncher &launcher = s.launcher;
        s.g.Id_Lg = lg;
        qdl::Planning w(s.g);
        // A missing page is said so, with its path.
        w.M_AideMemoire_Click();
        QVERIFY(launcher.urls.isEmpty());
        QCOMPARE(s.messages.shown.size(), 1);
        QVERIFY(s.messages.shown.first().text.contains(page));
        s.folder.write(page, "<html></html>");
        entry(&w, "M_AideMemoire")->trigger();
        QCOMPARE(launcher.urls, QList<QUrl>{QUrl::fromLocalFile(s.folder.file(page))});
    }

    // A new program folder holds only the user's files: the example plan and the help pages
    // come from where the program was installed.
    void shippedFilesAreFoundFromANewProgramFolder_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("page");
        QTest::newRow("English") << 0 << "QuendalimbarHelpEn.html";
        QTest::newRow("French") << 1000 << "QuendalimbarHelpFr.html";
    }
    void shippedFilesAreFoundFromANewProgramFolder() {
        QFETCH(int, lg);
        QFETCH(QString, page);
        MainWindowStation s;
        // For the test's lifetime, the installation folder is the build directory, where the
        // shipped files are.
        const qdl::ScopedOverride<qdl::InstallationFolder> installed(
            QStringLiteral(QDL_BINARY_DIR));
        QTemporaryDir personal;
        // The personal path is an empty temporary folder, so anything the example needs must come
        // from the installation folder.
        s.g.PathPerso = personal.path();
        s.g.Id_Lg = lg;
        QVERIFY(!QFile::exists(s.folder.file(qdl::exampleFileName())));
        QVERIFY(!QFile::exists(s.folder.file(page)));
        qdl::Planning w(s.g);
        w.M_Example_Click();
        QCOMPARE(s.messages.ids(), QList<int>{});
        QVERIFY(s.g.DB_Open);
        // The example plan ends up opened from the personal folder, with no message on the way.
        QCOMPARE(s.g.DF_nom, qdl::joinPath(personal.path(), qdl::exampleFileName()));
        w.M_AideMemoire_Click();
        QCOMPARE(s.launcher.urls,
                 QList<QUrl>{QUrl::fromLocalFile(QStringLiteral(QDL_BINARY_DIR "/") + page)});
        // A page the user put in the program folder is the one shown.
        s.folder.write(page, "<html></html>");
        w.M_AideMemoire_Click();
        // A page present in the program folder takes precedence over the installed one.
        QCOMPARE(s.launcher.urls.last(), QUrl::fromLocalFile(s.folder.file(page)));
        w.Close_DB();
    }

    void helpPagesAreInstalledByTheBuild() {
        for (const char *name : {"QuendalimbarHelpEn.html", "QuendalimbarHelpFr.html"}) {
            QFile page(QStringLiteral(QDL_BINARY_DIR "/") + QLatin1String(name));
            // The build places both help pages in the binary directory, which the
            // installation-folder test above depends on.
            QVERIFY2(page.open(QIODevice::ReadOnly), name);
            const QByteArray text = page.readAll();
            QVERIFY(text.contains("Quendalimbar"));
            QVERIFY(text.contains("<html"));
        }
    }

    void mailAndWebLinks() {
        MainWindowStation s;
        ScriptedLauncher &launcher = s.launcher;
        qdl::Planning w(s.g);
        entry(&w, "M_SendEmail")->trigger();
        entry(&w, "M_WebSite")->trigger();
        QCOMPARE(launcher.urls.size(), 2);
        // The mail link is a mailto URL whose path is resource text 761.
        QCOMPARE(launcher.urls.at(0).scheme(), QStringLiteral("mailto"));
        QCOMPARE(launcher.urls.at(0).path(), qdl::Res_Text(761));
        QCOMPARE(launcher.urls.at(1), QUrl(qdl::Planning::webSiteAddress()));
        // Both links go through URL opening; no program is launched directly.
        QVERIFY(launcher.programs.isEmpty());
    }

    void bookingDefinitionIsAnInformation() {
        MainWindowStation s;
        qdl::Planning w(s.g);
        w.M_BookingDefinition_Click();
        // Booking definition only shows message 601, as an information box.
        QCOMPARE(s.messages.ids(), QList<int>{601});
        QCOMPARE(s.messages.shown.first().icon, qdl::MsgIcon::Information);
    }

    void optionsEntryAsksTheOptionsCode() {
        MainWindowStation s;
        s.g.Param_Update = "O";
        QVERIFY(qdl::AccessCodes::setCode(s.g.PathIni, qdl::AccessCodeKind::Options, "Opt"));
        qdl::Planning w(s.g);
        w.Open_Planning();
        // Each then() queues a handler for the next modal dialog, consumed in the order the
        // dialogs appear.
        ModalScript modal;
        modal.then([](QDialog &d) {
            d.findChild<QLineEdit *>("Code")->setText("Opt");
            d.findChild<QPushButton *>("OK")->click();
        });
        // The options window after the right code; Cancel reloads nothing.
        modal.then([](QDialog &d) { d.findChild<QPushButton *>("Annuler")->click(); });
        entry(&w, "M_DefineOption")->trigger();
        // The password dialog comes first, and the options window only after the right code.
        QCOMPARE(modal.shownNames, QStringList({"PassWord", "Parametrer"}));
        // Cancel in the options window leaves Flg_OkCl false, meaning nothing was reloaded.
        QVERIFY(!s.g.Flg_OkCl);
        // No code set: the window opens at once.
        QVERIFY(qdl::AccessCodes::setCode(s.g.PathIni, qdl::AccessCodeKind::Options, ""));
        modal.then([](QDialog &d) {
            d.findChild<QLineEdit *>("txtOriginDate")->setText("01/12/2026");
            d.findChild<QPushButton *>("OK")->click();
        });
        QVERIFY(w.openers().open("M_DefineOption_C", w.openerContext()));
        QCOMPARE(modal.shownNames, QStringList({"PassWord", "Parametrer", "Parametrer"}));
        QVERIFY(s.ini("ScreenDrawing", "DayNb") != "<none>"); // only Save writes it
    }

    void optionsCopyLeavesTheSecretsOut() {
        MainWindowStation s;
        s.setIni("Reservation", "Updating", "O");
        QVERIFY(qdl::AccessCodes::setCode(s.g.PathIni, qdl::AccessCodeKind::Options, "Opt"));
        s.setIni("Company", "Comment", "Paid within 30 days");
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(w.Form_Load());
        w.Today_GotFocus();
        // The queued file name answers M_New's file box and the queued No answers its question, so
        // M_New creates Copy.qdl and opens it.
        s.dialogs.files.enqueue(s.folder.file("Copy.qdl"));
        s.messages.answers.enqueue(qdl::MsgAnswer::No);
        entry(&w, "M_New")->trigger();
        QVERIFY(g.DB_Open);

        s.setIni("Company", "Comment", "Cash only");
        s.messages.shown.clear();
        // Saving the options copy stores the station's options text in the plan's Option table, in
        // a single row.
        w.M_SaveOption();
        QVERIFY(s.messages.ids().isEmpty());
        const QString copy =
            g.Cnt_DB->scalar("SELECT \"Option\" FROM \"Option\"", {}, nullptr).toString();
        QVERIFY(copy.contains("Comment=Cash only"));
        // The access-code entry and its hashed value are left out of the copy.
        QVERIFY(!copy.contains("AccesOptions"));
        QVERIFY(!copy.contains("pbkdf2"));
        QCOMPARE(g.Cnt_DB->scalar("SELECT count(*) FROM \"Option\"", {}, nullptr).toInt(), 1);

        // The station changes its options, then takes the plan's copy back.
        s.setIni("Company", "Comment", "Changed");
        s.setIni("Company", "OnlyHere", "x");
        QVERIFY(qdl::AccessCodes::setCode(s.g.PathIni, qdl::AccessCodeKind::Options, "New"));
        // Version and LastFile are read before restoring, because the restore must leave these
        // station values alone.
        const QString version = s.ini("Remember", "Version");
        const QString lastFile = s.ini("Remember", "LastFile");
        s.messages.answers.enqueue(qdl::MsgAnswer::Yes);
        w.M_RestoreOption();
        // 523 asks for confirmation, with No as its default answer, and 712 follows a successful
        // restore.
        QCOMPARE(s.messages.ids(), (QList<int>{523, 712}));
        QCOMPARE(s.messages.shown.first().defaultAnswer, qdl::MsgAnswer::No);
        QCOMPARE(s.ini("Company", "Comment"), QStringLiteral("Cash only"));
        // A key present only at the station is gone after the restore, since the copy replaces the
        // station's options.
        QCOMPARE(s.ini("Company", "OnlyHere"), QStringLiteral("<none>"));
        // The station keeps its own options code, "New", because the copy never carried one.
        QVERIFY(qdl::AccessCodes::check(s.g.PathIni, qdl::AccessCodeKind::Options, "New"));
        QCOMPARE(s.ini("Remember", "Version"), version);
        QCOMPARE(s.ini("Remember", "LastFile"), lastFile);
        QCOMPARE(s.ini("Reservation", "Updating"), QStringLiteral("O"));

        // Declined: nothing changes.
        s.setIni("Company", "Comment", "Kept");
        s.messages.shown.clear();
        s.messages.answers.enqueue(qdl::MsgAnswer::No);
        w.M_RestoreOption();
        QCOMPARE(s.ini("Company", "Comment"), QStringLiteral("Kept"));
        // Declining stops after the question: no 712 and no change.
        QCOMPARE(s.messages.ids(), QList<int>{523});

        // An empty copy ends silently.
        QVERIFY(g.Cnt_DB->execute("UPDATE \"Option\" SET \"Option\" = ''").ok());
        s.messages.shown.clear();
        s.messages.answers.enqueue(qdl::MsgAnswer::Yes);
        w.M_RestoreOption();
        QCOMPARE(s.messages.ids(), QList<int>{523});
        QCOMPARE(s.ini("Company", "Comment"), QStringLiteral("Kept"));

        // No plan open: saving and restoring fail with their messages.
        entry(&w, "M_Close")->trigger();
        s.messages.shown.clear();
        w.M_SaveOption();
        s.messages.answers.enqueue(qdl::MsgAnswer::Yes);
        w.M_RestoreOption();
        // With no plan, saving fails with 711; restoring still asks 523 and then fails with 713.
        QCOMPARE(s.messages.ids(), (QList<int>{711, 523, 713}));
        w.M_Exit_Click();
    }

    void commentLine() {
        MainWindowStation s;
        qdl::Comment c(s.g);
        QCOMPARE(c.windowTitle(), QStringLiteral("Quendalimbar"));
        QVERIFY(c.txtComment->text().isEmpty());
        // The line accepts at most 120 characters; typing 130 later stops at the limit.
        QCOMPARE(c.txtComment->maxLength(), 120);
        QCOMPARE(c.lblComment->text(), qdl::Res_Text(706));
        c.OK->click();
        // OK with an empty line stores an empty comment.
        QCOMPARE(s.ini("Company", "Comment"), QString());

        s.setIni("Company", "Comment", "Thank you");
        qdl::Comment again(s.g);
        QCOMPARE(again.txtComment->text(), QStringLiteral("Thank you"));
        again.txtComment->setText("Something else");
        again.Cancel->click();
        // Cancel discards the edit, and the stored comment stays.
        QCOMPARE(s.ini("Company", "Comment"), QStringLiteral("Thank you"));
        QTest::keyClicks(again.txtComment, QString(130, QLatin1Char('x')));
        QVERIFY(again.txtComment->text().size() <= 120);
    }

    void resultsReset_data() {
        QTest::addColumn<QString>("reset");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("action");
        // The enum values are stored as ints so the data column and QCOMPARE work on plain
        // integers.
        const int none = int(qdl::ResultsResetAction::None);
        const int remind = int(qdl::ResultsResetAction::Reminder);
        const int automatic = int(qdl::ResultsResetAction::Automatic);
        QTest::newRow("empty") << "" << QDate(2026, 12, 11) << none;
        QTest::newRow("never") << "13101225" << QDate(2026, 12, 11) << none;
        QTest::newRow("closed today") << "23111226" << QDate(2026, 12, 11) << none;
        QTest::newRow("month, yesterday, same month") << "22101226" << QDate(2026, 12, 11) << none;
        QTest::newRow("month, yesterday, new month") << "22301126" << QDate(2026, 12, 1) << remind;
        QTest::newRow("month, same month a year ago")
            << "22111225" << QDate(2026, 12, 11) << remind;
        QTest::newRow("day, automatic") << "31101226" << QDate(2026, 12, 11) << automatic;
        QTest::newRow("year, same year") << "33010126" << QDate(2026, 12, 11) << none;
        QTest::newRow("year, new year") << "23311226" << QDate(2027, 1, 1) << remind;
    }
    void resultsReset() {
        QFETCH(QString, reset);
        QFETCH(QDate, today);
        QFETCH(int, action);
        // Each row's expected action is compared with what resultsResetDue decides for the stored
        // text on the given date.
        QCOMPARE(int(qdl::resultsResetDue(reset, today)), action);
    }
};

QDL_TEST(MenuDispatch)
#include "tst_MenuDispatch.moc"
