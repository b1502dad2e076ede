#include "core/platform/WorkFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qdl {

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Writes the `size` bytes at `data` into the file open on `fd` from `at` on; false (with errno
// telling why) as soon as the system takes no more of them.
bool writeAllAt(int fd, const char *data, size_t size, off_t at) {
    for (size_t done = 0; done < size;) {
        const ssize_t w = ::pwrite(fd, data + done, size - done, at + off_t(done));
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0) {
            if (w == 0)
                errno = EIO;
            return false;
        }
        done += size_t(w);
    }
    return true;
}

// Writes `bytes` as the content of the file open on `fd` from its start, unbuffered, so that each
// refusal is seen with its reason, and flushes it to the disk; false with errno telling why.
bool writeWhole(int fd, const QByteArray &bytes) {
    return writeAllAt(fd, bytes.constData(), size_t(bytes.size()), 0) && ::fsync(fd) == 0;
}

// Takes the lock on the first byte of the file open on `fd`, without waiting.
bool lockFirstByte(int fd) {
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

bool sameFile(int fd, const QByteArray &name) {
    struct stat held = {}, named = {};
    return ::fstat(fd, &held) == 0 && ::lstat(name.constData(), &named) == 0 &&
           held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// The files the database engine keeps beside a database while it works on it.
void removeEngineFiles(const QByteArray &name) {
    for (const char *suffix : {"-journal", "-wal", "-shm"})
        ::unlink((name + suffix).constData());
}

// A new file in the folder of `name`, already locked and with the rights `mode`, that has no
// name yet (or a passing one, in `passing`, on file systems without unnamed files).
int newLockedFile(const QByteArray &name, mode_t mode, bool unnamed, QByteArray *passing) {
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(name)).absolutePath());
    passing->clear();
    int fd = unnamed ? ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode) : -1;
    if (fd < 0) {
        QByteArray pattern = name + ".XXXXXX";
        fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        *passing = pattern;
    }
    if (::fchmod(fd, mode) != 0 || !lockFirstByte(fd)) {
        const int saved = errno;
        if (!passing->isEmpty())
            ::unlink(passing->constData());
        ::close(fd);
        errno = saved;
        return -1;
    }
    return fd;
}

// Gives the file open on `fd` the name `name`, never over an existing file.
int linkAs(int fd, const QByteArray &passing, const QByteArray &name) {
    if (!passing.isEmpty()) {
        const int rc = ::link(passing.constData(), name.constData());
        const int saved = errno;
        ::unlink(passing.constData());
        errno = saved;
        return rc;
    }
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
}

// Removes the work file at `name` when no process holds it; false when one does, or when what
// is there is no file of ours.
bool removeLeftover(const QByteArray &name) {
    const int fd = ::open(name.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT; // gone meanwhile: the name is free again
    struct stat st = {};
    bool removed = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && lockFirstByte(fd)) {
        if (sameFile(fd, name)) {
            removed = ::unlink(name.constData()) == 0;
            if (removed)
                removeEngineFiles(name);
        } else {
            removed = true; // replaced meanwhile: look again
        }
    }
    ::close(fd);
    return removed;
}

} // namespace

mode_t sharedFileMode(const QString &model) {
    struct stat st = {};
    if (!model.isEmpty() && ::stat(QFile::encodeName(model).constData(), &st) == 0)
        return (st.st_mode & 0660) | 0600;
    return 0660;
}

WorkFile::WorkFile(const QString &path, const QString &model)
    : path_(QFileInfo(path).absoluteFilePath()) {
    const QByteArray name = QFile::encodeName(path_);
    const mode_t mode = sharedFileMode(model);
    bool unnamed = true;
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray passing;
        const int fd = newLockedFile(name, mode, unnamed, &passing);
        if (fd < 0) {
            refused(path_);
            return;
        }
        if (linkAs(fd, passing, name) == 0) {
            fd_ = fd;
            // Journals beside the name belong to a work file that is no more.
            removeEngineFiles(name);
            return;
        }
        const int saved = errno;
        ::close(fd);
        if (saved != EEXIST && passing.isEmpty()) {
            unnamed = false; // no way to name an unnamed file here: a passing name serves
            continue;
        }
        if (saved != EEXIST) {
            errno = saved;
            refused(path_);
            return;
        }
        if (!removeLeftover(name)) {
            error_ = QStringLiteral("%1 is in use by another process.").arg(path_);
            return;
        }
    }
    error_ = QStringLiteral("%1 keeps changing.").arg(path_);
}

