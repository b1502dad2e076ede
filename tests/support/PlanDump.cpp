/*
 * Reads a plan through Recordset::openSql on the connection given and renders rows as text, so a
 * test can compare the plan before and after a write.
 */
#include "PlanDump.h"

#include "core/platform/db/Recordset.h"

namespace qdltest {

using namespace qdl;

QString planDump(const ConnectionPtr &connection) {
    QString text;
    // Tables in this fixed order and rows by rowid, so two dumps of an unchanged plan compare
    // equal.
    for (const char *table :
         {"Resource", "Reservation", "Invoice", "Designation", "Modification", "Payment"}) {
        text += QLatin1String(table) + QStringLiteral(":\n");
        DbStatus st;
        const RecordsetPtr rs = Recordset::openSql(
            connection,
            QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoted(QLatin1String(table))), {},
            &st);
        // One unreadable table replaces the whole dump, tables already read included, with the
        // error message.
        if (!rs)
            return QStringLiteral("<unreadable: ") + st.message + QLatin1Char('>');
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            QStringList values;
            // A value that is not valid prints as <null>, so it differs from an empty string;
            // fields are joined by "|", one line per row, and a table without rows leaves only its
            // name line.
            for (int i = 0; i < rs->fieldCount(); ++i)
                values << (rs->value(i).isValid() ? rs->value(i).toString()
                                                  : QStringLiteral("<null>"));
            text += values.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return text;
}

QString accountCounters(const ConnectionPtr &connection, const QString &table,
                        const QString &name) {
    DbStatus st;
    // The table and its name column share a name, hence %1 twice; COLLATE BINARY makes the match
    // case-sensitive whatever the column's own collation.
    const RecordsetPtr rs =
        Recordset::openSql(connection,
                           QStringLiteral("SELECT Day, Month, Year, Day_NC, Month_NC, Year_NC "
                                          "FROM %1 WHERE %1 = ? COLLATE BINARY")
                               .arg(quoted(table)),
                           {name}, &st);
    // A failed query and a missing account give the same text.
    if (!rs || rs->eof())
        return QStringLiteral("<no account>");
    // QString::number drops trailing zeros, so 12.0 prints as 12: an account might read "12/40/300
    // nc 0/0/null".
    const auto n = [&](int i) {
        return rs->value(i).isValid() ? QString::number(rs->value(i).toDouble())
                                      : QStringLiteral("null");
    };
    return n(0) + '/' + n(1) + '/' + n(2) + QStringLiteral(" nc ") + n(3) + '/' + n(4) + '/' + n(5);
}

} // namespace qdltest
