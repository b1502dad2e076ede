#pragma once
// The plan's fourteen tables: one description in code that both makes the tables of a new
// plan and answers the catalogue's column properties, and the checks that tell whether a file
// is a plan of ours.
#include "core/platform/db/ColumnInfo.h"
#include "core/platform/db/Connection.h"

#include <QList>
#include <QStringList>

namespace qdl {

// The format version written into a new plan.
inline QString planFormatVersion() {
    return QStringLiteral("5.20");
}

// The fourteen tables in creation order, each with its columns in order.
const QList<TableInfo> &planTables();
// The described table of that name (without case); nullptr when none.
const TableInfo *planTable(const QString &name);
// The described column; nullptr when none.
const ColumnInfo *planColumn(const QString &table, const QString &column);

// The CREATE TABLE text of one described table.
QString createTableSql(const TableInfo &table);
// Makes the fourteen tables on `connection` (one transaction).
DbStatus createPlanTables(const ConnectionPtr &connection);

// The last of a booking's two dates (its departure, or its arrival when it is stored after the
// departure; a missing one counts as the empty text), as an expression over the columns of
// `table` (empty: unqualified). The plan keeps an index on it, and the queries of a window of days
// bound it by the window's first day, which every booking that touches the window passes.
QString bookingLastDay(const QString &table = QString());

// The plan's indexes: each CREATE INDEX text. An index changes no query's result: it only lets
// the engine read fewer rows.
const QStringList &planIndexes();
// Adds to the plan the indexes it lacks (one transaction). Plans made before an index existed
// gain it this way when a station opens them for update.
DbStatus createPlanIndexes(const ConnectionPtr &connection);

// Whether the open file holds every table and column of a plan (NotADatabase with a clear
// message naming what is missing when it does not).
DbStatus checkPlanStructure(const ConnectionPtr &connection);
// checkPlanStructure, then the engine's quick check of the file: a plan that fails either is
// damaged. A text longer than its column is no damage (see textsTooLong): the verdict is the
// same whether the connection may write or not. A plan busy at another station is no damage
// either: Busy, as the engine refused the check.
DbStatus quickCheckPlan(const ConnectionPtr &connection);
// The engine's quick check alone, of the pages and indexes of the open file.
DbStatus quickCheckPages(const ConnectionPtr &connection);
// The tables of the plan (checked with checkPlanStructure) where a text is longer than its
// column, as an outside tool may have written it, in creation order. Such a row is read as it
// is, and cannot be written back before its text is shortened. A refused read (the plan busy
// at another station) names no table: its status says so.
DbRead<QStringList> textsTooLong(const ConnectionPtr &connection);
// The same on a file: opens it for reading only, checks and closes it; never changes it.
DbStatus quickCheckPlanFile(const QString &path);

} // namespace qdl
