#include "gui/board/BookingMouse.h"

#include "core/board/BoardDrawing.h"
#include "core/board/BookingMoves.h"
#include "core/board/ResourceRows.h"
#include "core/platform/Clock.h"
#include "core/settings/OptionKeys.h"
#include "gui/board/Board.h"
#include "gui/board/BookingControl.h"
#include "gui/bookings/BookingEditors.h"
#include "gui/bookings/ReservationCreer.h"

#include <QTimer>

namespace qdl {

BookingMouse::BookingMouse(Global_State &state, Board &board)
    : QObject(&board), g(state), board_(board) {
    setObjectName(QStringLiteral("BookingMouse"));
    BoardHandlers &h = board.handlers;
    h.Lab_MouseDown = [this](int Index, int Button, double X, double Y) {
        Lab_MouseDown(Index, Button, X, Y);
    };
    h.Form_MouseDown = [this](int Button, double X, double Y) { Form_MouseDown(Button, X, Y); };
    h.Form_MouseUp = [this](int Button, double, double) { Form_MouseUp(Button); };
    h.Form_DragDrop = [this](double X, double Y) { Form_DragDrop(X, Y); };
    h.Lab_DragDrop = [this](int Index, double X, double Y) { Lab_DragDrop(Index, X, Y); };
    h.Jour_DragDrop = [this](int Index, double X, double Y) { Jour_DragDrop(Index, X, Y); };
    h.Mois_DragDrop = [this](int Index, double X, double Y) { Mois_DragDrop(Index, X, Y); };
    h.HScroll_DragDrop = [this](double X, double Y) { HScroll_DragDrop(X, Y); };
    openBooking = [this](QWidget *parent) { return openBookingEditor(g, parent); };
    // A drag released where nothing takes a drop leaves the booking as it is.
    connect(&board, &Board::dragEnded, this, [this] {
        if (std::exchange(dragArmed, false))
            refreshTimerOn();
    });
}

BookingMouse::~BookingMouse() {
    delete control_.data();
}

void BookingMouse::refreshTimerOn() {
    board_.RefreshScreen->start();
}

// ---------------------------------------------------------------------------------------------
// Booking labels

void BookingMouse::Lab_MouseDown(int Index, int Button, double X, double Y) {
    if (board_.showsAvailability() || g.Param_Update == QLatin1String("N"))
        return;
    board_.RefreshScreen->stop();
    g.I_L = Index;
    g.B_L = Button;
    g.X_S = wholeTwips(X);
    g.Y_S = wholeTwips(Y);
    Lab_MouseDown_2(board_.window());
}

void BookingMouse::Lab_MouseDown_2(QWidget *from) {
    Current_Booking &b = g;
    if (!readLabelBooking(g, g.I_L, b)) {
        refreshTimerOn();
        return;
    }
    g.Res_S = b.Res_L;
    g.DD_S = b.DD_L;
    g.DF_S = b.DF_L;

    if (g.B_L == 1) {
        // A blocked booking is neither dragged nor opened with the left button.
        if (b.Bloc_L || g.I_L >= board_.model.Lab.size()) {
            refreshTimerOn();
            return;
        }
        const BoardLabel &label = board_.model.Lab[g.I_L];
        g.X_D = label.Left + g.X_S;
        dragged = b;
        dragArmed = true;
        board_.beginDrag(g.I_L, {g.X_D, label.Top + g.Y_S});
        return;
    }

    if (!openBooking)
        return;
    if (openBooking(from))
        board_.Redraw_Screen(QStringLiteral("R")); // a resource gone elsewhere too
    refreshTimerOn();
}

// ---------------------------------------------------------------------------------------------
// Drops

void BookingMouse::dropOn(ControlRef control, double X, double Y) {
    const TwipPoint F = board_.model.dropPoint(control, X, Y);
    g.X_F = F.x;
    g.Y_F = F.y;
    Drop_Reservation();
}

void BookingMouse::Form_DragDrop(double X, double Y) {
    dropOn({BoardControl::Form, -1}, X, Y);
}

void BookingMouse::Lab_DragDrop(int Index, double X, double Y) {
    if (g.Param_Update != QLatin1String("N"))
        dropOn({BoardControl::Lab, Index}, X, Y);
}

void BookingMouse::Jour_DragDrop(int Index, double X, double Y) {
    dropOn({BoardControl::Jour, Index}, X, Y);
}

void BookingMouse::Mois_DragDrop(int Index, double X, double Y) {
    dropOn({BoardControl::Mois, Index}, X, Y);
}

void BookingMouse::HScroll_DragDrop(double X, double Y) {
    dropOn({BoardControl::HScroll, -1}, X, Y);
}

void BookingMouse::Drop_Reservation() {
    if (!std::exchange(dragArmed, false))
        return;
    const bool lockDate = flagOn(OptionId::Security_LockDate, g.Param_LockDate);
    const std::optional<DropMove> move = board_.model.dropMove(
        g.X_D, {g.X_F, g.Y_F}, {g.DD_S, g.DF_S, dragged.Split_L}, lockDate, g.Nb_Res, g.r);
    Current_Booking &b = g;
    b = dragged;
    BookingOutcome outcome;
    if (move) {
        b.Res_L = move->Res_L;
        b.DD_L = move->DD_L;
        b.DF_L = move->DF_L;
        outcome = MAJ_Recherche();
    }
    // The board shows what the file holds, the booking moved or not, its rows too when the one
    // dropped on was renamed or deleted elsewhere; after the move's message it says nothing
    // more.
    const bool said = !outcome && outcome.messageId != 0;
    const bool rowsChanged = outcome.result == BookingResult::ResourceGone;
    board_.Redraw_Screen(rowsChanged ? QStringLiteral("R") : QString(),
                         said ? DrawingFor::Nobody : DrawingFor::User);
}

BookingOutcome BookingMouse::MAJ_Recherche() {
    Current_Booking moved = dragged;
    const BookingOutcome outcome = moveBooking(g, moved, {-1, g.Res_L, g.DD_L, g.DF_L});
    if (!outcome) {
        showBookingOutcome(outcome, g.Id_Lg);
        return outcome;
    }
    dragged = moved;
    static_cast<Current_Booking &>(g) = moved;
    return outcome;
}

// ---------------------------------------------------------------------------------------------
// Empty cells

void BookingMouse::Form_MouseDown(int Button, double X, double Y) {
    if (Button == 1)
        leftHeld_ = true;
    if (board_.showsAvailability() || (dayMenuShown && dayMenuShown()))
        return;
    board_.RefreshScreen->stop();
    const std::optional<GridCell> cell = board_.model.cellAt(X, Y);
    BoardModel &m = board_.model;
    if (g.Param_Update != QLatin1String("N") && cell && g.DB_Open && cell->row < m.Res_Lib.size() &&
        windowRead(X, Y)) {
        g.I_L = -1;
        g.Res_L = m.Res_Lib[cell->row].Caption;
        if (!g.Res_L.isEmpty()) {
            g.DD_L = g.DD.addDays(cell->day);
            if (Button == 1) {
                // A press that read the window first may find its release handled meanwhile:
                // then no gap is shown.
                if (leftHeld_) {
                    const int days = g.RS ? freeGapDays(*g.RS, g.Res_L, g.DD_L, g.DD, g.DF)
                                          : int(g.DD.daysTo(g.DF));
                    m.showGap(*cell, gapCaption(days, g.Id_Lg));
                    board_.update();
                }
            } else {
                // The gap label goes to the cell, hidden.
                m.showGap(*cell, m.Trou.Caption);
                m.Trou.Visible = false;
                if (openNewBooking(g, board_.window(), g.Res_L, g.DD_L))
                    board_.Redraw_Screen(QStringLiteral("R")); // a resource gone elsewhere too
            }
        }
    }
    refreshTimerOn();
}

bool BookingMouse::newBookingOnFirstRow(QWidget *parent) {
    return openNewBooking(g, parent, board_.model.Res_Lib[0].Caption, today());
}

bool BookingMouse::windowRead(double X, double Y) {
    if (labelsShowTheWindow(g, board_.model))
        return true;
    // The plan refused the drawing of this window: a cell that looks empty may hold a booking
    // not drawn. The window is read now, as a drawing the user asked for (a refusal is said
    // once), and the press goes on only where the bookings read leave the cell empty.
    board_.Redraw_Screen(QString());
    board_.RefreshScreen->stop();
    return labelsShowTheWindow(g, board_.model) &&
           board_.model.controlAt({wholeTwips(X), wholeTwips(Y)}).kind == BoardControl::Form;
}

void BookingMouse::Form_MouseUp(int Button) {
    if (Button == 1)
        leftHeld_ = false;
    if (Button != 1 || !board_.model.Trou.Visible)
        return;
    board_.model.Trou.Visible = false;
    board_.update();
}

// ---------------------------------------------------------------------------------------------
// The navigation window

void BookingMouse::M_MnlBooking_Click() {
    if (control_) {
        control_->raise();
        control_->activateWindow();
        return;
    }
    control_ = new BookingControl(g, board_, *this, board_.window());
    control_->show();
}

BookingControl *BookingMouse::control() const {
    return control_;
}

void BookingMouse::planChanged() {
    if (!control_)
        return;
    if (!planOpenForChanges(g))
        control_->Sortir_Click();
    else
        control_->Refresh_BookingButtons();
}

} // namespace qdl
