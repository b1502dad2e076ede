#include "gui/reports/AvailabilityView.h"

#include "core/reports/AvailabilityLabels.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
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

// The entry chosen shows nothing else: the marks name the view shown again, whatever the
// entry's own toggle made of them (the bookings' entry stays checked while the board shows the
// bookings).
void keepTheMarks(QWidget *window) {
    const QAction *bookings = entryOf(window, "M_Bookings");
    markTheViewShown(window, bookings && !bookings->isChecked());
}

// The header rows follow the first day shown.
void followFirstDay(Global_State &g, Board &board) {
    if (g.D != g.D_Old) {
        g.D_Old = g.D;
        board.Dessin_JourMoisGrid();
    }
}

// The cells of the tables just built, in place of the booking labels (none for a plan without
// resources).
void drawCells(Global_State &g, Board &board, bool hasResources) {
    board.EraseReservation();
    if (hasResources) {
        drawAvailableLabels(board.model, viewTables(), availabilityLooks(g), g.Jour_Nb, g.PasH,
                            g.PasV);
        g.Nb_Lab = board.model.Nb_Lab;
    }
}
} // namespace

void Draw_Available(Global_State &g, Board &board) {
    followFirstDay(g, board);
    // The cells count from today whatever the first day shown: refused, they keep what the plan
    // last answered, and the next drawing reads again.
    const DbRead<QList<RowResource>> read = SetAvailabilityTables(g, g.Jour_Nb, viewTables());
    if (read.ok())
        drawCells(g, board, !read.value.isEmpty());
    board.update();
}

void M_Availability_Click(OpenerContext &c) {
    if (!c.g.DB_Open || !c.board) {
        keepTheMarks(c.window);
        return;
    }
    // The view comes only from what the plan answers: refused, the board stays as it is.
    const DbRead<QList<RowResource>> read = SetAvailabilityTables(c.g, c.g.Jour_Nb, viewTables());
    if (!read.ok()) {
        keepTheMarks(c.window);
        msgBoxRefusedRead(c.g.Id_Lg, read.status);
        return;
    }
    markTheViewShown(c.window, true);
    c.board->EraseResource();
    c.board->VScroll->setMaximum(0);
    followFirstDay(c.g, *c.board);
    drawCells(c.g, *c.board, !read.value.isEmpty());
    c.board->update();
}

void markTheViewShown(QWidget *window, bool availability) {
    if (QAction *bookings = entryOf(window, "M_Bookings"))
        bookings->setChecked(!availability);
    if (QAction *entry = entryOf(window, "M_Availability"))
        entry->setChecked(availability);
    if (QAction *book = entryOf(window, "M_Book"))
        book->setEnabled(!availability);
}

} // namespace qdl
