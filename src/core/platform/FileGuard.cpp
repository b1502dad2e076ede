#include "core/platform/FileGuard.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qdl {

namespace {

// Takes the lock on the whole of the file open on `fd` (however long it grows), waiting for
// another holder up to `deadline`; false with errno telling why, EAGAIN when another still held
// it then.
bool lockWhole(int fd, const QDeadlineTimer &deadline) {
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    if (deadline.isForever()) {
        int rc;
        do {
            rc = ::fcntl(fd, F_OFD_SETLKW, &lock);
        } while (rc < 0 && errno == EINTR);
        return rc == 0;
    }
    while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            return false;
        if (deadline.hasExpired()) {
            errno = EAGAIN;
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

} // namespace

FileGuard::FileGuard(const QString &path, Mode mode, qint64 waitMs, mode_t rights)
    : folder_(AT_FDCWD), name_(QFile::encodeName(path)) {
    take(mode, waitMs, rights);
}

FileGuard::FileGuard(int folder, const QString &name, Mode mode, qint64 waitMs, mode_t rights)
    : folder_(folder), name_(QFile::encodeName(name)) {
    take(mode, waitMs, rights);
}

void FileGuard::take(Mode mode, qint64 waitMs, mode_t rights) {
    // Never through a link, and never on anything but a plain file (a link named like the
    // record would otherwise make or change its target).
    const int flags =
        O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (mode == Mode::Create ? O_CREAT : 0);
    // Each pass opens the path and locks what it opened; a file deleted or replaced while this
    // guard waited for the lock is let go and the path opened again.
    const QDeadlineTimer deadline(waitMs);
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const int fd = ::openat(folder_, name_.constData(), flags, rights);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            code_ = errno;
            if (code_ == ENOENT && mode == Mode::Existing)
                missing_ = true;
            else if (code_ == ELOOP)
                error_ = QStringLiteral("a link, not a plain file");
            else
                error_ = QString::fromLocal8Bit(std::strerror(code_));
            return;
        }
        struct stat kind = {};
        if (::fstat(fd, &kind) != 0 || !S_ISREG(kind.st_mode)) {
            error_ = QStringLiteral("not a plain file");
            ::close(fd);
            return;
        }
        if (!lockWhole(fd, deadline)) {
            code_ = errno;
            busy_ = code_ == EAGAIN;
            error_ = QString::fromLocal8Bit(std::strerror(code_));
            ::close(fd);
            return;
        }
        struct stat held = {}, named = {};
        if (::fstat(fd, &held) == 0 && ::fstatat(folder_, name_.constData(), &named, 0) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            fd_ = fd;
            return;
        }
        ::close(fd); // the path names another file now (or none): start again
    }
    error_ = QStringLiteral("the lock file keeps changing");
}

FileGuard::~FileGuard() {
    if (fd_ >= 0)
        ::close(fd_); // closing the description releases its lock
}

qint64 FileGuard::size() const {
    struct stat st = {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0)
        return -1;
    return st.st_size;
}

bool FileGuard::removeFile() {
    return fd_ >= 0 && ::unlinkat(folder_, name_.constData(), 0) == 0;
}

} // namespace qdl
