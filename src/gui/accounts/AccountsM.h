#pragma once
// The modifier account editor: the name, fixed amount, rate and the Included, Add up and
// Printed flags of one modifier, added, changed (renamed in the modifier lines of the waiting
// invoices too) or deleted. A modifier neither included nor printed is kept only on a Yes to
// question 566, in every mode.
#include "gui/accounts/AccountEditor.h"

class QCheckBox;
class QLabel;

namespace qdl {

class NumberBox;

class AccountsM : public AccountEditor {
    Q_OBJECT
public:
    AccountsM(Global_State &g, const QString &AccountFunction,
              const std::optional<AccountEntry> &chosen, QWidget *parent = nullptr);

    QLabel *LbModification = nullptr;
    QLineEdit *Modification = nullptr;
    QLabel *LbFixed = nullptr;
    QLineEdit *Fixed = nullptr;
    QLabel *LbRate = nullptr;
    QLineEdit *Rate = nullptr;
    QCheckBox *CkIncluded = nullptr;
    QCheckBox *CkAddUp = nullptr;
    QCheckBox *CkPrinted = nullptr;

    void Form_Load();

protected:
    AccountEntry enteredAccount() const override;
    bool confirmWrite() override;

private:
    NumberBox *fixed_ = nullptr;
    NumberBox *rate_ = nullptr;
};

} // namespace qdl
