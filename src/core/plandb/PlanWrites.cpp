#include "core/plandb/PlanWrites.h"

#include "core/platform/db/Transaction.h"

namespace qdl {

DbStatus planWritable(const ConnectionPtr &connection) {
    if (!connection || !connection->isOpen())
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    if (connection->readOnly())
        return DbStatus::failure(DbError::ReadOnly,
                                 QStringLiteral("The plan is open for reading only."));
    return DbStatus::success();
}

DbStatus writeInOneTransaction(const ConnectionPtr &connection,
                               const std::function<DbStatus()> &writes) {
    if (DbStatus st = planWritable(connection); !st)
        return st;
    Transaction transaction(connection);
    if (!transaction.status())
        return transaction.status();
    if (DbStatus st = writes(); !st)
        return st;
    return transaction.commit();
}

} // namespace qdl
