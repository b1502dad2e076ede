/*
 * Reads and writes the account groups of one kind, each query carrying the kind's sign condition.
 * Each write checks its input first, then, inside writeInOneTransaction, checks the plan again
 * before writing, by re-reading the groups or account rows or by counting the rows changed. A name
 * or row that changed since the caller read it therefore comes back as Duplicate or Gone, and
 * nothing is written over it. Existence checks read every group through readGroups and compare in
 * C++, so names match exactly whatever the column collation. groupsPrintout lays out its lines
 * from the same readers.
 */
#include "core/accounts/AccountGroups.h"

#include "core/accounts/AccountWriters.h"
#include "core/plandb/PlanWrites.h"
#include "core/plandb/StoredValues.h"
#include "core/platform/db/Recordset.h"
#include "core/strings/ResText.h"

namespace qdl {

namespace {

// The rows of a kind.
QString kindCondition(GroupKind kind) {
    // A row whose Sign is NULL matches neither condition in SQL, so it belongs to no kind and is
    // never read or written here.
    return kind == GroupKind::Invoicing ? QStringLiteral("Sign = ' '")
                                        : QStringLiteral("Sign <> ' '");
}

// Checks are ordered: an empty name first, then the length as accountTextLength counts it, then
// StoredValues. The first refusal found is the one returned.
DbStatus checkGroupName(const QString &name) {
    if (name.isEmpty())
        return DbStatus::failure(DbError::Constraint,
                                 QStringLiteral("A group is known by its name: it needs one."));
    if (accountTextLength(name) > GroupNameLength)
        return DbStatus::failure(
            DbError::TextTooLong,
            QStringLiteral("A group name holds at most %1 characters.").arg(GroupNameLength));
    if (const auto refused = StoredValues().name(QStringLiteral("Group"), name).refusal())
        return refused->status();
    return DbStatus::success();
}

// Reads every group of the kind and tests membership with QStringList::contains, which is case
// sensitive. "Rooms" and "rooms" therefore count as different names.
DbStatus hasGroup(const ConnectionPtr &connection, GroupKind kind, const QString &name,
                  bool &found) {
    QStringList groups;
    if (DbStatus st = readGroups(connection, kind, groups); !st)
        return st;
    found = groups.contains(name);
    return DbStatus::success();
}

// Whether the account row still holds what it was read with.
DbStatus stillThere(const ConnectionPtr &connection, GroupKind kind, const QString &group,
                    const GroupAccount &row, bool &there) {
    QList<GroupAccount> accounts;
    if (DbStatus st = readGroupAccounts(connection, kind, group, accounts); !st)
        return st;
    there = false;
    for (const GroupAccount &a : accounts)
        there = there || (a.rowId == row.rowId && a.Account == row.Account && a.Sign == row.Sign);
    return DbStatus::success();
}

} // namespace

QString groupSign(GroupKind kind) {
    return kind == GroupKind::Invoicing ? QStringLiteral(" ") : QStringLiteral("+");
}

// DISTINCT under BINARY keeps names that differ only in case as separate entries; the NAMES
// collation then orders them.
DbStatus readGroups(const ConnectionPtr &connection, GroupKind kind, QStringList &groups) {
    groups.clear();
    DbStatus st;
    const RecordsetPtr rows = Recordset::openSql(
        connection,
        QStringLiteral("SELECT DISTINCT \"Group\" COLLATE BINARY FROM AccountGroup WHERE %1 "
                       "ORDER BY \"Group\" COLLATE NAMES")
            .arg(kindCondition(kind)),
        {}, &st);
    if (!rows)
        return st;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        groups << rows->value(0).toString();
    return DbStatus::success();
}

DbStatus readGroupAccounts(const ConnectionPtr &connection, GroupKind kind, const QString &group,
                           QList<GroupAccount> &accounts) {
    accounts.clear();
    DbStatus st;
    const RecordsetPtr rows = Recordset::openSql(
        connection,
        QStringLiteral("SELECT rowid, Account, Sign FROM AccountGroup WHERE \"Group\" = ?1 "
                       "COLLATE BINARY AND %1 AND Account IS NOT NULL "
                       "ORDER BY Account COLLATE NAMES, rowid")
            .arg(kindCondition(kind)),
        {group}, &st);
    if (!rows)
        return st;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext())
        accounts << GroupAccount{rows->value(0).toLongLong(), rows->value(1).toString(),
                                 rows->value(2).toString()};
    return DbStatus::success();
}

