#pragma once
// The service account editor: the name and unit price of one service, added, changed (renamed
// in the lines of the waiting invoices too) or deleted; its Price and Tax button opens the tax
// calculator.
#include "gui/accounts/AccountEditor.h"

class QLabel;

namespace qdl {

class NumberBox;

class AccountsD : public AccountEditor {
    Q_OBJECT
public:
    AccountsD(Global_State &g, const QString &AccountFunction,
              const std::optional<AccountEntry> &chosen, QWidget *parent = nullptr);

    QLabel *LbDesignation = nullptr;
    QLineEdit *Designation = nullptr;
    QLabel *LbUnit = nullptr;
    QLineEdit *UnitPrice = nullptr;
    QPushButton *cdCompute = nullptr;

    void Form_Load();
    void cdCompute_Click();

protected:
    AccountEntry enteredAccount() const override;

private:
    NumberBox *unitPrice_ = nullptr;
};

} // namespace qdl
