#pragma once
// What the three account editors (services, modifiers, payments) share: the mode handed by the
// Accounts window ("A" add, "M" modify, "D" delete), the account the user chose (by identity),
// the name box, OK with its checks and write, and Cancel. Each editor adds its own fields.
//
// OK, in modes "A" and "M": an empty name (910) or one over 50 characters (911), a "[" or "]"
// in it (813), a name another account of the kind carries in any letter case (590) are refused
// with their message; then the editor's own question (confirmWrite) in every mode; then the
// write. A refused OK, and a write that failed (said with its message), leave the dialog open
// with the user's input. A confirmed write sets Flg_OkCl and closes the dialog; Cancel, and
// closing by the title bar, clear it. The window that opened the editor learns from planAnswer()
// what the plan last answered it. Escape closes the payment editor as its title bar does and
// means nothing in the service and modifier editors, which have no cancel key.
#include "core/accounts/AccountKinds.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QPushButton;

namespace qdl {

struct Global_State;

class AccountEditor : public QDialog {
    Q_OBJECT
public:
    // `chosen` is the account of the list's current row in modes "M" and "D".
    AccountEditor(Global_State &g, AccountKind kind, const QString &AccountFunction,
                  const std::optional<AccountEntry> &chosen, QWidget *parent, const char *name);

    const AccountKind kind;
    const QString AccountFunction;
    // The identity of the edited account, -1 while adding; set at every OK and skipped by the
    // duplicate check.
    qint64 AccountRow = -1;

    QPushButton *OK = nullptr;
    QPushButton *Cancel = nullptr;

    void OK_Click();
    void Cancel_Click();
    void done(int result) override;

    // What the plan answered the editor last: the write done, or why it refused an OK (a name
    // taken or refused, an account changed or gone elsewhere, the plan held by another
    // station ...). Nothing while no OK of the editor was written or refused that way.
    const std::optional<DbStatus> &planAnswer() const { return planAnswer_; }

protected:
    // A name box as the editors use it: a name longer than the column cannot be typed, and a
    // longer text pasted is refused whole.
    QLineEdit *makeNameBox(const char *name);
    // Sets the captions of OK and Cancel, selects the name from its start to its end.
    void loadCommon(QLineEdit *nameBox);
    // The account as the editor's fields give it.
    virtual AccountEntry enteredAccount() const = 0;
    // The editor's own question before it writes; false stops OK with nothing written.
    virtual bool confirmWrite() { return true; }

    Global_State &g;
    const std::optional<AccountEntry> chosen;

private:
    bool checkName(const QString &name);
    // Says why an OK was refused, and keeps it as the plan's answer.
    void reportFailure(const DbStatus &status, int tooLongInvoice);
    QLineEdit *nameBox_ = nullptr;
    std::optional<DbStatus> planAnswer_;
};

} // namespace qdl
