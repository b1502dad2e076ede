#include "gui/customers/ListPrinting.h"

#include "core/platform/Clock.h"
#include "core/platform/SystemInfo.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/platform/PrintDialogue.h"

#include <QFontMetricsF>
#include <QPrinter>

namespace qdl {

void printList(Global_State &g, QWidget *parent, ListPrintStyle style, int headingId,
               const QList<ListPrintRow> &rows, int topVisibleRow) {
    if (rows.isEmpty())
        return;
    g.Set_Portrait = true;
    g.Lock_Selection = false;
    QPrinter printer(QPrinter::HighResolution);
    Print_Dialogue(g, printer, parent);
    if (!g.Flg_OkCl)
        return;

    const auto [first, last] = printedRows(int(rows.size()), g.Is_It_Selection, topVisibleRow);
    const QString heading = Res_Text(headingId + g.Id_Lg) +
                            today().toString(SystemInfo::current().regional().shortDateFormat);
    const QList<PrintedLine> lines =
        listPrintout(style, heading, rows.mid(first - 1, last - first + 1));

    PageJob job(printer);
    bool ok = job.nextPage();
    const double pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    double y = 0;
    for (const PrintedLine &line : lines) {
        if (!ok)
            break;
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(line.fontSize);
        font.setBold(false);
        const QFontMetricsF metrics(font, &printer);
        const double height = metrics.lineSpacing();
        if (y > 0 && y + height > pageHeight) {
            ok = job.nextPage();
            y = 0;
            if (!ok)
                break;
        }
        QPainter &painter = job.painter();
        painter.setFont(font);
        for (const auto &[column, text] : line.cells)
            painter.drawText(
                QPointF((column - 1) * metrics.averageCharWidth(), y + metrics.ascent()), text);
        y += height;
    }
    job.finish();
    if (!ok) {
        g.Flg_OkCl = false;
        msgBox(895, g.Id_Lg, MsgIcon::Critical);
    }
}

} // namespace qdl
