#include "core/planfile/Roster.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qdl {

namespace {

struct HeldSlot {
    int fd = -1;
    int slot = -1;
    QString mode;
};

// The slots this process holds, by roster path (several registrations may share one roster).
// Made on first use and never destroyed: an object that leaves a plan as it ends, even one that
// ends with the program's statics, always finds the table (the system ends the slots' locks with
// the process).
QHash<QString, QList<HeldSlot>> &heldSlots() {
    static auto *const held = new QHash<QString, QList<HeldSlot>>;
    return *held;
}

// The same roster however its path is spelled (links, "..").
QString keyFor(const QString &rosterPath) {
    const QFileInfo info(rosterPath);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

// `text` in UTF-8 in a field of `room` bytes, cut at a character boundary so that at least one
// zero ends it.
QByteArray fixedName(const QString &text, int room) {
    QString cut = text;
    QByteArray bytes = cut.toUtf8();
    while (bytes.size() > room - 1) {
        cut.chop(1);
        bytes = cut.toUtf8();
    }
    bytes.append(QByteArray(room - bytes.size(), '\0'));
    return bytes;
}

QString modeFrom(char letter) {
    return letter == 'C' || letter == 'U' || letter == 'E' ? QString(QLatin1Char(letter))
                                                           : QString();
}

// Opens the roster, never through a link and only when it is a plain file.
int openRoster(const QString &rosterPath, int flags) {
    const int fd = ::open(QFile::encodeName(rosterPath).constData(),
                          flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0660);
    if (fd < 0)
        return -1;
    struct stat st = {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

int slotCount(int fd) {
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        return 0;
    return int(
        qMin<qint64>(Roster::MaxSlots, (st.st_size + Roster::SlotSize - 1) / Roster::SlotSize));
}

QString nameFrom(const char *data) {
    // The text before the first zero.
    return QString::fromUtf8(data, qstrnlen(data, Roster::NameSize));
}

bool slotLocked(int fd, int slot) {
    struct flock probe = {};
    probe.l_type = F_RDLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = off_t(slot) * Roster::SlotSize;
    probe.l_len = Roster::SlotSize;
    if (::fcntl(fd, F_OFD_GETLK, &probe) != 0)
        return false;
    return probe.l_type != F_UNLCK;
}

} // namespace

bool Roster::join(const QString &rosterPath, const QString &computer, const QString &login,
                  const QString &mode) {
    const int fd = openRoster(rosterPath, O_RDWR | O_CREAT);
    if (fd < 0)
        return false;
    for (int slot = 0; slot < MaxSlots; ++slot) {
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        lock.l_start = off_t(slot) * SlotSize;
        lock.l_len = SlotSize;
        if (::fcntl(fd, F_OFD_SETLK, &lock) != 0)
            continue; // another station lives in this slot
        QByteArray entry = fixedName(computer, NameSize) + fixedName(login, NameSize - 1);
        entry.append(mode.size() == 1 ? char(mode.at(0).toLatin1()) : '\0');
        if (::pwrite(fd, entry.constData(), entry.size(), lock.l_start) != entry.size()) {
            ::close(fd);
            return false;
        }
        heldSlots()[keyFor(rosterPath)].append({fd, slot, mode});
        return true;
    }
    ::close(fd); // every slot taken
    return false;
}

void Roster::leave(const QString &rosterPath, const QString &mode) {
    auto &held = heldSlots();
    const QString key = keyFor(rosterPath);
    auto it = held.find(key);
    if (it != held.end() && !it->isEmpty()) {
        qsizetype pick = it->size() - 1;
        for (qsizetype i = it->size() - 1; i >= 0; --i)
            if (it->at(i).mode == mode) {
                pick = i;
                break;
            }
        const HeldSlot slot = it->takeAt(pick);
        if (it->isEmpty())
            held.erase(it);
        const QByteArray blank(SlotSize, '\0');
        (void)!::pwrite(slot.fd, blank.constData(), blank.size(), off_t(slot.slot) * SlotSize);
        ::close(slot.fd); // ends the slot's lock
    }
    removeIfUnused(rosterPath);
}

QList<RosterEntry> Roster::liveEntries(const QString &rosterPath) {
    QList<RosterEntry> entries;
    const int fd = openRoster(rosterPath, O_RDONLY);
    if (fd < 0)
        return entries;
    const int slots = slotCount(fd);
    for (int slot = 0; slot < slots; ++slot) {
        if (!slotLocked(fd, slot))
            continue;
        char data[SlotSize] = {};
        if (::pread(fd, data, SlotSize, off_t(slot) * SlotSize) <= 0)
            continue;
        entries.append({nameFrom(data), nameFrom(data + NameSize), modeFrom(data[ModeOffset])});
    }
    ::close(fd);
    return entries;
}

bool Roster::hasLiveStations(const QString &rosterPath) {
    const int fd = openRoster(rosterPath, O_RDONLY);
    if (fd < 0)
        return false;
    bool live = false;
    const int slots = slotCount(fd);
    for (int slot = 0; slot < slots && !live; ++slot)
        live = slotLocked(fd, slot);
    ::close(fd);
    return live;
}

void Roster::removeIfUnused(const QString &rosterPath) {
    // Only a roster: a link or anything else of that name is not this program's to remove.
    const QFileInfo info(rosterPath);
    if (info.isFile() && !info.isSymLink() && !hasLiveStations(rosterPath))
        QFile::remove(rosterPath);
}

int Roster::heldByThisProcess(const QString &rosterPath) {
    return int(heldSlots().value(keyFor(rosterPath)).size());
}

} // namespace qdl
