// The board's looks that follow the options just loaded.
#include "core/settings/OptionKeys.h"
#include "core/settings/OptionsReader.h"
#include "gui/board/Board.h"

#include <QScrollBar>
#include <QTimer>

namespace qdl {

void Board::applyOptions() {
    // The first booking label, whose style the others take.
    QList<BoardLabel> &Lab = model.Lab;
    QList<BoardLabel> &Jour = model.Jour;
    QList<BoardLabel> &Res_Lib = model.Res_Lib;
    QList<BoardLine> &Line_V = model.Line_V;
    if (!Lab.isEmpty()) {
        const bool border = flagOn(OptionId::Remember_BookingBorder, g.Param_BookingBorder);
        Lab[0].BorderStyle = border ? 1 : 0;
        Lab[0].Appearance = border ? 1 : 0;
    }
    // Styles only the vertical lines between visible days. Jour_Nb days have Jour_Nb-1 gaps, so k
    // stops at Jour_Nb-2, or earlier at the list's end. An "L" grid gives style 1; any other value
    // gives 3.
    for (int k = 0; k <= g.Jour_Nb - 2 && k < Line_V.size(); ++k)
        Line_V[k].BorderStyle = g.Grid_Line == QLatin1String("L") ? 1 : 3;
    // A refresh interval of zero or less stops the timer rather than setting it.
    const int interval = refreshTimerInterval(g.Param_NbSecond);
    if (interval > 0)
        RefreshScreen->setInterval(interval);
    else
        RefreshScreen->stop();
    // The last first day must still leave Jour_Nb-1 later days on screen. With P_NbJ 60 and
    // Jour_Nb 14 the maximum is 47; a plan shorter than the window gives 0.
    HScroll->setMaximum(qMax(0, g.P_NbJ - (g.Jour_Nb - 1)));
    g.D = g.WanNi;
    HScroll->setValue(g.D);
    // The flag is cleared so that later calls do not draw the frame again.
    if (g.RedrawFrame) {
        Draw_Planning_Frame();
        g.RedrawFrame = false;
    }
    RestoreDayColor();
    if (g.Param_Border != g.Param_BorderOld) {
        const bool border = flagOn(OptionId::Remember_Border, g.Param_Border);
        for (int k = 0; k < g.Jour_Nb && k < Jour.size(); ++k)
            Jour[k].BorderStyle = border ? 1 : 0;
        for (int k = 0; k < g.Nam_Nb && k < Res_Lib.size(); ++k) {
            if (border) {
                Res_Lib[k].BorderStyle = 1;
                Res_Lib[k].Appearance = 1;
            } else if (k % 2 == 0 && k <= g.Nam_Nb - 2) {
                Res_Lib[k].BorderStyle = 0;
            } else if (k % 2 == 1) {
                Res_Lib[k].Appearance = 0;
            }
        }
    }
    update();
}

} // namespace qdl
