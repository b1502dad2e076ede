// Several real station processes on one plan at the same time: never two updating stations,
// however their starts interleave; a killed station drops out of the roster, and once the
// living stations have closed, the next opening clears the record it left. A station that
// leaves its plan only as its program ends leaves it free; one whose plan cannot grow past the
// file-size limit is refused the write and goes on.
#include "Fixtures.h"
#include "StationFixture.h"
#include "StationProcess.h"
#include "TestMain.h"

#include "core/platform/db/FileSnapshot.h"

#include "core/planfile/SharedUse.h"
#include "core/state/GlobalState.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include <csignal>
#include <sys/resource.h>

using namespace qdl;

namespace {

struct Station {
    std::unique_ptr<QProcess> process;
    QString mode;          // what it got: "U", "C", or "REFUSED"
    QStringList usersSeen; // lines of the users window it was shown
    QStringList messages;  // the messages it was shown on its way
};

// Reads the station's lines until it reports what it got.
bool waitForMode(Station &s) {
    while (s.mode.isEmpty()) {
        if (!s.process->canReadLine() && !s.process->waitForReadyRead(30000))
            return false;
        while (s.process->canReadLine()) {
            const QString line = QString::fromUtf8(s.process->readLine()).trimmed();
            if (line.startsWith(QLatin1String("MODE ")))
                s.mode = line.mid(5);
            else if (line == QLatin1String("REFUSED"))
                s.mode = line;
            else if (line.startsWith(QLatin1String("USERS ")))
                s.usersSeen << line;
            else if (line.startsWith(QLatin1String("MESSAGE ")))
                s.messages << line;
        }
    }
    return true;
}

bool stopStation(Station &s) {
    s.process->terminate(); // SIGTERM: the station releases its mode and ends
    if (!s.process->waitForFinished(30000))
        return false;
    return QString::fromUtf8(s.process->readAll()).contains(QLatin1String("RELEASED"));
}

} // namespace

class Stations : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString plan;

    std::vector<Station> startTogether(int count, const QString &mode, const QString &startFile) {
        std::vector<Station> stations(count);
        for (int i = 0; i < count; ++i) {
            stations[i].process = std::make_unique<QProcess>();
            stations[i].process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            stations[i].process->start(QStringLiteral(QDL_STATION_PROGRAM),
                                       {plan, mode, QStringLiteral("PC%1").arg(i),
                                        QStringLiteral("user%1").arg(i), startFile});
        }
        for (Station &s : stations)
            if (!s.process->waitForStarted(30000))
                return {};
        QFile go(startFile);
        if (go.open(QIODevice::WriteOnly))
            go.close();
        for (Station &s : stations)
            if (!waitForMode(s))
                return {};
        return stations;
    }

