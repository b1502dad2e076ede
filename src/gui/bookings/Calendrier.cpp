/*
 * A one-month date picker window. The constructor frames the calendar's picture box, lays it out
 * above OK and Cancel, and wires both buttons. Form_Load then creates the calendar on today. Both
 * buttons answer through PickerWindow::answer, which leaves the outcome in Flg_OkCl.
 */
#include "gui/bookings/Calendrier.h"

#include "core/platform/Clock.h"
#include "gui/bookings/clsCalendar.h"
#include "gui/platform/PictureBox.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace qdl {

Calendrier::Calendrier(Global_State &state, QWidget *parent)
    : PickerWindow(state, QStringLiteral("Calendrier"), parent) {
    PicCalF = framedPicture(FrCalendar, "FrCalendar", "PicCalF");
    auto *content = new QVBoxLayout;
    content->addWidget(FrCalendar);
    setContent(content);

    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });

    Form_Load();
}

Calendrier::~Calendrier() = default;

void Calendrier::Form_Load() {
    // The calendar is created only here, after the constructor has framed PicCalF, because it
    // draws into that box.
    CalF = new clsCalendar(g, this);
    CalF->setPictureBox(PicCalF);
    CalF->SetType(1);
    CalF->SetDate(today());
}

void Calendrier::OK_Click() {
    answer(true);
}

void Calendrier::Cancel_Click() {
    answer(false);
}

} // namespace qdl
