#include "gui/board/BoardPrinting.h"

#include "core/platform/Clock.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "gui/board/Board.h"
#include "gui/platform/PrintDialogue.h"

#include <QPrinter>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>

namespace qdl {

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

    const bool availability = board.showsAvailability();
    g.Set_Portrait = false;
    g.Lock_Selection = availability;

    QPrinter printer(QPrinter::ScreenResolution); // see printWindowPicture
    Print_Dialogue(g, printer, board.window());
    if (!g.Flg_OkCl)
        return;

    board.model.Lbl_PrintDate.Caption =
        qdl::today().toString(SystemInfo::current().regional().shortDateFormat);
    board.model.Lbl_PrintDate.Visible = true;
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

    board.model.Lbl_PrintDate.Visible = false;
    board.update();
    if (job.failed()) {
        g.Flg_OkCl = false;
        msgBox(895, g.Id_Lg, MsgIcon::Critical);
    }
}

} // namespace qdl
