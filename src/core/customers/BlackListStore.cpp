/*
 * Reads and writes the plan's black list through the stored query BlackList, which openBlackList
 * opens afresh for each call. blackListHas, readBlackList and Search_BlackList only scan. Every
 * write first passes checkTexts, then takes a write transaction with beginWrite, tests for or
 * locates the entry, writes and commits. changeEntry holds the locate-then-write path shared by
 * modify and delete, each of which passes its own action as a function. A return before the commit
 * leaves the transaction uncommitted.
 */
#include "core/customers/BlackListStore.h"

#include "core/customers/PlanWriting.h"
#include "core/plandb/StoredQueries.h"
#include "core/plandb/StoredValues.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/Recordset.h"
#include "core/platform/db/Transaction.h"

#include <functional>

namespace qdl {

namespace {

// The black list as the plan holds it now.
RecordsetPtr openBlackList(const ConnectionPtr &connection, DbStatus &st) {
    const CommandPtr q = planQuery(connection, QStringLiteral("BlackList"), &st);
    if (!q)
        return nullptr;
    RecordsetPtr rs = q->open(&st);
    // A missing recordset with a successful status is still turned into a failure, so callers can
    // test the recordset alone.
    if (!rs && st.ok())
        st = DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    return rs;
}

DbStatus checkTexts(const QString &name, const QString &remark) {
    if (name.isEmpty())
        return DbStatus::failure(DbError::Constraint, QStringLiteral("The name is empty."));
    StoredValues stored;
    stored.name(QStringLiteral("Nom"), name).remark(QStringLiteral("Remark"), remark);
    // StoredValues is asked before the length test, so its refusal is the reason returned when
    // both would refuse.
    if (stored.refusal())
        return stored.refusal()->status();
    // Lengths are measured with textLength against each column's limit, not with QString::size.
    if (textLength(name) > NomLength || textLength(remark) > RemarkLength)
        return DbStatus::failure(DbError::TextTooLong,
                                 QStringLiteral("A text is longer than its column."));
    return DbStatus::success();
}

// Moves `rs` to the first row of the pair; false at EOF.
bool findPair(Recordset &rs, const QString &name, const QString &remark) {
    return rs.find(
        [&](const Recordset &r) {
            // Both texts compare exactly, letter case counting; a Null remark reads as the empty
            // text through toString, so an empty oldRemark finds an entry whose remark is Null.
            return r.value(QStringLiteral("Nom")).toString() == name &&
                   r.value(QStringLiteral("Remark")).toString() == remark;
        },
        true);
}

} // namespace

DbStatus readBlackList(const ConnectionPtr &connection, QList<BlackListEntry> &entries) {
    entries.clear();
    DbStatus st;
    const RecordsetPtr rs = openBlackList(connection, st);
    if (!rs)
        return st;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        // An invalid QVariant marks a Null remark: Remark keeps its empty toString, and remarkNull
        // keeps the difference.
        const QVariant remark = rs->value(QStringLiteral("Remark"));
        entries.append(
            {rs->value(QStringLiteral("Nom")).toString(), remark.toString(), !remark.isValid()});
    }
    return DbStatus::success();
}

DbStatus Search_BlackList(const ConnectionPtr &connection, const QString &name, BlackListHit &hit) {
    hit = BlackListHit();
    DbStatus st;
    const RecordsetPtr rs = openBlackList(connection, st);
    if (!rs)
        return st;
    // Both sides go through QString::toLower, so letter case is ignored while blanks and accents
    // count; the loop stops at the first match in the query's order.
    const QString wanted = name.toLower();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->value(QStringLiteral("Nom")).toString().toLower() == wanted) {
            hit.found = true;
            hit.remark = rs->value(QStringLiteral("Remark")).toString();
            break;
        }
    }
    return DbStatus::success();
}

