#include "gui/options/OptionsWindows.h"

#include "core/settings/AccessCodes.h"
#include "core/state/GlobalState.h"
#include "gui/board/Board.h"
#include "gui/options/Parametrer.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/settings/PassWord.h"

#include <QTimer>

namespace qdl {

namespace {
void M_DefineOption_Click(OpenerContext &c) {
    if (!askAccessCode(c.g, AccessCodeKind::Options, c.window))
        return;
    QTimer *refresh = c.board ? c.board->RefreshScreen : nullptr;
    const bool refreshing = refresh && refresh->isActive();
    if (refresh)
        refresh->stop();
    const QString stationType = c.g.Param_Update;
    {
        // A new window each time: every opening reads the options afresh. A window whose
        // loading ended the program is not shown, nor one the plan did not let read: that one
        // leaves the board refreshing as it was.
        Parametrer window(c, c.window);
        if (window.opens())
            runModal(window);
        else if (refreshing && !window.ended())
            refresh->start();
    }
    if (!c.g.Flg_OkCl)
        return;
    if (c.Charger_Param)
        c.Charger_Param();
    if (!c.g.Flg_OkCl)
        return;
    if (c.g.Param_Update == stationType) {
        if (c.Redraw_Screen)
            c.Redraw_Screen(QStringLiteral("DR"));
    } else if (c.Open_Planning) {
        // The station changed its type: the plan is opened again in the new mode, in the view
        // the View menu checks.
        c.Open_Planning();
    }
}
} // namespace

void registerOptionsWindows(WindowOpeners &openers) {
    // The same window from the update bar and from the consult bar.
    openers.add(QStringLiteral("M_DefineOption"), &M_DefineOption_Click);
    openers.add(QStringLiteral("M_DefineOption_C"), &M_DefineOption_Click);
}

} // namespace qdl
