#pragma once
// The board's mouse on bookings and on empty cells: a press on a booking label selects its
// booking (read with its row into Current_Booking) and, at an updating station, a left press
// drags an unblocked booking while another button opens the booking's editors; the drop on the
// board, a booking label, a header label or the horizontal scroll bar moves the dragged booking
// to the row and day under the drop point. A left press on an empty cell shows the free days
// around it while the button is held; another button opens the new-booking dialog on that
// resource and day. Also owns the booking navigation window. The main window makes one
// instance for its board and tells it the changes of its plan.
#include "core/board/BoardModel.h"
#include "core/bookings/BookingOutcome.h"
#include "core/state/GlobalState.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace qdl {

class Board;
class BookingControl;

class BookingMouse : public QObject {
    Q_OBJECT
public:
    // Takes the presses on the booking labels and the empty board and the drops of `board`, of
    // which it is a child.
    BookingMouse(Global_State &g, Board &board);
    // The navigation window goes with the board's mouse.
    ~BookingMouse() override;

    // Whether the day header's colour menu is shown: the board then ignores presses on itself.
    std::function<bool()> dayMenuShown;
    // Opens the editors of the booking read into Current_Booking (with its row): the booking or
    // split-booking editor, which leads to the group editor when the user asks for it there;
    // true when the plan changed.
    std::function<bool(QWidget *parent)> openBooking;

    // The booking dragged, as read at the press; set while a drag that can be dropped lasts.
    Current_Booking dragged;
    bool dragArmed = false;

    // Press on booking label `Index` (Button 1 left, 2 right, 4 middle; X, Y within the label).
    void Lab_MouseDown(int Index, int Button, double X, double Y);
    // Reads the booking of label I_L and, with B_L, drags it or opens its editors over `from`,
    // the window the press was made in: the board's window for a press on the label, the
    // navigation window for its Open. The editors give the keyboard back to that window.
    void Lab_MouseDown_2(QWidget *from);

    // Drops of the dragged booking (X, Y relative to the control that takes it).
    void Form_DragDrop(double X, double Y);
    void Lab_DragDrop(int Index, double X, double Y);
    void Jour_DragDrop(int Index, double X, double Y);
    void Mois_DragDrop(int Index, double X, double Y);
    void HScroll_DragDrop(double X, double Y);
    // Moves the dragged booking to the drop point X_F, Y_F and draws the board again.
    void Drop_Reservation();
    // Writes the dragged booking, with its new resource and dates in Current_Booking, into the
    // row it was read from; says so when that row changed meanwhile, the resource dropped on is
    // no longer in the plan or the write failed. What the writer did.
    BookingOutcome MAJ_Recherche();

    // Press and release on the board itself (X, Y in the window's twips).
    void Form_MouseDown(int Button, double X, double Y);
    void Form_MouseUp(int Button);

    // The new booking of the menu and of the booking navigation window: the dialog opened on
    // the resource of the board's first row as it is shown (its caption), and today; its own
    // reads at its presses find what the plan holds then. Whether the plan changed: the dialog
    // wrote, or learnt that another station renamed or deleted a resource (the caller draws the
    // board again, its rows with it).
    bool newBookingOnFirstRow(QWidget *parent);

    // The booking navigation window: shown modeless, or brought forward when it is open.
    void M_MnlBooking_Click();
    BookingControl *control() const;
    // The main window tells every change of its plan (opened, closed, switched to consult
    // mode) and every drawing of the bookings.
    void planChanged();

private:
    void refreshTimerOn();
    // Whether the board shows the bookings of its window, read now when a refused drawing left
    // them unread, and a press at (X, Y) still finds no booking there.
    bool windowRead(double X, double Y);
    // The drop point X_F, Y_F of a drop on `control` at (X, Y) within it, then the drop.
    void dropOn(ControlRef control, double X, double Y);

    Global_State &g;
    Board &board_;
    QPointer<BookingControl> control_;
    // The left button pressed on the board itself and not yet released: the gap label lives
    // only while it is, whatever the order in which a press that reads first and its release
    // are handled.
    bool leftHeld_ = false;
};

} // namespace qdl
