// New, Open, Close and the principal plan at update and consult stations, through the real
// main window and real plan files, with the lock record beside each plan.
#include "AnsweredBoxes.h"
#include "PlanHeld.h"
#include "StationFixture.h"
#include "TestMain.h"
#include <QTemporaryDir>

#include "core/platform/Folders.h"

#include "core/planfile/SharedUse.h"
#include "core/platform/db/Connection.h"
#include "core/settings/AccessCodes.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/shell/Planning.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtEndian>
#include <optional>

using namespace qdltest;

namespace {
// The lock record beside a plan: consult count, update flag, exclusive flag; empty when the
// file is not there.
QList<int> lockRecord(const QString &plan) {
    QFile f(qdl::lockFilePath(plan));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray b = f.read(6);
    QList<int> r;
    for (int k = 0; k < 3; ++k)
        r << qFromLittleEndian<qint16>(b.constData() + 2 * k);
    return r;
}

struct Station : MainWindowStation {
    qdl::Global_State &state = g;
    explicit Station(const QString &updating = "O") {
        setIni("Reservation", "Updating", updating);
        startMainWindow();
    }
    bool enabled(const char *name) { return qdl::PlanningMenus::reachable(entry(&window(), name)); }
    // Makes a plan through the New entry, answering the principal-plan question.
    QString newPlan(const QString &typed, qdl::MsgAnswer principal = qdl::MsgAnswer::Yes) {
        dialogs.files.enqueue(folder.file(typed));
        messages.answers.enqueue(principal);
        entry(&window(), "M_New")->trigger();
        messages.answers.clear();
        return state.DF_nom;
    }
};
} // namespace

class PlanFileMenus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newPlanAtAnUpdateStation() {
        Station s;
        const QString plan = s.newPlan("Hotel"); // typed without its extension
        QCOMPARE(plan, s.folder.file("Hotel.qdl"));
        QCOMPARE(s.dialogs.filters, QStringList{"Planning (*.qdl)"});
        QVERIFY(s.state.DB_Open);
        QCOMPARE(s.window().windowTitle(), "Quendalimbar [" + plan + "]");
        QCOMPARE(s.messages.ids().last(), 524);
        QCOMPARE(s.ini("Remember", "MyPlanning"), plan);
        QCOMPARE(s.ini("Remember", "LastFile"), plan);
        QCOMPARE(lockRecord(plan), (QList<int>{0, -1, 0}));
        for (const char *name :
             {"M_Close", "M_Save", "M_Extract", "M_Print", "M_Book", "M_CashSale", "M_CustomerList",
              "M_Purge", "M_Trous", "M_Example", "M_CompactRepair"})
            QVERIFY2(s.enabled(name), name);
        // The open plan is the principal plan now.
        QVERIFY(!s.enabled("M_OPen_Main"));
        QVERIFY(!s.enabled("M_Remember_Main"));
        QVERIFY(!s.enabled("M_OpenConsult"));

        // The same name again, with or without its extension: never replaced.
        const QByteArray before = s.folder.read("Hotel.qdl");
        s.messages.shown.clear();
        s.newPlan("Hotel");
        s.newPlan("Hotel.qdl");
        QCOMPARE(s.messages.ids(), (QList<int>{222, 222}));
        QVERIFY(s.messages.shown.first().text.contains(plan));
        QCOMPARE(s.folder.read("Hotel.qdl"), before);
        QCOMPARE(s.state.DF_nom, plan);
        QVERIFY(s.state.DB_Open);

