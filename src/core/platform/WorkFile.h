#pragma once
// Files that take the place of another whole. A work file is made beside its target, filled,
// flushed to the disk and only then renamed into place, so that at every moment the target is
// either the file it was or the complete new one, whenever the process is stopped.
//
// A work file is held by a lock on its first byte from the moment its name appears until it is
// put in place or removed (the lock goes with the process). A work file of that name that
// nobody holds was left by a process that died: it is replaced, with the journals the database
// engine may have left beside it. One that is held belongs to another process at work: the
// claim fails and leaves it alone.
//
// Files made here get the rights of the options file: read and write for the owner and the
// group, none for others; a copy takes its model's rights without those of others.
//
// The lock is an open-file-description lock, so that closing another descriptor of the same
// file never drops it; the work file must outlive every database connection on it, since
// closing it drops the process's other record locks on that file.
#include <QByteArray>
#include <QString>

#include <sys/types.h>

class QSaveFile;

namespace qdl {

class WorkFile {
public:
    // Claims the work file `path`, new and empty, with the rights of `model` (an existing file;
    // empty: read and write for the owner and the group).
    explicit WorkFile(const QString &path, const QString &model = QString());
    // Removes the work file unless it was put in place.
    ~WorkFile();
    WorkFile(const WorkFile &) = delete;
    WorkFile &operator=(const WorkFile &) = delete;

    bool claimed() const { return fd_ >= 0; }
    QString path() const { return path_; }
    QString error() const { return error_; } // why the claim or the last step failed
    int errorCode() const { return code_; }  // the system's number of that refusal; 0 if none

    // Fills the work file with the bytes of `source`.
    bool copyFrom(const QString &source);
    // Fills the work file with `bytes` and flushes it to the disk: false, with the system's
    // reason, as soon as the system takes no more of them (a full disk, a quota, a file-size
    // limit).
    bool write(const QByteArray &bytes);

    enum class Place { Over, NeverOver };
    // Flushes the work file and renames it to `target`: over the file there, or never over an
    // existing file (false, with the target untouched, when one is there). Then the folder is
    // flushed too, and the work file is the target's.
    bool putInPlace(const QString &target, Place place);

    // Removes the work file now (it is still held while it goes).
    void remove();

private:
    // The system refused a step on the file `name`: its reason, and its number, are kept.
    void refused(const QString &name);

    QString path_;
    int fd_ = -1;
    QString error_;
    int code_ = 0;
};

// A file as it stands now, kept to be put back whole when what takes its place does not hold
// (a save whose other half, the plan's, was refused after the file was written).
class FormerFile {
public:
    // Reads the file at `path` now; a file that is not there is remembered as none.
    explicit FormerFile(const QString &path);

    // The file again as it was: its former bytes put in place through a work file, or no file
    // where there was none. False, with the reason in `error`, when it could not be put back: a
    // file that could not be read when it was kept is left as it is now, and that is false too.
    // A caller says a false to the user, or logs it with the file's name.
    [[nodiscard]] bool putBack(QString *error = nullptr) const;

private:
    QString path_;
    bool existed_ = false;
    bool read_ = false;
    QString unread_; // the system's reason when the file was there and could not be read
    QByteArray bytes_;
};

// The rights of a file made from `model` (0660 without one): never any for others.
mode_t sharedFileMode(const QString &model = QString());

// Writes `bytes` as the whole content of `file` (a QSaveFile just opened for writing) and puts
// it in place: every byte is written and flushed to the disk before the rename, so that a full
// disk, a quota or a file-size limit leaves the target as it was. False with the system's
// reason in `error` and its error number in `code` (0 when unknown; the temporary file then goes
// with `file`). Every writer of a whole file
// that goes through a QSaveFile ends with it: the save file's own flush at its commit may fail
// unseen.
bool commitWhole(QSaveFile &file, const QByteArray &bytes, QString *error, int *code = nullptr);

// Flushes the file at `path` to the disk; false when it cannot be opened or flushed.
bool syncFile(const QString &path);
// Flushes the folder of `path`, so that a rename into it stays after a power cut.
void syncFolderOf(const QString &path);

} // namespace qdl