WorkFile::~WorkFile() {
    remove();
}

void WorkFile::remove() {
    if (fd_ < 0)
        return;
    const QByteArray name = QFile::encodeName(path_);
    if (sameFile(fd_, name)) {
        ::unlink(name.constData());
        removeEngineFiles(name);
    }
    ::close(fd_);
    fd_ = -1;
}

bool WorkFile::copyFrom(const QString &source) {
    if (fd_ < 0)
        return false;
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        refused(source);
        return false;
    }
    bool ok = ::ftruncate(fd_, 0) == 0;
    off_t at = 0;
    char buffer[65536];
    while (ok) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = writeAllAt(fd_, buffer, size_t(n), at);
        at += n;
    }
    if (!ok)
        refused(path_);
    ::close(in);
    return ok;
}

void WorkFile::refused(const QString &name) {
    code_ = errno;
    error_ = QStringLiteral("%1: %2").arg(name, QString::fromLocal8Bit(std::strerror(code_)));
}

bool WorkFile::write(const QByteArray &bytes) {
    if (fd_ < 0)
        return false;
    if (::ftruncate(fd_, 0) != 0 || !writeWhole(fd_, bytes)) {
        refused(path_);
        return false;
    }
    return true;
}

bool WorkFile::putInPlace(const QString &target, Place place) {
    if (fd_ < 0)
        return false;
    const QByteArray from = QFile::encodeName(path_);
    const QByteArray to = QFile::encodeName(target);
    if (::fsync(fd_) != 0) {
        refused(path_);
        return false;
    }
    int rc;
    if (place == Place::Over) {
        rc = std::rename(from.constData(), to.constData());
    } else {
        rc = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system without that rename: a second name, then the work name goes.
            rc = ::link(from.constData(), to.constData());
            if (rc == 0)
                ::unlink(from.constData());
        }
    }
    if (rc != 0) {
        refused(target);
        return false;
    }
    syncFolderOf(target);
    ::close(fd_);
    fd_ = -1;
    return true;
}

FormerFile::FormerFile(const QString &path) : path_(path) {
    QFile file(path);
    existed_ = file.exists();
    if (existed_ && file.open(QIODevice::ReadOnly)) {
        bytes_ = file.readAll();
        read_ = file.error() == QFileDevice::NoError;
    }
    if (existed_ && !read_)
        unread_ = file.errorString();
}

bool FormerFile::putBack(QString *error) const {
    const auto refused = [&](const QString &why) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path_), why);
        return false;
    };
    if (!existed_) {
        QFile file(path_);
        if (!file.exists() || file.remove())
            return true;
        return refused(file.errorString());
    }
    // The bytes it held are not at hand: what stands there now stays, and that is no success;
    // the system's reason is the one it gave when the file was to be read.
    if (!read_)
        return refused(unread_);
    WorkFile back(path_ + QStringLiteral("~former"), path_);
    if (back.claimed() && back.write(bytes_) && back.putInPlace(path_, WorkFile::Place::Over))
        return true;
    return refused(back.errorCode() != 0 ? QString::fromLocal8Bit(std::strerror(back.errorCode()))
                                         : back.error());
}

bool commitWhole(QSaveFile &file, const QByteArray &bytes, QString *error, int *code) {
    // Written at the descriptor; the save file's own buffer stays empty and its commit only
    // renames.
    const int fd = file.handle();
    if (fd < 0 || !writeWhole(fd, bytes)) {
        const int refused = fd < 0 ? 0 : errno;
        const QString reason = fd < 0 ? file.errorString() : systemError();
        if (error)
            *error =
                QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(file.fileName()), reason);
        if (code)
            *code = refused;
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        // The save file's last refusal (its rename, as a rule) leaves its number in errno.
        if (code)
            *code = errno;
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool syncFile(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

void syncFolderOf(const QString &path) {
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace qdl
