#pragma once
// A station program (tests/stations/Station.cpp) started by a test: its lines as it says them,
// waiting for one, and its end by SIGTERM (it gives its mode back) or SIGKILL (it does not).
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>
#include <functional>
#include <memory>

#include <csignal>
#include <unistd.h>

namespace qdltest {

class StationProcess {
public:
    // `inStation` runs in the station's process before its program starts (conditions of the
    // system that bind the station alone).
    StationProcess(const QString &plan, const QString &mode, const QStringList &more = {},
                   const QString &computer = QStringLiteral("PC"),
                   const std::function<void()> &inStation = {})
        : process_(std::make_unique<QProcess>()) {
        process_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (inStation)
            process_->setChildProcessModifier(inStation);
        process_->start(QStringLiteral(QDL_STATION_PROGRAM),
                        QStringList{plan, mode, computer, QStringLiteral("user")} + more);
    }
    ~StationProcess() {
        if (process_->state() != QProcess::NotRunning) {
            ::kill(pid_t(process_->processId()), SIGKILL);
            process_->waitForFinished(30000);
        }
    }

    // Reads lines until one starts with any of `starts`; that line, or empty after 30 s or when
    // the station ended first.
    QString waitFor(const QStringList &starts) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 30000) {
            while (process_->canReadLine()) {
                const QString line = QString::fromUtf8(process_->readLine()).trimmed();
                lines << line;
                for (const QString &s : starts)
                    if (line.startsWith(s))
                        return line;
            }
            if (process_->state() == QProcess::NotRunning && !process_->canReadLine())
                return QString();
            process_->waitForReadyRead(100);
        }
        return QString();
    }
    // The string ids of the messages it said.
    QList<int> messages() const {
        QList<int> ids;
        for (const QString &l : lines)
            if (l.startsWith(QLatin1String("MESSAGE ")))
                ids << l.mid(8).toInt();
        return ids;
    }

    bool kill() { return end(SIGKILL); }
    bool stop() { return end(SIGTERM); }
    bool finished(int ms = 30000) {
        if (!process_->waitForFinished(ms))
            return false;
        waitFor({QStringLiteral("\x01")}); // the rest of what it said
        return true;
    }
    bool running() const { return process_->state() != QProcess::NotRunning; }
    // Whether it ended by itself with status 0 (not by a signal, a crash included).
    bool endedWell() const {
        return process_->state() == QProcess::NotRunning &&
               process_->exitStatus() == QProcess::NormalExit && process_->exitCode() == 0;
    }

    QStringList lines;

private:
    bool end(int signal) {
        if (process_->state() == QProcess::NotRunning)
            return true;
        ::kill(pid_t(process_->processId()), signal);
        return finished();
    }

    std::unique_ptr<QProcess> process_;
};

// The station runs as a user for whom file rights hold: the super-user's station gives its
// rights up (--no-rights), another user's keeps them.
inline QStringList withoutRights() {
    return ::geteuid() == 0 ? QStringList{QStringLiteral("--no-rights")} : QStringList();
}

} // namespace qdltest
