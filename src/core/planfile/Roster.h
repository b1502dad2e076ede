#pragma once
// The roster of the stations working on a plan: a file beside the plan (its name with "ldb" in
// place of the extension) with one fixed slot per station, holding its computer and login
// names. A station holds an exclusive lock on its slot's bytes for as long as it is registered;
// the lock goes with the station's process, so a station that crashed is seen as gone. Joining
// and leaving happen under the plan's lock-record guard, so that they never race with a request
// or with the removal of a stale record.
#include <QList>
#include <QString>

namespace qdl {

struct RosterEntry {
    QString computer;
    QString login;
};

class Roster {
public:
    static constexpr int SlotSize = 128; // computer name 64 bytes, login name 64 bytes
    static constexpr int NameSize = 64;
    static constexpr int MaxSlots = 255;

    // Registers this station (one entry per registration) and keeps its slot locked.
    static bool join(const QString &rosterPath, const QString &computer, const QString &login);
    // Ends one registration of this process in that roster; the last live station deletes the
    // roster file.
    static void leave(const QString &rosterPath);

    // The stations registered right now (slots whose lock is held), in slot order.
    static QList<RosterEntry> liveEntries(const QString &rosterPath);
    static bool hasLiveStations(const QString &rosterPath);

    // Deletes the roster file when no station is registered in it.
    static void removeIfUnused(const QString &rosterPath);

    // The registrations this process holds in that roster.
    static int heldByThisProcess(const QString &rosterPath);
};

} // namespace qdl
