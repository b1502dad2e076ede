/*
 * Makes printed lines from column-and-text cells at a font size, and the six-line title block
 * shared by the printouts, with the title in 12 points between two rules.
 */
#include "core/reports/PrintoutLines.h"

namespace qdl {

PrintedLine printedLine(QList<std::pair<int, QString>> cells, int size) {
    PrintedLine line;
    line.fontSize = size;
    line.cells = std::move(cells);
    return line;
}

QList<PrintedLine> printTitleBlock(const QString &rule, int titleColumn, const QString &title) {
    QList<PrintedLine> out{printedLine({}), printedLine({}), printedLine({})};
    out << printedLine({{10, rule}});
    out << printedLine({{titleColumn, title}}, 12);
    out << printedLine({{10, rule}});
    return out;
}

} // namespace qdl