DbStatus blackListHas(const ConnectionPtr &connection, const QString &name, const QString &remark,
                      bool &duplicate) {
    duplicate = false;
    DbStatus st;
    const RecordsetPtr rs = openBlackList(connection, st);
    if (!rs)
        return st;
    duplicate = rs->find(
        [&](const Recordset &r) {
            const QVariant stored = r.value(QStringLiteral("Remark"));
            // Unlike findPair, a Null remark never matches here, not even an empty `remark`, so
            // adding an empty remark beside a Null one is not a duplicate.
            return stored.isValid() && stored.toString() == remark &&
                   r.value(QStringLiteral("Nom")).toString() == name;
        },
        true);
    return DbStatus::success();
}

DbStatus BlackList_Add(const ConnectionPtr &connection, const QString &name, const QString &remark,
                       BlackListOutcome &outcome) {
    // Only a successful commit changes the outcome, so every early return, failures included,
    // reports Duplicate; callers look at the status first.
    outcome = BlackListOutcome::Duplicate;
    DbStatus st = checkTexts(name, remark);
    if (!st)
        return st;
    // The test and the append under one write lock: no other station adds the pair between.
    const std::unique_ptr<Transaction> t = beginWrite(connection, st);
    if (!t)
        return st;
    bool duplicate = false;
    // blackListHas opens its own recordset inside the open transaction, so the test and the insert
    // happen under the same lock.
    st = blackListHas(connection, name, remark, duplicate);
    if (!st || duplicate)
        return st;
    st = connection->execute(QStringLiteral("INSERT INTO T_BlackList (Nom, Remark) VALUES (?, ?)"),
                             {name, remark});
    // The commit runs only after a successful insert.
    if (st)
        st = t->commit();
    if (st)
        outcome = BlackListOutcome::Written;
    return st;
}

namespace {

// Finds the first entry of the pair and runs `change` on it (the recordset on its row), all
// under one write lock; NotFound when no entry carries the pair.
DbStatus changeEntry(const ConnectionPtr &connection, const QString &oldName,
                     const QString &oldRemark, BlackListOutcome &outcome,
                     const std::function<DbStatus(Recordset &)> &change) {
    // NotFound stays when the pair is missing, which is a success status with nothing written.
    outcome = BlackListOutcome::NotFound;
    DbStatus st;
    const std::unique_ptr<Transaction> t = beginWrite(connection, st);
    if (!t)
        return st;
    const RecordsetPtr rs = openBlackList(connection, st);
    if (!rs)
        return st;
    // A missing pair returns success without committing.
    if (!findPair(*rs, oldName, oldRemark))
        return DbStatus::success();
    st = change(*rs);
    if (st)
        st = t->commit();
    if (st)
        outcome = BlackListOutcome::Written;
    return st;
}

} // namespace

DbStatus BlackList_Modify(const ConnectionPtr &connection, const QString &oldName,
                          const QString &oldRemark, const QString &name, const QString &remark,
                          BlackListOutcome &outcome) {
    outcome = BlackListOutcome::NotFound;
    const DbStatus st = checkTexts(name, remark);
    if (!st)
        return st;
    return changeEntry(connection, oldName, oldRemark, outcome, [&](Recordset &rs) {
        // Both columns are set before the one update, and the first failure skips the remaining
        // steps and the commit.
        DbStatus written = rs.setValue(QStringLiteral("Nom"), name);
        if (written)
            written = rs.setValue(QStringLiteral("Remark"), remark);
        if (written)
            written = rs.update(); // by the row's identity and its values as read
        return written;
    });
}

DbStatus BlackList_Delete(const ConnectionPtr &connection, const QString &oldName,
                          const QString &oldRemark, BlackListOutcome &outcome) {
    // deleteCurrent removes the row that findPair moved the recordset to.
    return changeEntry(connection, oldName, oldRemark, outcome,
                       [](Recordset &rs) { return rs.deleteCurrent(); });
}

} // namespace qdl
