/*
 * Sets the block's width and height and the logo's height from three scrollbars, applying each
 * change live to the designer. On first show the limits are set from the designer's outer size and
 * the current sizes are clamped to them and applied; Flg_Ready then lets the handlers run. Each
 * handler holds a floor of 500 twips. A logo height change also sets the logo's width from
 * LgRatio, puts the block against the logo's right edge and recomputes the width limit.
 */
#include "gui/invoice/InvoiceHeadResize.h"

#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/invoice/HeaderStepper.h"
#include "gui/invoice/InvoiceHead.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qdl {

InvoiceHeadResize::InvoiceHeadResize(Global_State &state, InvoiceHead &designer)
    : QDialog(&designer), g(state), designer_(designer) {
    setObjectName(QStringLiteral("InvoiceHeadResize"));
    setWindowTitle(productName());
    FrIdentification = new QGroupBox(this);
    FrIdentification->setObjectName(QStringLiteral("FrIdentification"));
    FrLogo = new QGroupBox(this);
    FrLogo->setObjectName(QStringLiteral("FrLogo"));
    IdW = makeHeaderStepper(FrIdentification, QStringLiteral("IdW"), Qt::Horizontal);
    IdH = makeHeaderStepper(FrIdentification, QStringLiteral("IdH"), Qt::Vertical);
    LgHW = makeHeaderStepper(FrLogo, QStringLiteral("LgHW"), Qt::Vertical);
    // Hidden when there is no logo, it keeps its room: the box keeps its size.
    QSizePolicy keepsItsRoom = LgHW->sizePolicy();
    keepsItsRoom.setRetainSizeWhenHidden(true);
    LgHW->setSizePolicy(keepsItsRoom);
    CdExit = new QPushButton(this);
    CdExit->setObjectName(QStringLiteral("CdExit"));
    auto *id = new QHBoxLayout(FrIdentification);
    id->addWidget(IdW);
    id->addWidget(IdH);
    auto *logo = new QHBoxLayout(FrLogo);
    logo->addWidget(LgHW);
    auto *all = new QHBoxLayout(this);
    all->addWidget(FrLogo);
    all->addWidget(FrIdentification);
    all->addWidget(CdExit);
    connect(IdW, &QScrollBar::valueChanged, this, &InvoiceHeadResize::IdW_Change);
    connect(IdH, &QScrollBar::valueChanged, this, &InvoiceHeadResize::IdH_Change);
    connect(LgHW, &QScrollBar::valueChanged, this, &InvoiceHeadResize::LgHW_Change);
    connect(CdExit, &QPushButton::clicked, this, &InvoiceHeadResize::CdExit_Click);
    Form_Load();
}

void InvoiceHeadResize::Form_Load() {
    FrLogo->setTitle(Res_Text(459 + g.Id_Lg));
    FrIdentification->setTitle(Res_Text(452 + g.Id_Lg));
    CdExit->setText(Res_Text(171 + g.Id_Lg));
}

void InvoiceHeadResize::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!Flg_Ready)
        Form_Activate();
}

void InvoiceHeadResize::Form_Activate() {
    const QSize d = designer_.designerTwips();
    QRect head = designer_.headTwips();
    QRect logo = designer_.logoTwips();
    // A 12000-twip designer with a 3000 logo gives a width limit of 8900; a wider block is cut to
    // it before the steppers take its values.
    setStepperLimit(IdW, d.width() - 100 - logo.width());
    if (head.width() > IdW->maximum())
        head.setWidth(IdW->maximum());
    // The height limit keeps 700 twips below, the same for block and logo.
    setStepperLimit(IdH, d.height() - 700);
    if (head.height() > IdH->maximum())
        head.setHeight(IdH->maximum());
    designer_.setHeadTwips(head);
    IdW->setValue(head.width());
    // The last accepted width, which IdW_Change puts back on a refused value.
    OldWidth = head.width();
    IdH->setValue(head.height());
    // Without a logo path the logo stepper is hidden but still limited and set.
    if (designer_.LgPath->text().isEmpty())
        LgHW->hide();
    setStepperLimit(LgHW, d.height() - 700);
    if (logo.height() > LgHW->maximum()) {
        logo.setHeight(LgHW->maximum());
        designer_.setLogoTwips(logo);
    }
    LgHW->setValue(logo.height());
    Flg_Ready = true;
}

void InvoiceHeadResize::IdW_Change() {
    if (!Flg_Ready)
        return;
    // A width of 500 or less is refused by putting back OldWidth; that setValue runs this handler
    // again with the old width.
    if (IdW->value() <= 500) {
        IdW->setValue(OldWidth);
        return;
    }
    QRect head = designer_.headTwips();
    head.setWidth(IdW->value());
    designer_.setHeadTwips(head);
    OldWidth = IdW->value();
}

void InvoiceHeadResize::IdH_Change() {
    if (!Flg_Ready)
        return;
    // A height below 500 is raised to 500, and that setValue runs this handler again, which then
    // applies 500; unlike the width, 500 itself is accepted.
    if (IdH->value() < 500) {
        IdH->setValue(500);
        return;
    }
    QRect head = designer_.headTwips();
    head.setHeight(IdH->value());
    designer_.setHeadTwips(head);
}

void InvoiceHeadResize::LgHW_Change() {
    if (!Flg_Ready)
        return;
    if (LgHW->value() < 500) {
        LgHW->setValue(500);
        return;
    }
    QRect logo = designer_.logoTwips();
    logo.setHeight(LgHW->value());
    // The width follows the picture's proportions: a height of 2000 with LgRatio 1.5 gives 3000.
    logo.setWidth(qRound(LgHW->value() * designer_.LgRatio));
    designer_.setLogoTwips(logo);
    QRect head = designer_.headTwips();
    head.moveLeft(logo.left() + logo.width());
    designer_.setHeadTwips(head);
    // Only the width limit is recomputed; the block's current width is not clamped here.
    setStepperLimit(IdW, designer_.designerTwips().width() - 100 - logo.width());
}

void InvoiceHeadResize::CdExit_Click() {
    accept();
}

} // namespace qdl
