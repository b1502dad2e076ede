/*
 * Holds the steps every write to the plan goes through, in a fixed order: planWritable refuses a
 * missing, closed or read-only connection; a Transaction is opened; the caller's writes run; and
 * the commit ends it. A failure at any step is returned at once and the later steps never run.
 * putBackFormerFiles is for a write that has already failed: it restores each file in turn and may
 * replace the failure with the first file that could not be put back.
 */
#include "core/plandb/PlanWrites.h"

#include "core/platform/WorkFile.h"
#include "core/platform/db/Transaction.h"
#include "core/strings/ReasonText.h"

namespace qdl {

DbStatus planWritable(const ConnectionPtr &connection) {
    if (!connection || !connection->isOpen())
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    if (connection->readOnly())
        return DbStatus::failure(DbError::ReadOnly,
                                 QStringLiteral("The plan is open for reading only."));
    return DbStatus::success();
}

DbStatus putBackFormerFiles(std::initializer_list<const FormerFile *> former, const DbStatus &why) {
    DbStatus st = why;
    for (const FormerFile *file : former) {
        QString notBack;
        // putBack fills `notBack` with the reason when it fails; files that are put back leave the
        // status as `why`.
        if (file->putBack(&notBack))
            continue;
        qWarning("A former file could not be put back: %s", qPrintable(notBack));
        // Only the first file that stays out rewrites the status; later ones reach only the log.
        // The error code of `why` is kept, and its text is replaced.
        if (st.messageId != FileNotPutBack) {
            st = DbStatus::failure(
                why.error, QStringLiteral("A former file could not be put back: ") + notBack);
            st.messageId = FileNotPutBack;
            st.insert = notBack;
        }
    }
    return st;
}

DbStatus writeInOneTransaction(const ConnectionPtr &connection,
                               const std::function<DbStatus()> &writes) {
    if (DbStatus st = planWritable(connection); !st)
        return st;
    // An early return after this line leaves the Transaction without commit; the header's promise
    // of a rollback rests on how that object ends.
    Transaction transaction(connection);
    if (!transaction.status())
        return transaction.status();
    // `writes` runs only once the transaction has started, and a failure from it skips the commit.
    if (DbStatus st = writes(); !st)
        return st;
    return transaction.commit();
}

} // namespace qdl
