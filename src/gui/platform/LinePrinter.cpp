/*
 * Turns printed lines into placed pieces of text, then paints those pieces page by page.
 * layOutLines() walks the lines once, measuring each font on the printer through a cache kept for
 * one layout. It places each cell at its column times the line's letter average, and wraps only a
 * wrapping last cell. printLines() then replays that list, moving through the pages in order and
 * drawing each piece at its baseline. The layout needs only the printer, so tests can read it
 * without paper.
 */
#include "gui/platform/LinePrinter.h"

#include "gui/platform/PrintDialogue.h"

#include <QFontMetricsF>
#include <QPrinter>

#include <deque>
#include <utility>

namespace qdl {

namespace {

// The fonts of one layout, each made and measured once on the printer: its metrics and the
// letter average that columns count in.
class MeasuredFonts {
public:
    explicit MeasuredFonts(QPrinter &printer) : printer_(printer) {}

    struct Measure {
        QString name;
        int size;
        bool bold, italic, underline;
        QFont font;
        QFontMetricsF metrics;
        double letterAverage;
    };

    const Measure &of(const QString &name, int size, bool bold = false, bool italic = false,
                      bool underline = false) {
        // Searches the earlier measures in order; on a miss it builds the font, measures it
        // against the printer and keeps it, so each distinct font is measured once per layout.
        for (const Measure &m : measured_)
            if (m.size == size && m.bold == bold && m.italic == italic &&
                m.underline == underline && m.name == name)
                return m;
        QFont font(name);
        font.setPointSize(size);
        font.setBold(bold);
        font.setItalic(italic);
        font.setUnderline(underline);
        // Metrics against the printer device give widths in its device pixels, the same unit as
        // the page rectangle in layOutLines().
        const QFontMetricsF metrics(font, &printer_);
        return measured_.emplace_back(Measure{name, size, bold, italic, underline, font, metrics,
                                              letterAverageWidth(metrics)});
    }

private:
    QPrinter &printer_;
    std::deque<Measure> measured_; // a deque: what `of` returned stays in place
};

// `text` cut into pieces each as wide as `room` at most (one character at least), for a cell that
// goes on below itself.
QStringList piecesThatFit(const QString &text, const QFontMetricsF &metrics, double room) {
    QStringList pieces;
    QString piece;
    for (const QChar c : text) {
        // A low surrogate is never split from the high surrogate before it. An empty piece always
        // takes its first character, so a character wider than the room still makes a piece of one
        // character.
        if (!piece.isEmpty() && !c.isLowSurrogate() &&
            metrics.horizontalAdvance(piece + c) > room) {
            pieces << piece;
            piece.clear();
        }
        piece += c;
    }
    // An empty text still yields one empty piece, so the cell still gets one placed item.
    if (!piece.isEmpty() || pieces.isEmpty())
        pieces << piece;
    return pieces;
}

} // namespace

double letterAverageWidth(const QFontMetricsF &metrics) {
    // How often each lower-case letter and the space come in a thousand characters of text.
    static constexpr std::pair<char, int> Weights[] = {
        {'a', 64}, {'b', 14}, {'c', 27}, {'d', 35}, {'e', 100}, {'f', 20}, {'g', 14},
        {'h', 42}, {'i', 63}, {'j', 3},  {'k', 6},  {'l', 35},  {'m', 20}, {'n', 56},
        {'o', 56}, {'p', 17}, {'q', 4},  {'r', 49}, {'s', 56},  {'t', 71}, {'u', 31},
        {'v', 10}, {'w', 18}, {'x', 3},  {'y', 18}, {'z', 2},   {' ', 166}};
    double sum = 0;
    int count = 0;
    for (const auto &[letter, weight] : Weights) {
        sum += weight * metrics.horizontalAdvance(QChar::fromLatin1(letter));
        count += weight;
    }
    // The weights add up to 1000, so this is the advance per character of a thousand-character
    // sample; if every character were 10 pixels wide, it returns 10.
    return sum / count;
}

QList<PlacedText> layOutLines(const QList<PrintedLine> &lines, QPrinter &printer) {
    QList<PlacedText> placed;
    // The printable area in device pixels at the printer's resolution; x and y below are measured
    // from its top-left corner in the same unit.
    const QRect paintRect = printer.pageLayout().paintRectPixels(printer.resolution());
    const double pageHeight = paintRect.height();
    const double pageWidth = paintRect.width();
    MeasuredFonts fonts(printer);
    int page = 0;
    double y = 0;
    for (const PrintedLine &line : lines) {
        const MeasuredFonts::Measure &lineFont =
            fonts.of(line.fontName, line.fontSize, line.bold, line.italic, line.underline);
        const QFont &font = lineFont.font;
        const QFontMetricsF &metrics = lineFont.metrics;
        const double height = metrics.lineSpacing();
        // Columns are counted in the column font's letter average when one is named, with its size
        // falling back to the line's size when that is not positive; otherwise they use the line
        // font's own average.
        const double charWidth =
            line.columnFontName.isEmpty()
                ? lineFont.letterAverage
                : fonts
                      .of(line.columnFontName,
                          line.columnFontSize > 0 ? line.columnFontSize : line.fontSize)
                      .letterAverage;
        // Moves down one line, and starts a new page when the line after it would no longer fit.
        auto newLine = [&] {
            y += height;
            if (y + height > pageHeight) {
                ++page;
                y = 0;
            }
        };
        // A line that does not fit begins a new page unless it already starts one; a line taller
        // than the page is placed at y 0 instead of pushing pages on forever.
        if (y > 0 && y + height > pageHeight) {
            ++page;
            y = 0;
        }
        double x = 0; // where the text printed so far on this line ends
        bool any = false;
        for (qsizetype i = 0; i < line.cells.size(); ++i) {
            const auto &[column, text] = line.cells.at(i);
            // Column 1 or less is the left edge; for example, column 11 with a letter average of
            // 20 pixels starts at 200.
            const double left = (column < 1 ? 0 : column - 1) * charWidth;
            // A cell that would overlap text already placed on this line goes down to a new line
            // at its own column.
            if (any && x > left)
                newLine();
            const double whole = metrics.horizontalAdvance(text);
            // Only the line's last cell wraps, and only when it is wider than the room from its
            // column to the page's right edge.
            const bool wraps =
                line.lastCellWraps && i + 1 == line.cells.size() && whole > pageWidth - left;
            const QStringList pieces =
                wraps ? piecesThatFit(text, metrics, pageWidth - left) : QStringList{text};
            for (qsizetype k = 0; k < pieces.size(); ++k) {
                if (k > 0)
                    newLine();
                const double width = wraps ? metrics.horizontalAdvance(pieces.at(k)) : whole;
                // Items are appended in reading order and page only grows, so pages never decrease
                // along the list; printLines() relies on this.
                placed.append({page, QRectF(left, y, width, height), pieces.at(k), font});
                x = left + width;
            }
            any = true;
        }
        // After the line's last piece, y moves below it; the next line's own check decides its
        // page.
        y += height;
    }
    return placed;
}

bool printLines(QPrinter &printer, const QList<PrintedLine> &lines) {
    const QList<PlacedText> placed = layOutLines(lines, printer);
    PageJob job(printer);
    // A false from the first nextPage() ends the print with false before anything is drawn.
    if (!job.nextPage())
        return false;
    int page = 0;
    for (const PlacedText &item : placed) {
        // Moves one page at a time until the item's page is reached, relying on items coming in
        // page order.
        while (page < item.page) {
            if (!job.nextPage())
                return false;
            ++page;
        }
        QPainter &painter = job.painter();
        painter.setFont(item.font);
        const QFontMetricsF metrics(item.font, &printer);
        // rect.top() is the top of the line, so the ascent is added to reach the baseline that
        // drawText expects.
        painter.drawText(QPointF(item.rect.left(), item.rect.top() + metrics.ascent()), item.text);
    }
    job.finish();
    // Success needs both the job reporting no failure and the printer not being in its error
    // state.
    return !job.failed() && printer.printerState() != QPrinter::Error;
}

} // namespace qdl
