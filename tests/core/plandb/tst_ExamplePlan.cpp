// The example plan: its generator, its installation into the personal folder and the shift of
// its dates to today.
#include "StationFixture.h"
#include "SystemConditions.h"
#include "TestMain.h"

#include "core/plandb/ExamplePlan.h"
#include "core/plandb/Schema.h"
#include "core/planfile/Roster.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/db/Db.h"
#include "core/shell/PlanFiles.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <optional>

using namespace qdl;
using namespace qdltest;

namespace {

QStringList column(const QString &path, const QString &sql) {
    ConnectionPtr c = Connection::open(path, ConnectMode::Consult);
    RecordsetPtr r = Recordset::openSql(c, sql, {}, nullptr);
    QStringList values;
    for (r->moveFirst(); !r->eof(); r->moveNext())
        values << (r->value(0).isValid() ? r->value(0).toString() : QStringLiteral("NULL"));
    return values;
}

} // namespace

class ExamplePlanTest : public QObject {
    Q_OBJECT

    // A station whose program folder holds the example plan, with a personal folder apart.
    struct Station : StationFixture {
        QTemporaryDir personal;
        Station() {
            g.PathPerso = personal.path();
            QVERIFY(makeExamplePlan(folder.file(exampleFileName())).ok());
        }
        QString copy() const { return QDir(personal.path()).filePath(exampleFileName()); }
        QString inPersonal(const QString &name) const {
            return QDir(personal.path()).filePath(name);
        }
        QStringList files() const { return QDir(personal.path()).entryList(QDir::Files); }
        // A booking of the user's own in the plan at `path`.
        bool book(const QString &name, const QString &path) {
            return exec("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, "
                        "Nom, HowMany, Split, GroupId) VALUES ('Room 9', '2026-12-20', "
                        "'2026-12-23', 0, 1, ?, 2, '0', 'C')",
                        {name}, path);
        }
        int booked(const QString &name, const QString &path) const {
            return scalar("SELECT count(*) FROM Reservation WHERE Nom = ?", {name}, path).toInt();
        }
        // Whether the plan at `path` holds the example's bookings as a fresh copy of today does.
        bool freshExample(const QString &path) const {
            const QString rows = "SELECT count(*) FROM Reservation";
            return scalar(rows, {}, path) == scalar(rows, {}, folder.file(exampleFileName())) &&
                   scalar("SELECT Date_Deb FROM Reservation WHERE Nom = 'Olsen Erik'", {}, path)
                           .toString() == today().addDays(-3).toString(Qt::ISODate);
        }
    };

private Q_SLOTS:
    void generatedPlanIsAPlanOfOurs() {
        QTemporaryDir dir;
        const QString path = dir.filePath(exampleFileName());
        QVERIFY(makeExamplePlan(path).ok());
        QVERIFY(quickCheckPlanFile(path).ok());
        QCOMPARE(column(path, "SELECT count(*) FROM Resource"), QStringList{"12"});
        // Single, split and group bookings, waiting and posted invoices.
        QCOMPARE(column(path, "SELECT DISTINCT Split FROM Reservation ORDER BY 1"),
                 (QStringList{"0", "1", "2", "3"}));
        QCOMPARE(column(path, "SELECT count(DISTINCT InvoiceNb < 0) FROM Invoice"),
                 QStringList{"2"});
        QCOMPARE(column(path, "SELECT Version || ' ' || MaxInvNb || ' ' || MaxWaitNb || ' ' || "
                              "MaxGroupNb FROM DataBaseInfo"),
                 QStringList{"5.20 6 -4 2"});
        // Every number a booking carries is an invoice's; a group's invoice is its head's.
        QCOMPARE(column(path, "SELECT count(*) FROM Reservation WHERE InvNb IS NOT NULL AND "
                              "InvNb <> 0 AND InvNb NOT IN (SELECT InvoiceNb FROM Invoice "
                              "WHERE Typ = '0')"),
                 QStringList{"0"});
        QCOMPARE(column(path, "SELECT count(*) FROM Reservation WHERE GroupNb <> 0 AND "
                              "Split <> '3' AND coalesce(InvNb, 0) <> 0"),
                 QStringList{"0"});
        QVERIFY(!makeExamplePlan(path).ok()); // never over an existing file
    }

