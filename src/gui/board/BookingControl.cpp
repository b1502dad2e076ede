/*
 * Runs the booking navigation window. Its buttons move Cur_Index over the board's booking labels,
 * open the marked booking through BookingMouse, start a booking on the first row, or close the
 * window. Every action first calls canAct, which enables the buttons again from the plan state and
 * the board. The marker is placed through markerPlace, so markedLabelStillShown can compare it
 * with the board's Repere label. Refresh_BookingButtons puts the mark back on the first label
 * whenever the board may have changed.
 */
#include "gui/board/BookingControl.h"

#include "core/board/ResourceRows.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/board/BookingMouse.h"

#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace qdl {

BookingControl::BookingControl(Global_State &state, Board &b, BookingMouse &m, QWidget *parent)
    : NavigationWindow(b, QStringLiteral("BookingControl"), parent), g(state), mouse(m) {
    Arriere = addButton("Arriere");
    Avant = addButton("Avant");
    OpenB = addButton("OpenB");
    NewB = addButton("NewB");
    Sortir = addButton("Sortir");
    // The "&" makes the next character the button's keyboard mnemonic.
    Arriere->setText(QStringLiteral("&<<"));
    Avant->setText(QStringLiteral("&>>"));
    // The tab order starts at Avant, the button Form_Load gives the focus to.
    setTabOrder(Avant, OpenB);
    setTabOrder(OpenB, Arriere);
    setTabOrder(Arriere, NewB);
    setTabOrder(NewB, Sortir);

    connect(Arriere, &QPushButton::clicked, this, [this] { Arriere_Click(); });
    connect(Avant, &QPushButton::clicked, this, [this] { Avant_Click(); });
    connect(OpenB, &QPushButton::clicked, this, [this] { OpenB_Click(); });
    connect(NewB, &QPushButton::clicked, this, [this] { NewB_Click(); });
    connect(Sortir, &QPushButton::clicked, this, [this] { Sortir_Click(); });

    // Runs after the buttons exist and are connected, because it sets their texts, their enabled
    // state and the focus.
    Form_Load();
}

void BookingControl::Form_Load() {
    // Each text is a resource id offset by the language id, for example the title is 261 plus
    // Id_Lg.
    setWindowTitle(Res_Text(261 + g.Id_Lg));
    OpenB->setText(Res_Text(191 + g.Id_Lg));
    NewB->setText(Res_Text(188 + g.Id_Lg));
    Sortir->setText(Res_Text(171 + g.Id_Lg));
    Refresh_BookingButtons();
    Avant->setFocus();
}

int BookingControl::labels() const {
    // Clamping keeps any count from Nb_Lab within the label list, so Lab is never indexed past its
    // end.
    return std::clamp<int>(g.Nb_Lab, 0, int(board.model.Lab.size()));
}

bool BookingControl::canAct() {
    const bool ok = planOpenForChanges(g) && !board.showsAvailability();
    const bool any = ok && labels() > 0;
    const QList<BoardLabel> &rows = board.model.Res_Lib;
    // New needs a first resource row with a caption, because newBookingOnFirstRow reads
    // Res_Lib[0].
    NewB->setEnabled(ok && !rows.isEmpty() && !rows[0].Caption.isEmpty());
    for (QPushButton *b : {Arriere, Avant, OpenB})
        b->setEnabled(any);
    return ok;
}

void BookingControl::Refresh_BookingButtons() {
    Cur_Index = 0;
    if (canAct() && labels() > 0)
        Mark_Booking_Label();
    else
        hideMarker();
}

TwipRect BookingControl::markerPlace(const BoardLabel &label) const {
    const int left = std::max(label.Left, board.model.Grid_Left);
    const int right = std::min(label.Left + label.Width, board.model.Grid_Right);
    // Clips the label to the grid. A label from 100 to 900 over a grid from 300 to 700 gives left
    // 300 and width 400. A label wholly outside the grid gets width 0.
    return {left, label.Top, std::max(0, right - left), 0};
}

void BookingControl::Mark_Booking_Label() {
    if (Cur_Index < 0 || Cur_Index >= labels())
        return;
    const BoardLabel &label = board.model.Lab[Cur_Index];
    const TwipRect place = markerPlace(label);
    showMarker(label.Caption, place.Left, place.Top, place.Width);
}

void BookingControl::step(int delta) {
    if (!canAct())
        return;
    // The labels have gone since the buttons were last enabled, so the window is reset instead of
    // stepping.
    if (labels() == 0) {
        Refresh_BookingButtons();
        return;
    }
    Cur_Index = stepRound(Cur_Index, delta, labels());
    Mark_Booking_Label();
}

void BookingControl::Arriere_Click() {
    step(-1);
}

void BookingControl::Avant_Click() {
    step(1);
}

bool BookingControl::markedLabelStillShown() {
    // The label list has shrunk below the mark, so the window resets to the first label.
    if (Cur_Index >= labels()) {
        Refresh_BookingButtons();
        return false;
    }
    const BoardLabel &label = board.model.Lab[Cur_Index];
    const BoardLabel &marker = board.model.Repere;
    const TwipRect place = markerPlace(label);
    if (!marker.Visible || label.Caption != marker.Caption || place.Left != marker.Left ||
        place.Top != marker.Top || place.Width != marker.Width) {
        Mark_Booking_Label();
        return false;
    }
    return true;
}

void BookingControl::OpenB_Click() {
    if (!canAct() || labels() == 0 || !markedLabelStillShown())
        return;
    // A button other than 1 makes Lab_MouseDown_2 open the booking's editor instead of starting a
    // drag. The refresh timer is stopped first, as a press on the label does.
    g.I_L = Cur_Index;
    g.B_L = 2;
    board.RefreshScreen->stop();
    mouse.Lab_MouseDown_2(this);
    // The board may have been drawn again while the editor was open, so the mark starts over.
    Refresh_BookingButtons();
}

void BookingControl::NewB_Click() {
    if (!canAct() || !NewB->isEnabled())
        return;
    // The rows are drawn again only when a booking was created.
    if (mouse.newBookingOnFirstRow(this))
        board.Redraw_Screen(QStringLiteral("R"));
    Refresh_BookingButtons();
}

void BookingControl::Sortir_Click() {
    close();
}

} // namespace qdl
