#pragma once
// One publication at a time of a published file by the user on this machine, from every session
// of the user (a desktop, a terminal after su, a remote session) and whatever server, port,
// account or path names it: a lock on a file in a folder that only the user can write, held from
// before the transfer to the end of its clean-up.
//
// The folder is the program's folder "quendalimbar" in the user's cache folder (XDG_CACHE_HOME
// where it names an absolute folder, otherwise ".cache" in the home folder of the user's account,
// never a HOME that one session changed), made for the user alone. It is opened once and never
// through a link, and the lock file is made, locked and removed in the folder held open. A
// program's folder of the user's own that grants others no write right is tightened to the user
// alone; one of another user's, a link, one that others may write into, or a cache folder of
// another user's or open to all for writing without the sticky bit is refused. Only where no
// cache folder can be named or made (no home folder, one that does not exist or cannot be
// written) or its file system takes no lock does the session's runtime folder (XDG_RUNTIME_DIR)
// take its place, where it is the user's own and open to nobody else; sessions without one do
// not wait for a lock taken there.
//
// The lock file's name comes from the published file's name alone (the last part of its path),
// in lower case: two spellings of one server or path take one lock, and files of one name
// published to two servers or accounts only wait for each other. The lock goes with the open
// file (FileGuard), so that a holder that ended in any way, or died, holds nothing (the file it
// left is taken over), and two uploaders of one process wait for each other as two processes do.
// The holder removes the file before it lets go; a waiter that then holds a removed file opens
// the name again.
#include "core/platform/FileGuard.h"
#include "core/platform/FileReason.h"

#include <QString>

#include <optional>

namespace qdl {

class PublicationLock {
public:
    // Waits for the lock of the published file named `fileName` up to `seconds`.
    PublicationLock(const QString &fileName, int seconds);
    ~PublicationLock();
    PublicationLock(const PublicationLock &) = delete;
    PublicationLock &operator=(const PublicationLock &) = delete;

    bool held() const { return guard_ && guard_->locked(); }
    // Why the lock could not be taken, where another publication does not hold it: the folder or
    // the lock file and the system's reason, a folder that could not be made and the refusal of
    // its making, a link where the program's folder should be, or a folder that is not the
    // user's alone; where neither the cache folder nor the runtime folder serves, why each does
    // not (the session names no runtime folder, the one it names does not exist, or is not the
    // user's alone).
    const FileReason &reason() const { return reason_; }

private:
    // Takes the lock in the folder open on `folder`, which the lock then holds; false where it
    // cannot be taken there for another reason than another publication (see guard_).
    bool lockIn(int folder, qint64 waitMs);
    void letGo();

    QString name_;    // the lock file's name
    int folder_ = -1; // the folder of the lock file, held open while the lock is taken
    std::optional<FileGuard> guard_;
    FileReason reason_;
};

} // namespace qdl
