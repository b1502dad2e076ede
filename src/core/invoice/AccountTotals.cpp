/*
 * Maps an invoice line's label to an account name and either tests for that account or changes its
 * counters. AddInAccount and lineHasAccount both use accountKindOfLine and accountNameOfLine and
 * compare names with BINARY collation, so they agree on which lines have an account. AddInAccount
 * checks that the plan is writable, then reads and rewrites the three counters inside one
 * transaction.
 */
#include "core/invoice/AccountTotals.h"

#include "core/accounts/AccountKinds.h"
#include "core/plandb/PlanWrites.h"
#include "core/platform/db/Recordset.h"

namespace qdl {

QString accountNameOfLine(const QString &Typ, const QString &Lib) {
    QString name = Lib;
    const qsizetype bracket = name.indexOf(QLatin1String(" ["));
    // For example "Rent [x] [y]" becomes "Rent".
    if (bracket >= 0)
        name.truncate(bracket);
    if (Typ == QLatin1String("2"))
        name = name.mid(4);
    return name;
}

std::optional<bool> lineHasAccount(const ConnectionPtr &connection, const QString &Typ,
                                   const QString &Lib, DbStatus *status) {
    const std::optional<AccountKind> kind = accountKindOfLine(Typ);
    // With no kind, the answer is false and status is left untouched.
    if (!kind)
        return false;
    const QString t = quoted(accountTable(*kind));
    DbStatus st;
    // The name column carries the table's own name, hence the table.column form built from %1
    // twice.
    const QVariant found = connection->scalar(
        QStringLiteral("SELECT 1 FROM %1 WHERE %1.%1 = ?1 COLLATE BINARY LIMIT 1").arg(t),
        {accountNameOfLine(Typ, Lib)}, &st);
    if (status)
        *status = st;
    if (!st)
        return std::nullopt;
    // A found row gives a valid value. No row gives an invalid one, and so false.
    return found.isValid();
}

DbStatus AddInAccount(const ConnectionPtr &connection, const QString &Typ, const QString &Lib,
                      Currency Amount, const QString &Mode, const QString &Posted) {
    const std::optional<AccountKind> kind = accountKindOfLine(Typ);
    // A type with no kind returns before the writable check, so it succeeds even when the plan is
    // closed to changes.
    if (!kind)
        return DbStatus::success();
    if (DbStatus st = planWritable(connection); !st)
        return st;
    // For example, an Amount of -12.50 with Mode "A" adds 12.50, and with any other Mode takes
    // 12.50 away.
    const Currency change = Mode == QLatin1String("A") ? Amount.abs() : -Amount.abs();
    // Posted "O" targets Day, Month and Year; anything else targets Day_NC, Month_NC and Year_NC.
    const QString suffix = Posted == QLatin1String("O") ? QString() : QStringLiteral("_NC");
    QStringList columns;
    for (const char *counter : {"Day", "Month", "Year"})
        columns << quoted(QLatin1String(counter) + suffix);
    const QString t = quoted(accountTable(*kind));
    return writeInOneTransaction(connection, [&] {
        // The first account in name order whose name is the cut name exactly.
        DbStatus st;
        const RecordsetPtr account = Recordset::openSql(
            connection,
            QStringLiteral("SELECT rowid, %2 FROM %1 WHERE %1.%1 = ?1 COLLATE BINARY "
                           "ORDER BY %1.%1, rowid LIMIT 1")
                .arg(t, columns.join(QStringLiteral(", "))),
            {accountNameOfLine(Typ, Lib)}, &st);
        // The open failed, so its status is returned.
        if (!account)
            return st;
        // No account of that exact name: success, with nothing written.
        if (account->eof())
            return DbStatus::success();
        QVariantList values;
        QStringList sets;
        for (int i = 0; i < columns.size(); ++i) {
            bool ok = true;
            const std::optional<Currency> sum =
                Currency::fromVariant(account->value(i + 1), &ok).checkedPlus(change);
            if (!ok || !sum)
                return DbStatus::failure(
                    DbError::Constraint,
                    QStringLiteral("The totals of the account \"%1\" would leave the range of "
                                   "amounts.")
                        .arg(accountNameOfLine(Typ, Lib)));
            values << sum->toVariant();
            // The counters bind ?1 to ?3, and the rowid appended after the loop binds ?4.
            sets << columns[i] + QStringLiteral(" = ?%1").arg(i + 1);
        }
        values << account->value(0);
        return connection->execute(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?4")
                                       .arg(t, sets.join(QStringLiteral(", "))),
                                   values);
    });
}

} // namespace qdl
