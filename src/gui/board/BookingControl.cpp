#include "gui/board/BookingControl.h"

#include "core/board/ResourceRows.h"
#include "core/platform/Clock.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/board/BookingMouse.h"
#include "gui/bookings/ReservationCreer.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace qdl {

BookingControl::BookingControl(Global_State &state, Board &b, BookingMouse &m, QWidget *parent)
    : QDialog(parent), g(state), board(b), mouse(m) {
    setObjectName(QStringLiteral("BookingControl"));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);

    const auto button = [this](const char *name) {
        auto *b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    Arriere = button("Arriere");
    Avant = button("Avant");
    OpenB = button("OpenB");
    NewB = button("NewB");
    Sortir = button("Sortir");
    Arriere->setText(QStringLiteral("&<<"));
    Avant->setText(QStringLiteral("&>>"));

    auto *row = new QHBoxLayout(this);
    for (QPushButton *b : {Arriere, Avant, OpenB, NewB, Sortir})
        row->addWidget(b);
    setTabOrder(Avant, OpenB);
    setTabOrder(OpenB, Arriere);
    setTabOrder(Arriere, NewB);
    setTabOrder(NewB, Sortir);

    connect(Arriere, &QPushButton::clicked, this, [this] { Arriere_Click(); });
    connect(Avant, &QPushButton::clicked, this, [this] { Avant_Click(); });
    connect(OpenB, &QPushButton::clicked, this, [this] { OpenB_Click(); });
    connect(NewB, &QPushButton::clicked, this, [this] { NewB_Click(); });
    connect(Sortir, &QPushButton::clicked, this, [this] { Sortir_Click(); });

    Form_Load();
}

void BookingControl::Form_Load() {
    setWindowTitle(Res_Text(261 + g.Id_Lg));
    OpenB->setText(Res_Text(191 + g.Id_Lg));
    NewB->setText(Res_Text(188 + g.Id_Lg));
    Sortir->setText(Res_Text(171 + g.Id_Lg));
    Refresh_BookingButtons();
    Avant->setFocus();
}

int BookingControl::labels() const {
    return std::clamp<int>(g.Nb_Lab, 0, int(board.model.Lab.size()));
}

bool BookingControl::canAct() {
    const bool ok = planOpenForChanges(g) && !mouse.availabilityShown();
    const bool any = ok && labels() > 0;
    const QList<BoardLabel> &rows = board.model.Res_Lib;
    NewB->setEnabled(ok && !rows.isEmpty() && !rows[0].Caption.isEmpty());
    for (QPushButton *b : {Arriere, Avant, OpenB})
        b->setEnabled(any);
    return ok;
}

void BookingControl::Refresh_BookingButtons() {
    Cur_Index = 0;
    if (canAct() && labels() > 0) {
        Mark_Booking_Label();
    } else {
        board.model.Repere.Visible = false;
        board.update();
    }
}

void BookingControl::markerOn(const BoardLabel &label, BoardLabel &marker) const {
    // A stay that begins before the first visible day has its label run under the resource
    // names: the marker shows the part within the days only.
    const int left = std::max(label.Left, board.model.Grid_Left);
    const int right = std::min(label.Left + label.Width, board.model.Grid_Right);
    marker.Caption = label.Caption;
    marker.Top = label.Top;
    marker.Left = left;
    marker.Width = std::max(0, right - left);
}

void BookingControl::Mark_Booking_Label() {
    if (Cur_Index < 0 || Cur_Index >= labels())
        return;
    BoardLabel &marker = board.model.Repere;
    markerOn(board.model.Lab[Cur_Index], marker);
    marker.Visible = true;
    board.update();
}

void BookingControl::step(int delta) {
    if (!canAct())
        return;
    const int n = labels();
    if (n == 0) {
        Refresh_BookingButtons();
        return;
    }
    // Round the labels, also when the board now shows fewer than when the label was marked.
    Cur_Index = ((Cur_Index + delta) % n + n) % n;
    Mark_Booking_Label();
}

void BookingControl::Arriere_Click() {
    step(-1);
}

void BookingControl::Avant_Click() {
    step(1);
}

bool BookingControl::markedLabelStillShown() {
    if (Cur_Index >= labels()) {
        Refresh_BookingButtons();
        return false;
    }
    const BoardLabel &marker = board.model.Repere;
    BoardLabel expected = marker;
    markerOn(board.model.Lab[Cur_Index], expected);
    if (!marker.Visible || expected.Caption != marker.Caption || expected.Left != marker.Left ||
        expected.Top != marker.Top || expected.Width != marker.Width) {
        Mark_Booking_Label();
        return false;
    }
    return true;
}

void BookingControl::OpenB_Click() {
    if (!canAct() || labels() == 0 || !markedLabelStillShown())
        return;
    g.I_L = Cur_Index;
    g.B_L = 2;
    board.RefreshScreen->stop();
    mouse.Lab_MouseDown_2();
    Refresh_BookingButtons();
}

void BookingControl::NewB_Click() {
    if (!canAct() || !NewB->isEnabled())
        return;
    const QString resource = board.model.Res_Lib[0].Caption;
    if (openNewBooking(g, this, resource, today()))
        board.Redraw_Screen(QString());
    Refresh_BookingButtons();
}

void BookingControl::Sortir_Click() {
    close();
}

void BookingControl::reject() {
    // Escape closes the window as Exit does, rather than leaving it hidden.
    QDialog::reject();
    close();
}

void BookingControl::hideEvent(QHideEvent *event) {
    // By Exit, Escape or the close box alike, the marker goes with the window.
    board.model.Repere.Visible = false;
    board.update();
    QDialog::hideEvent(event);
}

void BookingControl::changeEvent(QEvent *event) {
    // Coming back to the window shows which buttons act now.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        canAct();
    QDialog::changeEvent(event);
}

} // namespace qdl
