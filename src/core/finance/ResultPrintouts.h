#pragma once
// The printed results as lines at character columns for the column printer: by result groups
// (the members of each group with their signed figures and the group's totals) and in detail
// (every service, modifier and payment, with a total per section). A heading first: the long
// date and the caption of the figures; then per group or section a rule, a title line in
// Arial 12 bold with the name at column 5 and the Day, Month and Year titles right-aligned in 15
// characters at columns 41, 60 and 82 (French 39, 61 and 81), each title ending over its figures,
// and the lines in Courier New 10: the name and dots to 30 characters at column 5, the figures
// right-aligned in 15 characters at columns 35, 55 and 75. A name longer than 30 characters or a
// figure longer than 15 is printed whole (the column printer moves what follows it to the next
// line).
#include "core/finance/ResultAccounts.h"
#include "core/platform/PrintedLine.h"

#include <optional>

namespace qdl {

struct ResultPrintHeading {
    QString longDate;    // today in the system's long date format
    QString figureLabel; // the caption of the figure button that is set
    int Id_Lg = 0;
    int NbDec = 2;
};

// The print by groups of `groups` (the one of the combo, or every result group): a group
// without members ends the print after its title line. Members whose name no account bears are
// left out.
QList<PrintedLine> printByGroupsLines(const ResultAccounts &accounts,
                                      const QList<ResultGroup> &groups, FigureChoice choice,
                                      const ResultPrintHeading &heading);

// The detailed print of the services, the modifiers and the payments; only the section of
// `onlyView` ("S", "M" or "P") when given.
QList<PrintedLine> printDetailLines(const ResultAccounts &accounts, FigureChoice choice,
                                    const ResultPrintHeading &heading,
                                    std::optional<QChar> onlyView = std::nullopt);

} // namespace qdl
