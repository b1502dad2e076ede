// A station for the shared-use tests: it asks for a mode on a plan, says what it got, holds it
// until it is sent SIGTERM (or its input closes), then gives it back.
//   qdl_station PLAN MODE COMPUTER LOGIN [START_FILE]
// MODE is C, U or E, or "open": clear a stale record, then ask for update mode and fall back
// to consult mode, as the opening of a plan does; "openplan": open the real plan file as the
// program does (its weekly compaction due), and at update mode write one booking named after
// the computer. With START_FILE, the station waits until that
// file exists before it starts, so that several stations start together.
#include "core/planfile/PlanPaths.h"
#include "core/planfile/SharedUse.h"
#include "core/platform/Clock.h"
#include "core/platform/ScopedOverride.h"
#include "core/platform/SystemInfo.h"
#include "core/shell/PlanFiles.h"
#include "core/state/GlobalState.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <pthread.h>

namespace {

class StationNames : public qdl::SystemInfo {
public:
    QString computerName() const override { return computer; }
    QString loginName() const override { return login; }
    QString computer, login;
};

void say(const QString &line) {
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv) {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        say(QStringLiteral("usage: qdl_station PLAN MODE COMPUTER LOGIN [START_FILE]"));
        return 2;
    }
    const QString plan = args.at(1);
    const QString mode = args.at(2);
    StationNames names;
    names.computer = args.at(3);
    names.login = args.at(4);
    const qdl::ScopedOverride<qdl::SystemInfo> station(&names);

    qdl::Global_State g;
    qdl::setUsersWindowHook([](qdl::Global_State &state) {
        QStringList users;
        for (const qdl::RosterEntry &e : qdl::connectedUsers(state.DF_nom))
            users << e.computer + QLatin1Char('/') + e.login;
        say(QStringLiteral("USERS %1 %2").arg(state.ShowUserMsg).arg(users.join(QLatin1Char(' '))));
    });
    g.DF_nom = plan;

    if (args.size() > 5)
        while (!QFileInfo::exists(args.at(5)))
            QThread::usleep(200);

    QString held;
    bool granted = false;
    qdl::PlanFiles files(g);
    if (mode == QLatin1String("openplan")) {
        QString extension;
        qdl::Split_Db_Name(plan, g.D_nom, g.F_nom, extension);
        g.Param_Update = QStringLiteral("O");
        g.LastCompact = qdl::today().addDays(-7);
        if (!files.Open_DB(plan)) {
            say(QStringLiteral("REFUSED"));
            return 1;
        }
        granted = true;
        held = qdl::connectModeLetter(g.Cnt_DB->mode());
        if (held == QLatin1String("U")) {
            const qdl::DbStatus st = g.Cnt_DB->execute(
                QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, "
                               "Couleur, Nom, HowMany, Split, GroupId) VALUES (?, '2026-01-01', "
                               "'2026-01-02', 0, 1, 'Guest', 1, '0', 'C')"),
                {names.computer});
            if (!st) {
                say(QStringLiteral("WRITE FAILED ") + st.message);
                return 1;
            }
        }
    } else if (mode == QLatin1String("open")) {
        qdl::clearStaleLock(plan);
        held = QStringLiteral("U");
        granted = qdl::RequestConnectMode(g, plan, held).granted;
        if (!granted) {
            held = QStringLiteral("C");
            granted = qdl::RequestConnectMode(g, plan, held).granted;
        }
    } else {
        held = mode;
        granted = qdl::RequestConnectMode(g, plan, held).granted;
    }
    if (!granted) {
        say(QStringLiteral("REFUSED"));
        return 1;
    }
    say(QStringLiteral("MODE ") + held);

    int received = 0;
    sigwait(&stop, &received);
    if (g.DB_Open)
        files.Close_DB();
    else
        qdl::ReleaseConnectMode(plan, held);
    say(QStringLiteral("RELEASED"));
    return 0;
}
