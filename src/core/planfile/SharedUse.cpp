#include "core/planfile/SharedUse.h"

#include "core/planfile/FileGuard.h"
#include "core/platform/SystemInfo.h"
#include "core/state/GlobalState.h"

#include <QFileInfo>
#include <QtEndian>

#include <unistd.h>

namespace qdl {

namespace {

UsersWindowHook usersHook;

QString withExtension(const QString &planPath, const char *extension) {
    return planPath.left(qMax<qsizetype>(0, planPath.size() - 3)) + QLatin1String(extension);
}

enum class ReadResult { Ok, Empty, Damaged };

ReadResult readRecord(const FileGuard &guard, Lck_Record &record) {
    const qint64 size = guard.size();
    if (size == 0) {
        record = {};
        return ReadResult::Empty;
    }
    if (size != Lck_Record::Size)
        return ReadResult::Damaged;
    QByteArray bytes(Lck_Record::Size, '\0');
    if (::pread(guard.fd(), bytes.data(), Lck_Record::Size, 0) != Lck_Record::Size)
        return ReadResult::Damaged;
    record = Lck_Record::fromBytes(bytes);
    return ReadResult::Ok;
}

bool writeRecord(const FileGuard &guard, const Lck_Record &record) {
    const QByteArray bytes = record.toBytes();
    return ::pwrite(guard.fd(), bytes.constData(), bytes.size(), 0) == bytes.size();
}

} // namespace

QByteArray Lck_Record::toBytes() const {
    QByteArray bytes(Size, '\0');
    qToLittleEndian<qint16>(NbConsult, bytes.data());
    qToLittleEndian<qint16>(Update, bytes.data() + 2);
    qToLittleEndian<qint16>(Exclusive, bytes.data() + 4);
    return bytes;
}

Lck_Record Lck_Record::fromBytes(const QByteArray &bytes) {
    Lck_Record record;
    if (bytes.size() < Size)
        return record;
    record.NbConsult = qFromLittleEndian<qint16>(bytes.constData());
    record.Update = qFromLittleEndian<qint16>(bytes.constData() + 2);
    record.Exclusive = qFromLittleEndian<qint16>(bytes.constData() + 4);
    return record;
}

QString lockFilePath(const QString &planPath) {
    return withExtension(planPath, "lck");
}
QString rosterFilePath(const QString &planPath) {
    return withExtension(planPath, "ldb");
}

void setUsersWindowHook(UsersWindowHook hook) {
    usersHook = std::move(hook);
}

void showUsersWindow(Global_State &g) {
    if (usersHook)
        usersHook(g);
    g.ShowUserMsg = 0;
}

ModeRequest RequestConnectMode(Global_State &g, const QString &path, const QString &mode) {
    ModeRequest answer;
    // A plan that does not exist needs no lock record.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        answer.granted = true;
        return answer;
    }
    const QString lckPath = lockFilePath(path);
    auto fileProblem = [&answer](const QString &text) {
        answer.lockError = text;
        return answer;
    };
    bool heldElsewhere = false;
    {
        FileGuard guard(lckPath, FileGuard::Mode::Create);
        if (!guard.locked())
            return fileProblem(QStringLiteral("%1: %2").arg(lckPath, guard.error()));
        Lck_Record record;
        const ReadResult read = readRecord(guard, record);
        if (read == ReadResult::Damaged)
            return fileProblem(QStringLiteral("%1: not a lock record of %2 bytes")
                                   .arg(lckPath)
                                   .arg(Lck_Record::Size));
        if (mode == QLatin1String("C")) {
            if (record.NbConsult < 0)
                record.NbConsult = 0; // a count that went below zero counts nobody
            if (record.NbConsult >= 32767)
                return fileProblem(
                    QStringLiteral("%1: consulting-station count out of range").arg(lckPath));
            record.NbConsult += 1;
        } else if (mode == QLatin1String("U")) {
            if (record.Update != 0)
                heldElsewhere = true;
            else
                record.Update = -1;
        } else if (mode == QLatin1String("E")) {
            if (!record.isClear())
                return answer; // somebody else is registered: refused without a word
            record.Exclusive = -1;
        } else {
            return answer;
        }
        if (!heldElsewhere) {
            const SystemInfo &station = SystemInfo::current();
            const QString rosterPath = rosterFilePath(path);
            if (!Roster::join(rosterPath, station.computerName(), station.loginName())) {
                if (read == ReadResult::Empty)
                    guard.removeFile();
                return fileProblem(
                    QStringLiteral("%1: the list of stations cannot be written").arg(rosterPath));
            }
            if (!writeRecord(guard, record)) {
                Roster::leave(rosterPath);
                return fileProblem(QStringLiteral("%1: cannot be written").arg(lckPath));
            }
            answer.granted = true;
            return answer;
        }
        if (read == ReadResult::Empty)
            guard.removeFile(); // nothing was recorded: leave no empty record behind
    }
    // Update mode is held elsewhere: say who works on the plan, once the record is free again
    // for the other stations.
    g.ShowUserMsg = 714;
    showUsersWindow(g);
    return answer;
}

