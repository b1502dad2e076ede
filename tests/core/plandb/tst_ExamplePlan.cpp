// The example plan: its generator, its installation into the personal folder and the shift of
// its dates to today.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/plandb/ExamplePlan.h"
#include "core/plandb/Schema.h"
#include "core/planfile/Roster.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/db/Db.h"
#include "core/state/GlobalState.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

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
        // Another station consults the copy.
        QVERIFY(RequestConnectMode(s.g, s.copy(), "C"));
        bool usersShown = false;
        setUsersWindowHook([&](Global_State &g) {
            usersShown = true;
            g.ShowUserMsg = 0;
        });
        const bool installed = Install_Example(s.g);
        setUsersWindowHook(nullptr);
        QVERIFY(!installed);
        QVERIFY(usersShown);
        QVERIFY(QFile::exists(s.copy()));
        QVERIFY(QFile::exists(lockFilePath(s.copy())));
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
