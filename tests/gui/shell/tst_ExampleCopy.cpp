// Help > Example, and the first start's example, over an example copy that holds the user's own
// work: the work is kept beside the fresh copy, under a name the user is told, and nothing of it
// is lost where it cannot be kept.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/plandb/ExamplePlan.h"
#include "core/platform/Folders.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/shell/Planning.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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
        // A booking of the user's own in the example copy.
        bool book() {
            return exec("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, "
                        "Nom, HowMany, Split, GroupId) VALUES ('Room 9', date('now', '+2 days'), "
                        "date('now', '+5 days'), 0, 1, 'Own Guest', 2, '0', 'C')",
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
        w.M_Exit_Click();
    }

    // The earlier copy cannot be kept: the example is not installed, the copy stays as it was,
    // and no plan is open, as after any installation that failed.
    void exampleThatCannotKeepTheCopyLeavesIt() {
        Station s(0);
        qdl::Planning w(s.g);
        QVERIFY(w.Form_Load());
        s.g.Flg_FirstTime = true;
        s.messages.answers.enqueue(qdl::MsgAnswer::Yes);
        w.Today_GotFocus();
        QVERIFY(s.g.DB_Open);
        QVERIFY(s.book());
        for (int n = 1; n <= 1000; ++n) {
            const QString count = n == 1 ? QString() : QStringLiteral(" (%1)").arg(n);
            QFile f(
                QDir(s.g.PathPerso).filePath("QuendalimbarTry_BackUp~11.12.2026" + count + ".qdl"));
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("kept before") == 11);
        }
        const QByteArray worked = PlanFixture::bytes(s.copy());
        entry(&w, "M_Example")->trigger();
        QCOMPARE(s.messages.ids(), (QList<int>{290, 867}));
        QCOMPARE(s.messages.shown.last().icon, qdl::MsgIcon::Critical);
        QVERIFY(s.messages.shown.last().text.contains(QDir::toNativeSeparators(s.copy())));
        QVERIFY(!s.g.DB_Open);
        QCOMPARE(booked(s, s.copy()), 1);
        QCOMPARE(PlanFixture::bytes(s.copy()), worked);
        QCOMPARE(s.ini("Remember", "LastFile"), QString());
        w.M_Exit_Click();
    }
};

QDL_TEST(ExampleCopy)
#include "tst_ExampleCopy.moc"