DbStatus addGroup(const ConnectionPtr &connection, GroupKind kind, const QString &name,
                  GroupOutcome &outcome) {
    // Set to Duplicate before any check, so an early return still leaves a defined outcome.
    outcome = GroupOutcome::Duplicate;
    if (DbStatus st = checkGroupName(name); !st)
        return st;
    // The existence check and the insert share one transaction, so the check still holds when the
    // insert is made.
    return writeInOneTransaction(connection, [&] {
        bool found = false;
        // A group that is found returns the success status with the outcome still Duplicate, and
        // nothing is inserted.
        if (DbStatus st = hasGroup(connection, kind, name, found); !st || found)
            return st;
        outcome = GroupOutcome::Written;
        return connection->execute(
            QStringLiteral(
                "INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES (?, NULL, ?)"),
            {name, groupSign(kind)});
    });
}

DbStatus renameGroup(const ConnectionPtr &connection, GroupKind kind, const QString &oldName,
                     const QString &newName, GroupOutcome &outcome) {
    outcome = GroupOutcome::Duplicate;
    if (DbStatus st = checkGroupName(newName); !st)
        return st;
    return writeInOneTransaction(connection, [&] {
        bool found = false;
        // Renaming a group to its own exact name finds it and returns Duplicate. A change of case
        // only, such as "rooms" to "Rooms", is not found, so the rename goes ahead.
        if (DbStatus st = hasGroup(connection, kind, newName, found); !st || found)
            return st;
        int rows = 0;
        DbStatus st = connection->execute(
            QStringLiteral("UPDATE AccountGroup SET \"Group\" = ?1 WHERE \"Group\" = ?2 COLLATE "
                           "BINARY AND %1")
                .arg(kindCondition(kind)),
            {newName, oldName}, &rows);
        // When no row had the old name (another station renamed or deleted it), the result is
        // Gone.
        outcome = rows > 0 ? GroupOutcome::Written : GroupOutcome::Gone;
        return st;
    });
}

// No name check is made: the delete removes the group's own row and all its account rows, and
// reports Gone when none matched.
DbStatus deleteGroup(const ConnectionPtr &connection, GroupKind kind, const QString &name,
                     GroupOutcome &outcome) {
    return writeInOneTransaction(connection, [&] {
        int rows = 0;
        DbStatus st = connection->execute(
            QStringLiteral("DELETE FROM AccountGroup WHERE \"Group\" = ?1 COLLATE BINARY AND %1")
                .arg(kindCondition(kind)),
            {name}, &rows);
        outcome = rows > 0 ? GroupOutcome::Written : GroupOutcome::Gone;
        return st;
    });
}

DbStatus addGroupAccount(const ConnectionPtr &connection, GroupKind kind, const QString &group,
                         const QString &account, GroupOutcome &outcome) {
    outcome = GroupOutcome::Duplicate;
    // The account name is checked before the transaction opens; a refusal carries the StoredValues
    // message and leaves the outcome Duplicate.
    if (const auto refused = StoredValues().line(QStringLiteral("Account"), account).refusal())
        return refused->status();
    return writeInOneTransaction(connection, [&] {
        bool found = false;
        if (DbStatus st = hasGroup(connection, kind, group, found); !st)
            return st;
        // The outcome is set before each check, so each early return carries the reason it
        // stopped: Gone when the group is missing, Duplicate when it already lists the account.
        outcome = GroupOutcome::Gone;
        if (!found)
            return DbStatus::success();
        QList<GroupAccount> accounts;
        if (DbStatus st = readGroupAccounts(connection, kind, group, accounts); !st)
            return st;
        outcome = GroupOutcome::Duplicate;
        for (const GroupAccount &a : accounts) {
            // The comparison is exact, so an account whose name differs only in case is added as a
            // second row.
            if (a.Account == account)
                return DbStatus::success();
        }
        outcome = GroupOutcome::Written;
        return connection->execute(
            QStringLiteral("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES (?, ?, ?)"),
            {group, account, groupSign(kind)});
    });
}

