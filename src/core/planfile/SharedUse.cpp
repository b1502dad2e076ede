#include "core/planfile/SharedUse.h"

#include "core/platform/FileGuard.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/db/FileSnapshot.h"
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
            if (!Roster::join(rosterPath, station.computerName(), station.loginName(), mode)) {
                if (read == ReadResult::Empty)
                    guard.removeFile();
                return fileProblem(
                    QStringLiteral("%1: the list of stations cannot be written").arg(rosterPath));
            }
            if (!writeRecord(guard, record)) {
                Roster::leave(rosterPath, mode);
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
        Roster::leave(rosterPath, mode);
        return !QFileInfo::exists(lockFilePath(path)); // no record: nothing to give back
    }
    Lck_Record record;
    const ReadResult read = readRecord(guard, record);
    Roster::leave(rosterPath, mode);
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

ReplaceOutcome replaceWhileAlone(const QString &planPath, Alone alone,
                                 const std::function<bool()> &replace) {
    FileGuard guard(lockFilePath(planPath), FileGuard::Mode::Create);
    if (!guard.locked()) // a folder where no record can be made: nobody can register either
        return replace() ? ReplaceOutcome::Done : ReplaceOutcome::Failed;
    const QString rosterPath = rosterFilePath(planPath);
    Lck_Record record;
    const ReadResult read = readRecord(guard, record);
    bool nobodyElse = false;
    switch (alone) {
    case Alone::Nobody:
        nobodyElse = (read == ReadResult::Empty || (read == ReadResult::Ok && record.isClear())) &&
                     !Roster::hasLiveStations(rosterPath);
        break;
    case Alone::OnlyMyExclusive:
        nobodyElse = read == ReadResult::Ok && record == Lck_Record{0, 0, -1};
        break;
    case Alone::NobodyLive:
        nobodyElse = !Roster::hasLiveStations(rosterPath);
        break;
    }
    ReplaceOutcome outcome = ReplaceOutcome::InUse;
    if (nobodyElse)
        outcome = replace() ? ReplaceOutcome::Done : ReplaceOutcome::Failed;
    if (read == ReadResult::Empty) {
        guard.removeFile(); // made by this guard only
    } else if (alone == Alone::NobodyLive && outcome == ReplaceOutcome::Done) {
        // Left by stations that are gone: the new file starts without it.
        guard.removeFile();
        Roster::removeIfUnused(rosterPath);
    }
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
    const QList<RosterEntry> live = Roster::liveEntries(rosterPath);
    Lck_Record record;
    const ReadResult read = readRecord(guard, record);
    if (live.isEmpty() || read == ReadResult::Empty) {
        // Nobody lives on the plan, or there was no record: nothing in it can be held.
        if (live.isEmpty() || guard.size() == 0)
            guard.removeFile();
        if (live.isEmpty())
            Roster::removeIfUnused(rosterPath);
        return;
    }
    // An update flag that no live station holds was left by an updating station that died.
    // A station of an earlier version does not say its mode: it may be the holder.
    if (read != ReadResult::Ok || record.Update == 0)
        return;
    for (const RosterEntry &e : live)
        if (e.mode.isEmpty() || e.mode == QLatin1String("U"))
            return;
    record.Update = 0;
    (void)writeRecord(guard, record);
}

PlanFileState settlePlanFile(const QString &planPath) {
    if (!hasRollbackJournal(planPath) && !inWalMode(planPath))
        return PlanFileState::Ready;
    // Other stations wait for the record meanwhile, so that nobody opens the file half settled.
    FileGuard guard(lockFilePath(planPath), FileGuard::Mode::Create);
    PlanFileState state = PlanFileState::Ready;
    if (hasRollbackJournal(planPath)) {
        const DbStatus st = guard.locked()
                                ? finishInterruptedWrite(planPath)
                                : DbStatus::failure(DbError::ReadOnly, QStringLiteral("no record"));
        // A station that cannot write here is stopped only by a write that is really left
        // half done; the journal of a writer at work is no obstacle to its reading.
        if (!st && st.error == DbError::ReadOnly && rollbackPending(planPath))
            state = PlanFileState::InterruptedWrite;
        else if (st.error == DbError::Busy) // a writer at work, still at it after the wait
            state = PlanFileState::Busy;
        else if (!st && st.error != DbError::ReadOnly) // the opening decides
            qWarning("%s", qPrintable(st.message));
    }
    if (state == PlanFileState::Ready && inWalMode(planPath)) {
        const bool alone = guard.locked() && !Roster::hasLiveStations(rosterFilePath(planPath));
        const DbStatus st = alone ? leaveWalMode(planPath)
                                  : DbStatus::failure(DbError::Busy, QStringLiteral("in use"));
        if (!st)
            state = PlanFileState::WriteAheadLog;
    }
    if (guard.locked() && guard.size() == 0)
        guard.removeFile(); // made by this guard only
    return state;
}

void readWhilePlanStays(const QString &planPath, const std::function<void()> &read) {
    FileGuard guard(lockFilePath(planPath), FileGuard::Mode::Create);
    read(); // without a record (a folder where none can be made), nobody can compact either
    if (guard.locked() && guard.size() == 0)
        guard.removeFile(); // made by this guard only
}

QList<RosterEntry> connectedUsers(const QString &planPath) {
    return Roster::liveEntries(rosterFilePath(planPath));
}

} // namespace qdl
