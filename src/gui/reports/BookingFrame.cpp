/*
 * Builds the booking frame's boxes and layout, sets their captions for a language offset, and
 * fills them from one booking. `build` must run before `setCaptions` and `show`, which use the
 * widget pointers it sets. The persons' label and box are made only when `build` is asked for
 * them, and both later methods check for them first. Each shown box is read-only, gets focus only
 * by a click, and is painted through `shownBox`.
 */
#include "gui/reports/BookingFrame.h"

#include "core/customers/PlanWriting.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/bookings/BookingLooks.h"
#include "gui/customers/EditorBoxes.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qdl {

namespace {

constexpr int LightBlue = 0xFFC0C0;   // red 192, green 192, blue 255
constexpr int LightGrey = 0xE0E0E0;   // red, green and blue 224
constexpr int LightViolet = 0xFFC0FF; // red 255, green 192, blue 255

// A box of the designed width `twips` (wider when its font needs it).
QLineEdit *shownBox(QWidget *parent, const char *name, int back, int twips) {
    QLineEdit *box = makeLineEdit(parent, name, 32767);
    // Designed sizes are in twips, at 15 twips per pixel: 1140 twips gives a 76-pixel minimum.
    // Only a minimum is set, so the layout can widen a box when its font needs more.
    box->setMinimumWidth(twips / 15);
    box->setReadOnly(true);
    // Qt::ClickFocus: a click can give the box the focus, but Tab passes over it.
    box->setFocusPolicy(Qt::ClickFocus);
    paintControl(box, back, 0);
    return box;
}

} // namespace

void BookingFrame::build(QWidget *parent, const char *frameName, bool persons) {
    frBooking = new QGroupBox(parent);
    frBooking->setObjectName(QLatin1String(frameName));
    FrResource = new QGroupBox(frBooking);
    FrResource->setObjectName(QStringLiteral("FrResource"));
    Resource = shownBox(FrResource, "Resource", LightBlue, 1140);
    (new QVBoxLayout(FrResource))->addWidget(Resource);

    Lib_nbjour = makeLabel(frBooking, "Lib_nbjour");
    NB_Jour = countBox(frBooking, "NB_Jour", 6);
    paintControl(NB_Jour, LightGrey, 0);
    Lib_split = makeLabel(frBooking, "Lib_split");
    Split = shownBox(frBooking, "Split", LightGrey, 204);
    // The split box stays disabled and at most about four average characters wide; `show` decides
    // whether it is visible.
    Split->setEnabled(false);
    Split->setMaximumWidth(Split->fontMetrics().averageCharWidth() * 4);

    FrFromx = new QWidget(frBooking);
    FrFromx->setObjectName(QStringLiteral("FrFromx"));
    FrFrom = makeLabel(FrFromx, "FrFrom");
    FrTo = makeLabel(FrFromx, "FrTo");
    Dt_Deb = shownBox(FrFromx, "Dt_Deb", LightViolet, 1140);
    Dt_Fin = shownBox(FrFromx, "Dt_Fin", LightViolet, 1140);
    auto *dates = new QGridLayout(FrFromx);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->addWidget(FrFrom, 0, 0);
    dates->addWidget(FrTo, 0, 1);
    dates->addWidget(Dt_Deb, 1, 0);
    dates->addWidget(Dt_Fin, 1, 1);

    Lib_Custom = makeLabel(frBooking, "Lib_Custom");
    Nom = shownBox(frBooking, "Nom", LightGrey, 3000);
    lblemail = makeLabel(frBooking, "lblemail");
    Email = shownBox(frBooking, "Email", LightGrey, 3000);
    cmdSendEmail = makeButton(frBooking, "cmdSendEmail");
    // Without `persons`, `lblNb` and `HowMany` stay null; `setCaptions` and `show` test them
    // before use.
    if (persons) {
        lblNb = makeLabel(frBooking, "lblNb");
        HowMany = shownBox(frBooking, "HowMany", LightGrey, 375);
        HowMany->setMaximumWidth(HowMany->fontMetrics().averageCharWidth() * 7);
    }
    Lib_Remark = makeLabel(frBooking, "Lib_Remark");
    Remarque = makeRemarkBox(frBooking, "Remarque");
    // 3000 by 1170 twips gives a minimum of 200 by 78 pixels.
    Remarque->setMinimumSize(3000 / 15, 1170 / 15);
    // The remark box is built read-only, like the other shown boxes.
    Remarque->setReadOnly(true);
    paintControl(Remarque, LightGrey, 0);

    auto *layout = new QVBoxLayout(frBooking);
    auto *top = new QHBoxLayout;
    top->addWidget(FrResource);
    auto *split = new QVBoxLayout;
    split->addStretch();
    split->addWidget(Split);
    split->addWidget(Lib_split);
    top->addLayout(split);
    auto *days = new QVBoxLayout;
    days->addWidget(Lib_nbjour);
    days->addWidget(NB_Jour);
    days->addStretch();
    top->addLayout(days);
    layout->addLayout(top);
    layout->addWidget(FrFromx);
    layout->addWidget(Lib_Custom);
    layout->addWidget(Nom);
    auto *mail = new QHBoxLayout;
    mail->addWidget(lblemail);
    mail->addStretch();
    mail->addWidget(cmdSendEmail);
    layout->addLayout(mail);
    layout->addWidget(Email);
    if (persons) {
        auto *howMany = new QHBoxLayout;
        howMany->addWidget(HowMany);
        howMany->addWidget(lblNb);
        howMany->addStretch();
        layout->addLayout(howMany);
    }
    layout->addWidget(Lib_Remark);
    // Stretch factor 1: any extra height of the frame goes to the remark box.
    layout->addWidget(Remarque, 1);
}

