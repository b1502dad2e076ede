#pragma once
// The booking navigation window: a small modeless window whose buttons step the board's marker
// over the booking labels, open the marked booking as a right press on its label would, and
// create a booking on the first resource row shown and today. Its buttons act only while the
// plan is open for changes with the bookings shown; it closes when the plan no longer is.
#include "core/board/BoardControls.h"
#include "core/board/ScreenFrame.h"
#include "gui/board/NavigationWindow.h"

class QPushButton;

namespace qdl {

struct Global_State;
class BookingMouse;

class BookingControl : public NavigationWindow {
    Q_OBJECT
public:
    BookingControl(Global_State &g, Board &board, BookingMouse &mouse, QWidget *parent = nullptr);

    QPushButton *Arriere = nullptr;
    QPushButton *Avant = nullptr;
    QPushButton *OpenB = nullptr;
    QPushButton *NewB = nullptr;
    QPushButton *Sortir = nullptr;

    int Cur_Index = 0; // the marked booking label

    void Form_Load();
    void Arriere_Click();
    void Avant_Click();
    void OpenB_Click();
    void NewB_Click();
    void Sortir_Click();
    void Refresh_BookingButtons();
    void Mark_Booking_Label();

    // The booking labels the board shows now.
    int labels() const;

private:
    // Stepping and opening with a label on the board, New with a resource on the first row.
    bool canAct() override;
    void step(int delta);
    // Whether the marker still lies on label Cur_Index as the board shows it now; when the board
    // was drawn again since, the marker is put back on a label and false returned.
    bool markedLabelStillShown();
    // Where the marker goes on `label`: the part of it within the visible days (a stay that
    // began earlier has its label run under the resource names).
    TwipRect markerPlace(const BoardLabel &label) const;

    Global_State &g;
    BookingMouse &mouse;
};

} // namespace qdl
