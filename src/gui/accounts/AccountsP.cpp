/*
 * Builds the payment editor: one label and one name box above the OK and Cancel buttons from
 * AccountEditor. Form_Load sets the label text, and enteredAccount hands back an AccountEntry that
 * carries only the typed name.
 */
#include "gui/accounts/AccountsP.h"

#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qdl {

AccountsP::AccountsP(Global_State &state, const QString &mode,
                     const std::optional<AccountEntry> &account, QWidget *parent)
    : AccountEditor(state, AccountKind::Payment, mode, account, parent, "AccountsP") {
    LbPayment = new QLabel(this);
    LbPayment->setObjectName(QStringLiteral("LbPayment"));
    Payment = makeNameBox("Payment");
    Payment->setMinimumWidth(220);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(LbPayment);
    layout->addWidget(Payment);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OK);
    buttons->addWidget(Cancel);
    layout->addLayout(buttons);
    setTabOrder(Payment, OK);
    setTabOrder(OK, Cancel);
    Form_Load();
}

void AccountsP::Form_Load() {
    LbPayment->setText(Res_Text(438 + g.Id_Lg));
    loadCommon(Payment);
}

// Only the name is set; every other AccountEntry field keeps its default value.
AccountEntry AccountsP::enteredAccount() const {
    AccountEntry a;
    a.name = Payment->text();
    return a;
}

} // namespace qdl
