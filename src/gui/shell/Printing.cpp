#include "gui/shell/Printing.h"

#include "core/platform/Clock.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "gui/board/Board.h"
#include "gui/platform/CommonDialogs.h"
#include "gui/platform/PrinterOrientation.h"

#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QScopedValueRollback>
#include <QTimer>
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

namespace {

// The pages of one printout, as one print job that starts with its first page, so that a job
// with no page never reaches the printer.
class PageJob {
public:
    explicit PageJob(QPrinter &printer) : printer_(printer) {}
    ~PageJob() { finish(); }

    // Starts the next page; false when the printer cannot be started.
    bool nextPage() {
        if (failed_)
            return false;
        if (!painter_.isActive()) {
            if (!painter_.begin(&printer_)) {
                failed_ = true;
                return false;
            }
            return true;
        }
        return printer_.newPage();
    }
    QPainter &painter() { return painter_; }
    bool failed() const { return failed_; }
    void finish() {
        if (painter_.isActive())
            painter_.end();
    }

private:
    QPrinter &printer_;
    QPainter painter_;
    bool failed_ = false;
};

} // namespace

void printBoard(Global_State &g, Board &board) {
    // The pages are drawn while window events go on; a second printout asked for meanwhile is
    // refused rather than started inside the first.
    static bool printing = false;
    if (printing) {
        g.Flg_OkCl = false;
        return;
    }
    const QScopedValueRollback<bool> busy(printing, true);

    board.RefreshScreen->stop(); // the next drawing of the board starts it again

    const bool availability = board.availabilityShown && board.availabilityShown();
    g.Set_Portrait = false;
    g.Lock_Selection = availability;

    QPrinter printer(QPrinter::ScreenResolution); // see printWindowPicture
    Print_Dialogue(g, printer, board.window());
    if (!g.Flg_OkCl)
        return;

    board.Lbl_PrintDate.Caption =
        qdl::today().toString(SystemInfo::current().regional().shortDateFormat);
    board.Lbl_PrintDate.Visible = true;
    board.update();

    PageJob job(printer);
    const auto printPage = [&] {
        if (job.nextPage())
            printWindowPicture(job.painter(), printer, board);
    };

    if (g.Is_It_Selection) {
        printPage();
    } else {
        // Every page of resource rows, drawn in turn on the screen as on paper (the view shown:
        // the bookings, or the availability).
        const int remembered = g.r;
        const int step = std::max(1, g.Nam_Nb);
        for (g.r = 0; g.r < g.Nb_Res && !job.failed(); g.r += step) {
            board.Redraw_Screen(QStringLiteral("R"));
            printPage();
        }
        g.r = remembered;
        board.Redraw_Screen(QStringLiteral("R"));
    }
    job.finish();

    board.Lbl_PrintDate.Visible = false;
    board.update();
    if (job.failed()) {
        g.Flg_OkCl = false;
        msgBox(895, g.Id_Lg, MsgIcon::Critical);
    }
}

} // namespace qdl
