#include "core/platform/db/Transaction.h"

#include <QtGlobal>

#include <atomic>

namespace qdl {

Transaction::Transaction(const ConnectionPtr &connection, Purpose purpose)
    : connection_(connection) {
    if (!connection_ || !connection_->isOpen()) {
        status_ = DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
        return;
    }
    if (!connection_->inTransaction()) {
        outer_ = true;
        // An updating station takes the write lock at once, so that its writes never wait
        // half-way behind another station's.
        const bool reading = connection_->readOnly() || purpose == Purpose::Reading;
        status_ = connection_->execute(reading ? QStringLiteral("BEGIN")
                                       : purpose == Purpose::WritingWithFile
                                           ? QStringLiteral("BEGIN EXCLUSIVE")
                                           : QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        static std::atomic<int> counter{0};
        savepoint_ = QStringLiteral("qdl_sp_%1").arg(++counter);
        status_ = connection_->execute(QStringLiteral("SAVEPOINT ") + savepoint_);
    }
    active_ = status_.ok();
}

Transaction::~Transaction() {
    if (!active_)
        return;
    // Nobody is left to hear a failure here: the log keeps it. The engine itself undoes the
    // transaction when the connection closes.
    if (const DbStatus st = rollback(); !st)
        qWarning("A transaction could not be rolled back: %s", qPrintable(st.message));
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
        if (const DbStatus undone = rollback(); !undone)
            st.message += QStringLiteral(" (") + undone.message + QLatin1Char(')');
        return st;
    }
    active_ = false;
    return st;
}

DbStatus Transaction::rollback() {
    if (!active_)
        return DbStatus::success();
    active_ = false;
    if (!connection_->isOpen() || !connection_->inTransaction())
        return DbStatus::success(); // the engine already rolled it back (or the plan was closed)
    if (outer_)
        return connection_->execute(QStringLiteral("ROLLBACK"));
    DbStatus st = connection_->execute(QStringLiteral("ROLLBACK TO ") + savepoint_);
    if (st)
        st = connection_->execute(QStringLiteral("RELEASE ") + savepoint_);
    return st;
}

} // namespace qdl
