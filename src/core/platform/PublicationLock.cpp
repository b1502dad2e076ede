#include "core/platform/PublicationLock.h"

#include "core/platform/SystemInfo.h"

#include <QCryptographicHash>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace qdl {

namespace {

// The program's folder in the user's cache folder.
constexpr char ProgramFolderName[] = "quendalimbar";

// A descriptor closed when its holder ends, unless it is taken.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;

    int get() const { return fd_; }
    int take() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// A folder that may hold the lock file: open, or why not.
struct Place {
    int fd = -1;    // the folder, open (the caller closes it); -1 where it does not serve
    QString path;   // its name; empty for a runtime folder that the session does not name
    FileReason why; // why it does not serve
    // The cache folder cannot be made where it should be, or takes no lock: the runtime folder
    // may take its place.
    bool elsewhere = false;
};

// Refusals that tell that the cache folder cannot be made where it should be: no home folder,
// or one that does not exist or cannot be written.
bool notMadeThere(int code) {
    return code == ENOENT || code == EACCES || code == EPERM || code == EROFS;
}

// Refusals of a lock by a file system that takes none.
bool takesNoLock(int code) {
    return code == ENOLCK || code == EOPNOTSUPP;
}

// Whether others than the owner of a folder of `st` may write into it.
bool othersWrite(const struct stat &st) {
    return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// Whether a user other than the owner of the cache folder of `st`, and not of its group, may
// take a folder out of it: it is open to all for writing without the sticky bit.
bool openToAll(const struct stat &st) {
    return (st.st_mode & S_IWOTH) != 0 && (st.st_mode & S_ISVTX) == 0;
}

// The program's folder in the user's cache folder, made for the user alone where there is none
// and opened once, never through a link. The cache folder is the one the environment names
// (XDG_CACHE_HOME, absolute), otherwise ".cache" in the home folder of the user's account; it is
// made where there is none, and it may be reached through links (the user may keep it on another
// disk), but it must be the user's or the system's and not open to all for writing, so that no
// other user can put a folder of theirs in the place of the program's folder, or take it away
// while a publication holds it (its group may write into it: a user's own group is common). A
// program's folder of the user's own that grants others no write right is tightened to the user
// alone; one that others may write into is refused.
Place cacheFolder() {
    Place p;
    const uid_t user = ::geteuid();
    QByteArray cache = qgetenv("XDG_CACHE_HOME");
    if (!cache.startsWith('/')) {
        const QByteArray home = QFile::encodeName(SystemInfo::current().accountHome());
        cache = (home.startsWith('/') ? home : QByteArray("~")) + "/.cache";
    }
    p.path = QFile::decodeName(cache) + QLatin1Char('/') + QLatin1String(ProgramFolderName);
    const auto refused = [&p](int code, bool elsewhere) {
        p.why = FileReason::bySystemAt(p.path, code);
        p.elsewhere = elsewhere && notMadeThere(code);
        return p;
    };
    const auto notMade = [&p](const QString &folder, int code) {
        p.why = FileReason::notMade(folder, QString::fromLocal8Bit(std::strerror(code)), code);
        p.elsewhere = notMadeThere(code);
        return p;
    };
    const auto found = [&p](FileReason::Kind kind, const QString &folder) {
        p.why = FileReason::of(kind, folder);
        return p;
    };
    if (!cache.startsWith('/'))
        return refused(ENOENT, true); // no home folder
    // Made where there is none yet; its refusal is said where the folder then is not there.
    const int made = ::mkdir(cache.constData(), 0700) == 0 ? 0 : errno;
    const Descriptor parent(::open(cache.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat st = {};
    if (parent.get() < 0 || ::fstat(parent.get(), &st) != 0) {
        const int code = errno;
        if (code == ENOENT && made != 0 && made != EEXIST)
            return notMade(QFile::decodeName(cache), made);
        return refused(code, true);
    }
    if ((st.st_uid != user && st.st_uid != 0) || openToAll(st))
        return found(FileReason::NotPrivate, QFile::decodeName(cache));
    if (::mkdirat(parent.get(), ProgramFolderName, 0700) != 0 && errno != EEXIST)
        return notMade(p.path, errno);
    Descriptor folder(
        ::openat(parent.get(), ProgramFolderName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (folder.get() < 0) {
        const int code = errno;
        if (::fstatat(parent.get(), ProgramFolderName, &st, AT_SYMLINK_NOFOLLOW) == 0) {
            // A link in the program's folder's place is never followed.
            if (S_ISLNK(st.st_mode))
                return found(FileReason::Link, p.path);
            // A folder of another user's that this one may not even read is not the user's
            // alone.
            if (code == EACCES && S_ISDIR(st.st_mode) && st.st_uid != user)
                return found(FileReason::NotPrivate, p.path);
        }
        return refused(code, false);
    }
    if (::fstat(folder.get(), &st) != 0)
        return refused(errno, false);
    if (st.st_uid != user || othersWrite(st))
        return found(FileReason::NotPrivate, p.path);
    if ((st.st_mode & 07777) != 0700) {
        if (::fchmod(folder.get(), 0700) != 0 || ::fstat(folder.get(), &st) != 0)
            return refused(errno, false);
        if ((st.st_mode & 077) != 0)
            return found(FileReason::NotPrivate, p.path);
    }
    p.fd = folder.take();
    return p;
}

// The session's runtime folder (XDG_RUNTIME_DIR), opened, where it is the user's own and open to
// nobody else; or why it does not serve: the session names none, the one it names does not exist,
// or it is not the user's alone.
Place runtimeFolder() {
    Place p;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.startsWith('/')) {
        p.why = FileReason::of(FileReason::NoRuntimeFolder, QString());
        return p;
    }
    p.path = QFile::decodeName(runtime);
    Descriptor folder(::open(runtime.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0 && errno == ENOENT) {
        p.why = FileReason::of(FileReason::Missing, p.path);
        return p;
    }
    struct stat st = {};
    if (folder.get() >= 0 && ::fstat(folder.get(), &st) == 0 && st.st_uid == ::geteuid() &&
        (st.st_mode & 077) == 0)
        p.fd = folder.take();
    else
        p.why = FileReason::of(FileReason::NotPrivate, p.path);
    return p;
}

// The lock file's name for the published file `fileName`: from its name in lower case alone.
QString lockName(const QString &fileName) {
    const QByteArray key =
        QCryptographicHash::hash(fileName.toLower().toUtf8(), QCryptographicHash::Sha256);
    return QStringLiteral("quendalimbar-publishing-%1.lock")
        .arg(QString::fromLatin1(key.toHex().left(32)));
}

} // namespace

PublicationLock::PublicationLock(const QString &fileName, int seconds) : name_(lockName(fileName)) {
    const qint64 waitMs = qint64(seconds) * 1000;
    Place cache = cacheFolder();
    if (cache.fd >= 0) {
        if (lockIn(cache.fd, waitMs))
            return;
        const QString path = cache.path + QLatin1Char('/') + name_;
        cache.why = FileReason::bySystem(path + QStringLiteral(": ") + guard_->error(),
                                         guard_->errorCode());
        cache.elsewhere = takesNoLock(guard_->errorCode());
        letGo();
    }
    if (!cache.elsewhere) {
        reason_ = cache.why;
        return;
    }
    // No cache folder serves: the runtime folder takes its place.
    const Place runtime = runtimeFolder();
    if (runtime.fd < 0) {
        reason_ = FileReason::noFolderServes(cache.why, runtime.why);
        return;
    }
    if (lockIn(runtime.fd, waitMs))
        return;
    const QString path = runtime.path + QLatin1Char('/') + name_;
    reason_ = FileReason::bySystem(cache.why.words + QLatin1Char('\n') + path +
                                       QStringLiteral(": ") + guard_->error(),
                                   guard_->errorCode());
    letGo();
}

PublicationLock::~PublicationLock() {
    if (held())
        guard_->removeFile(); // then the guard lets go
    letGo();
}

bool PublicationLock::lockIn(int folder, qint64 waitMs) {
    folder_ = folder;
    guard_.emplace(folder_, name_, FileGuard::Mode::Create, waitMs, 0600);
    return guard_->locked() || guard_->busy();
}

void PublicationLock::letGo() {
    guard_.reset();
    if (folder_ >= 0)
        ::close(folder_);
    folder_ = -1;
}

} // namespace qdl
