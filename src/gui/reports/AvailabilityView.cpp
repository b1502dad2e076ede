#include "gui/reports/AvailabilityView.h"

#include "core/reports/AvailabilityLabels.h"
#include "core/state/GlobalState.h"
#include "gui/board/Board.h"
#include "gui/platform/WindowOpeners.h"

#include <QAction>
#include <QScrollBar>
#include <QWidget>

namespace qdl {

namespace {
// The tables of the last drawing, kept until the next one.
AvailabilityTables &viewTables() {
    static AvailabilityTables tables;
    return tables;
}

QAction *entryOf(QWidget *window, const char *name) {
    return window ? window->findChild<QAction *>(QLatin1String(name)) : nullptr;
}
} // namespace

void Draw_Available(Global_State &g, Board &board) {
    if (g.D != g.D_Old) {
        g.D_Old = g.D;
        board.Dessin_JourMoisGrid();
    }
    board.EraseReservation();
    AvailabilityTables &tables = viewTables();
    if (!SetAvailabilityTables(g, g.Jour_Nb, tables)) {
        board.update();
        return;
    }
    drawAvailableLabels(board.model, tables, availabilityLooks(g), g.Jour_Nb, g.PasH, g.PasV);
    g.Nb_Lab = board.model.Nb_Lab;
    board.update();
}

void M_Availability_Click(OpenerContext &c) {
    if (!c.g.DB_Open || !c.board)
        return;
    if (QAction *bookings = entryOf(c.window, "M_Bookings"))
        bookings->setChecked(false);
    if (QAction *availability = entryOf(c.window, "M_Availability"))
        availability->setChecked(true);
    if (QAction *book = entryOf(c.window, "M_Book"))
        book->setEnabled(false);
    c.board->EraseResource();
    c.board->VScroll->setMaximum(0);
    Draw_Available(c.g, *c.board);
}

} // namespace qdl
