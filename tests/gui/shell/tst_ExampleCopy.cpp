// Help > Example, and the first start's example, over an example copy that holds the user's own
// work: the work is kept beside the fresh copy, under a name the user is told, and nothing of it
// is lost where it cannot be kept. An example that cannot be installed leaves the plan that was
// open open, and remembered.
#include "PlanHeld.h"
#include "StationFixture.h"
#include "TestMain.h"
#include "UserPress.h"

#include "core/plandb/ExamplePlan.h"
#include "core/planfile/PlanPaths.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/Folders.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/shell/Planning.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <optional>

using namespace qdltest;

namespace {

// Whether the board of `w` shows a label of the guest `name`.
bool shows(qdl::Planning &w, const QString &name) {
    const auto *board = w.findChild<qdl::Board *>();
    for (const qdl::BoardLabel &l : board->model.Lab)
        if (l.Visible && l.Caption.contains(name))
            return true;
    return false;
}

int booked(const StationFixture &s, const QString &path) {
    return s.scalar("SELECT count(*) FROM Reservation WHERE Nom = 'Own Guest'", {}, path).toInt();
}

// Files named as the back-up copies of the example copy in the language `lg` of the station's
// day, 11 December 2026, in `folder`: every name its earlier copy could be kept under.
bool takeEveryKeptName(const QString &folder, int lg) {
    for (int n = 1; n <= 1000; ++n) {
        const QString count = n == 1 ? QString() : QStringLiteral(" (%1)").arg(n);
        QFile f(QDir(folder).filePath("QuendalimbarTry" + qdl::Res_Text(509 + lg) + "~11.12.2026" +
                                      count + ".qdl"));
        if (!f.open(QIODevice::WriteOnly) || f.write("kept before") != 11)
            return false;
    }
    return true;
}

// The files of `folder`, with what each plan file holds.
QMap<QString, QByteArray> filesIn(const QString &folder) {
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList(QDir::Files))
        files.insert(name, name.endsWith(".qdl") ? PlanFixture::bytes(QDir(folder).filePath(name))
                                                 : QByteArray());
    return files;
}

} // namespace

class ExampleCopy : public QObject {
    Q_OBJECT

