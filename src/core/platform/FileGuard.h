#pragma once
// An exclusive lock on a small shared file that others may delete and recreate at any time (the
// plan's lock record, the publication lock). The lock is an open-file-description lock, so that
// two guards in one process exclude each other as two processes do, and it is released when the
// guard (or the process) ends. After locking, the path is checked to still name the locked file;
// when another deleted or replaced it meanwhile, the guard opens the path again. A symbolic link
// or anything but a plain file at the path is refused, never followed. The file is named by its
// path, or by its name in a folder that the caller holds open, so that it is made, checked and
// removed in that folder whatever becomes of the folder's path meanwhile.
#include <QString>

#include <sys/types.h>

namespace qdl {

class FileGuard {
public:
    enum class Mode { Existing, Create };

    // Waits for the lock as long as another holds it, or, with `waitMs` zero or more, up to that
    // many milliseconds. A file the guard makes gets the rights `rights` (less the user's mask).
    FileGuard(const QString &path, Mode mode, qint64 waitMs = -1, mode_t rights = 0660);
    // The file `name` in the folder open on the descriptor `folder`, which the caller keeps open
    // while the guard lives.
    FileGuard(int folder, const QString &name, Mode mode, qint64 waitMs = -1, mode_t rights = 0660);
    ~FileGuard();
    FileGuard(const FileGuard &) = delete;
    FileGuard &operator=(const FileGuard &) = delete;

    bool locked() const { return fd_ >= 0; }
    bool missing() const { return missing_; } // Mode::Existing and no file at the path
    bool busy() const { return busy_; }       // another held the lock for the whole wait
    int fd() const { return fd_; }
    QString error() const { return error_; } // why the lock could not be taken
    int errorCode() const { return code_; }  // the system's number of that refusal; 0 if none
    qint64 size() const;

    // Deletes the file at the path while the lock is still held; a waiting guard then finds
    // the path changed and starts again on a new file.
    bool removeFile();

private:
    void take(Mode mode, qint64 waitMs, mode_t rights);

    int folder_;      // the folder the name is in (AT_FDCWD: the path's own)
    QByteArray name_; // the path, or the name in the folder
    int fd_ = -1;
    bool missing_ = false;
    bool busy_ = false;
    QString error_;
    int code_ = 0;
};

} // namespace qdl
