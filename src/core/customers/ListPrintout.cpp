/*
 * Turns list rows into PrintedLine values, each a font size and text cells keyed by print column.
 * listPrintout writes a fixed heading block and then, for every row, a rule and the row's lines,
 * taking the remark's lines from remarkPrintLines. printedRows picks the range of rows handed to
 * it.
 */
#include "core/customers/ListPrintout.h"

#include <algorithm>

namespace qdl {

namespace {

// A remark line is full at this width: a 150-character remark without CR prints as lines of 71, 71
// and 8 characters.
constexpr int LineWidth = 71;

PrintedLine line(int size, QList<std::pair<int, QString>> cells = {}) {
    PrintedLine l;
    l.fontSize = size;
    l.cells = std::move(cells);
    return l;
}

PrintedLine rule(int size) {
    return line(size, {{10, QString(150, QLatin1Char('-'))}});
}

} // namespace

QStringList remarkPrintLines(const QString &remark, bool keepTabs) {
    QStringList lines;
    if (remark.isEmpty())
        return lines;
    QString current;
    // Keeps two cases apart. A remark whose characters were all left out still prints one empty
    // line. A remark ending in CR, whose last line was already pushed, adds no empty line.
    bool started = false; // a line was printed
    for (qsizetype i = 0; i < remark.size(); ++i) {
        const QChar ch = remark.at(i);
        if (ch.unicode() < 12 && !(keepTabs && ch == QLatin1Char('\t')))
            continue;
        const bool cr = ch == QLatin1Char('\r');
        // A full line is pushed before the next character is added. A CR that arrives at 71
        // characters therefore ends only that line and adds no empty one.
        if (cr || current.size() >= LineWidth) {
            lines.append(current);
            current.clear();
            started = true;
        }
        if (cr)
            ++i; // the line feed after it
        else
            current += ch;
    }
    if (!started || !current.isEmpty())
        lines.append(current);
    return lines;
}

QList<PrintedLine> listPrintout(ListPrintStyle style, const QString &heading,
                                const QList<ListPrintRow> &rows) {
    QList<PrintedLine> out;
    for (int i = 0; i < 3; ++i)
        out.append(line(10));
    out.append(rule(10));
    out.append(line(12, {{9, heading}}));
    out.append(rule(10));
    out.append(line(10));

    const bool customers = style == ListPrintStyle::Customers;
    for (const ListPrintRow &row : rows) {
        out.append(rule(10));
        const QStringList remark = remarkPrintLines(row.remark, customers);
        if (customers) {
            out.append(line(10, {{10, row.name}, {40, row.email}}));
            for (const QString &l : remark)
                out.append(line(10, {{40, l}}));
        } else {
            PrintedLine first = line(10, {{10, row.name}});
            if (!remark.isEmpty())
                first.cells.append({45, remark.first()});
            out.append(first);
            for (qsizetype k = 1; k < remark.size(); ++k)
                out.append(line(10, {{45, remark.at(k)}}));
        }
    }
    return out;
}

std::pair<int, int> printedRows(int count, bool selectionOnly, int topVisibleRow) {
    // Example: 30 entries, selection only, top visible row 20 gives rows 20 to 30. A top row of 0
    // is raised to 1.
    if (!selectionOnly || count <= 18)
        return {1, count};
    const int first = std::clamp(topVisibleRow, 1, count);
    return {first, std::min(count, first + 17)};
}

} // namespace qdl
