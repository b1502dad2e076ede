#pragma once
// The roster of the stations working on a plan: a file beside the plan (its name with "ldb" in
// place of the extension) with one fixed slot per station, holding its computer and login
// names and the mode it registered for. A station holds an exclusive lock on its slot's bytes for
// as long as it is registered; the lock goes with the station's process, so a station that crashed
// is seen as gone. Joining and leaving happen under the plan's lock-record guard, so that they
// never race with a request or with the removal of a stale record.
#include <QList>
#include <QString>

namespace qdl {

struct RosterEntry {
    QString computer;
    QString login;
    QString mode; // "C", "U" or "E"; empty for a station of an earlier version, which kept none
};

class Roster {
public:
    // A slot: the computer name in 64 bytes, then the login name in 64 bytes, each ended by a
    // zero. The last byte holds the mode letter, so that a login name has 62 bytes at most and
    // its zero always comes before the mode: an earlier version, which wrote a zero there and
    // reads each name up to its first zero, reads the slots of this one unchanged.
    static constexpr int SlotSize = 128;
    static constexpr int NameSize = 64;
    static constexpr int ModeOffset = 127;
    static constexpr int MaxSlots = 255;

    // Registers this station in `mode` (one entry per registration) and keeps its slot locked.
    static bool join(const QString &rosterPath, const QString &computer, const QString &login,
                     const QString &mode);
    // Ends one registration of this process in that roster, one in `mode` when there is one;
    // the last live station deletes the roster file.
    static void leave(const QString &rosterPath, const QString &mode);

    // The stations registered right now (slots whose lock is held), in slot order. A roster
    // that is a link or no plain file counts nobody.
    static QList<RosterEntry> liveEntries(const QString &rosterPath);
    static bool hasLiveStations(const QString &rosterPath);

    // Deletes the roster file when no station is registered in it.
    static void removeIfUnused(const QString &rosterPath);

    // The registrations this process holds in that roster.
    static int heldByThisProcess(const QString &rosterPath);
};

} // namespace qdl