bool ReleaseConnectMode(const QString &path, const QString &mode) {
    if (path.isEmpty())
        return true;
    const QString rosterPath = rosterFilePath(path);
    FileGuard guard(lockFilePath(path), FileGuard::Mode::Create);
    if (!guard.locked()) {
        Roster::leave(rosterPath);
        return !QFileInfo::exists(lockFilePath(path)); // no record: nothing to give back
    }
    Lck_Record record;
    const ReadResult read = readRecord(guard, record);
    Roster::leave(rosterPath);
    if (read == ReadResult::Empty) {
        // No record was found: nothing to give back, and nothing is written.
        guard.removeFile();
        return true;
    }
    if (read == ReadResult::Damaged)
        return false;
    if (mode == QLatin1String("C")) {
        if (record.NbConsult > 0)
            record.NbConsult -= 1;
    } else if (mode == QLatin1String("U")) {
        record.Update = 0;
    } else if (mode == QLatin1String("E")) {
        record.Exclusive = 0;
    }
    if (!writeRecord(guard, record))
        return false;
    if (record.isClear())
        guard.removeFile();
    return true;
}

ReplaceOutcome replaceWhileAlone(const QString &planPath, bool exclusiveHeld,
                                 const std::function<bool()> &replace) {
    FileGuard guard(lockFilePath(planPath), FileGuard::Mode::Create);
    if (!guard.locked()) // a folder where no record can be made: nobody can register either
        return replace() ? ReplaceOutcome::Done : ReplaceOutcome::Failed;
    Lck_Record record;
    const ReadResult read = readRecord(guard, record);
    bool alone = false;
    if (read == ReadResult::Empty)
        alone = !exclusiveHeld && !Roster::hasLiveStations(rosterFilePath(planPath));
    else if (read == ReadResult::Ok)
        alone = exclusiveHeld
                    ? record == Lck_Record{0, 0, -1}
                    : record.isClear() && !Roster::hasLiveStations(rosterFilePath(planPath));
    ReplaceOutcome outcome = ReplaceOutcome::InUse;
    if (alone)
        outcome = replace() ? ReplaceOutcome::Done : ReplaceOutcome::Failed;
    if (read == ReadResult::Empty)
        guard.removeFile(); // made by this guard only
    return outcome;
}

bool planHasLiveStations(const QString &planPath) {
    return Roster::hasLiveStations(rosterFilePath(planPath));
}

void clearStaleLock(const QString &planPath) {
    if (planPath.isEmpty() || !QFileInfo(planPath).isFile())
        return;
    // The guard creates the record's file when it is missing, so that the roster is judged
    // under the same lock that every joining station takes.
    FileGuard guard(lockFilePath(planPath), FileGuard::Mode::Create);
    if (!guard.locked())
        return;
    const QString rosterPath = rosterFilePath(planPath);
    if (Roster::hasLiveStations(rosterPath))
        return;
    guard.removeFile();
    Roster::removeIfUnused(rosterPath);
}

QList<RosterEntry> connectedUsers(const QString &planPath) {
    return Roster::liveEntries(rosterFilePath(planPath));
}

} // namespace qdl
