/*
 * Builds the modifier editor: a name box, number boxes for the fixed amount and the rate, and
 * three flag check boxes, laid out on a grid above the OK and Cancel buttons that AccountEditor
 * supplies. The constructor ends by calling Form_Load, which sets the localized texts and fills
 * the controls from the chosen account. enteredAccount reads the controls back into an
 * AccountEntry. confirmWrite decides whether that entry may be written.
 */
#include "gui/accounts/AccountsM.h"

#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/accounts/NumberBox.h"
#include "gui/platform/EscapeKey.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qdl {

namespace {

// Each helper creates a child of the given parent and gives it an object name from a Latin-1 C
// string, so the control can later be found by that name.
QLabel *label(QWidget *parent, const char *name) {
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// Number fields start with the text "0". The NumberBox that wraps each field is what Form_Load and
// enteredAccount use to set and read its value as a number.
QLineEdit *numberBox(QWidget *parent, const char *name) {
    auto *b = new QLineEdit(QStringLiteral("0"), parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QCheckBox *checkBox(QWidget *parent, const char *name) {
    auto *c = new QCheckBox(parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

} // namespace

AccountsM::AccountsM(Global_State &state, const QString &mode,
                     const std::optional<AccountEntry> &account, QWidget *parent)
    : AccountEditor(state, AccountKind::Modifier, mode, account, parent, "AccountsM") {
    escapeMeansNothing(*this);
    LbModification = label(this, "LbModification");
    Modification = makeNameBox("Modification");
    LbFixed = label(this, "LbFixed");
    Fixed = numberBox(this, "Fixed");
    fixed_ = new NumberBox(Fixed);
    LbRate = label(this, "LbRate");
    Rate = numberBox(this, "Rate");
    rate_ = new NumberBox(Rate);
    CkIncluded = checkBox(this, "CkIncluded");
    CkAddUp = checkBox(this, "CkAddUp");
    CkPrinted = checkBox(this, "CkPrinted");

    // Row 0 holds the three labels and row 1 their fields. The flags span all three columns in row
    // 2, and the buttons take row 3.
    auto *layout = new QGridLayout(this);
    layout->addWidget(LbModification, 0, 0);
    layout->addWidget(Modification, 1, 0);
    layout->addWidget(LbFixed, 0, 1);
    layout->addWidget(Fixed, 1, 1);
    layout->addWidget(LbRate, 0, 2);
    layout->addWidget(Rate, 1, 2);
    layout->setColumnMinimumWidth(0, 220);
    auto *flags = new QHBoxLayout;
    flags->addWidget(CkIncluded);
    flags->addWidget(CkAddUp);
    flags->addWidget(CkPrinted);
    flags->addStretch();
    layout->addLayout(flags, 2, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons, 3, 0, 1, 3);
    // Focus moves through the fields, then Included and Add up, then OK and Cancel. Printed comes
    // only after Cancel.
    setTabOrder(Modification, Fixed);
    setTabOrder(Fixed, Rate);
    setTabOrder(Rate, CkIncluded);
    setTabOrder(CkIncluded, CkAddUp);
    setTabOrder(CkAddUp, OK);
    setTabOrder(OK, Cancel);
    setTabOrder(Cancel, CkPrinted);
    Form_Load();
}

void AccountsM::Form_Load() {
    LbModification->setText(Res_Text(434 + g.Id_Lg));
    LbFixed->setText(Res_Text(440 + g.Id_Lg));
    LbRate->setText(Res_Text(435 + g.Id_Lg));
    CkIncluded->setText(Res_Text(436 + g.Id_Lg));
    CkAddUp->setText(Res_Text(420 + g.Id_Lg));
    CkPrinted->setText(Res_Text(565 + g.Id_Lg));
    // The controls are filled only for an existing account in a mode other than "A". When adding,
    // or with no account, both numbers keep their "0" and Printed alone starts checked.
    if (chosen && AccountFunction != QLatin1String("A")) {
        fixed_->setValue(chosen->Fixed);
        rate_->setValue(chosen->Rate);
        CkIncluded->setChecked(chosen->Included);
        CkAddUp->setChecked(chosen->AddUp);
        CkPrinted->setChecked(chosen->Printed);
    } else {
        CkPrinted->setChecked(true);
    }
    loadCommon(Modification);
}

// If either Included or Printed is checked, the write goes ahead at once. Otherwise it goes ahead
// only on a Yes to message 566, whose default answer is No.
bool AccountsM::confirmWrite() {
    if (CkIncluded->isChecked() || CkPrinted->isChecked())
        return true;
    return msgBox(566, g.Id_Lg, MsgIcon::Critical, MsgButtons::YesNo, MsgAnswer::No) ==
           MsgAnswer::Yes;
}

// The name is the raw text, while Fixed and Rate go through the NumberBox wrappers, not the field
// text.
AccountEntry AccountsM::enteredAccount() const {
    AccountEntry a;
    a.name = Modification->text();
    a.Fixed = fixed_->value();
    a.Rate = rate_->value();
    a.Included = CkIncluded->isChecked();
    a.AddUp = CkAddUp->isChecked();
    a.Printed = CkPrinted->isChecked();
    return a;
}

} // namespace qdl
