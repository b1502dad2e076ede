#pragma once
// Shared use of a plan file by several stations. Each station declares its mode before it
// connects, in the plan's lock record beside the plan (the plan's path with "lck" in place of
// its last three characters): "C" consult (any number), "U" update (one station), "E"
// exclusive (nobody else). Every read-change-write of the record runs under an exclusive lock
// on the record's file, and a granted request also registers the station in the plan's roster
// (the "ldb" file beside it), which tells which stations are alive.
#include "core/planfile/Roster.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>

namespace qdl {

struct Global_State;

// The lock record: three signed 16-bit little-endian integers, 6 bytes at offset 0.
struct Lck_Record {
    qint16 NbConsult = 0; // consulting stations
    qint16 Update = 0;    // -1 while a station holds update mode
    qint16 Exclusive = 0; // -1 while a station holds exclusive mode

    static constexpr int Size = 6;
    QByteArray toBytes() const;
    static Lck_Record fromBytes(const QByteArray &bytes); // exactly Size bytes
    bool isClear() const { return NbConsult == 0 && Update == 0 && Exclusive == 0; }
    bool operator==(const Lck_Record &) const = default;
};

// The plan's lock record and roster paths: the plan's path with its last three characters
// replaced by "lck" and "ldb".
QString lockFilePath(const QString &planPath);
QString rosterFilePath(const QString &planPath);

// The answer to a mode request.
struct [[nodiscard]] ModeRequest {
    bool granted = false;
    // Why a file problem refused it (the record cannot be created, read or written, or is
    // damaged; the roster cannot be written); empty after a grant or a refusal by the protocol.
    QString lockError;
    explicit operator bool() const { return granted; }
};

// Asks for mode "C", "U" or "E" on the plan at `path`, and registers the station in the plan's
// roster when granted. A plan that does not exist needs no record: granted. A refused update
// request shows the connected users of `g`'s window with string 714.
ModeRequest RequestConnectMode(Global_State &g, const QString &path, const QString &mode);
// Gives the mode back and leaves the roster; false when the record could not be written back (a
// missing or damaged record is left as it is). A record that no living station holds is
// cleared at the next opening, so a caller may go on.
bool ReleaseConnectMode(const QString &path, const QString &mode);

// Whether any station is registered in the plan's roster right now (a crashed one is not).
bool planHasLiveStations(const QString &planPath);
// Deletes the plan's lock record (and roster) when no station is alive on it: such a record was
// left by stations that ended without releasing. While stations live, an update flag whose
// holder is gone (no live station registered for update, and every live one says its mode) is
// dropped; the record is otherwise left as it is. Taken under the same lock as the requests.
void clearStaleLock(const QString &planPath);

// What the plan file holds before it is opened.
enum class PlanFileState {
    Ready,            // nothing pending, or what was pending has been settled
    InterruptedWrite, // a write left half done waits for a station that can write the file
    WriteAheadLog,    // an outside tool put the file on a write-ahead log, which stays
    Busy,             // a writer at work held the plan past the wait: nothing was settled
};
// Settles the plan file before an opening, once and under the lock record's lock: a write that a
// station which died left half done is rolled back by the engine, and a write-ahead log that an
// outside tool set is written into the file and replaced by the rollback journal while nobody
// else works on the plan. Either needs a station that can write the file and its folder.
PlanFileState settlePlanFile(const QString &planPath);
// Runs `read` under the lock record's lock, so that no copy is put in the place of the plan (a
// compaction, a restore) while `read` opens and reads it without a shared-use mode. The lock is
// held until `read` returns: it shows nothing and waits for nobody.
void readWhilePlanStays(const QString &planPath, const std::function<void()> &read);
// The stations working on the plan right now, for the connected-users list.
QList<RosterEntry> connectedUsers(const QString &planPath);

// Puts a complete new file in the place of the plan (`replace` does the rename) under the plan's
// lock-record guard, and only while no other station is registered on it, as `alone` says. A
// station granted a mode meanwhile would otherwise keep working on the file that was replaced.
enum class Alone {
    Nobody,          // a clear record (or none) and no live station
    OnlyMyExclusive, // nobody but this station's exclusive registration
    NobodyLive,      // no live station; a record that stations which are gone left goes too
};
enum class ReplaceOutcome { Done, Failed, InUse };
ReplaceOutcome replaceWhileAlone(const QString &planPath, Alone alone,
                                 const std::function<bool()> &replace);

// The connected-users window, shown when an update request is refused (the window sets
// `ShowUserMsg` back to 0). The windows library installs it.
using UsersWindowHook = std::function<void(Global_State &)>;
void setUsersWindowHook(UsersWindowHook hook);
void showUsersWindow(Global_State &g);

} // namespace qdl
