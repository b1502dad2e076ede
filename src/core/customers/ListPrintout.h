#pragma once
// The printed customer, agent and black lists, as lines of text at print columns (a column is
// the average width of the font's letters, column 1 the left edge of the printable area): a heading
// once at the top, then for each entry a rule and the entry's lines, its remark cut into lines of
// at most 71 characters without regard to words.
#include "core/platform/PrintedLine.h"

#include <QList>
#include <QString>
#include <utility>

namespace qdl {

enum class ListPrintStyle {
    Customers, // name and e-mail on the first line, each remark line below at column 40
    BlackList, // name and the first remark line on the first line, the others at column 45
};

// One row of the list as the window shows it: the name, the e-mail (customers only), the remark.
struct ListPrintRow {
    QString name;
    QString email;
    QString remark;
};

// The remark's printed lines: characters below code 12 left out (the tab kept when
// `keepTabs`), a CR ending a line and taking the character after it with it, and a line full at
// 71 characters. An empty list for an empty remark.
QStringList remarkPrintLines(const QString &remark, bool keepTabs);

// The whole printout: `heading` is the heading text with the date already added.
QList<PrintedLine> listPrintout(ListPrintStyle style, const QString &heading,
                                const QList<ListPrintRow> &rows);

// The rows printed (first and last, 1 the first entry): all of them, or, when only the
// selection is printed and the list has more than 18 entries, the 18 rows from the top visible
// one (fewer at the end of the list).
std::pair<int, int> printedRows(int count, bool selectionOnly, int topVisibleRow);

} // namespace qdl
