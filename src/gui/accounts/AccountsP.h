#pragma once
// The payment account editor: the name of one payment, added, changed (renamed in the payment
// lines of the waiting invoices too) or deleted.
#include "gui/accounts/AccountEditor.h"

class QLabel;

namespace qdl {

class AccountsP : public AccountEditor {
    Q_OBJECT
public:
    AccountsP(Global_State &g, const QString &AccountFunction,
              const std::optional<AccountEntry> &chosen, QWidget *parent = nullptr);

    QLabel *LbPayment = nullptr;
    QLineEdit *Payment = nullptr;

    void Form_Load();

protected:
    AccountEntry enteredAccount() const override;
};

} // namespace qdl