void BookingFrame::setCaptions(int lg) {
    // Each caption is its text number plus the language offset `lg`.
    frBooking->setTitle(Res_Text(257 + lg));
    FrResource->setTitle(Res_Text(334 + lg));
    Lib_nbjour->setText(Res_Text(310 + lg));
    Lib_split->setText(Res_Text(341 + lg));
    FrFrom->setText(Res_Text(296 + lg));
    FrTo->setText(Res_Text(369 + lg));
    Lib_Custom->setText(Res_Text(276 + lg));
    lblemail->setText(QStringLiteral("Email"));
    if (lblNb)
        lblNb->setText(Res_Text(816 + lg));
    Lib_Remark->setText(Res_Text(328 + lg));
}

void BookingFrame::show(const Global_State &g, const Current_Booking &b) {
    Dt_Deb->setText(shortDate(b.DD_L));
    Dt_Fin->setText(shortDate(b.DF_L));
    // The number of nights from arrival to departure: arriving on the 3rd and leaving on the 7th
    // shows 4.
    NB_Jour->setText(QString::number(b.DD_L.daysTo(b.DF_L)));
    setBoxText(Resource, b.Res_L);
    setBoxText(Nom, b.Nom_L);
    // A colour index outside `Booking_Color`, such as -1, paints the name box light grey with text
    // colour 0 instead of reading out of range.
    if (b.Color_L >= 0 && b.Color_L < int(g.Booking_Color.size()))
        paintControl(Nom, g.Booking_Color[std::size_t(b.Color_L)], bookingTextColor(g, b.Color_L));
    else
        paintControl(Nom, LightGrey, 0);
    setBoxText(Email, b.Email_L);
    if (HowMany)
        HowMany->setText(QString::number(b.HowMany_L));
    Remarque->setPlainText(shownRemark(b.Rem_L));
    // Only the parts "1" and "2" show the split label and box. Any other text, empty included,
    // hides both and leaves the box's old text unseen.
    const bool part = b.Split_L == QLatin1String("1") || b.Split_L == QLatin1String("2");
    Lib_split->setVisible(part);
    Split->setVisible(part);
    if (part)
        Split->setText(b.Split_L);
}

} // namespace qdl
