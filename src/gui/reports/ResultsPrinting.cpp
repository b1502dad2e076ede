#include "gui/reports/ResultsPrinting.h"

#include "core/platform/db/DbStatus.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "gui/platform/PressOnList.h"
#include "gui/platform/PrintDialogue.h"
#include "gui/reports/Result.h"

#include <QCoreApplication>
#include <QPrinter>
#include <QScopedValueRollback>

namespace qdl {

namespace {
// The window as drawn now, on the next page of the job.
void Print_Results_Page(PageJob &job, QPrinter &printer, Result &window) {
    QCoreApplication::processEvents();
    if (job.nextPage())
        printWindowPicture(job.painter(), printer, window);
}
} // namespace

void Print_Results_Click(Global_State &g, Result &window) {
    static bool printing = false;
    if (printing)
        return;
    const QScopedValueRollback<bool> busy(printing, true);

    if (g.Nb_Res == 0) {
        msgBox(356, g.Id_Lg, MsgIcon::Information);
        return;
    }
    g.Set_Portrait = false;
    g.Lock_Selection = false;
    QPrinter printer(QPrinter::ScreenResolution); // see printWindowPicture
    Print_Dialogue(g, printer, &window);
    if (!g.Flg_OkCl)
        return;

    PageJob job(printer);
    if (g.Is_It_Selection) {
        // A table the plan refused is drawn again first: no page is printed without its figures.
        if (listReadForPress(window.figuresRead(), PressOn::WholeList,
                             [&window] { return window.Dessiner_Result_D(); }))
            Print_Results_Page(job, printer, window);
    } else {
        // The pages of the table's rows, at least one; a plan that does not answer ends them
        // (said once), and no page is printed without its figures.
        const int remembered = g.R_R;
        const int step = std::max(1, g.Nam_Nb);
        bool answered = true;
        for (g.R_R = 0; answered && g.R_R < std::max(1, g.Nb_Res_R) && !job.failed();
             g.R_R += step) {
            answered = window.Dessiner_Result_D();
            if (answered)
                Print_Results_Page(job, printer, window);
        }
        g.R_R = remembered;
        if (answered)
            window.Dessiner_Result_D();
        else
            window.Dessiner_Result_R();
    }
    job.finish();
    if (job.failed()) {
        g.Flg_OkCl = false;
        msgBox(895, g.Id_Lg, MsgIcon::Critical);
    }
}

} // namespace qdl
