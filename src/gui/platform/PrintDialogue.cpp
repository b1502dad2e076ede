#include "gui/platform/PrintDialogue.h"

#include "core/state/GlobalState.h"
#include "gui/platform/CommonDialogs.h"
#include "gui/platform/PrinterOrientation.h"

#include <QPicture>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

namespace qdl {

void Print_Dialogue(Global_State &g, QPrinter &printer, QWidget *parent) {
    g.Flg_OkCl = true;
    g.Is_It_Selection = false;

    // Without the lock the box opens with "selection" chosen.
    PrinterBoxOptions options;
    options.selectionEnabled = !g.Lock_Selection;
    printer.setPrintRange(g.Lock_Selection ? QPrinter::AllPages : QPrinter::Selection);

    const PrinterBoxAnswer answer = CommonDialogs::current().printer(parent, printer, options);
    if (!answer.accepted) {
        g.Flg_OkCl = false;
        return;
    }
    g.Is_It_Selection = answer.selectionOnly && !g.Lock_Selection;

    PrinterOrientation &orientation = PrinterOrientation::current();
    if (g.Set_Portrait)
        orientation.Method3(printer);
    else
        orientation.Method1(printer);
}

void printWindowPicture(QPainter &painter, QPrinter &printer, QWidget &window) {
    const double perTwip = printer.resolution() / 1440.0;
    double left = 800 * perTwip, top = 800 * perTwip;
    double width = 15000 * perTwip, height = 10000 * perTwip;

    // Keep the picture whole on a page smaller than its place.
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const double fit =
        std::min({1.0, area.width() / (left + width), area.height() / (top + height)});
    left *= fit;
    top *= fit;
    width *= fit;
    height *= fit;

    const QSize size = window.size();
    if (size.isEmpty())
        return;
    // Recorded as drawing commands and played back on the page, so that texts and lines stay
    // sharp on paper (a widget rendered straight onto a printer goes through a screen bitmap).
    QPicture picture;
    {
        QPainter recorder(&picture);
        window.render(&recorder, QPoint(), QRegion(),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    // The window keeps its proportions inside its place on the page.
    const double scale = std::min(width / size.width(), height / size.height());
    painter.save();
    painter.translate(left, top);
    painter.scale(scale, scale);
    painter.setClipRect(QRect(QPoint(), size));
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

} // namespace qdl
