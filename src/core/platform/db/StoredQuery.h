#pragma once
// A stored query held by the program: its name, creation number, its parameters in positional
// order and its SQLite text. The program runs these texts only, never SQL read from a file.
// "Date()" of a query is the program's today, bound as the parameter named `Today` placed last
// (after the query's own parameters) for the queries that need it. The list of queries and the
// table descriptions of a database format are handed to its catalogue as a CatalogSchema.
#include "core/platform/db/ColumnInfo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qdl {

struct StoredQuery {
    QString name;           // e.g. "RQ_Reservation"
    int number = 0;         // creation number (1 to 69)
    QStringList params;     // parameter names in positional order, e.g. {"P_DD", "P_DF", "R1", ...}
    QString sql;            // SQLite text with ? placeholders in the order of `params`
    bool usesToday = false; // the text ends its placeholders with one more ?: today's date
    bool isView = false;    // a parameterless SELECT, also created in each plan as a VIEW
    QString viewSql;        // for views: the text as created in the plan ("Date()" is
                            // date('now','localtime') there)
    bool isAction = false;  // an action query (INSERT/UPDATE/DELETE), run with execute
};

// What a catalogue knows beyond the file itself: the described tables (their columns'
// intended properties) and the stored queries, both in creation order.
struct CatalogSchema {
    QList<TableInfo> tables;
    QList<StoredQuery> queries;

    // By name, compared without case; nullptr when there is none.
    const TableInfo *table(const QString &name) const;
    const StoredQuery *query(const QString &name) const;
};

} // namespace qdl
