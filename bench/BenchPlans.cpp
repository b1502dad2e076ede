/*
 * Builds the benches' plan files and runs a bench once per plan size. newPlan marks the station as
 * updating in an options file beside the plan, creates the plan and opens it for update. BigPlan
 * fills such a plan in one transaction from a fixed random seed, so each run of a given size gets
 * the same bookings. takeSizes strips the --bookings= options from the command line, and
 * runEachSize starts this same program once per size. keepUntilEnd holds objects alive until
 * endKept releases them.
 */
#include "BenchPlans.h"

#include "core/plandb/Creation.h"
#include "core/platform/db/Db.h"
#include "core/platform/ini/Ini_File.h"
#include "core/state/GlobalState.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <cmath>
#include <vector>

using namespace qdl;

namespace qdlbench {

namespace {

// A function-local static, built on first use; endKept empties it, so the kept objects do not wait
// for static destruction at exit.
std::vector<std::shared_ptr<void>> &kept() {
    static std::vector<std::shared_ptr<void>> all;
    return all;
}

} // namespace

void keepUntilEnd(std::shared_ptr<void> object) {
    kept().push_back(std::move(object));
}

void endKept() {
    std::vector<std::shared_ptr<void>> &all = kept();
    // Popping one at a time destroys the last kept object first.
    while (!all.empty())
        all.pop_back();
}

void must(const DbStatus &status) {
    if (!status)
        qFatal("The bench plan cannot be filled: %s", qPrintable(status.message));
}

ConnectionPtr newPlan(const QString &folder, const QString &name, QString *path) {
    *path = QDir(folder).filePath(name);
    Global_State g;
    g.PathIni = QDir(folder).filePath(QStringLiteral("Quendalimbar.ini"));
    Ini_Write(QStringLiteral("Reservation"), QStringLiteral("Updating"), QStringLiteral("O"),
              g.PathIni);
    if (!Create_DB(g, *path))
        qFatal("The bench plan cannot be made");
    return Connection::open(*path, ConnectMode::Update);
}

BigPlan::BigPlan(int wantedBookings) {
    const ConnectionPtr c = newPlan(dir.path(), QStringLiteral("big.qdl"), &path);
    must(c->execute(QStringLiteral("BEGIN")));
    QRandomGenerator rnd(20240603);
    for (int res = 0; res < 60; ++res) {
        const QString name = QStringLiteral("Room %1").arg(res + 1, 2, 10, QLatin1Char('0'));
        must(c->execute(QStringLiteral("INSERT INTO Resource (Resource, Color, \"Order\") "
                                       "VALUES (?, ?, ?)"),
                        {name, res % 6, res + 1}));
        // Years of bookings per resource at about 4,000 bookings a year: 20,000 gives 5 and
        // 200,000 gives 50. Anything under 2,000 rounds to 0 and is raised to 1.
        const int years = std::max(1, int(std::lround(wantedBookings / 4000.0)));
        QDate d = PlanEnd.addYears(-years).addDays(int(rnd.bounded(3)));
        while (d < PlanEnd) {
            // Stays of 2 to 8 nights and gaps of 0 or 1 day average 5.5 days, which is about 66
            // bookings a year per resource, or 3,980 across 60 resources.
            const int nights = 2 + int(rnd.bounded(7));
            const QString split = rnd.bounded(10) == 0 ? QStringLiteral("1") : QStringLiteral("0");
            must(c->execute(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                           "Blocage, Couleur, Nom, HowMany, Split, GroupId, "
                                           "GroupNb) VALUES (?, ?, ?, 0, ?, ?, 2, ?, 'C', ?)"),
                            {name, d, d.addDays(nights), int(rnd.bounded(6)),
                             QStringLiteral("Guest %1").arg(rows), split,
                             rnd.bounded(20) == 0 ? 7 : 0}));
            ++rows;
            // The next stay starts on this one's last day or the day after, so the bookings of a
            // resource never overlap.
            d = d.addDays(nights + int(rnd.bounded(2)));
        }
    }
    must(c->execute(QStringLiteral("COMMIT")));
}

// Arguments other than --bookings= are moved down over the removed ones, and argv[0] stays.
// Entries that are not positive numbers are dropped, so --bookings=0,x,500 gives just 500.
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
        // A child that cannot start or finish, that crashes or that exits non-zero counts as
        // failed; the other sizes still run.
        if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit ||
            child.exitCode() != 0)
            ++failed;
    }
    return failed == 0 ? 0 : 1;
}

} // namespace qdlbench
