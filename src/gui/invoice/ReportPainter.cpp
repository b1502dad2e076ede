/*
 * Paints laid-out report pages with QPainter. printReport opens a page job on the printer, and for
 * each page paintReportPage scales the painter from twips to device dots and draws every element
 * of that page. paintElement draws lines, filled or outlined rectangles, images, and labels or
 * text boxes with an optional fill and clipped single-line text.
 */
#include "gui/invoice/ReportPainter.h"

#include "gui/platform/PrintDialogue.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

namespace qdl {

namespace {

constexpr int twipsPerInch = 1440;
constexpr int thinRule = 15; // a screen pixel

// None gives an invalid QColor, which paintElement tests with isValid to skip filling.
QColor fillColour(ReportFill fill) {
    switch (fill) {
    case ReportFill::Black:
        return Qt::black;
    case ReportFill::LightGrey:
        return QColor(224, 224, 224);
    case ReportFill::Opaque:
        return Qt::white;
    case ReportFill::None:
        break;
    }
    return {};
}

// A point is 20 twips: the font is sized in the painter's twips.
QFont fontOf(const ReportFont &f) {
    QFont font(f.family);
    // For example, 10 points gives a pixel size of 200. After the painter's scale at 600 dpi, that
    // is 200 × 600 / 1440 ≈ 83 device dots.
    font.setPixelSize(qRound(f.pointSize * 20));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    return font;
}

Qt::Alignment alignmentOf(ReportAlign a) {
    switch (a) {
    case ReportAlign::Centre:
        return Qt::AlignHCenter;
    case ReportAlign::Right:
        return Qt::AlignRight;
    case ReportAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

void paintElement(QPainter &p, const PlacedElement &e) {
    const QColor fill = fillColour(e.fill);
    switch (e.kind) {
    case ReportKind::Line:
        p.setPen(QPen(Qt::black, thinRule));
        // The end point is the top-left corner moved by the width and height, so a rectangle of
        // zero height draws a horizontal rule.
        p.drawLine(e.rect.topLeft(), e.rect.topLeft() + QPoint(e.rect.width(), e.rect.height()));
        return;
    case ReportKind::Rectangle:
        // A filled rectangle gets no outline, and an unfilled one is drawn as a thin outline only.
        if (fill.isValid()) {
            p.fillRect(e.rect, fill);
        } else {
            p.setPen(QPen(Qt::black, thinRule));
            p.setBrush(Qt::NoBrush);
            p.drawRect(e.rect);
        }
        return;
    case ReportKind::Image:
        if (!e.picture.isNull())
            p.drawImage(QRectF(e.rect), e.picture);
        return;
    case ReportKind::Label:
    case ReportKind::TextBox:
        break;
    }
    if (fill.isValid())
        p.fillRect(e.rect, fill);
    if (e.text.isEmpty())
        return;
    // save and restore keep the clip, font and pen from carrying over into the next element.
    p.save();
    p.setClipRect(e.rect);
    p.setFont(fontOf(e.font));
    p.setPen(Qt::black);
    // TextSingleLine keeps the text on one line, and the clip cuts off whatever goes past the
    // rectangle.
    p.drawText(e.rect, int(alignmentOf(e.alignment) | Qt::AlignTop | Qt::TextSingleLine), e.text);
    p.restore();
}

} // namespace

void paintReportPage(QPainter &painter, const ReportPages &pages, int page, double dotsPerInch) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // At 600 dpi, one twip becomes 600/1440 of a dot, so a 1440-twip width prints as 600 dots,
    // which is one inch.
    painter.scale(dotsPerInch / twipsPerInch, dotsPerInch / twipsPerInch);
    for (const PlacedElement &e : pages.elements)
        if (e.page == page)
            paintElement(painter, e);
    painter.restore();
}

bool printReport(QPrinter &printer, const ReportPages &pages) {
    // Full-page mode puts the origin at the paper's corner rather than at the printable area's.
    printer.setFullPage(true);
    PageJob job(printer);
    for (int page = 0; page < pages.pageCount; ++page) {
        // A page that cannot be started ends the print at once, with a false result.
        if (!job.nextPage())
            return false;
        paintReportPage(job.painter(), pages, page, printer.resolution());
    }
    job.finish();
    // The print succeeds only if the job did not fail and the printer is not in its error state.
    return !job.failed() && printer.printerState() != QPrinter::Error;
}

} // namespace qdl