DbStatus removeGroupAccount(const ConnectionPtr &connection, GroupKind kind, const QString &group,
                            const GroupAccount &row, GroupOutcome &outcome) {
    return writeInOneTransaction(connection, [&] {
        bool there = false;
        if (DbStatus st = stillThere(connection, kind, group, row, there); !st)
            return st;
        outcome = there ? GroupOutcome::Written : GroupOutcome::Gone;
        if (!there)
            return DbStatus::success();
        // Deletes by rowid alone, which is safe only because stillThere has just confirmed that
        // the row still holds what was read.
        return connection->execute(QStringLiteral("DELETE FROM AccountGroup WHERE rowid = ?"),
                                   {row.rowId});
    });
}

DbStatus changeGroupSign(const ConnectionPtr &connection, const QString &group,
                         const GroupAccount &row, GroupOutcome &outcome) {
    return writeInOneTransaction(connection, [&] {
        bool there = false;
        if (DbStatus st = stillThere(connection, GroupKind::Accounting, group, row, there); !st)
            return st;
        outcome = there ? GroupOutcome::Written : GroupOutcome::Gone;
        if (!there)
            return DbStatus::success();
        // The flip uses the sign as read, which stillThere has just matched to the stored sign.
        // For example, "+" becomes "-", and "-" or any other sign becomes "+".
        const QString sign =
            row.Sign == QLatin1String("+") ? QStringLiteral("-") : QStringLiteral("+");
        return connection->execute(
            QStringLiteral("UPDATE AccountGroup SET Sign = ? WHERE rowid = ?"), {sign, row.rowId});
    });
}

DbStatus groupsPrintout(const ConnectionPtr &connection, GroupKind kind, int Id_Lg,
                        QList<PrintedLine> &lines) {
    lines.clear();
    QStringList groups;
    if (DbStatus st = readGroups(connection, kind, groups); !st)
        return st;
    PrintedLine body;
    body.fontName = QStringLiteral("Courier New");
    body.fontSize = 10;
    const auto line = [&](const QList<std::pair<int, QString>> &cells) {
        PrintedLine l = body;
        l.cells = cells;
        lines << l;
    };
    const QString rule(130, QLatin1Char('-'));
    line({});
    line({});
    line({{1, rule}});
    PrintedLine heading;
    heading.fontName = QStringLiteral("Arial");
    heading.fontSize = 12;
    heading.bold = true;
    // Heading text comes from string 748 for invoicing or 750 for accounting, plus the language
    // offset, and string 583 for the account column.
    heading.cells = {{10, Res_Text((kind == GroupKind::Invoicing ? 748 : 750) + Id_Lg)},
                     {47, Res_Text(583 + Id_Lg)}};
    lines << heading;
    line({{1, rule}});
    for (const QString &group : groups) {
        QList<GroupAccount> accounts;
        if (DbStatus st = readGroupAccounts(connection, kind, group, accounts); !st)
            return st;
        // The group's name goes only on its first account line. A group with no accounts prints
        // just an empty line and a rule, and its name does not appear.
        QString pending = group;
        for (const GroupAccount &a : accounts) {
            QList<std::pair<int, QString>> cells;
            if (!pending.isEmpty())
                cells << std::pair(10, pending);
            cells << std::pair(45, a.Sign) << std::pair(47, a.Account);
            line(cells);
            pending.clear();
        }
        line({});
        line({{1, rule}});
    }
    return DbStatus::success();
}

} // namespace qdl
