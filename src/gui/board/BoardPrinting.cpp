#include "gui/board/BoardPrinting.h"

#include "core/platform/Clock.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/db/DbStatus.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "gui/board/Board.h"
#include "gui/platform/PressOnList.h"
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

    // No page is printed without the rows and bookings of its window: a drawing the plan refused
    // (said once) prints nothing. The availability view keeps what the plan last gave it.
    const auto drawn = [&] { return availability || board.drawingRead(); };
    if (g.Is_It_Selection) {
        if (listReadForPress(drawn(), PressOn::WholeList, [&] {
                board.Redraw_Screen(QString());
                return drawn();
            }))
            printPage();
    } else {
        // Every page of resource rows, drawn in turn on the screen as on paper (the view shown:
        // the bookings, or the availability); the first refused drawing ends the pages.
        const int remembered = g.r;
        const int step = std::max(1, g.Nam_Nb);
        bool answered = true;
        {
            // The last page may begin past the scroll bar's last row; the bar stays where it is.
            const Board::PrintedPages pages(board);
            for (g.r = 0; answered && g.r < g.Nb_Res && !job.failed(); g.r += step) {
                board.Redraw_Screen(QStringLiteral("R"));
                answered = drawn();
                if (answered)
                    printPage();
            }
        }
        g.r = remembered;
        board.Redraw_Screen(QStringLiteral("R"), answered ? DrawingFor::User : DrawingFor::Nobody);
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
