/*
 * Makes the engine's own default file layer observable: a layer registered as the new default
 * passes every file call to the layer beneath and watches the locks in between. The engine gives
 * each open file one block of layer.szOsFile bytes, a File header followed by the beneath layer's
 * own file. lock() marks a main database file once a write lock is granted, and unlock() runs the
 * pending act of the one live RightAfterCommit when that file drops to no lock at all. The
 * RightAfterCommit constructor installs the layer, then() arms the act, and the destructor puts
 * the engine's default back.
 */
#include "RightAfterCommit.h"

#include <QtGlobal>
#include <sqlite3.h>

namespace qdltest {

// A file layer over the engine's own: every call goes to the file beneath, and the locks taken and
// let go are followed to find the moment a write has ended.
struct AfterCommitFiles {
    // The header must stay first, so that the engine's sqlite3_file pointer and the File pointer
    // are the same address; beneath() steps over the whole header to the beneath layer's file.
    struct File {
        sqlite3_file head; // the engine's view of the file: its methods are these
        int mainDb;        // a database file (not a journal)
        int wrote;         // it held a write lock since it last let go of every lock
        sqlite3_file *beneath() { return reinterpret_cast<sqlite3_file *>(this + 1); }
    };
    // The beneath file starts sizeof(File) bytes into the block, so it lands on an 8-byte boundary
    // whenever the block itself does.
    static_assert(sizeof(File) % 8 == 0, "the file beneath must stay aligned");

    // The single live RightAfterCommit, or null; unlock() reads it to find the act.
    static inline RightAfterCommit *current = nullptr;
    // The engine's default layer as found on first install; kept for good, so layer and methods
    // are filled in only once.
    static inline sqlite3_vfs *base = nullptr;
    static inline sqlite3_vfs layer{};
    static inline sqlite3_io_methods methods{};

    static sqlite3_file *under(sqlite3_file *f) { return reinterpret_cast<File *>(f)->beneath(); }
    static const sqlite3_io_methods &of(sqlite3_file *f) { return *under(f)->pMethods; }

    // Clearing the beneath pMethods first shows whether the beneath open produced a file. When it
    // did not, head.pMethods stays null too, so the engine calls no method of this layer on it.
    static int open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *out) {
        File *file = reinterpret_cast<File *>(f);
        file->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        file->wrote = 0;
        file->beneath()->pMethods = nullptr;
        const int rc = base->xOpen(base, name, file->beneath(), flags, out);
        file->head.pMethods = file->beneath()->pMethods ? &methods : nullptr;
        return rc;
    }
    static int close(sqlite3_file *f) { return of(f).xClose(under(f)); }
    static int read(sqlite3_file *f, void *to, int n, sqlite3_int64 at) {
        return of(f).xRead(under(f), to, n, at);
    }
    static int write(sqlite3_file *f, const void *from, int n, sqlite3_int64 at) {
        return of(f).xWrite(under(f), from, n, at);
    }
    static int truncate(sqlite3_file *f, sqlite3_int64 size) {
        return of(f).xTruncate(under(f), size);
    }
    static int sync(sqlite3_file *f, int how) { return of(f).xSync(under(f), how); }
    static int fileSize(sqlite3_file *f, sqlite3_int64 *size) {
        return of(f).xFileSize(under(f), size);
    }
    // Only a granted RESERVED, PENDING or EXCLUSIVE lock counts as a write; a SHARED lock taken
    // for a read leaves wrote as it is.
    static int lock(sqlite3_file *f, int level) {
        const int rc = of(f).xLock(under(f), level);
        if (rc == SQLITE_OK && level >= SQLITE_LOCK_RESERVED)
            reinterpret_cast<File *>(f)->wrote = 1;
        return rc;
    }
    // The act fires only on a successful drop to NONE of a main database file that wrote, which is
    // the end of a committed write transaction; clearing wrote means the next firing needs another
    // write lock.
    static int unlock(sqlite3_file *f, int level) {
        const int rc = of(f).xUnlock(under(f), level);
        File *file = reinterpret_cast<File *>(f);
        if (rc != SQLITE_OK || level != SQLITE_LOCK_NONE || !file->mainDb || !file->wrote)
            return rc;
        file->wrote = 0;
        // acted_ is set and act_ moved out before the call, so a write the act makes through this
        // same layer, on another connection, cannot run the act a second time.
        if (current && current->act_ && !current->acted_) {
            current->acted_ = true;
            const std::function<void()> act = std::move(current->act_);
            act();
        }
        return rc;
    }
    static int reservedLock(sqlite3_file *f, int *out) {
        return of(f).xCheckReservedLock(under(f), out);
    }
    static int control(sqlite3_file *f, int op, void *arg) {
        return of(f).xFileControl(under(f), op, arg);
    }
    static int sectorSize(sqlite3_file *f) { return of(f).xSectorSize(under(f)); }
    static int device(sqlite3_file *f) { return of(f).xDeviceCharacteristics(under(f)); }
    // The shared-memory and fetch calls exist only in later versions of the method table, so each
    // is forwarded only when the beneath table's version and pointer provide it; otherwise a fixed
    // result is returned.
    static int shmMap(sqlite3_file *f, int region, int size, int extend, void volatile **to) {
        return of(f).iVersion >= 2 && of(f).xShmMap
                   ? of(f).xShmMap(under(f), region, size, extend, to)
                   : SQLITE_IOERR;
    }
    static int shmLock(sqlite3_file *f, int offset, int n, int how) {
        return of(f).iVersion >= 2 && of(f).xShmLock ? of(f).xShmLock(under(f), offset, n, how)
                                                     : SQLITE_IOERR;
    }
    static void shmBarrier(sqlite3_file *f) {
        if (of(f).iVersion >= 2 && of(f).xShmBarrier)
            of(f).xShmBarrier(under(f));
    }
    static int shmUnmap(sqlite3_file *f, int remove) {
        return of(f).iVersion >= 2 && of(f).xShmUnmap ? of(f).xShmUnmap(under(f), remove)
                                                      : SQLITE_OK;
    }
    static int fetch(sqlite3_file *f, sqlite3_int64 at, int n, void **to) {
        *to = nullptr;
        return of(f).iVersion >= 3 && of(f).xFetch ? of(f).xFetch(under(f), at, n, to) : SQLITE_OK;
    }
    static int unfetch(sqlite3_file *f, sqlite3_int64 at, void *page) {
        return of(f).iVersion >= 3 && of(f).xUnfetch ? of(f).xUnfetch(under(f), at, page)
                                                     : SQLITE_OK;
    }

