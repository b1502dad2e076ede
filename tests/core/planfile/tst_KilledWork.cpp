// Station processes killed in the middle of their work on plan files (SIGKILL: nothing of theirs
// runs any more), and stations that may not write the plan's folder or file: every plan opens
// afterwards in both modes with the rows of its last complete write, no half-made file is ever
// found under a name the user chose, and update mode is never held twice nor withheld by a
// station that is gone.
#include "StationFixture.h"
#include "StationProcess.h"
#include "TestMain.h"

#include "core/plandb/Creation.h"
#include "core/plandb/ExamplePlan.h"
#include "core/plandb/Schema.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/db/FileSnapshot.h"
#include "core/shell/PlanFiles.h"
#include "core/state/GlobalState.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>

#include <functional>
#include <sqlite3.h>
#include <sys/stat.h>

using namespace qdl;
using qdltest::PlanFixture;
using qdltest::StationProcess;

namespace {

int bookings(const PlanFixture &p, const QString &path = {}) {
    return p.scalar(QStringLiteral("SELECT count(*) FROM Reservation"), {}, path).toInt();
}

// The example plan in the program folder of `p`, with six thousand bookings more.
bool makeLargeExample(PlanFixture &p) {
    const QString source = p.folder.file(exampleFileName());
    return makeExamplePlan(source).ok() &&
           p.exec(QStringLiteral(
                      "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, "
                      "Nom, HowMany, Remarque, Split, GroupId) WITH RECURSIVE n(i) AS (SELECT 0 "
                      "UNION ALL SELECT i + 1 FROM n WHERE i < 5999) SELECT 'Ex' || (i % 12), "
                      "'2006-10-01', '2006-10-03', 0, 1, 'Guest', 1, printf('%040d', i), '0', "
                      "'C' FROM n"),
                  {}, source);
}

// A booking of the user's own, of the guest given.
const QString ownBooking = QStringLiteral(
    "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, Nom, HowMany, "
    "Split, GroupId) VALUES ('Room 9', '2026-12-20', '2026-12-23', 0, 1, ?, 2, '0', 'C')");

// Opens the plan at this station as an updating ("O") or consulting ("N") station; the bookings
// it holds then, -1 when it does not open.
int openAndCount(PlanFixture &p, const QString &updating) {
    p.g.Param_Update = updating;
    PlanFiles files(p.g);
    if (!files.Open_DB(p.plan))
        return -1;
    const int rows =
        p.g.Cnt_DB->scalar(QStringLiteral("SELECT count(*) FROM Reservation"), {}, nullptr).toInt();
    files.Close_DB();
    return rows;
}

QStringList filesWith(const QString &folder, const QString &part) {
    return QDir(folder).entryList({QLatin1Char('*') + part + QLatin1Char('*')}, QDir::Files);
}

// Starts the piece of work `mode` and kills it `delayMs` after it began; true when it was
// killed before it ended.
bool killDuringWork(const QString &plan, const QString &mode, const QStringList &more,
                    int delayMs) {
    StationProcess station(plan, mode, more);
    if (station.waitFor({QStringLiteral("WORKING")}).isEmpty())
        return false;
    QThread::usleep(ulong(delayMs) * 1000);
    const bool wasRunning = station.running();
    station.kill();
    return wasRunning && station.lines.filter(QStringLiteral("DONE")).isEmpty();
}

// How long the piece of work takes when it is left alone, in milliseconds.
int workTime(const QString &plan, const QString &mode, const QStringList &more);

// The shorter of two runs (the first may find nothing in the system's caches yet).
int shortestWorkTime(const QString &plan, const QString &mode, const QStringList &more,
                     const std::function<void()> &between) {
    const int first = workTime(plan, mode, more);
    between();
    const int second = workTime(plan, mode, more);
    return first < 0 || second < 0 ? -1 : qMin(first, second);
}

int workTime(const QString &plan, const QString &mode, const QStringList &more) {
    StationProcess station(plan, mode, more);
    if (station.waitFor({QStringLiteral("WORKING")}).isEmpty())
        return -1;
    QElapsedTimer clock;
    clock.start();
    const QString done = station.waitFor({QStringLiteral("DONE")});
    return done == QLatin1String("DONE ok") ? int(clock.elapsed()) : -1;
}

// Makes a folder the station of withoutRights() may read but not write (`writable` false), or
// read and write, for the time of a test.
class FolderRights {
public:
    FolderRights(const QString &folder, bool writable) : folder_(folder) {
        const QByteArray name = QFile::encodeName(folder);
        struct stat st = {};
        ::stat(name.constData(), &st);
        saved_ = st.st_mode & 07777;
        const bool root = ::geteuid() == 0;
        // The super-user's station works as another user; another user's works as itself.
        ::chmod(name.constData(), writable ? (root ? 0777 : 0700) : (root ? 0755 : 0500));
    }
    ~FolderRights() { ::chmod(QFile::encodeName(folder_).constData(), saved_); }

private:
    QString folder_;
    mode_t saved_ = 0700;
};

// Lets the station of withoutRights() read the files of the folder, and not write them.
void readableOnly(const QStringList &paths) {
    for (const QString &path : paths)
        ::chmod(QFile::encodeName(path).constData(), ::geteuid() == 0 ? 0644 : 0444);
}

} // namespace