private Q_SLOTS:
    void init() {
        plan = dir.filePath(QStringLiteral("Shared.qdl"));
        QFile f(plan);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("plan");
    }

    void oneUpdaterAmongStationsOpeningTogether_data() {
        QTest::addColumn<int>("round");
        for (int round = 0; round < 10; ++round)
            QTest::newRow(qPrintable(QStringLiteral("round %1").arg(round))) << round;
    }
    void oneUpdaterAmongStationsOpeningTogether() {
        QFETCH(int, round);
        const int count = 6;
        const QString startFile = dir.filePath(QStringLiteral("go%1").arg(round));
        std::vector<Station> stations = startTogether(count, QStringLiteral("open"), startFile);
        QCOMPARE(int(stations.size()), count);

        int updaters = 0, consulting = 0;
        for (const Station &s : stations) {
            updaters += s.mode == QLatin1String("U");
            consulting += s.mode == QLatin1String("C");
        }
        QCOMPARE(updaters, 1);
        QCOMPARE(consulting, count - 1);
        // Every station that was refused update mode was shown the reason 714.
        for (const Station &s : stations)
            if (s.mode == QLatin1String("C")) {
                QCOMPARE(s.usersSeen.size(), 1);
                QVERIFY(s.usersSeen.first().startsWith(QLatin1String("USERS 714 ")));
            }
        QCOMPARE(QFile(lockFilePath(plan)).size(), qint64(Lck_Record::Size));
        QFile lck(lockFilePath(plan));
        QVERIFY(lck.open(QIODevice::ReadOnly));
        QCOMPARE(Lck_Record::fromBytes(lck.readAll()), (Lck_Record{qint16(count - 1), -1, 0}));
        lck.close();
        QCOMPARE(connectedUsers(plan).size(), count);

        // Kill one station (the updater in odd rounds): it is gone from the roster at once.
        const auto victim = std::find_if(stations.begin(), stations.end(), [&](const Station &s) {
            return s.mode == QLatin1String(round % 2 ? "U" : "C");
        });
        const int victimIndex = int(victim - stations.begin());
        ::kill(pid_t(victim->process->processId()), SIGKILL);
        QVERIFY(victim->process->waitForFinished(30000));
        const QList<RosterEntry> users = connectedUsers(plan);
        QCOMPARE(users.size(), count - 1);
        for (const RosterEntry &e : users)
            QVERIFY(e.computer != QStringLiteral("PC%1").arg(victimIndex));

        // The others close; the killed station's share stays in the record as stale.
        for (int i = 0; i < count; ++i)
            if (i != victimIndex)
                QVERIFY(stopStation(stations[i]));
        QVERIFY(!planHasLiveStations(plan));
        QVERIFY(!QFile::exists(rosterFilePath(plan)));
        QVERIFY(lck.open(QIODevice::ReadOnly));
        const Lck_Record stale = Lck_Record::fromBytes(lck.readAll());
        lck.close();
        QCOMPARE(stale, round % 2 ? (Lck_Record{0, -1, 0}) : (Lck_Record{1, 0, 0}));

        // The next opening finds nobody alive and clears the stale record: it gets update mode.
        Global_State g;
        clearStaleLock(plan);
        QVERIFY(!QFile::exists(lockFilePath(plan)));
        QVERIFY(RequestConnectMode(g, plan, QStringLiteral("U")));
        ReleaseConnectMode(plan, QStringLiteral("U"));
        QVERIFY(!QFile::exists(lockFilePath(plan)));
    }

    // Real openings of one plan, each with its weekly compaction due: one station updates, and
    // its writes are in the plan afterwards, whichever station compacted meanwhile.
    void openingARealPlanTogether_data() {
        QTest::addColumn<int>("round");
        for (int round = 0; round < 4; ++round)
            QTest::newRow(qPrintable(QStringLiteral("round %1").arg(round))) << round;
    }
    void openingARealPlanTogether() {
        QFETCH(int, round);
        qdltest::PlanFixture p;
        QVERIFY(p.planOk());
        QVERIFY(p.makeSlack());
        plan = p.plan;
        const int count = 5;
        std::vector<Station> stations = startTogether(
            count, QStringLiteral("openplan"), p.folder.file(QStringLiteral("go%1").arg(round)));
        QCOMPARE(int(stations.size()), count);
        QString updater;
        for (int i = 0; i < count; ++i) {
            QVERIFY2(stations[i].mode == QLatin1String("U") ||
                         stations[i].mode == QLatin1String("C"),
                     qPrintable(stations[i].mode + QLatin1Char(' ') +
                                stations[i].messages.join(QLatin1Char(' '))));
            if (stations[i].mode == QLatin1String("U")) {
                QVERIFY(updater.isEmpty());
                updater = QStringLiteral("PC%1").arg(i);
            }
        }
        QVERIFY(!updater.isEmpty());
        for (Station &s : stations)
            QVERIFY(stopStation(s));
        QVERIFY(integrityCheckFile(p.plan).ok());
        QCOMPARE(
            p.scalar(QStringLiteral("SELECT group_concat(Resource) FROM Reservation")).toString(),
            updater);
        QVERIFY(!QFile::exists(lockFilePath(p.plan)));
        QVERIFY(!QFile::exists(rosterFilePath(p.plan)));
        const QStringList left =
            QDir(p.folder.path())
                .entryList({QStringLiteral("*~Compact*"), QStringLiteral("*~Temp*")}, QDir::Files);
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));
    }

    // A plan closed only as the program ends, by an object that ends with the program's
    // statics after those its opening made: the program ends normally, and the plan is free.
    void planClosedAsTheProgramEnds() {
        qdltest::PlanFixture p;
        QVERIFY(p.planOk());
        qdltest::StationProcess station(p.plan, QStringLiteral("exitheld"));
        QCOMPARE(station.waitFor({QStringLiteral("MODE"), QStringLiteral("REFUSED")}),
                 QStringLiteral("MODE U"));
        QVERIFY(station.finished());
        QVERIFY2(station.endedWell(), qPrintable(station.lines.join(QLatin1Char(' '))));
        QVERIFY(!QFile::exists(lockFilePath(p.plan)));
        QVERIFY(!QFile::exists(rosterFilePath(p.plan)));
    }

    // A plan that cannot grow past the system's file-size limit: the station is told so by the
    // database engine, as a write it refuses, and goes on to give its mode back; the plan is as
    // it was.
    void fileSizeLimitRefusesTheWrite() {
        qdltest::PlanFixture p;
        QVERIFY(p.planOk());
        QVERIFY(p.addBookings(20, QStringLiteral("R")));
        const rlim_t limit = rlim_t(QFileInfo(p.plan).size() + 64 * 1024);
        qdltest::StationProcess station(p.plan, QStringLiteral("write"), {}, QStringLiteral("PC"),
                                        [limit] {
                                            // The signal as a new process has it: the station
                                            // itself sets it aside.
                                            ::signal(SIGXFSZ, SIG_DFL);
                                            rlimit lowered{};
                                            ::getrlimit(RLIMIT_FSIZE, &lowered);
                                            lowered.rlim_cur = limit;
                                            ::setrlimit(RLIMIT_FSIZE, &lowered);
                                        });
        QCOMPARE(station.waitFor({QStringLiteral("WRITING"), QStringLiteral("WRITE FAILED")}),
                 QStringLiteral("WRITE FAILED disk I/O error"));
        QVERIFY(station.stop());
        QVERIFY2(station.endedWell() && station.lines.contains(QStringLiteral("RELEASED")),
                 qPrintable(station.lines.join(QLatin1Char(' '))));
        // The refused change is taken back by the engine at the next opening.
        QCOMPARE(settlePlanFile(p.plan), PlanFileState::Ready);
        QVERIFY(integrityCheckFile(p.plan).ok());
        QCOMPARE(p.scalar(QStringLiteral("SELECT count(*) FROM Reservation")).toInt(), 20);
    }

    void updateRequestsTogether() {
        const int count = 8;
        std::vector<Station> stations =
            startTogether(count, QStringLiteral("U"), dir.filePath(QStringLiteral("goU")));
        QCOMPARE(int(stations.size()), count);
        int granted = 0;
        for (const Station &s : stations)
            granted += s.mode == QLatin1String("U");
        QCOMPARE(granted, 1);
        // An exclusive request from here is refused while the updater lives.
        Global_State g;
        QVERIFY(!RequestConnectMode(g, plan, QStringLiteral("E")));
        for (Station &s : stations)
            if (s.mode == QLatin1String("U"))
                QVERIFY(stopStation(s));
            else
                QVERIFY(s.process->waitForFinished(30000));
        QVERIFY(!QFile::exists(lockFilePath(plan)));
        QVERIFY(RequestConnectMode(g, plan, QStringLiteral("E")));
        ReleaseConnectMode(plan, QStringLiteral("E"));
    }
};

QDL_TEST(Stations)
#include "tst_Stations.moc"
