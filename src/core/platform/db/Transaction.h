#pragma once
// One unit of writes on a connection: every change between construction and commit() reaches
// the file together, or not at all. Rolls back when it goes out of scope uncommitted. Nests
// (an inner one is a savepoint of the outer).
#include "core/platform/db/Connection.h"

namespace qdl {

class Transaction {
public:
    // A writing one takes the plan's write lock at once (at an updating station). A reading one
    // takes no lock until it first reads, and from then on no station's write reaches the file
    // until it ends, so that every read in it sees one state of the plan. A writing one whose
    // work also puts a file beside the plan (the options file, the header's files) takes the
    // exclusive lock at once: its commit then needs no lock that a station still reading could
    // refuse after the file was written. It waits for readers as long as any lock (the
    // connection's wait), and when they stay, it does not begin: Busy, nothing written.
    enum class Purpose { Writing, Reading, WritingWithFile };

    explicit Transaction(const ConnectionPtr &connection, Purpose purpose = Purpose::Writing);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    DbStatus status() const { return status_; } // whether it began
    DbStatus commit();
    // Undoes every change since construction. A transaction the engine already ended (or whose
    // plan was closed) has nothing left to undo.
    DbStatus rollback();
    bool active() const { return active_; }

private:
    ConnectionPtr connection_;
    QString savepoint_;
    bool outer_ = false;
    bool active_ = false;
    DbStatus status_;
};

} // namespace qdl
