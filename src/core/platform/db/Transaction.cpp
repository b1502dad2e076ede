#include "core/platform/db/Transaction.h"

#include <atomic>

namespace qdl {

Transaction::Transaction(const ConnectionPtr &connection) : connection_(connection) {
    if (!connection_ || !connection_->isOpen()) {
        status_ = DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
        return;
    }
    if (!connection_->inTransaction()) {
        outer_ = true;
        // An updating station takes the write lock at once, so that its writes never wait
        // half-way behind another station's.
        status_ = connection_->execute(connection_->readOnly() ? QStringLiteral("BEGIN")
                                                               : QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        static std::atomic<int> counter{0};
        savepoint_ = QStringLiteral("qdl_sp_%1").arg(++counter);
        status_ = connection_->execute(QStringLiteral("SAVEPOINT ") + savepoint_);
    }
    active_ = status_.ok();
}

Transaction::~Transaction() {
    if (active_)
        rollback();
}

DbStatus Transaction::commit() {
    if (!active_)
        return status_.ok()
                   ? DbStatus::failure(DbError::Sql, QStringLiteral("The transaction has ended."))
                   : status_;
    if (!connection_->isOpen()) {
        active_ = false;
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    }
    DbStatus st = outer_ ? connection_->execute(QStringLiteral("COMMIT"))
                         : connection_->execute(QStringLiteral("RELEASE ") + savepoint_);
    if (!st) {
        rollback();
        return st;
    }
    active_ = false;
    return st;
}

void Transaction::rollback() {
    if (!active_)
        return;
    active_ = false;
    if (!connection_->isOpen() || !connection_->inTransaction())
        return; // the engine already rolled it back (or the plan was closed)
    if (outer_) {
        connection_->execute(QStringLiteral("ROLLBACK"));
    } else {
        connection_->execute(QStringLiteral("ROLLBACK TO ") + savepoint_);
        connection_->execute(QStringLiteral("RELEASE ") + savepoint_);
    }
}

} // namespace qdl
