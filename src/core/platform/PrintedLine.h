#pragma once
// A line of a printed list in character columns: the lists of customers, accounts, groups,
// alarms, history, registers and results are made of these, built in core so that tests read
// them without a printer, and printed by the one column printer (gui/platform/LinePrinter.h).
//
// Column n starts n - 1 average character widths of the line's font from the left edge of the
// printable area, the average width of the font's letters as running text uses them (the
// lower-case letters and the space, each as often as it comes): the font's own average over
// every sign it holds would make a proportional font's columns much wider than its text. Every
// line of every printout counts in this one unit. A cell whose column the text before it has
// already passed goes to that column of the next line; text is never clipped. A line with no
// cells is an empty line of its font.
#include <QList>
#include <QString>

#include <utility>

namespace qdl {

struct PrintedLine {
    QString fontName = QStringLiteral("Arial");
    int fontSize = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QList<std::pair<int, QString>> cells; // column (1 the first) and text
    // The font whose average character width measures the columns, when not the line's own:
    // a title row in a proportional font whose titles stand over the columns of rows printed in
    // a fixed-pitch one (the registers' titles over their Courier New rows).
    QString columnFontName;
    int columnFontSize = 0;
    // The last cell, where it does not fit before the right margin, goes on below on as many
    // lines as it needs, each at its own column, in place of running off the page.
    bool lastCellWraps = false;
};

// The text at the right end of a field `width` characters wide that ends at column
// `lastColumn`: the column where a right-aligned `text` starts. A text wider than its field
// starts at the field's first column and prints whole.
int rightAlignedColumn(int lastColumn, int width, const QString &text);

} // namespace qdl
