#include "core/invoice/AccountTotals.h"

#include "core/plandb/PlanWrites.h"

#include <cmath>

namespace qdl {

namespace {

// The table of each line type; its name column carries the table's name.
QString accountTable(const QString &Typ) {
    if (Typ == QLatin1String("1"))
        return QStringLiteral("Designation");
    if (Typ == QLatin1String("2"))
        return QStringLiteral("Modification");
    if (Typ == QLatin1String("3"))
        return QStringLiteral("Payment");
    return QString();
}

} // namespace

QString accountNameOfLine(const QString &Typ, const QString &Lib) {
    QString name = Lib;
    const qsizetype bracket = name.indexOf(QLatin1String(" ["));
    if (bracket >= 0)
        name.truncate(bracket);
    if (Typ == QLatin1String("2"))
        name = name.mid(4);
    return name;
}

DbStatus AddInAccount(const ConnectionPtr &connection, const QString &Typ, const QString &Lib,
                      double Amount, const QString &Mode, const QString &Posted) {
    const QString table = accountTable(Typ);
    if (table.isEmpty())
        return DbStatus::success();
    if (DbStatus st = planWritable(connection); !st)
        return st;
    const double change = Mode == QLatin1String("A") ? std::fabs(Amount) : -std::fabs(Amount);
    const QString suffix = Posted == QLatin1String("O") ? QString() : QStringLiteral("_NC");
    QStringList sets;
    for (const char *counter : {"Day", "Month", "Year"}) {
        const QString column = quoted(QLatin1String(counter) + suffix);
        sets << column + QStringLiteral(" = coalesce(") + column + QStringLiteral(", 0) + ?1");
    }
    // The first account in name order whose name is the cut name exactly.
    const QString t = quoted(table);
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT rowid FROM %1 "
                                       "WHERE %1.%1 = ?2 COLLATE BINARY ORDER BY %1.%1, rowid "
                                       "LIMIT 1)")
                            .arg(t, sets.join(QStringLiteral(", ")));
    return connection->execute(sql, {change, accountNameOfLine(Typ, Lib)});
}

} // namespace qdl