    // The layer is a copy of the base, so every layer-wide call (delete, access, time, randomness)
    // stays the base's; only xOpen is replaced, and each file's block grows by the header.
    static void install() {
        if (!base) {
            base = sqlite3_vfs_find(nullptr);
            layer = *base;
            layer.zName = "qdltest-right-after-commit";
            layer.szOsFile = int(sizeof(File)) + base->szOsFile;
            layer.xOpen = &open;
            // Version 3 lets the engine call every method up to xFetch and xUnfetch; each wrapper
            // checks the beneath table's own version before forwarding.
            methods.iVersion = 3;
            methods.xClose = &close;
            methods.xRead = &read;
            methods.xWrite = &write;
            methods.xTruncate = &truncate;
            methods.xSync = &sync;
            methods.xFileSize = &fileSize;
            methods.xLock = &lock;
            methods.xUnlock = &unlock;
            methods.xCheckReservedLock = &reservedLock;
            methods.xFileControl = &control;
            methods.xSectorSize = &sectorSize;
            methods.xDeviceCharacteristics = &device;
            methods.xShmMap = &shmMap;
            methods.xShmLock = &shmLock;
            methods.xShmBarrier = &shmBarrier;
            methods.xShmUnmap = &shmUnmap;
            methods.xFetch = &fetch;
            methods.xUnfetch = &unfetch;
        }
        // Registered again on each install, as the default (second argument 1), so connections
        // opened from now on go through it.
        sqlite3_vfs_register(&layer, 1);
    }
    static void uninstall() {
        // The engine's own layer is the default again; files still open through this one keep
        // working, as its tables stay.
        sqlite3_vfs_register(base, 1);
        // The base becomes the default first, so the default is never left unset while the layer
        // is removed.
        sqlite3_vfs_unregister(&layer);
    }
};

// One instance at a time; it must exist before the station opens its connection, because a
// connection keeps the layer that was the default when it opened.
RightAfterCommit::RightAfterCommit() {
    Q_ASSERT(!AfterCommitFiles::current);
    AfterCommitFiles::current = this;
    AfterCommitFiles::install();
}

// The act is not run here; a commit after this no longer finds an instance.
RightAfterCommit::~RightAfterCommit() {
    AfterCommitFiles::uninstall();
    AfterCommitFiles::current = nullptr;
}

// Arming a new act clears acted_, so each act fires on the first commit after its own then().
void RightAfterCommit::then(std::function<void()> act) {
    act_ = std::move(act);
    acted_ = false;
}

} // namespace qdltest
