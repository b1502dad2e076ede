#include "BenchPlans.h"

#include "StationFixture.h"
#include "core/plandb/Creation.h"
#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/db/Db.h"
#include "core/platform/ini/Ini_File.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <cmath>
#include <sys/resource.h>

using namespace qdl;

namespace bench {

const QDate Origin(2022, 1, 1);
const QDate Today(2024, 6, 3);
// The bookings of every plan end here; a larger plan reaches further into the past.
const QDate PlanEnd = Origin.addYears(5);
namespace {
// Bookings a plan holds, about 4,000 a year on 60 resources.
int wantedBookings = 20000;

class WideScreen : public SystemInfo {
public:
    ScreenFacts screen() const override { return {1920, 1080, false}; } // 52 days, 40 rows
};

struct Silent : MessageService {
    MsgAnswer show(const MessageRecord &m) override {
        std::fprintf(stderr, "message %d: %s\n", m.id, qPrintable(m.text));
        return m.defaultAnswer;
    }
    std::optional<QString> prompt(const QString &, const QString &) override { return {}; }
};

} // namespace

BigPlan::BigPlan() {
    path = QDir(dir.path()).filePath(QStringLiteral("big.qdl"));
    Global_State g;
    g.PathIni = QDir(dir.path()).filePath(QStringLiteral("Quendalimbar.ini"));
    Ini_Write(QStringLiteral("Reservation"), QStringLiteral("Updating"), QStringLiteral("O"),
              g.PathIni);
    if (!Create_DB(g, path))
        qFatal("The bench plan cannot be made");
    ConnectionPtr c = Connection::open(path, ConnectMode::Update);
    auto must = [](const DbStatus &st) {
        if (!st)
            qFatal("The bench plan cannot be filled: %s", qPrintable(st.message));
    };
    must(c->execute(QStringLiteral("BEGIN")));
    QRandomGenerator rnd(20240603);
    for (int res = 0; res < 60; ++res) {
        const QString name = QStringLiteral("Room %1").arg(res + 1, 2, 10, QLatin1Char('0'));
        must(c->execute(QStringLiteral("INSERT INTO Resource (Resource, Color, \"Order\") "
                                       "VALUES (?, ?, ?)"),
                        {name, res % 6, res + 1}));
        const int years = std::max(1, int(std::lround(wantedBookings / 4000.0)));
        QDate d = PlanEnd.addYears(-years).addDays(int(rnd.bounded(3)));
        while (d < PlanEnd) {
            const int nights = 2 + int(rnd.bounded(7));
            const QString split = rnd.bounded(10) == 0 ? QStringLiteral("1") : QStringLiteral("0");
            must(c->execute(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                           "Blocage, Couleur, Nom, HowMany, Split, GroupId, "
                                           "GroupNb) VALUES (?, ?, ?, 0, ?, ?, 2, ?, 'C', ?)"),
                            {name, d, d.addDays(nights), int(rnd.bounded(6)),
                             QStringLiteral("Guest %1").arg(rows), split,
                             rnd.bounded(20) == 0 ? 7 : 0}));
            ++rows;
            d = d.addDays(nights + int(rnd.bounded(2)));
        }
    }
    must(c->execute(QStringLiteral("COMMIT")));
}

BigPlan &plan() {
    static BigPlan p;
    return p;
}

// The options a new options file gives, with a schedule period and alarms, and today's day.
void setOptions(Global_State &g) {
    qdltest::setDefaultOptions(g, Origin);
    g.Schedule_Period[0] = QDate(2022, 7, 1);
    g.Schedule_Period[1] = QDate(2022, 8, 31);
    g.Alarm_NbDays = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2"),
                      QStringLiteral("5")};
    g.WanNi = int(Origin.daysTo(Today));
}

// The options file of the bench's stations: an updating station.
QString benchIni() {
    const QString ini = QDir(plan().dir.path()).filePath(QStringLiteral("Quendalimbar.ini"));
    Ini_Write(QStringLiteral("Reservation"), QStringLiteral("Updating"), QStringLiteral("O"), ini);
    return ini;
}

namespace {

// The sizes asked for with --bookings=N[,M...], taken out of the arguments.
QList<int> takeSizes(int &argc, char **argv) {
    QList<int> sizes;
    const QByteArray option("--bookings=");
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg.startsWith(option)) {
            for (const QByteArray &n : arg.mid(option.size()).split(','))
                if (n.toInt() > 0)
                    sizes << n.toInt();
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (sizes.isEmpty())
        sizes = {20000, 200000};
    return sizes;
}

// Runs this bench once per size, each in a process of its own, with the other arguments.
int runEachSize(const QList<int> &sizes, int argc, char **argv) {
    QStringList rest;
    for (int i = 1; i < argc; ++i)
        rest << QString::fromLocal8Bit(argv[i]);
    int failed = 0;
    for (int size : sizes) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    QStringList{QStringLiteral("--bookings=%1").arg(size)} + rest);
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0)
            ++failed;
    }
    return failed == 0 ? 0 : 1;
}

} // namespace

int runOnPlans(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QList<int> sizes = takeSizes(argc, argv);
    if (sizes.size() > 1) {
        const QCoreApplication runner(argc, argv);
        return runEachSize(sizes, argc, argv);
    }
    wantedBookings = sizes.first();
    QApplication app(argc, argv);
    static WideScreen screen;
    SystemInfo::install(&screen);
    static Silent silent;
    MessageService::install(&silent);
    static FixedClock clock(Today);
    Clock::install(&clock);
    QTemporaryDir folder;
    ProgramFolder::install(folder.path());
    std::fprintf(stderr, "plan: %d bookings on 60 resources\n", plan().rows);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::fprintf(stderr, "peak memory with %d bookings: %.1f MB\n", plan().rows,
                 double(usage.ru_maxrss) / 1024.0);
    return 0;
}

} // namespace bench
