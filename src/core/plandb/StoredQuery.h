#pragma once
// The plan's stored queries, held by the program: each with its name, creation number, its
// parameters in positional order and its SQLite text. The program runs these texts only, never
// SQL read from a plan file. "Date()" of a query is the program's today, bound as the parameter
// named `Today` placed last (after the query's own parameters) for the queries that need it.
#include <QList>
#include <QString>
#include <QStringList>

namespace qdl {

struct StoredQuery {
    QString name;       // e.g. "RQ_Reservation"
    int number = 0;     // creation number (1 to 69)
    QStringList params; // parameter names in positional order, e.g. {"P_DD", "P_DF", "R1", ...}
    QString sql;        // SQLite text with ? placeholders in the order of `params`
    bool usesToday = false; // the text ends its placeholders with one more ?: today's date
    bool isView = false;    // a parameterless SELECT, also created in each plan as a VIEW
    QString viewSql;        // for views: the text as created in the plan ("Date()" is
                            // date('now','localtime') there)
    bool isAction = false;  // an action query (INSERT/UPDATE/DELETE), run with execute
};

// All 69 stored queries in creation order.
const QList<StoredQuery> &storedQueries();

// The query of that name (compared without case); nullptr when there is none.
const StoredQuery *findStoredQuery(const QString &name);

} // namespace qdl
