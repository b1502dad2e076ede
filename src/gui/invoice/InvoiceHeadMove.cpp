/*
 * Sets the position of the block and its logo on the designer from two scrollbars, moving both
 * live through the designer's twips setters. The scrollbar limits are set on first show, from the
 * designer's outer size less a margin and the size of what they move. Flg_Ready keeps the change
 * handlers idle until then, so setting the limits moves nothing.
 */
#include "gui/invoice/InvoiceHeadMove.h"

#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/invoice/HeaderStepper.h"
#include "gui/invoice/InvoiceHead.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace qdl {

InvoiceHeadMove::InvoiceHeadMove(Global_State &state, InvoiceHead &designer)
    : QDialog(&designer), g(state), designer_(designer) {
    setObjectName(QStringLiteral("InvoiceHeadMove"));
    setWindowTitle(productName());
    FrmPosition = new QGroupBox(this);
    FrmPosition->setObjectName(QStringLiteral("FrmPosition"));
    IdLeft = makeHeaderStepper(FrmPosition, QStringLiteral("IdLeft"), Qt::Horizontal);
    IdTop = makeHeaderStepper(FrmPosition, QStringLiteral("IdTop"), Qt::Vertical);
    CdExit = new QPushButton(this);
    CdExit->setObjectName(QStringLiteral("CdExit"));
    auto *position = new QHBoxLayout(FrmPosition);
    position->addWidget(IdLeft);
    position->addWidget(IdTop);
    auto *all = new QHBoxLayout(this);
    all->addWidget(FrmPosition);
    all->addWidget(CdExit);
    connect(IdTop, &QScrollBar::valueChanged, this, &InvoiceHeadMove::IdTop_Change);
    connect(IdLeft, &QScrollBar::valueChanged, this, &InvoiceHeadMove::IdLeft_Change);
    connect(CdExit, &QPushButton::clicked, this, &InvoiceHeadMove::CdExit_Click);
    Form_Load();
}

void InvoiceHeadMove::Form_Load() {
    FrmPosition->setTitle(Res_Text(543 + g.Id_Lg));
    CdExit->setText(Res_Text(171 + g.Id_Lg));
}

void InvoiceHeadMove::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!Flg_Ready)
        Form_Activate();
}

void InvoiceHeadMove::Form_Activate() {
    const QSize d = designer_.designerTwips();
    const QRect head = designer_.headTwips();
    const QRect logo = designer_.logoTwips();
    // The furthest left the pair can go: a 12000-twip designer with a 3000 logo and an 8000 block
    // gives 12000 - 100 - 11000 = 900.
    setStepperLimit(IdLeft, d.width() - 100 - (head.width() + logo.width()));
    // The taller of block and logo sets the limit, with 700 twips kept below it.
    setStepperLimit(IdTop, d.height() - 700 - std::max(head.height(), logo.height()));
    Flg_Ready = true;
}

void InvoiceHeadMove::IdTop_Change() {
    if (!Flg_Ready)
        return;
    const int v = IdTop->value();
    // The logo moves only when a logo path is set; the block moves in either case by its distance
    // to v.
    if (!designer_.LgPath->text().isEmpty())
        designer_.setLogoTwips(
            designer_.logoTwips().translated(0, v - designer_.logoTwips().top()));
    designer_.setHeadTwips(designer_.headTwips().translated(0, v - designer_.headTwips().top()));
}

void InvoiceHeadMove::IdLeft_Change() {
    if (!Flg_Ready)
        return;
    const int v = IdLeft->value();
    QRect logo = designer_.logoTwips();
    if (!designer_.LgPath->text().isEmpty()) {
        logo.moveLeft(v);
        designer_.setLogoTwips(logo);
    }
    QRect head = designer_.headTwips();
    // The block starts right of the logo: v 300 with a logo 3000 wide puts it at 3300; with an
    // empty logo rectangle it sits at v.
    head.moveLeft(logo.width() + v);
    designer_.setHeadTwips(head);
}

void InvoiceHeadMove::CdExit_Click() {
    accept();
}

} // namespace qdl
