/*
 * Adds, changes and deletes one account of a kind. A bad name is refused by checkName before any
 * transaction is opened. Inside writeInOneTransaction the change and delete first confirm the
 * chosen row still holds its read values (stillAsRead), then compare the name with the other
 * accounts (checkUnique), and a change renames the waiting invoice lines before it updates the
 * account row. The SQL is built from accountTable and accountColumns of the kind, and columnValues
 * supplies the values in the same order; the lambda returns the first failing status.
 */
#include "core/accounts/AccountWriters.h"

#include "core/accounts/VerifyAccount.h"
#include "core/plandb/PlanWrites.h"
#include "core/plandb/StoredQueries.h"
#include "core/plandb/StoredValues.h"
#include "core/platform/db/Recordset.h"

namespace qdl {

namespace {

// The values an editor writes for `kind`, in the order of accountColumns.
QVariantList columnValues(AccountKind kind, const AccountEntry &a) {
    // The order must match accountColumns(kind), because addAccount and modifyAccount pair columns
    // and values by position: a service gets the name and unit price, a modifier the name, fixed
    // amount, rate and three flags. Payment breaks out to the final return, which gives only the
    // name, as it does for any value outside the enum.
    switch (kind) {
    case AccountKind::Service:
        return {a.name, a.UnitPrice.toVariant()};
    case AccountKind::Modifier:
        return {a.name, a.Fixed.toVariant(), a.Rate.toVariant(), a.Included, a.AddUp, a.Printed};
    case AccountKind::Payment:
        break;
    }
    return {a.name};
}

// The refusal of a name by the editors' message `id`.
DbStatus refusedName(int id, DbError error = DbError::Constraint) {
    // The StoredRefusal carries the message id and the field "name"; its error is then replaced by
    // `error`, Constraint unless the caller passes another.
    DbStatus st = StoredRefusal{id, QString(), QStringLiteral("name")}.status();
    st.error = error;
    return st;
}

// What a name alone may not be.
DbStatus checkName(const QString &name) {
    // The checks run in this order and the first refusal wins, so an empty name gives 910 and
    // never reaches the length or bracket tests.
    if (name.isEmpty())
        return refusedName(910);
    // The length is counted in code points, so 50 characters outside the basic plane (100 UTF-16
    // units) still pass.
    if (accountTextLength(name) > AccountNameLength)
        return refusedName(911, DbError::TextTooLong);
    // A refusal from StoredValues is passed on with its own status rather than one built here.
    if (const auto refused = StoredValues().name(QStringLiteral("name"), name).refusal())
        return refused->status();
    // A bracket would end the name inside a line's label (" [" starts its amounts there).
    if (name.contains(QLatin1Char('[')) || name.contains(QLatin1Char(']')))
        return refusedName(813);
    return DbStatus::success();
}

// A failing read of the accounts is returned as it is; otherwise 590 when another account of the
// kind, other than `AccountRow`, carries the name.
DbStatus checkUnique(const ConnectionPtr &connection, AccountKind kind, const QString &name,
                     qint64 AccountRow) {
    const NameCheck check = verifyAccountName(connection, kind, name, AccountRow);
    if (!check.status)
        return check.status;
    return check.unique ? DbStatus::success() : refusedName(590);
}

// Whether the row `chosen` still holds the values it was read with.
DbStatus stillAsRead(const ConnectionPtr &connection, AccountKind kind,
                     const AccountEntry &chosen) {
    // The whole list of the kind is read again inside the transaction. A row only counts as
    // unchanged when both its rowid and all its original values match, so a row whose rowid
    // survives with other values fails with RowChanged.
    QList<AccountEntry> now;
    if (DbStatus st = readAccounts(connection, kind, now); !st)
        return st;
    for (const AccountEntry &a : now) {
        if (a.row.rowId == chosen.row.rowId && a.row.original == chosen.row.original)
            return DbStatus::success();
    }
    return DbStatus::failure(
        DbError::RowChanged,
        QStringLiteral("The account \"%1\" was changed or removed meanwhile.").arg(chosen.name));
}

// Renames the account in the lines of the waiting invoices; refuses a label that would not fit
// before it writes any.
DbStatus renamePendingLines(const ConnectionPtr &connection, AccountKind kind,
                            const QString &oldName, const QString &newName, int *tooLongInvoice) {
    // Two passes: the first computes every new label and returns at the first one that is too
    // long, before any UPDATE runs; only then are the collected changes written.
    DbStatus st;
    const CommandPtr query = planQuery(connection, QStringLiteral("RQ_InvoiceAllPending"), &st);
    if (!query)
        return st;
    const RecordsetPtr lines = query->open(&st);
    if (!lines)
        return st;
    QList<std::pair<qint64, QString>> changes;
    for (lines->moveFirst(); !lines->eof(); lines->moveNext()) {
        const std::optional<QString> label =
            renamedLineLabel(kind, lines->value(QStringLiteral("Typ")).toString(),
                             lines->value(QStringLiteral("Lib")).toString(), oldName, newName);
        if (!label)
            continue;
        // `tooLongInvoice` is set only when it is non-null, and it holds the invoice of the first
        // offending line in the query's order.
        if (accountTextLength(*label) > LineLabelLength) {
            const int number = lines->value(QStringLiteral("InvoiceNb")).toInt();
            if (tooLongInvoice)
                *tooLongInvoice = number;
            return DbStatus::failure(
                DbError::TextTooLong,
                QStringLiteral("The new name makes a line of the waiting invoice %1 longer than "
                               "%2 characters.")
                    .arg(number)
                    .arg(LineLabelLength));
        }
        // Each change is keyed by the invoice line's rowid, so the UPDATE below touches exactly
        // that line.
        changes << std::pair(lines->rowId(), *label);
    }
    for (const auto &[rowId, label] : changes) {
        // A failing UPDATE stops the remaining ones, and its status is returned to the caller's
        // transaction.
        st = connection->execute(QStringLiteral("UPDATE Invoice SET Lib = ?1 WHERE rowid = ?2"),
                                 {label, rowId});
        if (!st)
            return st;
    }
    return DbStatus::success();
}

} // namespace

// toUcs4 turns each surrogate pair into one element, so the size is the number of code points.
int accountTextLength(const QString &text) {
    return int(text.toUcs4().size());
}

std::optional<QString> renamedLineLabel(AccountKind kind, const QString &Typ, const QString &Lib,
                                        const QString &oldName, const QString &newName) {
    // Lines of another kind are never renamed, even when their label matches the old name.
    if (accountKindOfLine(Typ) != kind)
        return std::nullopt;
    if (kind == AccountKind::Modifier) {
        // Example: Lib "  # Tip" with oldName "Tip" gives "  # Extra". The old label's first four
        // characters are replaced by "  # " whatever they were.
        if (Lib.size() < 4 || Lib.mid(4) != oldName)
            return std::nullopt;
        return QStringLiteral("  # ") + newName;
    }
    // Example: Lib "Room [2 x 80.00]" with oldName "Room" and newName "Suite" gives "Suite [2 x
    // 80.00]". A label without " [" is compared whole.
    const qsizetype p = Lib.indexOf(QLatin1String(" ["));
    const QString name = p >= 0 ? Lib.left(p) : Lib;
    if (name != oldName)
        return std::nullopt;
    return newName + (p >= 0 ? Lib.mid(p) : QString());
}

// These are the same checks the writers make, but they run outside a transaction, so another
// station may still take the name before the write.
DbStatus checkAccountName(const ConnectionPtr &connection, AccountKind kind, const QString &name,
                          qint64 AccountRow) {
    if (DbStatus st = checkName(name); !st)
        return st;
    return checkUnique(connection, kind, name, AccountRow);
}

DbStatus addAccount(const ConnectionPtr &connection, AccountKind kind, const AccountEntry &values) {
    // The name is checked before the transaction, so a name refused without the database costs no
    // write lock.
    if (DbStatus st = checkName(values.name); !st)
        return st;
    return writeInOneTransaction(connection, [&] {
        // Passing -1 as AccountRow excludes no account from the comparison while adding.
        if (DbStatus st = checkUnique(connection, kind, values.name, -1); !st)
            return st;
        // Builds, for instance, INSERT INTO "T" ("a", "b", Day, Month, Year) VALUES (?, ?, 0, 0,
        // 0), with one placeholder per column of the kind.
        QStringList columns;
        QStringList marks;
        for (const QString &c : accountColumns(kind)) {
            columns << quoted(c);
            marks << QStringLiteral("?");
        }
        return connection->execute(QStringLiteral("INSERT INTO %1 (%2, Day, Month, Year) "
                                                  "VALUES (%3, 0, 0, 0)")
                                       .arg(quoted(accountTable(kind)),
                                            columns.join(QStringLiteral(", ")),
                                            marks.join(QStringLiteral(", "))),
                                   columnValues(kind, values));
    });
}

DbStatus modifyAccount(const ConnectionPtr &connection, AccountKind kind,
                       const AccountEntry &chosen, const AccountEntry &values,
                       int *tooLongInvoice) {
    if (DbStatus st = checkName(values.name); !st)
        return st;
    return writeInOneTransaction(connection, [&] {
        // The row check comes first, so a row changed meanwhile is refused before uniqueness is
        // checked or any invoice line is touched.
        if (DbStatus st = stillAsRead(connection, kind, chosen); !st)
            return st;
        if (DbStatus st = checkUnique(connection, kind, values.name, chosen.row.rowId); !st)
            return st;
        // The old name comes from the first of the values the row was read with, not from
        // chosen.name.
        const QString oldName = chosen.row.original.value(0).toString();
        if (DbStatus st =
                renamePendingLines(connection, kind, oldName, values.name, tooLongInvoice);
            !st)
            return st;
        // The SET clauses follow accountColumns, and the rowid is appended last to fill the
        // trailing placeholder of the WHERE clause.
        QStringList sets;
        for (const QString &c : accountColumns(kind))
            sets << quoted(c) + QStringLiteral(" = ?");
        QVariantList params = columnValues(kind, values);
        params << chosen.row.rowId;
        return connection->execute(
            QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                .arg(quoted(accountTable(kind)), sets.join(QStringLiteral(", "))),
            params);
    });
}

DbStatus deleteAccount(const ConnectionPtr &connection, AccountKind kind,
                       const AccountEntry &chosen) {
    // The delete runs only after stillAsRead confirms the row, and it removes that one rowid from
    // the kind's table.
    return writeInOneTransaction(connection, [&] {
        if (DbStatus st = stillAsRead(connection, kind, chosen); !st)
            return st;
        return connection->execute(
            QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(accountTable(kind))),
            {chosen.row.rowId});
    });
}

} // namespace qdl
