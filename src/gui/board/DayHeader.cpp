/*
 * Handles presses on the board's day header labels; the constructor hooks them into the board's
 * handler slots. A left press reads the day's figures from the open plan and shows them, with the
 * day line, in the board model until any release hides them. Any other button, at an updating
 * station with a plan open, runs the colour menu. Its entries store the colour through
 * D_ChangeColor and recolour the label at Jour_Idx. Jour_Date is shared: the presses set it and
 * D_ChangeColor stores against it.
 */
#include "gui/board/DayHeader.h"

#include "core/board/BoardDrawing.h"
#include "core/board/DayColors.h"
#include "core/board/DayStatistics.h"
#include "core/strings/MsgBox.h"
#include "gui/board/Board.h"

#include <QTimer>
#include <optional>

namespace qdl {

DayHeader::DayHeader(Global_State &state, Board &board) : QObject(&board), g(state), board_(board) {
    setObjectName(QStringLiteral("DayHeader"));
    // The position within the label is dropped; only the index and the button matter here.
    board.handlers.Jour_MouseDown = [this](int Index, int Button, double, double) {
        Jour_MouseDown(Index, Button);
    };
    board.handlers.Jour_MouseUp = [this](int Index, int Button, double, double) {
        Jour_MouseUp(Index, Button);
    };
}

void DayHeader::Jour_MouseDown(int Index, int Button) {
    BoardModel &m = board_.model;
    // An index outside the model's day labels is ignored, which bounds both paths below.
    if (Index < 0 || Index >= m.Jour.size())
        return;
    if (Button != 1) {
        // The colour menu: at an updating station with a plan open.
        if (!g.DB_Open || g.Param_Update == QLatin1String("N"))
            return;
        Flg_DayMenu = true;
        // The refresh timer stays stopped while showDayMenu blocks, that is until the menu is
        // closed and the chosen entry's handler has run.
        board_.RefreshScreen->stop();
        Jour_Idx = Index;
        // The day of label Index is FirstDate plus the board's offset D plus the index; for
        // example, D = 10 and Index 3 give FirstDate + 13 days.
        Jour_Date = g.FirstDate.addDays(g.D + Index);
        if (showDayMenu)
            showDayMenu();
        board_.RefreshScreen->start();
        Flg_DayMenu = false;
        return;
    }

    // The figures need the open plan; without one the line shows alone.
    std::optional<DayStatistics> figures;
    if (g.DB_Open) {
        Jour_Date = g.FirstDate.addDays(g.D + Index);
        QStringList rows;
        // Only the captions of the visible rows go to the read, bounded both by Nam_Nb and by the
        // labels the model holds.
        for (int i = 0; i < g.Nam_Nb && i < m.Res_Lib.size(); ++i)
            rows.append(m.Res_Lib[i].Caption);
        const DbRead<DayStatistics> read = dayStatistics(g.Cnt_DB, Jour_Date, g.DD, g.DF, rows);
        if (!read.ok()) {
            // Nothing is shown of figures the plan did not give; the message takes the release.
            m.hideDayInfo();
            board_.update();
            msgBoxRefusedRead(g.Id_Lg, read.status);
            return;
        }
        figures = read.value;
    }
    // The box is shown only when the figures hold a booking. With no plan, or a day without
    // bookings, showDayInfo gets an empty text and no box.
    const bool box = figures && figures->anyBooking;
    m.showDayInfo(Index, box ? dayStatisticsText(*figures, g.Id_Lg) : QString(), box);
    board_.update();
}

void DayHeader::Jour_MouseUp(int, int) {
    // Any release hides the box and the line, whichever button made the press.
    board_.model.hideDayInfo();
    board_.update();
}

bool DayHeader::D_ChangeColor(int Color) {
    // The status converts to true when the colour was stored.
    const DbStatus st = storeDayColor(g, Jour_Date, Color);
    if (st)
        return true;
    // On failure the user is told, and the label's colour is restored: redrawn from the plan when
    // one is open, or put back otherwise.
    msgBoxRefusedWrite(951, g.Id_Lg, MsgIcon::Exclamation, st);
    // The header shows again what the plan holds.
    if (g.DB_Open)
        board_.Dessin_JourMoisGrid();
    else
        board_.RestoreDayColor();
    return false;
}

void DayHeader::colourClick(int code) {
    if (!D_ChangeColor(code))
        return;
    // The label is recoloured only after the store succeeded, so the header never shows a colour
    // the plan refused.
    colourDay(board_.model, Jour_Idx, code, boardOptions(g));
    board_.update();
}

void DayHeader::D_Standard_Click() {
    colourClick(DayStandard);
}
void DayHeader::D_Red_Click() {
    colourClick(DayRed);
}
void DayHeader::D_Blue_Click() {
    colourClick(DayBlue);
}
void DayHeader::D_Green_Click() {
    colourClick(DayGreen);
}
void DayHeader::D_Yellow_Click() {
    colourClick(DayYellow);
}

} // namespace qdl