        // Close: no plan, nothing reopened at the next start, the lock record gone.
        entry(&s.window(), "M_Close")->trigger();
        QVERIFY(!s.state.DB_Open);
        QCOMPARE(s.window().windowTitle(), QStringLiteral("Quendalimbar"));
        QCOMPARE(s.ini("Remember", "LastFile"), QString());
        QVERIFY(lockRecord(plan).isEmpty());
        QVERIFY(!s.enabled("M_Close"));
        QVERIFY(!s.enabled("M_Book"));
        QVERIFY(s.enabled("M_OPen_Main")); // the principal plan is there to open
        entry(&s.window(), "M_OPen_Main")->trigger();
        QVERIFY(s.state.DB_Open);
        QCOMPARE(s.state.F_nom, QStringLiteral("Hotel"));
    }

    // With no plan yet, the plan boxes start in the personal folder, else the documents folder:
    // never in whatever folder the program was started from.
    void boxesWithoutAPlanStartInThePersonalFolder() {
        Station s;
        QTemporaryDir personal;
        s.state.D_nom.clear();
        for (const QString &set : {personal.path(), QString(), personal.filePath("gone")}) {
            s.state.PathPerso = set;
            s.dialogs.files.enqueue(QString());
            entry(&s.window(), "M_OPen")->trigger();
            s.dialogs.files.enqueue(QString());
            entry(&s.window(), "M_New")->trigger();
            const QString expected = set == personal.path() ? set : qdl::documentsFolder();
            QCOMPARE(s.dialogs.proposedPaths.mid(s.dialogs.proposedPaths.size() - 2),
                     QStringList({expected, expected}));
        }
        QVERIFY(s.messages.ids().isEmpty());
    }

    void openChoosesAnExistingPlan() {
        Station s;
        const QString a = s.newPlan("A", qdl::MsgAnswer::No);
        entry(&s.window(), "M_Close")->trigger();
        const QString b = s.newPlan("B", qdl::MsgAnswer::No);
        QCOMPARE(s.state.DF_nom, b);
        QVERIFY(lockRecord(a).isEmpty()); // A was closed when B was opened
        QVERIFY(s.enabled("M_Remember_Main"));
        s.messages.shown.clear();

        s.dialogs.files.enqueue(a);
        entry(&s.window(), "M_OPen")->trigger();
        QCOMPARE(s.state.DF_nom, a);
        QCOMPARE(s.dialogs.proposedPaths.last(), s.folder.path() + "/");
        QVERIFY(lockRecord(b).isEmpty());
        QCOMPARE(lockRecord(a), (QList<int>{0, -1, 0}));

        // The plan already open: nothing happens, no message; the plan is still the one named.
        s.dialogs.files.enqueue(a);
        entry(&s.window(), "M_OPen")->trigger();
        QVERIFY(s.messages.ids().isEmpty());
        QVERIFY(s.state.DB_Open);
        QCOMPARE(s.state.DF_nom, a);
        QCOMPARE(lockRecord(a), (QList<int>{0, -1, 0}));

        // A plan that is not there, and a box cancelled.
        s.dialogs.files.enqueue(s.folder.file("Gone.qdl"));
        entry(&s.window(), "M_OPen")->trigger();
        entry(&s.window(), "M_OPen")->trigger();
        QCOMPARE(s.messages.ids(), QList<int>{221});
        QVERIFY(s.state.DB_Open);
        // The open plan is remembered at exit.
        s.window().M_Exit_Click();
        QCOMPARE(s.ini("Remember", "LastFile"), a);
    }

    void consultStationOpensReadOnlyAndSwitches() {
        // The plan is made at an update station first (its own folder and options file).
        QTemporaryDir shared;
        const QString plan = shared.filePath("Shared.qdl");
        {
            Station maker;
            maker.newPlan("Shared", qdl::MsgAnswer::No);
            maker.window().M_Exit_Click();
            QVERIFY(QFile::copy(maker.folder.file("Shared.qdl"), plan));
        }
        Station s("N");
        QVERIFY(entry(&s.window(), "M_Consulting")->isVisible());
        QVERIFY(!entry(&s.window(), "M_File")->isVisible());
        QVERIFY(!s.enabled("M_CloseConsult"));
        s.dialogs.files.enqueue(plan);
        entry(&s.window(), "M_OpenConsult")->trigger();
        QVERIFY2(s.state.DB_Open, qPrintable(QString::number(s.messages.ids().value(0))));
        QVERIFY(s.state.Cnt_DB->readOnly());
        QCOMPARE(s.window().windowTitle(), "Quendalimbar [" + plan + "]");
        QCOMPARE(lockRecord(plan), (QList<int>{1, 0, 0}));
        QVERIFY(s.enabled("M_CloseConsult"));
        QVERIFY(s.enabled("M_Consult_Remember_Main"));
        QVERIFY(!s.enabled("M_Save"));
        QVERIFY(!s.enabled("M_Book"));
        QVERIFY(!s.enabled("M_Example"));
        QVERIFY(entry(&s.window(), "M_Tools_C")->isVisible());

        s.messages.answers.enqueue(qdl::MsgAnswer::Yes);
        entry(&s.window(), "M_Consult_Remember_Main")->trigger();
        QVERIFY(!s.enabled("M_Consult_Remember_Main"));
        QVERIFY(!s.enabled("M_Consult_Open_Main"));

        // To update mode: the count goes down, the update flag up, and the choice is kept.
        entry(&s.window(), "M_ConsultToUpdate")->trigger();
        QCOMPARE(lockRecord(plan), (QList<int>{0, -1, 0}));
        QCOMPARE(s.ini("Reservation", "Updating"), QStringLiteral("O"));
        QVERIFY(entry(&s.window(), "M_File")->isVisible());
        QVERIFY(s.enabled("M_Save"));
        entry(&s.window(), "M_UpdateToConsult")->trigger();
        QCOMPARE(lockRecord(plan), (QList<int>{1, 0, 0}));
        QCOMPARE(s.ini("Reservation", "Updating"), QStringLiteral("N"));

        // Exit from the consult bar releases the plan and remembers it.
        entry(&s.window(), "M_ExitConsult")->trigger();
        QVERIFY(s.window().isUnloaded());
        QVERIFY(lockRecord(plan).isEmpty());
        QCOMPARE(s.ini("Remember", "LastFile"), plan);
    }

    void modeSwitchAsksTheOptionsCode() {
        Station s;
        const QString plan = s.newPlan("Coded", qdl::MsgAnswer::No);
        QVERIFY(qdl::AccessCodes::setCode(s.state.PathIni, qdl::AccessCodeKind::Options, "k"));
        ModalScript modal;
        modal.then([](QDialog &d) { d.findChild<QPushButton *>("Cancel")->click(); });
        entry(&s.window(), "M_UpdateToConsult")->trigger();
        QCOMPARE(modal.shownNames, QStringList{"PassWord"});
        QCOMPARE(lockRecord(plan), (QList<int>{0, -1, 0}));
        QCOMPARE(s.ini("Reservation", "Updating"), QStringLiteral("O"));
    }

    void refusedUpdateOpensInConsultMode() {
        Station s;
        const QString plan = s.newPlan("Busy", qdl::MsgAnswer::No);
        entry(&s.window(), "M_Close")->trigger();
        // Another station updates the plan.
        qdl::Global_State other;
        QVERIFY(qdl::RequestConnectMode(other, plan, "U"));
        ModalScript modal;
        modal.then([](QDialog &d) { QCOMPARE(d.objectName(), QStringLiteral("UsersList")); });
        s.dialogs.files.enqueue(plan);
        entry(&s.window(), "M_OPen")->trigger();
        QCOMPARE(modal.shownNames, QStringList{"UsersList"});
        QVERIFY(s.state.DB_Open);
        QCOMPARE(s.state.Param_Update, QStringLiteral("N"));
        QVERIFY(entry(&s.window(), "M_Consulting")->isVisible());
        QVERIFY(!entry(&s.window(), "M_File")->isVisible());
        QCOMPARE(lockRecord(plan), (QList<int>{1, -1, 0}));
        qdl::ReleaseConnectMode(plan, "U");
    }

    void exitWithAPlanInUpdateModeClearsTheFlag() {
        Station s;
        const QString plan = s.newPlan("Quit", qdl::MsgAnswer::No);
        entry(&s.window(), "M_Exit")->trigger();
        QVERIFY(lockRecord(plan).isEmpty());
        QCOMPARE(s.ini("Remember", "LastFile"), plan);
    }

    void lastPlanIsReopenedAtStart() {
        QString plan;
        MainWindowStation s;
        {
            qdl::Global_State g;
            qdl::Planning w(g);
            QVERIFY(w.Form_Load());
            w.Today_GotFocus();
            s.dialogs.files.enqueue(s.folder.file("Last"));
            s.messages.answers.enqueue(qdl::MsgAnswer::No);
            entry(&w, "M_New")->trigger();
            plan = g.DF_nom;
            w.M_Exit_Click();
        }
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(w.Form_Load());
        w.Today_GotFocus();
        QVERIFY(g.DB_Open);
        QCOMPARE(g.DF_nom, plan);
        QCOMPARE(g.D, g.WanNi);
        QCOMPARE(g.r, 0);
        QCOMPARE(w.windowTitle(), "Quendalimbar [" + plan + "]");
        w.M_Exit_Click();
    }

    // A plan that another station holds, met at the start, from the Open entry and from the
    // principal plan's entry, in English and in French: one message through the real boxes,
    // naming the plan as busy; no repair offered; the plan file as it was, and still the plan
    // named, so that the next start, once the plan is free, opens it.
    void aBusyPlanIsNotForgotten_data() {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("lg");
        for (const char *way : {"start", "open", "principal plan"})
            for (const int lg : {0, 1000})
                QTest::addRow("%s, %s", way, lg == 1000 ? "French" : "English")
                    << QString::fromLatin1(way) << lg;
    }
    void aBusyPlanIsNotForgotten() {
        QFETCH(QString, way);
        QFETCH(int, lg);
        MainWindowStation s;
        s.setIni("Remember", "Language", lg == 1000 ? "Fr" : "En");
        // The plan open before, when the busy one is chosen from a menu.
        QVERIFY(s.withPlan("Before.qdl").planOk());
        const QString before = s.plan;
        QVERIFY(s.withPlan("Hotel.qdl").planOk());
        const QString plan = s.plan;
        s.setIni("Remember", "LastFile", way == "start" ? plan : before);
        s.setIni("Remember", "MyPlanning", way == "principal plan" ? plan : before);
        const QByteArray bytes = s.folder.read("Hotel.qdl");
        AnsweredBoxes boxes;
        std::optional<PlanHeld> other;
        if (way == "start")
            other.emplace(s);
        {
            qdl::Global_State g;
            qdl::Planning w(g);
            QVERIFY(w.Form_Load());
            w.show();
            QTRY_VERIFY(g.Flg_FirstOpen);
            if (way != "start") {
                QTRY_VERIFY(g.DB_Open);
                QCOMPARE(g.DF_nom, before);
                other.emplace(s);
                if (way == "open") {
                    s.dialogs.files.enqueue(plan);
                    entry(&w, "M_OPen")->trigger();
                } else {
                    entry(&w, "M_OPen_Main")->trigger();
                }
            }
            QVERIFY(other->held());
            QTRY_COMPARE(boxes.texts(), QStringList{qdl::withValue(qdl::Res_Text(884 + lg), plan)});
            QVERIFY(!g.DB_Open);
            QCOMPARE(w.windowTitle(), QStringLiteral("Quendalimbar"));
            QVERIFY(!qdl::PlanningMenus::reachable(entry(&w, "M_Close")));
            QCOMPARE(s.folder.read("Hotel.qdl"), bytes);
            QVERIFY(lockRecord(plan).isEmpty());
            // The options name the plan as they did: the plan opened last, the principal plan.
            QCOMPARE(s.ini("Remember", "LastFile"), way == "start" ? plan : before);
            QCOMPARE(s.ini("Remember", "MyPlanning"), way == "principal plan" ? plan : before);
            QVERIFY(qdl::PlanningMenus::reachable(entry(&w, "M_OPen_Main")));
            // The plan asked for is the one the program remembers as it ends.
            w.M_Exit_Click();
            QCOMPARE(s.ini("Remember", "LastFile"), plan);
        }
        other->release();
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(w.Form_Load());
        w.show();
        QTRY_VERIFY(g.DB_Open);
        QCOMPARE(g.DF_nom, plan);
        QCOMPARE(boxes.texts().size(), 1);
        w.M_Exit_Click();
    }

    // A plan really damaged, at the start: the repair is offered as before, through the real
    // boxes, and the plan that could not be opened is not opened again at the next start.
    void aDamagedPlanAtTheStartIsOfferedTheRepair() {
        MainWindowStation s;
        QVERIFY(s.withPlan("Hotel.qdl").planOk());
        QVERIFY(s.exec("DROP TABLE Invoice"));
        s.setIni("Remember", "LastFile", s.plan);
        AnsweredBoxes boxes;
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(w.Form_Load());
        w.show();
        // Answered with its default, Yes: the repair runs and cannot bring the table back.
        QTRY_COMPARE(boxes.texts(), QStringList{qdl::Res_Text(250)});
        QVERIFY(!g.DB_Open);
        QCOMPARE(s.ini("Remember", "LastFile"), QString());
        w.M_Exit_Click();
    }

    // The board's refresh follows the station's mode as it is now: a station that started as an
    // updating one and consults, because another station updates or by the menu, shows the
    // other stations' changes by its timer; once it updates again, its timer redraws nothing.
    void aConsultingStationRefreshesHoweverItCameToConsult_data() {
        QTest::addColumn<bool>("anotherUpdates");
        QTest::newRow("another station updates at the start") << true;
        QTest::newRow("switched to consult by the menu") << false;
    }
    void aConsultingStationRefreshesHoweverItCameToConsult() {
        QFETCH(bool, anotherUpdates);
        constexpr int period = 2; // seconds
        MainWindowStation s;
        QVERIFY(s.withPlan("Hotel.qdl").planOk());
        QVERIFY(s.addResource("Room", 0, 1));
        QVERIFY(s.addBooking("Room", QDate(2026, 12, 12), QDate(2026, 12, 14), "First"));
        s.setIni("Reservation", "Updating", "O");
        s.setIni("Reservation", "RefreshScreen", "O");
        s.setIni("Reservation", "NbSecond", QString::number(period));
        s.setIni("Remember", "LastFile", s.plan);
        qdl::Global_State other;
        if (anotherUpdates) {
            QVERIFY(qdl::RequestConnectMode(other, s.plan, "U"));
            s.windows.then(
                [](QDialog &d) { QCOMPARE(d.objectName(), QStringLiteral("UsersList")); });
        }
        qdl::Planning &w = s.startMainWindow();
        QVERIFY(s.g.DB_Open);
        QCOMPARE(s.windows.shownNames, anotherUpdates ? QStringList{"UsersList"} : QStringList());
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        if (!anotherUpdates) {
            QCOMPARE(s.g.Param_Update, QStringLiteral("O"));
            entry(&w, "M_UpdateToConsult")->trigger();
        }
        QCOMPARE(s.g.Param_Update, QStringLiteral("N"));
        const auto shows = [&](const QString &name) {
            for (const qdl::BoardLabel &l : w.board()->model.Lab)
                if (l.Visible && l.Caption.contains(name))
                    return true;
            return false;
        };
        QVERIFY(shows("First"));

        // Another station renames the booking: shown within two periods.
        QVERIFY(s.exec("UPDATE Reservation SET Nom = 'Renamed' WHERE Nom = 'First'"));
        QTRY_VERIFY_WITH_TIMEOUT(shows("Renamed"), 2 * period * 1000);

        // Updating again, the station draws only what it asks for.
        if (anotherUpdates)
            qdl::ReleaseConnectMode(s.plan, "U");
        entry(&w, "M_ConsultToUpdate")->trigger();
        QCOMPARE(s.g.Param_Update, QStringLiteral("O"));
        QVERIFY(shows("Renamed"));
        QVERIFY(s.exec("UPDATE Reservation SET Nom = 'Again' WHERE Nom = 'Renamed'"));
        QTest::qWait(2 * period * 1000 + 500);
        QVERIFY(QApplication::activeWindow() == &w);
        QVERIFY(shows("Renamed"));
        QVERIFY(!shows("Again"));
        QVERIFY(s.messages.shown.isEmpty());
    }
};

QDL_TEST(PlanFileMenus)
#include "tst_PlanFileMenus.moc"
