/*
 * A start-and-end date picker. The constructor frames two picture boxes side by side above OK and
 * Cancel. Form_Load then builds a start calendar on today and an end calendar one week later. OK
 * checks the order of the two dates before answering; Cancel answers at once.
 */
#include "gui/bookings/Calendriers.h"

#include "core/platform/Clock.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/bookings/clsCalendar.h"
#include "gui/platform/PictureBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qdl {

Calendriers::Calendriers(Global_State &state, QWidget *parent)
    : PickerWindow(state, QStringLiteral("Calendriers"), parent) {
    PicCalF = framedPicture(FrFrom, "FrFrom", "PicCalF");
    PicCalT = framedPicture(FrTo, "FrTo", "PicCalT");
    auto *content = new QHBoxLayout;
    content->addWidget(FrFrom);
    content->addWidget(FrTo);
    setContent(content);

    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });

    Form_Load();
}

Calendriers::~Calendriers() = default;

void Calendriers::Form_Load() {
    FrFrom->setTitle(Res_Text(296 + g.Id_Lg));
    FrTo->setTitle(Res_Text(369 + g.Id_Lg));
    const QDate now = today();
    CalF = new clsCalendar(g, this);
    CalF->setPictureBox(PicCalF);
    CalF->SetType(1);
    CalF->SetDate(now);
    CalT = new clsCalendar(g, this);
    CalT->setPictureBox(PicCalT);
    CalT->SetType(2);
    // The end opens seven days after the start, so a start of 10 March gives an end of 17 March.
    CalT->SetDate(now.addDays(7));
}

void Calendriers::OK_Click() {
    // Equal dates pass. Only a start strictly after the end shows the message, and then the window
    // stays open and Flg_OkCl is left untouched.
    if (CalF->GetDate() > CalT->GetDate()) {
        msgBox(279, g.Id_Lg, MsgIcon::Information);
        return;
    }
    answer(true);
}

void Calendriers::Cancel_Click() {
    answer(false);
}

} // namespace qdl
