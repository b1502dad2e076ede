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
// left by stations that ended without releasing. Taken under the same lock as the requests.
void clearStaleLock(const QString &planPath);
// The stations working on the plan right now, for the connected-users list.
QList<RosterEntry> connectedUsers(const QString &planPath);

// Puts a complete new file in the place of the plan (`replace` does the rename) under the plan's
// lock-record guard, and only while no other station is registered on it: none at all, or, with
// `exclusiveHeld`, nobody but this station's exclusive registration. A station granted a mode
// meanwhile would otherwise keep working on the file that was replaced.
enum class ReplaceOutcome { Done, Failed, InUse };
ReplaceOutcome replaceWhileAlone(const QString &planPath, bool exclusiveHeld,
                                 const std::function<bool()> &replace);

// The connected-users window, shown when an update request is refused (the window sets
// `ShowUserMsg` back to 0). The windows library installs it.
using UsersWindowHook = std::function<void(Global_State &)>;
void setUsersWindowHook(UsersWindowHook hook);
void showUsersWindow(Global_State &g);

} // namespace qdl
