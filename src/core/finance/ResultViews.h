#pragma once
// The lines of the results grid: one per account in the views "S", "M" and "P" (services,
// modifiers, payments), one per member found of the result group in the view "G", the members
// with the sign "-" counted negatively; and the totals under the grid.
#include "core/finance/ResultAccounts.h"

namespace qdl {

struct ResultLine {
    QString name;
    Figures figures;
};

struct ResultViewLines {
    QList<ResultLine> lines;
    int missing = 0; // members of the group whose name no account bears
};

// The lines of `view` ("S", "M", "P" or "G") for `choice`, from accounts read at one moment and,
// for "G", the group's members. A member with a Null name is left out and not counted.
ResultViewLines resultViewLines(const ResultAccounts &accounts, QChar view, FigureChoice choice,
                                const QList<ResultMember> &members = {});

// Reads what the view needs and makes its lines: the view's accounts (the Null posted counters
// of a view "S", "M" or "P" first made 0 in the plan at a station that may write) and, for "G",
// the members of `group` (the text is bound as the query's parameter).
[[nodiscard]] DbStatus drawResultView(const ConnectionPtr &connection, QChar view,
                                      FigureChoice choice, const QString &group,
                                      ResultViewLines &out);

// The texts of the day, month and year boxes under the grid: "0" when there is no line or the
// number of decimals gives no figure; otherwise the sum of the figures as shown (each rounded to
// `NbDec` decimals first), written by SetDecimal.
std::array<QString, 3> gridTotalTexts(const QList<ResultLine> &lines, int NbDec);

} // namespace qdl
