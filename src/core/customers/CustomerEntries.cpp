/*
 * Builds the customer and agent lists from the booking rows of table Reservation, split by
 * listCondition on GroupId, and writes an entry's changes into one booking row. readCustomerList
 * groups the rows in SQL and keeps each group's smallest rowid as firstRow. Customer_Modify uses
 * that rowid to find the same row again inside a write transaction, once checkCustomerTexts has
 * passed. Customer_Search ignores the list kind and scans the distinct names of all rows.
 */
#include "core/customers/CustomerEntries.h"

#include "core/customers/PlanWriting.h"
#include "core/plandb/StoredValues.h"
#include "core/platform/db/Recordset.h"
#include "core/platform/db/Transaction.h"

namespace qdl {

ListKind listKindOf(const QString &customOrAgent) {
    // Only the exact text "RQ_Customer" selects the customers; any other text gives the agents.
    return customOrAgent == QLatin1String("RQ_Customer") ? ListKind::Customers : ListKind::Agents;
}

QString listQueryName(ListKind kind) {
    return kind == ListKind::Customers ? QStringLiteral("RQ_Customer") : QStringLiteral("RQ_Agent");
}

QString listCondition(ListKind kind) {
    // A row whose GroupId is Null satisfies neither comparison in SQL, so it belongs to neither
    // list.
    return kind == ListKind::Customers ? QStringLiteral("GroupId <> 'A'")
                                       : QStringLiteral("GroupId = 'A'");
}

DbStatus readCustomerList(const ConnectionPtr &connection, ListKind kind,
                          QList<CustomerEntry> &entries) {
    entries.clear();
    // The distinct rows of the list query, each shown with the values of its first booking row.
    const QString cond = listCondition(kind);
    // The inner query keeps, for each distinct Nom, Email, Remarque and GroupId, the smallest
    // rowid; the join brings back that row's own values. The ORDER BY puts equal names by rowid,
    // so they keep the order of their first booking.
    const QString sql =
        QStringLiteral("SELECT r.Nom, r.Email, r.Remarque, r.GroupId, r.rowid FROM Reservation r "
                       "JOIN (SELECT min(rowid) AS FirstRow FROM Reservation WHERE ") +
        cond +
        QStringLiteral(" GROUP BY Nom, Email, Remarque, GroupId) f ON r.rowid = f.FirstRow "
                       "ORDER BY r.Nom COLLATE NAMES, r.rowid");
    DbStatus st;
    const RecordsetPtr rs = readRows(connection, sql, st);
    if (!rs)
        return st;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        CustomerEntry e;
        e.Nom = rs->value(0).toString();
        const QVariant email = rs->value(1);
        const QVariant remark = rs->value(2);
        // An invalid QVariant marks Null; the text fields then hold the empty toString, and the
        // flags keep the difference.
        e.emailNull = !email.isValid();
        e.remarkNull = !remark.isValid();
        e.Email = email.toString();
        e.Remarque = remark.toString();
        e.GroupId = rs->value(3).toString();
        e.firstRow = rs->value(4).toLongLong();
        entries.append(e);
    }
    return DbStatus::success();
}

DbStatus Customer_Search(const ConnectionPtr &connection, const QString &name, bool &found) {
    found = false;
    DbStatus st;
    const RecordsetPtr rs =
        readRows(connection, QStringLiteral("SELECT DISTINCT Nom FROM Reservation"), st);
    if (!rs)
        return st;
    // Both sides go through QString::toLower; DISTINCT may return several spellings of one name,
    // and any of them can match.
    const QString wanted = name.toLower();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->value(0).toString().toLower() == wanted) {
            found = true;
            break;
        }
    }
    return DbStatus::success();
}

DbStatus checkCustomerTexts(const CustomerValues &values) {
    if (values.Nom.isEmpty())
        return DbStatus::failure(DbError::Constraint, QStringLiteral("The name is empty."));
    StoredValues stored;
    stored.name(QStringLiteral("Nom"), values.Nom)
        .line(QStringLiteral("Email"), values.Email)
        .remark(QStringLiteral("Remarque"), values.Remarque);
    if (stored.refusal())
        return stored.refusal()->status();
    if (textLength(values.Nom) > NomLength || textLength(values.Email) > EmailLength ||
        textLength(values.Remarque) > RemarkLength)
        return DbStatus::failure(DbError::TextTooLong,
                                 QStringLiteral("A text is longer than its column."));
    return DbStatus::success();
}

DbStatus Customer_Modify(const ConnectionPtr &connection, ListKind kind, const CustomerEntry &entry,
                         const CustomerValues &now, bool &found) {
    found = false;
    DbStatus st = checkCustomerTexts(now);
    if (!st)
        return st;
    // Lookup, update and commit share one write transaction, so the row found is the row written.
    const std::unique_ptr<Transaction> t = beginWrite(connection, st);
    if (!t)
        return st;
    // The entry's own row first; a Null e-mail or remark is the empty text.
    const QVariant rowid = connection->scalar(
        QStringLiteral("SELECT rowid FROM Reservation WHERE ") + listCondition(kind) +
            QStringLiteral(" AND Nom = ? AND ifnull(Email, '') = ? AND ifnull(Remarque, '') = ? "
                           "ORDER BY rowid = ? DESC, rowid LIMIT 1"),
        {entry.Nom, entry.Email, entry.Remarque, entry.firstRow}, &st);
    if (!st)
        return st;
    // No row carries the entry any more, so the call succeeds with found false and nothing
    // written.
    if (!rowid.isValid())
        return DbStatus::success();
    int written = 0;
    st = connection->execute(
        QStringLiteral("UPDATE Reservation SET Nom = ?, Email = ?, Remarque = ? WHERE rowid = ?"),
        {now.Nom, now.Email, now.Remarque, rowid}, &written);
    if (!st)
        return st;
    // written counts the changed rows; any count but one means the row went between lookup and
    // update, and the transaction is left uncommitted.
    if (written != 1)
        return DbStatus::failure(DbError::RowChanged, QStringLiteral("The booking row went."));
    st = t->commit();
    // found is true only after a successful commit.
    found = st.ok();
    return st;
}

} // namespace qdl
