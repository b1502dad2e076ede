// The roster of the stations on a plan (Hotel.ldb, beside the plan), read at every opening of
// a plan, by the connected-users list and by every mode request: 128-byte slots of a computer
// name, a login name and a mode letter, each live while its station holds a lock on it.
//
// Each input is the roster as the opening finds it; the slots whose mode byte says C, U or E are
// held alive, as other stations would hold them. Checked for every input: the plan opens (or
// the refusal is a clear message); the connected users are exactly the live slots, with names
// that are text; no live slot is ever written over; the station's own slot goes when it closes.
#include "FuzzHarness.h"
#include "FuzzPlan.h"

#include "core/planfile/Roster.h"
#include "core/planfile/SharedUse.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

using namespace qdl;

namespace qdlfuzz {

namespace {

QByteArray slot(const QByteArray &computer, const QByteArray &login, char mode) {
    QByteArray s = computer.left(63).leftJustified(Roster::NameSize, '\0') +
                   login.left(62).leftJustified(Roster::NameSize - 1, '\0');
    s.append(mode);
    return s;
}

// Holds slot `index` of the roster alive, as another station does; -1 when it cannot.
int holdSlot(const QString &roster, int index) {
    const int fd = ::open(QFile::encodeName(roster).constData(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = off_t(index) * Roster::SlotSize;
    lock.l_len = Roster::SlotSize;
    if (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool isLiveMode(char c) {
    return c == 'C' || c == 'U' || c == 'E';
}

} // namespace

QList<QByteArray> seeds() {
    return {slot("RECEPTION", "anna", 'U'),
            slot("RECEPTION", "anna", 'U') + slot("BUREAU", "marc", 'C') +
                slot("SALON", "l\xc3\xa9o", 'C'),
            slot("OLD", "station", '\0') + slot("DESK", "eve", 'C'), // an earlier version's slot
            QByteArray(Roster::SlotSize * 3, '\0') + slot("LAST", "zoe", 'E')};
}

QList<QByteArray> dictionary() {
    return {QByteArray(1, 'C'),   QByteArray(1, 'U'),     QByteArray(1, 'E'),
            QByteArray(64, '\0'), QByteArray("\xc3\xa9"), QByteArray("\xff\xfe"),
            QByteArray(128, 'A')};
}

void runOne(const QByteArray &input) {
    const QString roster = rosterFilePath(plan());
    const QByteArray bytes = input.left(Roster::SlotSize * 300);
    writeFile(roster, bytes);
    QList<int> held;
    QList<int> liveSlots;
    const int slots = int((bytes.size() + Roster::SlotSize - 1) / Roster::SlotSize);
    for (int i = 0; i < qMin(slots, Roster::MaxSlots); ++i) {
        const qsizetype modeAt = qsizetype(i) * Roster::SlotSize + Roster::ModeOffset;
        if (modeAt < bytes.size() && isLiveMode(bytes[modeAt])) {
            const int fd = holdSlot(roster, i);
            FUZZ_CHECK(fd >= 0, QStringLiteral("a slot could not be held"));
            held << fd;
            liveSlots << i;
        }
    }

    const QList<RosterEntry> users = connectedUsers(plan());
    FUZZ_CHECK(users.size() == liveSlots.size(),
               QStringLiteral("the connected users are not the live slots"));
    for (const RosterEntry &u : users) {
        FUZZ_CHECK(!u.computer.contains(QChar(0)) && !u.login.contains(QChar(0)),
                   QStringLiteral("a name holds a zero"));
        FUZZ_CHECK(u.mode.isEmpty() || u.mode == QLatin1String("C") ||
                       u.mode == QLatin1String("U") || u.mode == QLatin1String("E"),
                   QStringLiteral("a mode that is no mode"));
    }

    (void)openAndClose(); // a refusal has said why

    const QByteArray after = readFile(roster);
    for (int i : std::as_const(liveSlots))
        FUZZ_CHECK(after.mid(qsizetype(i) * Roster::SlotSize, Roster::SlotSize) ==
                       bytes.mid(qsizetype(i) * Roster::SlotSize, Roster::SlotSize),
                   QStringLiteral("a live station's slot was written over"));
    FUZZ_CHECK(Roster::heldByThisProcess(roster) == 0,
               QStringLiteral("the station's own slot is left"));
    for (int fd : std::as_const(held))
        ::close(fd);
    clearStaleLock(plan());
    QFile::remove(roster);
    QFile::remove(lockFilePath(plan()));
}

} // namespace qdlfuzz
