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
};

// The slots this process holds, by roster path (several registrations may share one roster).
QHash<QString, QList<HeldSlot>> &heldSlots() {
    static QHash<QString, QList<HeldSlot>> held;
    return held;
}

// The same roster however its path is spelled (links, "..").
QString keyFor(const QString &rosterPath) {
    const QFileInfo info(rosterPath);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

QByteArray fixedName(const QString &text) {
    // UTF-8, cut at a character boundary to leave room for at least one terminating zero.
    QString cut = text;
    QByteArray bytes = cut.toUtf8();
    while (bytes.size() > Roster::NameSize - 1) {
        cut.chop(1);
        bytes = cut.toUtf8();
    }
    bytes.append(QByteArray(Roster::NameSize - bytes.size(), '\0'));
    return bytes;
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

bool Roster::join(const QString &rosterPath, const QString &computer, const QString &login) {
    const int fd =
        ::open(QFile::encodeName(rosterPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0660);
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
        const QByteArray entry = fixedName(computer) + fixedName(login);
        if (::pwrite(fd, entry.constData(), entry.size(), lock.l_start) != entry.size()) {
            ::close(fd);
            return false;
        }
        heldSlots()[keyFor(rosterPath)].append({fd, slot});
        return true;
    }
    ::close(fd); // every slot taken
    return false;
}

void Roster::leave(const QString &rosterPath) {
    auto &held = heldSlots();
    const QString key = keyFor(rosterPath);
    auto it = held.find(key);
    if (it != held.end() && !it->isEmpty()) {
        const HeldSlot slot = it->takeLast();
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
    const int fd = ::open(QFile::encodeName(rosterPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return entries;
    struct stat st = {};
    const int slots = ::fstat(fd, &st) == 0
                          ? int(qMin<qint64>(MaxSlots, (st.st_size + SlotSize - 1) / SlotSize))
                          : 0;
    for (int slot = 0; slot < slots; ++slot) {
        if (!slotLocked(fd, slot))
            continue;
        char data[SlotSize] = {};
        if (::pread(fd, data, SlotSize, off_t(slot) * SlotSize) <= 0)
            continue;
        entries.append({nameFrom(data), nameFrom(data + NameSize)});
    }
    ::close(fd);
    return entries;
}

bool Roster::hasLiveStations(const QString &rosterPath) {
    const int fd = ::open(QFile::encodeName(rosterPath).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st = {};
    bool live = false;
    if (::fstat(fd, &st) == 0) {
        const int slots = int(qMin<qint64>(MaxSlots, (st.st_size + SlotSize - 1) / SlotSize));
        for (int slot = 0; slot < slots && !live; ++slot)
            live = slotLocked(fd, slot);
    }
    ::close(fd);
    return live;
}

void Roster::removeIfUnused(const QString &rosterPath) {
    if (QFileInfo::exists(rosterPath) && !hasLiveStations(rosterPath))
        QFile::remove(rosterPath);
}

int Roster::heldByThisProcess(const QString &rosterPath) {
    return int(heldSlots().value(keyFor(rosterPath)).size());
}

} // namespace qdl