class KilledWork : public QObject {
    Q_OBJECT

    // A plan with three bookings that a station was killed while writing into it: the engine's
    // journal of the unfinished write is left beside it, and the file itself holds part of it.
    void killWriter(PlanFixture &p) {
        QVERIFY(p.addBookings(3, QStringLiteral("R")));
        StationProcess writer(p.plan, QStringLiteral("write"));
        QCOMPARE(writer.waitFor({QStringLiteral("WRITING"), QStringLiteral("WRITE FAILED"),
                                 QStringLiteral("REFUSED")}),
                 QStringLiteral("WRITING"));
        QVERIFY(writer.kill());
        QVERIFY(hasRollbackJournal(p.plan));
    }

private Q_SLOTS:
    void killedWriterLeavesThePlanAsItWas_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("consult first") << "N"
                                       << "O";
        QTest::newRow("update first") << "O"
                                      << "N";
    }
    void killedWriterLeavesThePlanAsItWas() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        PlanFixture p;
        killWriter(p);
        if (QTest::currentTestFailed())
            return;
        // Both modes open, whichever comes first, with the rows of before the write.
        QCOMPARE(openAndCount(p, first), 3);
        QVERIFY(!hasRollbackJournal(p.plan));
        QCOMPARE(openAndCount(p, second), 3);
        QVERIFY(p.messages.ids().isEmpty());
        QVERIFY(integrityCheckFile(p.plan).ok());
        QVERIFY(!QFile::exists(lockFilePath(p.plan)));
    }

    void interruptedWriteWaitsForAStationThatCanWrite() {
        PlanFixture p;
        killWriter(p);
        if (QTest::currentTestFailed())
            return;
        const QByteArray plan = PlanFixture::digest(p.plan);
        const QByteArray journal = PlanFixture::digest(p.plan + QStringLiteral("-journal"));
        {
            // Remove what the killed station left, as the next opening does, so that only the
            // interrupted write stands in the way.
            clearStaleLock(p.plan);
            FolderRights rights(p.folder.path(), false);
            readableOnly({p.plan, p.plan + QStringLiteral("-journal"), p.g.PathIni});
            StationProcess reader(p.plan, QStringLiteral("consult"), qdltest::withoutRights());
            QCOMPARE(reader.waitFor({QStringLiteral("REFUSED"), QStringLiteral("MODE")}),
                     QStringLiteral("REFUSED"));
            QCOMPARE(reader.messages(), QList<int>{970});
        }
        QCOMPARE(PlanFixture::digest(p.plan), plan);
        QCOMPARE(PlanFixture::digest(p.plan + QStringLiteral("-journal")), journal);
        // A station that can write finishes it, and opens the plan as it was.
        QCOMPARE(openAndCount(p, QStringLiteral("N")), 3);
        QVERIFY(!hasRollbackJournal(p.plan));
    }

    // The journal of a write under way at another station is no write left half done: a station
    // that cannot write the folder still consults the plan as it stands.
    void writeUnderWayDoesNotStopAReader() {
        PlanFixture p;
        QVERIFY(p.addBookings(3, QStringLiteral("R")));
        StationProcess writer(p.plan, QStringLiteral("holdwrite"));
        QCOMPARE(writer.waitFor({QStringLiteral("WRITING"), QStringLiteral("WRITE FAILED"),
                                 QStringLiteral("REFUSED")}),
                 QStringLiteral("WRITING"));
        QVERIFY(hasRollbackJournal(p.plan));
        {
            FolderRights rights(p.folder.path(), false);
            readableOnly({p.plan, p.plan + QStringLiteral("-journal"), p.g.PathIni});
            // The record and the roster stay open to every station.
            for (const QString &path : {lockFilePath(p.plan), rosterFilePath(p.plan)})
                ::chmod(QFile::encodeName(path).constData(), 0666);
            StationProcess reader(p.plan, QStringLiteral("consult"), qdltest::withoutRights());
            QCOMPARE(reader.waitFor({QStringLiteral("REFUSED"), QStringLiteral("MODE")}),
                     QStringLiteral("MODE C"));
            QVERIFY(reader.lines.contains(QStringLiteral("ROWS 3")));
            QVERIFY(reader.messages().isEmpty());
            QVERIFY(reader.stop());
        }
        QVERIFY(writer.stop());
        QVERIFY(!hasRollbackJournal(p.plan));
        QCOMPARE(openAndCount(p, QStringLiteral("N")), 3);
    }

    void readOnlyPlanOpensInConsultMode() {
        PlanFixture p;
        QVERIFY(p.addBookings(2, QStringLiteral("R")));
        const QByteArray before = PlanFixture::digest(p.plan);
        {
            FolderRights rights(p.folder.path(), true);
            readableOnly({p.plan});
            ::chmod(QFile::encodeName(p.g.PathIni).constData(), 0666);
            StationProcess station(p.plan, QStringLiteral("update"), qdltest::withoutRights());
            QCOMPARE(station.waitFor({QStringLiteral("MODE"), QStringLiteral("REFUSED")}),
                     QStringLiteral("MODE C"));
            // Said once, without a repair offer.
            QCOMPARE(station.messages(), QList<int>{972});
            QVERIFY(station.lines.contains(QStringLiteral("ROWS 2")));
            QCOMPARE(p.ini(QStringLiteral("Reservation"), QStringLiteral("Updating")),
                     QStringLiteral("N"));
            QVERIFY(station.stop());
        }
        QCOMPARE(PlanFixture::digest(p.plan), before);
        QVERIFY(!QFile::exists(lockFilePath(p.plan)));
    }

    void writeAheadLogIsGivenUpOrRefused() {
        PlanFixture p;
        QVERIFY(p.addBookings(2, QStringLiteral("R")));
        // An outside tool puts the plan on a write-ahead log and writes into it.
        {
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(p.plan).constData(), &db), SQLITE_OK);
            QCOMPARE(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(db);
        }
        QVERIFY(inWalMode(p.plan));
        const QByteArray before = PlanFixture::digest(p.plan);
        {
            // A station that cannot write the folder leaves it as it is: no log files appear.
            FolderRights rights(p.folder.path(), false);
            readableOnly({p.plan, p.g.PathIni});
            StationProcess reader(p.plan, QStringLiteral("consult"), qdltest::withoutRights());
            QCOMPARE(reader.waitFor({QStringLiteral("REFUSED"), QStringLiteral("MODE")}),
                     QStringLiteral("REFUSED"));
            QCOMPARE(reader.messages(), QList<int>{973});
        }
        QCOMPARE(PlanFixture::digest(p.plan), before);
        QVERIFY(filesWith(p.folder.path(), QStringLiteral("-wal")).isEmpty());
        QVERIFY(filesWith(p.folder.path(), QStringLiteral("-shm")).isEmpty());
        // A consulting station that can write puts it back on the journal, then consults it.
        QCOMPARE(openAndCount(p, QStringLiteral("N")), 2);
        QVERIFY(!inWalMode(p.plan));
        QVERIFY(filesWith(p.folder.path(), QStringLiteral("-wal")).isEmpty());
        QVERIFY(filesWith(p.folder.path(), QStringLiteral("-shm")).isEmpty());
        QVERIFY(p.messages.ids().isEmpty());
    }

    void creationNeverLeavesAHalfFile() {
        PlanFixture p;
        const QString made = p.folder.file(QStringLiteral("New.qdl"));
        const int time =
            shortestWorkTime(made, QStringLiteral("create"), {}, [&made] { QFile::remove(made); });
        QVERIFY(time >= 0);
        QVERIFY(QFile::remove(made));
        QRandomGenerator random(11);
        int killed = 0;
        for (int trial = 0; trial < 12; ++trial) {
            const QString target = p.folder.file(QStringLiteral("New%1.qdl").arg(trial));
            killed += killDuringWork(target, QStringLiteral("create"), {},
                                     random.bounded(time + time / 4 + 1));
            // Nothing under the name, or the whole new plan.
            if (QFileInfo::exists(target)) {
                QVERIFY(quickCheckPlanFile(target).ok());
                QCOMPARE(p.scalar(QStringLiteral("SELECT Version FROM DataBaseInfo"), {}, target)
                             .toString(),
                         QStringLiteral("5.20"));
                QCOMPARE(
                    p.scalar(QStringLiteral("SELECT count(*) FROM Header"), {}, target).toInt(), 1);
            } else {
                // The name stays free for the next new plan, whatever was left beside it.
                QVERIFY(Create_DB(p.g, target));
                QVERIFY(quickCheckPlanFile(target).ok());
            }
        }
        QVERIFY(killed > 0);
        QVERIFY2(filesWith(p.folder.path(), QStringLiteral("~Create")).isEmpty(),
                 qPrintable(filesWith(p.folder.path(), QStringLiteral("~Create")).join(' ')));
        QVERIFY(p.messages.ids().isEmpty());
    }

    void extractionNeverLeavesAHalfFile() {
        PlanFixture p(QDate::currentDate());
        // Bookings that ended long ago, which the extraction leaves out, and one of today.
        QVERIFY(p.exec(QStringLiteral(
            "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, Nom, "
            "HowMany, Remarque, Split, GroupId) WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL "
            "SELECT i + 1 FROM n WHERE i < 3999) SELECT 'Old' || (i % 12), date('now', "
            "'-400 days'), date('now', '-398 days'), 0, 1, 'Guest', 1, printf('%060d', i), '0', "
            "'C' FROM n")));
        QVERIFY(p.exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                      "Blocage, Couleur, Nom, HowMany, Split, GroupId) VALUES "
                                      "('Now', date('now'), date('now', '+3 days'), 0, 1, 'Guest', "
                                      "1, '0', 'C')")));
        const QString target = p.folder.file(QStringLiteral("Light.qdl"));
        const QStringList more{QStringLiteral("--target=") + target};
        const int time = shortestWorkTime(p.plan, QStringLiteral("extract"), more, [] {});
        QVERIFY(time >= 0);
        QCOMPARE(bookings(p, target), 1);
        // An earlier file stands at the name chosen: marked, and without bookings.
        auto mark = [&] {
            return p.exec(QStringLiteral("DELETE FROM Reservation"), {}, target) &&
                   p.exec(QStringLiteral("INSERT INTO T_BlackList (Nom) VALUES ('Earlier')"), {},
                          target);
        };
        auto marked = [&] {
            return p.scalar(QStringLiteral("SELECT count(*) FROM T_BlackList WHERE Nom = "
                                           "'Earlier'"),
                            {}, target)
                       .toInt() == 1;
        };
        QVERIFY(mark());

        QRandomGenerator random(12);
        int killed = 0;
        for (int trial = 0; trial < 16; ++trial) {
            killed += killDuringWork(p.plan, QStringLiteral("extract"), more,
                                     random.bounded(time + time / 4 + 1));
            // The file chosen is the one it replaces, or the whole lighter copy.
            QVERIFY(integrityCheckFile(target).ok());
            if (marked()) {
                QCOMPARE(bookings(p, target), 0);
            } else {
                QCOMPARE(bookings(p, target), 1);
                QVERIFY(mark());
            }
            // The plan itself is whole, and nobody is left registered on either file (a record
            // is only made empty, for the moment of the replacement).
            QCOMPARE(openAndCount(p, QStringLiteral("O")), 4001);
            QVERIFY(QFileInfo(lockFilePath(target)).size() == 0);
            QVERIFY(!planHasLiveStations(target));
        }
        QVERIFY(killed > 0);
        // The next extraction replaces whatever work file was left.
        QVERIFY(workTime(p.plan, QStringLiteral("extract"), more) >= 0);
        QCOMPARE(bookings(p, target), 1);
        QVERIFY(filesWith(p.folder.path(), QStringLiteral("~Temp")).isEmpty());
    }

    void exampleInstallNeverTakesARecord() {
        PlanFixture p;
        // A larger example, so that stations come while it is installed.
        QVERIFY(makeLargeExample(p));
        p.g.PathPerso = p.folder.file(QStringLiteral("personal"));
        QVERIFY(QDir().mkpath(p.g.PathPerso));
        const QString copy = QDir(p.g.PathPerso).filePath(exampleFileName());
        QList<int> users;
        setUsersWindowHook([&users](Global_State &g) { users << g.ShowUserMsg; });
        QVERIFY(Install_Example(p.g));
        int refused = 0, replaced = 0;
        for (int round = 0; round < 12; ++round) {
            const QString go = p.folder.file(QStringLiteral("go%1").arg(round));
            StationProcess station(copy, QStringLiteral("open"), {go},
                                   QStringLiteral("PC%1").arg(round));
            QThread::msleep(50); // started, and waiting for its start file
            QFile(go).open(QIODevice::WriteOnly);
            QThread::usleep(ulong(round % 4) * 1500);
            const bool installed = Install_Example(p.g);
            installed ? ++replaced : ++refused;
            QCOMPARE(station.waitFor({QStringLiteral("MODE")}), QStringLiteral("MODE U"));
            // The station holds update mode on the file that is there now: nobody else gets it.
            Global_State other;
            QVERIFY(!RequestConnectMode(other, copy, QStringLiteral("U")));
            QCOMPARE(PlanFixture::bytes(lockFilePath(copy)), Lck_Record({0, -1, 0}).toBytes());
            QVERIFY(station.stop());
            QVERIFY(!QFile::exists(lockFilePath(copy)));
        }
        setUsersWindowHook({});
        QCOMPARE(users.size(), refused + 12); // each refused install, each refused request
        QVERIFY(replaced + refused == 12);
        QVERIFY(quickCheckPlanFile(copy).ok());
    }

    // A station killed while it wrote into the example copy: the copy kept beside the fresh one
    // is whole, with the rows of its last complete write, and the engine's journal of the
    // unfinished write never reaches the fresh copy.
    void exampleCopyLeftHalfWrittenIsKeptWhole() {
        PlanFixture p;
        QVERIFY(makeExamplePlan(p.folder.file(exampleFileName())).ok());
        p.g.PathPerso = p.folder.file(QStringLiteral("personal"));
        QVERIFY(QDir().mkpath(p.g.PathPerso));
        const QString copy = QDir(p.g.PathPerso).filePath(exampleFileName());
        QVERIFY(Install_Example(p.g));
        QVERIFY(p.exec(ownBooking, {QStringLiteral("Own Guest")}, copy));
        {
            StationProcess writer(copy, QStringLiteral("write"),
                                  {QStringLiteral("--ini=") + p.g.PathIni});
            QCOMPARE(writer.waitFor({QStringLiteral("WRITING"), QStringLiteral("WRITE FAILED"),
                                     QStringLiteral("REFUSED")}),
                     QStringLiteral("WRITING"));
            QVERIFY(writer.kill());
        }
        QVERIFY(hasRollbackJournal(copy));
        QVERIFY(Install_Example(p.g));
        QCOMPARE(p.messages.ids(), QList<int>{866});
        const QString kept =
            QDir(p.g.PathPerso).filePath(QStringLiteral("QuendalimbarTry_BackUp~11.12.2026.qdl"));
        QVERIFY(integrityCheckFile(kept).ok());
        const QString named = QStringLiteral("SELECT count(*) FROM Reservation WHERE Nom = ?");
        QCOMPARE(p.scalar(named, {QStringLiteral("Own Guest")}, kept).toInt(), 1);
        QCOMPARE(p.scalar(QStringLiteral("SELECT count(*) FROM Reservation WHERE Nom IN "
                                         "('Killed', 'Changed')"),
                          {}, kept)
                     .toInt(),
                 0);
        // The fresh copy: the example's bookings, none of the earlier copy's.
        QVERIFY(!hasRollbackJournal(copy));
        QVERIFY(integrityCheckFile(copy).ok());
        QCOMPARE(p.scalar(QStringLiteral("SELECT count(*) FROM Reservation"), {}, copy).toInt(),
                 22);
        QCOMPARE(p.scalar(named, {QStringLiteral("Own Guest")}, copy).toInt(), 0);
    }

    // An installation of the example killed at any moment: the user's booking in the earlier
    // copy is in the example copy or in a copy kept beside it, and every one of them is whole.
    void killedInstallNeverLosesTheEarlierCopy() {
        PlanFixture p;
        // A larger example, so that the installation takes a while.
        QVERIFY(makeLargeExample(p));
        const QString personal = p.folder.file(QStringLiteral("personal"));
        QVERIFY(QDir().mkpath(personal));
        p.g.PathPerso = personal;
        const QString copy = QDir(personal).filePath(exampleFileName());
        const QStringList more{QStringLiteral("--program-folder=") + p.folder.path(),
                               QStringLiteral("--ini=") + p.g.PathIni};
        QVERIFY(Install_Example(p.g));
        const int time = shortestWorkTime(copy, QStringLiteral("install"), more, [] {});
        QVERIFY(time >= 0);
        auto copies = [&] {
            QStringList paths;
            for (const QString &name : QDir(personal).entryList({QStringLiteral("*.qdl")}))
                if (!name.contains(QLatin1String("~New")))
                    paths << QDir(personal).filePath(name);
            return paths;
        };
        QRandomGenerator random(13);
        int killed = 0;
        for (int trial = 0; trial < 16; ++trial) {
            const QString guest = QStringLiteral("Own %1").arg(trial);
            QVERIFY(p.exec(ownBooking, {guest}, copy));
            killed += killDuringWork(copy, QStringLiteral("install"), more,
                                     random.bounded(time + time / 4 + 1));
            int found = 0;
            for (const QString &path : copies()) {
                QVERIFY2(integrityCheckFile(path).ok(), qPrintable(path));
                found += p.scalar(QStringLiteral("SELECT count(*) FROM Reservation WHERE Nom = ?"),
                                  {guest}, path)
                             .toInt();
            }
            QVERIFY2(found >= 1, qPrintable(guest));
        }
        QVERIFY(killed > 0);
        // The next installation replaces whatever work file was left.
        QVERIFY(workTime(copy, QStringLiteral("install"), more) >= 0);
        QVERIFY(filesWith(personal, QStringLiteral("~New")).isEmpty());
        QVERIFY(p.messages.ids().isEmpty());
    }

    void killedUpdaterLeavesUpdateModeFree() {
        PlanFixture p;
        StationProcess updater(p.plan, QStringLiteral("update"), {}, QStringLiteral("UPD"));
        QCOMPARE(updater.waitFor({QStringLiteral("MODE")}), QStringLiteral("MODE U"));
        StationProcess consulting(p.plan, QStringLiteral("update"), {}, QStringLiteral("CON"));
        QCOMPARE(consulting.waitFor({QStringLiteral("MODE")}), QStringLiteral("MODE C"));
        QVERIFY(updater.kill());
        // The consulting station stays; the updating one is gone: this station updates.
        QList<int> users;
        setUsersWindowHook([&users](Global_State &g) { users << g.ShowUserMsg; });
        p.g.Param_Update = QStringLiteral("O");
        PlanFiles files(p.g);
        QVERIFY(files.Open_DB(p.plan));
        setUsersWindowHook({});
        QCOMPARE(p.g.Cnt_DB->mode(), ConnectMode::Update);
        QVERIFY(users.isEmpty());
        QCOMPARE(PlanFixture::bytes(lockFilePath(p.plan)), Lck_Record({1, -1, 0}).toBytes());
        // And nobody else does.
        StationProcess third(p.plan, QStringLiteral("update"), {}, QStringLiteral("THIRD"));
        QCOMPARE(third.waitFor({QStringLiteral("MODE")}), QStringLiteral("MODE C"));
        QVERIFY(third.stop());
        QVERIFY(consulting.stop());
        files.Close_DB();
        QVERIFY(!QFile::exists(lockFilePath(p.plan)));
    }
};

QDL_TEST(KilledWork)
#include "tst_KilledWork.moc"