    // A station of the language `lg` whose program folder is a new one: the example comes from
    // where the program was installed, the copy goes into a personal folder apart.
    struct Station : MainWindowStation {
        const qdl::ScopedOverride<qdl::InstallationFolder> installed{
            QStringLiteral(QDL_BINARY_DIR)};
        QTemporaryDir personal;
        explicit Station(int lg) {
            setIni("Remember", "Language", lg == 1000 ? "Fr" : "En");
            folder.write("Registry.ini",
                         "[Shell Folders]\nPersonal=" + personal.path().toUtf8() + "\n");
            g.PathPerso = personal.path();
        }
        QString copy() const { return qdl::joinPath(g.PathPerso, qdl::exampleFileName()); }
        // A booking of the user's own in the example copy, in a room free from a week after the
        // station's day.
        bool book() {
            return exec("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, "
                        "Nom, HowMany, Split, GroupId) VALUES ('Room 9', '2026-12-19', "
                        "'2026-12-22', 0, 1, 'Own Guest', 2, '0', 'C')",
                        {}, copy());
        }
    };

private Q_SLOTS:
    void exampleKeepsTheUsersWork_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<bool>("fromHelp");
        QTest::addColumn<QString>("kept");
        // The station's day, 11 December 2026, in its short date format.
        QTest::newRow("Help > Example, English")
            << 0 << true << "QuendalimbarTry_BackUp~11.12.2026.qdl";
        QTest::newRow("Help > Example, French")
            << 1000 << true << "QuendalimbarTry_SauveGarde~11.12.2026.qdl";
        QTest::newRow("first start, English")
            << 0 << false << "QuendalimbarTry_BackUp~11.12.2026.qdl";
    }
    void exampleKeepsTheUsersWork() {
        QFETCH(int, lg);
        QFETCH(bool, fromHelp);
        QFETCH(QString, kept);
        Station s(lg);
        if (!fromHelp) { // a copy worked in, and options that were made anew
            QVERIFY(qdl::Install_Example(s.g));
            QVERIFY(s.book());
        }
        qdl::Planning w(s.g);
        QVERIFY(w.Form_Load());
        QCOMPARE(s.g.Id_Lg, lg);
        QCOMPARE(s.g.PathPerso, s.personal.path());
        s.g.Flg_FirstTime = true;
        s.messages.answers.enqueue(qdl::MsgAnswer::Yes);
        w.Today_GotFocus();
        QVERIFY(s.g.DB_Open);
        QCOMPARE(s.g.DF_nom, s.copy());
        if (fromHelp) {
            QCOMPARE(s.messages.ids(), QList<int>{290});
            QVERIFY(s.book());
            w.Redraw_Screen("DR");
            QVERIFY(shows(w, "Own Guest"));
            // Behind the message, the board no longer shows the copy that was closed.
            bool shownBehind = true;
            s.messages.whileShown = [&](const qdl::MessageRecord &) {
                shownBehind = shows(w, "Own Guest");
            };
            entry(&w, "M_Example")->trigger();
            s.messages.whileShown = {}; // its flag ends with this block
            QVERIFY(!shownBehind);
        }
        const QString keptPath = QDir(s.g.PathPerso).filePath(kept);
        QCOMPARE(s.messages.ids(), (QList<int>{290, 866}));
        const qdl::MessageRecord said = s.messages.shown.last();
        QCOMPARE(said.icon, qdl::MsgIcon::Information);
        QCOMPARE(said.text,
                 qdl::Res_Text(866 + lg).replace('|', QDir::toNativeSeparators(keptPath)));
        // The booking is in the kept file; the fresh example is open and remembered.
        QCOMPARE(booked(s, keptPath), 1);
        QCOMPARE(booked(s, s.copy()), 0);
        QVERIFY(s.g.DB_Open);
        QCOMPARE(s.g.DF_nom, s.copy());
        QCOMPARE(s.ini("Remember", "LastFile"), s.copy());
        QVERIFY(s.g.Nb_Lab > 0);
        // A back-up of the fresh copy the same day is offered the next name, not the kept one,
        // and taken without a question: the kept work stays.
        const QString next = QString(keptPath).replace(".qdl", " (2).qdl");
        s.dialogs.files.enqueue(next);
        s.messages.shown.clear();
        entry(&w, "M_Save")->trigger();
        QCOMPARE(s.dialogs.proposedPaths.last(), next);
        QCOMPARE(s.messages.ids(), QList<int>{321});
        QCOMPARE(booked(s, keptPath), 1);
        QVERIFY(QFile::exists(next));
        w.M_Exit_Click();
    }

    // The earlier copy cannot be kept: the example is not installed, and the copy, as it was,
    // is open again and still the plan opened last.
    void exampleThatCannotKeepTheCopyLeavesIt() {
        Station s(0);
        qdl::Planning w(s.g);
        QVERIFY(w.Form_Load());
        s.g.Flg_FirstTime = true;
        s.messages.answers.enqueue(qdl::MsgAnswer::Yes);
        w.Today_GotFocus();
        QVERIFY(s.g.DB_Open);
        QVERIFY(s.book());
        QVERIFY(takeEveryKeptName(s.g.PathPerso, 0));
        const QByteArray worked = PlanFixture::bytes(s.copy());
        entry(&w, "M_Example")->trigger();
        QCOMPARE(s.messages.ids(), (QList<int>{290, 867}));
        QCOMPARE(s.messages.shown.last().icon, qdl::MsgIcon::Critical);
        QVERIFY(s.messages.shown.last().text.contains(QDir::toNativeSeparators(s.copy())));
        QVERIFY(s.g.DB_Open);
        QCOMPARE(s.g.DF_nom, s.copy());
        QCOMPARE(booked(s, s.copy()), 1);
        QCOMPARE(PlanFixture::bytes(s.copy()), worked);
        QCOMPARE(s.ini("Remember", "LastFile"), s.copy());
        w.M_Exit_Click();
    }

    // Help > Example that cannot install the example leaves every file as it was: the plan that
    // was open (the example copy itself, or a plan of the user's) is open again as the station
    // had it, and stays the plan the next start opens. Without a plan open (the one named was
    // busy at the start), the window stays without one and the plan stays named.
    void exampleThatCannotInstallReopensThePlan_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<QString>("open");
        QTest::addColumn<int>("lg");
        for (const char *failure :
             {"copy open at another station", "earlier copy not kept", "example missing"})
            for (const char *open : {"the copy", "own plan", "none"})
                for (const int lg : {0, 1000})
                    QTest::addRow("%s, %s open, %s", failure, open,
                                  lg == 1000 ? "French" : "English")
                        << QString::fromLatin1(failure) << QString::fromLatin1(open) << lg;
    }
    void exampleThatCannotInstallReopensThePlan() {
        QFETCH(QString, failure);
        QFETCH(QString, open);
        QFETCH(int, lg);
        Station s(lg);
        // A plan of the user's in the program folder, and an example copy worked in.
        QVERIFY(s.withPlan("Hotel.qdl").planOk());
        QVERIFY(s.addResource("Room 9", 0, 1));
        QVERIFY(s.addBooking("Room 9", QDate(2026, 12, 12), QDate(2026, 12, 15), "Own Guest"));
        QVERIFY(qdl::Install_Example(s.g));
        QVERIFY(s.book());
        const QString plan = open == "the copy" ? s.copy() : s.plan;
        s.setIni("Remember", "LastFile", plan);
        std::optional<PlanHeld> heldAtStart;
        if (open == "none")
            heldAtStart.emplace(s);
        // A consulting station on the example copy.
        const bool inUse = failure == "copy open at another station";
        qdl::Global_State other;
        if (inUse)
            QVERIFY(qdl::RequestConnectMode(other, s.copy(), "C"));
        if (failure == "earlier copy not kept")
            QVERIFY(takeEveryKeptName(s.g.PathPerso, lg));
        QTemporaryDir elsewhere;
        std::optional<qdl::ScopedOverride<qdl::InstallationFolder>> notInstalled;
        if (failure == "example missing")
            notInstalled.emplace(elsewhere.path());

        qdl::Planning &w = s.startMainWindow();
        QList<int> said;
        if (open == "none")
            said << 884;
        QCOMPARE(s.messages.ids(), said);
        QCOMPARE(s.g.DB_Open, open != "none");
        heldAtStart.reset();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QMap<QString, QByteArray> personal = filesIn(s.g.PathPerso);
        const QMap<QString, QByteArray> programFolder = filesIn(s.folder.path());

        QString usersMessage;
        if (inUse)
            s.windows.then([&](QDialog &d) {
                QCOMPARE(d.objectName(), QStringLiteral("UsersList"));
                usersMessage = d.findChild<QLabel *>("Message")->text();
            });
        chooseFromTheMenu(w, "M_Example");
        QCOMPARE(s.windows.shownNames, inUse ? QStringList{"UsersList"} : QStringList());
        if (inUse) {
            QCOMPARE(usersMessage, qdl::Res_Text(714 + lg));
        } else {
            said << (failure == "example missing" ? 680 : 867);
            const QString text = qdl::Res_Text(said.last() + lg);
            QVERIFY2(s.messages.shown.last().text.startsWith(
                         QString(text).replace('|', QDir::toNativeSeparators(s.copy()))),
                     qPrintable(s.messages.shown.last().text));
            QCOMPARE(s.messages.shown.last().icon, qdl::MsgIcon::Critical);
        }
        QCOMPARE(s.messages.ids(), said);

        if (open == "none") {
            QVERIFY(!s.g.DB_Open);
            QCOMPARE(w.windowTitle(), QStringLiteral("Quendalimbar"));
            QVERIFY(!shows(w, "Own Guest"));
        } else {
            QVERIFY(s.g.DB_Open);
            QCOMPARE(w.windowTitle(), "Quendalimbar [" + plan + "]");
            QVERIFY(shows(w, "Own Guest"));
            QCOMPARE(s.g.Param_Update, QStringLiteral("O"));
            QCOMPARE(s.g.Cnt_DB->mode(), qdl::ConnectMode::Update);
            QCOMPARE(s.g.DF_nom_Old, plan);
        }
        // The plan is named as it was, and remembered so for the next start.
        QCOMPARE(s.g.DF_nom, plan);
        QString folder, name, extension;
        qdl::Split_Db_Name(plan, folder, name, extension);
        QCOMPARE(s.g.D_nom, folder);
        QCOMPARE(s.g.F_nom, name);
        QCOMPARE(s.ini("Remember", "LastFile"), plan);
        QCOMPARE(s.ini("Reservation", "Updating"), QStringLiteral("O"));
        QCOMPARE(filesIn(s.g.PathPerso), personal);
        QCOMPARE(filesIn(s.folder.path()), programFolder);
        w.M_Exit_Click();
        QCOMPARE(s.ini("Remember", "LastFile"), plan);
        if (inUse)
            qdl::ReleaseConnectMode(s.copy(), "C");
    }
};

QDL_TEST(ExampleCopy)
#include "tst_ExampleCopy.moc"
