#pragma once
// The shape of a SELECT text, read by the plan-database layer itself (no file outside
// core/platform/db includes this header): whether each row the query gives stands for exactly
// one row of the tables it reads, so that a change made on it can be written back to that row.
#include <QString>

namespace qdl {

// False, with the reason in `why`, for a query whose rows are made of several rows or of none:
// a compound select (UNION, INTERSECT, EXCEPT), DISTINCT, GROUP BY or HAVING, an aggregate or a
// window function, VALUES, a recursive WITH, and a query that reads such a one from its FROM
// clause (a query of its WITH clause or a sub-select). Sub-selects of a condition or of a
// computed column do not change the rows of the query itself. Anything not understood counts
// as made of several rows.
bool rowsAreTableRows(const QString &sql, QString *why = nullptr);

} // namespace qdl
