#pragma once
// What the printed alarm list and the printed history share: their lines in Arial, not bold,
// and their title block.
#include "core/platform/PrintedLine.h"

#include <QList>
#include <utility>

namespace qdl {

// A line of `cells` (column, text) in Arial of `size` points; no cells: an empty line.
PrintedLine printedLine(QList<std::pair<int, QString>> cells, int size = 10);

// Three empty lines, the rule at column 10, the title at column `titleColumn` in 12 points and
// the rule again.
QList<PrintedLine> printTitleBlock(const QString &rule, int titleColumn, const QString &title);

} // namespace qdl
