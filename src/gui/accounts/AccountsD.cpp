/*
 * The service editor adds a name box, a unit price box and a tax calculator button to the shared
 * AccountEditor. unitPrice_ holds the UnitPrice box's value as a number. Form_Load shows the
 * chosen account's price except when adding, then lets loadCommon set the shared captions and
 * select the name. enteredAccount hands OK the name and price as typed.
 */
#include "gui/accounts/AccountsD.h"

#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/accounts/AccountWindows.h"
#include "gui/accounts/ListControls.h"
#include "gui/accounts/NumberBox.h"
#include "gui/platform/EscapeKey.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qdl {

AccountsD::AccountsD(Global_State &state, const QString &mode,
                     const std::optional<AccountEntry> &account, QWidget *parent)
    : AccountEditor(state, AccountKind::Service, mode, account, parent, "AccountsD") {
    // Escape does nothing here; the dialog closes only through OK, Cancel or the title bar.
    escapeMeansNothing(*this);
    LbDesignation = new QLabel(this);
    LbDesignation->setObjectName(QStringLiteral("LbDesignation"));
    Designation = makeNameBox("Designation");
    LbUnit = new QLabel(this);
    LbUnit->setObjectName(QStringLiteral("LbUnit"));
    // Starts at 0, which an added service keeps unless a price is typed.
    UnitPrice = new QLineEdit(QStringLiteral("0"), this);
    UnitPrice->setObjectName(QStringLiteral("UnitPrice"));
    unitPrice_ = new NumberBox(UnitPrice);
    cdCompute = makeNamedButton(this, "cdCompute");

    auto *layout = new QGridLayout(this);
    layout->addWidget(LbDesignation, 0, 0);
    layout->addWidget(Designation, 1, 0);
    layout->addWidget(LbUnit, 0, 1);
    layout->addWidget(UnitPrice, 1, 1);
    layout->setColumnMinimumWidth(0, 220);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cdCompute);
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
    setTabOrder(Designation, UnitPrice);
    setTabOrder(UnitPrice, OK);
    setTabOrder(OK, Cancel);
    setTabOrder(Cancel, cdCompute);
    connect(cdCompute, &QPushButton::clicked, this, [this] { cdCompute_Click(); });
    Form_Load();
}

void AccountsD::Form_Load() {
    LbDesignation->setText(Res_Text(433 + g.Id_Lg));
    LbUnit->setText(Res_Text(426 + g.Id_Lg));
    cdCompute->setText(Res_Text(669 + g.Id_Lg));
    // In mode A the chosen row is ignored and the box keeps 0; M and D show the stored price.
    if (chosen && AccountFunction != QLatin1String("A"))
        unitPrice_->setValue(chosen->UnitPrice);
    loadCommon(Designation);
}

void AccountsD::cdCompute_Click() {
    // Opened without this editor as parent, and nothing it computes is copied into UnitPrice.
    openComputeTax(g, nullptr);
}

// Only the name and price are filled; every other field of the entry keeps its default.
AccountEntry AccountsD::enteredAccount() const {
    AccountEntry a;
    a.name = Designation->text();
    a.UnitPrice = unitPrice_->value();
    return a;
}

} // namespace qdl
