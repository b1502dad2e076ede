#pragma once
// The one column printer of every printed list: prints lines of text at character columns
// (core/platform/PrintedLine.h), each column counted in the letter average of the line's column
// font, line by line down the printable area, a new page when the next line does not fit, no
// heading repeated and no page number.
#include "core/platform/PrintedLine.h"

#include <QFont>
#include <QRectF>

class QFontMetricsF;
class QPrinter;

namespace qdl {

// Where each piece of text of a printout lands: page (0 the first), position and text, in the
// printer's device pixels. Tests read this in place of paper.
struct PlacedText {
    int page = 0;
    QRectF rect;
    QString text;
    QFont font;
};

// The average width of a character of running text in the font of `metrics`: the widths of the
// lower-case letters and the space, each weighted by how often it comes in text. The unit of the
// columns of every printed line.
double letterAverageWidth(const QFontMetricsF &metrics);

// Lays `lines` out on pages `pageHeight` pixels high for a device of `printer`'s resolution.
QList<PlacedText> layOutLines(const QList<PrintedLine> &lines, QPrinter &printer);

// Prints `lines` as one job on `printer` (already set up by the print dialogue). False when the
// printer could not be started or failed on a page; the job is ended on every path.
bool printLines(QPrinter &printer, const QList<PrintedLine> &lines);

} // namespace qdl
