/*
 * Maps each account kind to its table, look-up letter and edited columns, and reads a kind's rows
 * into AccountEntry values. readAccounts builds its query from accountTable and accountColumns, so
 * the column order there decides both the select list and which value fills which field.
 */
#include "core/accounts/AccountKinds.h"

#include "core/platform/db/Recordset.h"

namespace qdl {

namespace {

// The table (and name column) and the look-up letter of each kind, in the order of AccountKind.
struct KindNames {
    const char *table;
    const char *letter;
};
// Indexed by int(AccountKind): the entries must stay in the enum's order, because index 0 is
// Service, 1 Modifier and 2 Payment.
constexpr KindNames kindNames[] = {{"Designation", "S"}, {"Modification", "M"}, {"Payment", "P"}};

} // namespace

QString accountTable(AccountKind kind) {
    return QString::fromLatin1(kindNames[int(kind)].table);
}

QString accountKindLetter(AccountKind kind) {
    return QString::fromLatin1(kindNames[int(kind)].letter);
}

// Only the exact one-character strings match. " 1" or "01" gives nothing.
std::optional<AccountKind> accountKindOfLine(const QString &Typ) {
    if (Typ == QLatin1String("1"))
        return AccountKind::Service;
    if (Typ == QLatin1String("2"))
        return AccountKind::Modifier;
    if (Typ == QLatin1String("3"))
        return AccountKind::Payment;
    return std::nullopt;
}

QStringList accountColumns(AccountKind kind) {
    switch (kind) {
    case AccountKind::Service:
        return {QStringLiteral("Designation"), QStringLiteral("UnitPrice")};
    case AccountKind::Modifier:
        return {QStringLiteral("Modification"), QStringLiteral("Fixed"), QStringLiteral("Rate"),
                QStringLiteral("Included"),     QStringLiteral("AddUp"), QStringLiteral("Printed")};
    // Payment breaks out to the single return after the switch, so every path returns a list.
    case AccountKind::Payment:
        break;
    }
    return {QStringLiteral("Payment")};
}

DbStatus readAccounts(const ConnectionPtr &connection, AccountKind kind,
                      QList<AccountEntry> &accounts) {
    accounts.clear();
    const QString table = quoted(accountTable(kind));
    QStringList columns;
    for (const QString &c : accountColumns(kind))
        columns << quoted(c);
    // The rowid is read as a column of its own: the list's rows are plain values, not rows
    // to write through.
    const QString sql = QStringLiteral("SELECT rowid, %2 FROM %1 ORDER BY %3 COLLATE NAMES, rowid")
                            .arg(table, columns.join(QStringLiteral(", ")), columns.first());
    DbStatus st;
    const RecordsetPtr rows = Recordset::openSql(connection, sql, {}, &st);
    if (!rows)
        return st;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        AccountEntry a;
        a.row.rowId = rows->value(0).toLongLong();
        // Every column after rowid is kept in accountColumns order, so `original` holds the name
        // followed by the kind's fields exactly as stored.
        for (int i = 1; i < rows->fieldCount(); ++i)
            a.row.original << rows->value(i);
        a.name = rows->value(1).toString();
        switch (kind) {
        case AccountKind::Service:
            // Field positions follow accountColumns: index 1 is the name, then 2 onward in list
            // order. For modifiers, 2 is Fixed and 6 is Printed.
            a.UnitPrice = Currency::fromVariant(rows->value(2));
            break;
        case AccountKind::Modifier:
            a.Fixed = Currency::fromVariant(rows->value(2));
            a.Rate = Currency::fromVariant(rows->value(3));
            a.Included = rows->value(4).toBool();
            a.AddUp = rows->value(5).toBool();
            a.Printed = rows->value(6).toBool();
            break;
        case AccountKind::Payment:
            break;
        }
        accounts << a;
    }
    return DbStatus::success();
}

// Delegates entirely to Currency::toShortString with the given separator.
QString generalNumberText(Currency value, QChar decimalSeparator) {
    return value.toShortString(decimalSeparator);
}

} // namespace qdl