    void installShiftsEveryDateToToday_data() {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<int>("shift");
        QTest::newRow("reference day") << QDate(2006, 10, 21) << 0;
        QTest::newRow("a year later") << QDate(2007, 10, 21) << 365;
        QTest::newRow("leap year") << QDate(2008, 10, 21) << 731;
        QTest::newRow("before it") << QDate(2006, 10, 1) << -20;
    }
    void installShiftsEveryDateToToday() {
        QFETCH(QDate, day);
        QFETCH(int, shift);
        Station s;
        FixedToday clock(day);
        const QString source = s.folder.file(exampleFileName());
        const QString q = "SELECT Date_Deb || '/' || Date_Fin FROM Reservation ORDER BY rowid";
        const QString qi =
            "SELECT coalesce([From], 'NULL') || '/' || coalesce([To], 'NULL') FROM Invoice "
            "ORDER BY rowid";
        for (int run = 0; run < 2; ++run) { // twice: each run starts from the source again
            QVERIFY(Install_Example(s.g));
            const QStringList before = column(source, q), after = column(s.copy(), q);
            QCOMPARE(after.size(), before.size());
            for (int i = 0; i < before.size(); ++i) {
                const QStringList b = before[i].split('/'), a = after[i].split('/');
                QCOMPARE(QDate::fromString(a[0], Qt::ISODate),
                         QDate::fromString(b[0], Qt::ISODate).addDays(shift));
                QCOMPARE(QDate::fromString(a[1], Qt::ISODate),
                         QDate::fromString(b[1], Qt::ISODate).addDays(shift));
            }
            const QStringList ib = column(source, qi), ia = column(s.copy(), qi);
            for (int i = 0; i < ib.size(); ++i) {
                const QStringList b = ib[i].split('/'), a = ia[i].split('/');
                for (int k = 0; k < 2; ++k) {
                    if (b[k] == "NULL")
                        QCOMPARE(a[k], QString("NULL"));
                    else
                        QCOMPARE(QDate::fromString(a[k], Qt::ISODate),
                                 QDate::fromString(b[k], Qt::ISODate).addDays(shift));
                }
            }
        }
        QVERIFY(s.messages.shown.isEmpty());
        QVERIFY(!QFile::exists(lockFilePath(s.copy())));
        QCOMPARE(QDir(s.personal.path()).entryList(QDir::Files), QStringList{exampleFileName()});
    }

    // An earlier copy that holds the user's own work is kept beside the fresh one, under a name
    // of the back-up copies' kind in the user's language, and the user is told which.
    void earlierCopyIsKeptBesideTheFreshOne_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("kept");
        QTest::newRow("English") << 0 << "QuendalimbarTry_BackUp~12.12.2026.qdl";
        QTest::newRow("French") << 1000 << "QuendalimbarTry_SauveGarde~12.12.2026.qdl";
    }
    void earlierCopyIsKeptBesideTheFreshOne() {
        QFETCH(int, lg);
        QFETCH(QString, kept);
        Station s;
        s.g.Id_Lg = lg;
        FixedToday clock(QDate(2026, 12, 12));
        QVERIFY(Install_Example(s.g));
        QVERIFY(s.messages.shown.isEmpty());
        QVERIFY(s.book("Own Guest", s.copy()));
        const QByteArray worked = PlanFixture::bytes(s.copy());
        QVERIFY(Install_Example(s.g));
        const QString keptPath = s.inPersonal(kept);
        QCOMPARE(s.files(), (QStringList{exampleFileName(), kept}));
        // The kept file is the earlier copy as it was, the copy the fresh example.
        QCOMPARE(PlanFixture::bytes(keptPath), worked);
        QCOMPARE(s.booked("Own Guest", keptPath), 1);
        QCOMPARE(s.booked("Own Guest", s.copy()), 0);
        QVERIFY(s.freshExample(s.copy()));
        QCOMPARE(s.messages.ids(), QList<int>{866});
        QCOMPARE(s.messages.shown.first().icon, MsgIcon::Information);
        QCOMPARE(s.messages.shown.first().text,
                 Res_Text(866 + lg).replace('|', QDir::toNativeSeparators(keptPath)));
        QVERIFY(s.messages.shown.first().text.contains(kept));
        QVERIFY(!QFile::exists(lockFilePath(keptPath)));
    }

    // Each earlier copy gets a name of its own: none is ever written over, whatever the day.
    void earlierCopiesAreNeverWrittenOver() {
        Station s;
        FixedToday clock(QDate(2026, 12, 12));
        QVERIFY(Install_Example(s.g));
        QStringList names{"QuendalimbarTry_BackUp~12.12.2026.qdl",
                          "QuendalimbarTry_BackUp~12.12.2026 (2).qdl",
                          "QuendalimbarTry_BackUp~12.12.2026 (3).qdl"};
        // A file of the user's own under the third name.
        QVERIFY(QFile::copy(s.copy(), s.inPersonal(names[2])));
        QVERIFY(s.book("Own Guest", s.inPersonal(names[2])));
        const QByteArray own = PlanFixture::bytes(s.inPersonal(names[2]));
        names[2] = "QuendalimbarTry_BackUp~12.12.2026 (4).qdl";
        QList<QByteArray> worked;
        for (int round = 0; round < 3; ++round) {
            const QString guest = QStringLiteral("Guest %1").arg(round);
            QVERIFY(s.book(guest, s.copy()));
            worked << PlanFixture::bytes(s.copy());
            QVERIFY(Install_Example(s.g));
            QCOMPARE(s.messages.ids().size(), round + 1);
            QVERIFY(s.messages.shown.last().text.contains(names[round]));
            QCOMPARE(s.booked(guest, s.inPersonal(names[round])), 1);
            QCOMPARE(s.booked(guest, s.copy()), 0);
        }
        for (int round = 0; round < 3; ++round)
            QCOMPARE(PlanFixture::bytes(s.inPersonal(names[round])), worked[round]);
        QCOMPARE(PlanFixture::bytes(s.inPersonal("QuendalimbarTry_BackUp~12.12.2026 (3).qdl")),
                 own);
        QCOMPARE(s.files().size(), 5);
        QVERIFY(s.freshExample(s.copy()));
    }

    // A copy installed the same day and never changed holds nothing of the user's: it goes
    // without a word. One installed on another day is kept all the same.
    void unchangedCopyOfTheSameDayGoesWithoutAWord() {
        Station s;
        std::optional<FixedToday> clock(std::in_place, QDate(2026, 12, 11));
        QVERIFY(Install_Example(s.g));
        clock.emplace(QDate(2026, 12, 12));
        QVERIFY(Install_Example(s.g));
        QCOMPARE(s.messages.ids(), QList<int>{866});
        const QString kept = "QuendalimbarTry_BackUp~12.12.2026.qdl";
        QCOMPARE(s.files(), (QStringList{exampleFileName(), kept}));
        QCOMPARE(s.scalar("SELECT Date_Deb FROM Reservation WHERE Nom = 'Olsen Erik'", {},
                          s.inPersonal(kept))
                     .toString(),
                 QString("2026-12-08"));
        // Opened and closed as the board does, it is still the copy as installed.
        s.g.Param_Update = "O";
        PlanFiles files(s.g);
        QVERIFY(files.Open_DB(s.copy()));
        files.Close_DB();
        QVERIFY(Install_Example(s.g));
        QCOMPARE(s.messages.ids(), QList<int>{866});
        QCOMPARE(s.files(), (QStringList{exampleFileName(), kept}));
        QVERIFY(s.freshExample(s.copy()));
    }

    // Where the earlier copy cannot be kept, nothing is lost: it stays in its place as it was,
    // the fresh copy goes, and the user is told why.
    void earlierCopyThatCannotBeKeptStaysAsItIs_data() {
        QTest::addColumn<bool>("namesTaken");
        QTest::newRow("every name taken") << true;
        QTest::newRow("disk full") << false;
    }
    void earlierCopyThatCannotBeKeptStaysAsItIs() {
        QFETCH(bool, namesTaken);
        Station s;
        FixedToday clock(QDate(2026, 12, 12));
        QVERIFY(Install_Example(s.g));
        QVERIFY(s.book("Own Guest", s.copy()));
        // A copy that has grown with the user's work, well beyond the example.
        QVERIFY(s.exec("INSERT INTO T_BlackList (Nom, Remark) WITH RECURSIVE n(i) AS (SELECT 0 "
                       "UNION ALL SELECT i + 1 FROM n WHERE i < 1999) SELECT 'Name ' || i, "
                       "printf('%0200d', i) FROM n",
                       {}, s.copy()));
        const QByteArray worked = PlanFixture::bytes(s.copy());
        QStringList files{exampleFileName()};
        if (namesTaken) {
            for (int n = 1; n <= 1000; ++n) {
                const QString count = n == 1 ? QString() : QStringLiteral(" (%1)").arg(n);
                const QString name = "QuendalimbarTry_BackUp~12.12.2026" + count + ".qdl";
                QFile f(s.inPersonal(name));
                QVERIFY(f.open(QIODevice::WriteOnly) && f.write("kept before") == 11);
                files << name;
            }
        }
        std::optional<FileSizeLimit> full;
        if (!namesTaken) // room for the example, not for a copy of the user's
            full.emplace(worked.size() / 2);
        QVERIFY(worked.size() / 2 > PlanFixture::bytes(s.folder.file(exampleFileName())).size());
        QVERIFY(!Install_Example(s.g));
        full.reset();
        QCOMPARE(s.messages.ids(), QList<int>{867});
        const MessageRecord said = s.messages.shown.first();
        QCOMPARE(said.icon, MsgIcon::Critical);
        QVERIFY(said.text.startsWith(
            Res_Text(867).replace('|', QDir::toNativeSeparators(s.copy())) + "\n\n"));
        QVERIFY2(said.text.endsWith(namesTaken ? Res_Text(982).replace('|', s.copy())
                                               : Res_Text(983).replace('|', s.copy()) + ' ' +
                                                     QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(said.text));
        QCOMPARE(PlanFixture::bytes(s.copy()), worked);
        files.sort();
        QCOMPARE(s.files(), files);
        for (const QString &name : files)
            if (name != exampleFileName())
                QCOMPARE(PlanFixture::bytes(s.inPersonal(name)), QByteArray("kept before"));
    }

    void missingSourceLeavesTheCopy() {
        Station s;
        FixedToday clock(QDate(2026, 12, 12));
        QVERIFY(Install_Example(s.g));
        const QByteArray copyBefore = [&] {
            QFile f(s.copy());
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        QVERIFY(QFile::remove(s.folder.file(exampleFileName())));
        QVERIFY(!Install_Example(s.g));
        QCOMPARE(s.messages.ids(), QList<int>{680});
        QFile f(s.copy());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), copyBefore);
    }

    void recordOfStationsThatAreGoneGoesWithTheOldCopy() {
        Station s;
        FixedToday clock(QDate(2026, 12, 12));
        QVERIFY(Install_Example(s.g));
        // A station that updated the copy died; nobody lives on it.
        QFile lck(lockFilePath(s.copy()));
        QVERIFY(lck.open(QIODevice::WriteOnly));
        lck.write(Lck_Record{0, -1, 0}.toBytes());
        lck.close();
        // The program folder's example is readable by every user; the copy is not.
        QVERIFY(QFile::setPermissions(s.folder.file(exampleFileName()),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                          QFile::ReadOther));
        QVERIFY(Install_Example(s.g));
        QVERIFY(!QFile::exists(lockFilePath(s.copy())));
        QVERIFY(!(QFile::permissions(s.copy()) & QFile::ReadOther));
        QVERIFY(RequestConnectMode(s.g, s.copy(), "U"));
        ReleaseConnectMode(s.copy(), "U");
        QCOMPARE(QDir(s.personal.path()).entryList(QDir::Files), QStringList{exampleFileName()});
    }

    void aCopyInUseElsewhereIsNotReplaced() {
        Station s;
        FixedToday clock(QDate(2026, 12, 12));
        QVERIFY(Install_Example(s.g));
        QVERIFY(s.book("Own Guest", s.copy()));
        const QByteArray worked = PlanFixture::bytes(s.copy());
        // Another station consults the copy.
        QVERIFY(RequestConnectMode(s.g, s.copy(), "C"));
        bool usersShown = false;
        s.g.DF_nom.clear(); // no plan named, as at the first start
        setUsersWindowHook([&](Global_State &g) {
            usersShown = true;
            // The window shows the stations on the example copy.
            QCOMPARE(g.DF_nom, s.copy());
            QCOMPARE(g.ShowUserMsg, 714);
            g.ShowUserMsg = 0;
        });
        const bool installed = Install_Example(s.g);
        setUsersWindowHook(nullptr);
        QVERIFY(!installed);
        QVERIFY(usersShown);
        QCOMPARE(s.g.DF_nom, QString());
        QCOMPARE(PlanFixture::bytes(s.copy()), worked);
        QVERIFY(QFile::exists(lockFilePath(s.copy())));
        // Neither replaced nor kept under another name.
        QCOMPARE(s.files().filter(".qdl"), QStringList{exampleFileName()});
        ReleaseConnectMode(s.copy(), "C");
    }

    // The example maker as the build runs it: its usage for help, a refusal for an option it
    // does not know, and in neither case a file written.
    void makerTakesNoOptionForAPath_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("usageOnOutput");
        QTest::newRow("--help") << QStringList{"--help"} << 0 << true;
        QTest::newRow("-h") << QStringList{"-h"} << 0 << true;
        QTest::newRow("help before a path") << QStringList{"--help", "Plan.qdl"} << 0 << true;
        QTest::newRow("unknown option") << QStringList{"--force"} << 2 << false;
        QTest::newRow("unknown before a path") << QStringList{"-x", "Plan.qdl"} << 2 << false;
        QTest::newRow("two paths") << QStringList{"A.qdl", "B.qdl"} << 2 << false;
        QTest::newRow("no path") << QStringList{} << 2 << false;
    }
    void makerTakesNoOptionForAPath() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(bool, usageOnOutput);
        QTemporaryDir folder;
        QProcess maker;
        maker.setWorkingDirectory(folder.path());
        maker.start(QStringLiteral(QDL_BINARY_DIR "/make_example"), arguments);
        QVERIFY(maker.waitForFinished(60000));
        QCOMPARE(maker.exitStatus(), QProcess::NormalExit);
        QCOMPARE(maker.exitCode(), exitCode);
        const QString out = QString::fromLocal8Bit(maker.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(maker.readAllStandardError());
        QCOMPARE(out.contains("usage: make_example"), usageOnOutput);
        QCOMPARE(err.contains("usage: make_example"), !usageOnOutput);
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }

    // A path that starts with "-" is written after "--".
    void makerWritesAPathAfterTheOptionsEnd() {
        QTemporaryDir folder;
        QProcess maker;
        maker.setWorkingDirectory(folder.path());
        maker.start(QStringLiteral(QDL_BINARY_DIR "/make_example"), {"--", "-Plan.qdl"});
        QVERIFY(maker.waitForFinished(60000));
        QCOMPARE(maker.exitCode(), 0);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"-Plan.qdl"});
        QVERIFY(quickCheckPlanFile(folder.filePath("-Plan.qdl")).ok());
    }
};

QDL_TEST(ExamplePlanTest)
#include "tst_ExamplePlan.moc"
