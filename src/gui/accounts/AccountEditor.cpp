/*
 * A dialog that adds ("A"), deletes ("D") or otherwise modifies an account of one kind on the open
 * plan's connection. Its name box comes from makeNameBox and is handed to loadCommon. OK checks
 * that writes are allowed, checks the name unless deleting, asks for confirmation and writes,
 * accepting only when the plan took the write; Flg_OkCl carries the outcome to the opener.
 */
#include "gui/accounts/AccountEditor.h"

#include "core/accounts/AccountWriters.h"
#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/accounts/AccountMessages.h"
#include "gui/accounts/ListControls.h"
#include "gui/accounts/NameLength.h"

#include <QLineEdit>
#include <QPushButton>

namespace qdl {

AccountEditor::AccountEditor(Global_State &state, AccountKind k, const QString &mode,
                             const std::optional<AccountEntry> &account, QWidget *parent,
                             const char *name)
    : QDialog(parent), kind(k), AccountFunction(mode), g(state), chosen(account) {
    setObjectName(QLatin1String(name));
    setWindowTitle(productName());
    OK = makeNamedButton(this, "OK");
    Cancel = makeNamedButton(this, "Cancel");
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
    connect(Cancel, &QPushButton::clicked, this, [this] { Cancel_Click(); });
}

QLineEdit *AccountEditor::makeNameBox(const char *name) {
    auto *box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setValidator(new NameLength(AccountNameLength, box));
    return box;
}

void AccountEditor::loadCommon(QLineEdit *nameBox) {
    nameBox_ = nameBox;
    // The OK caption follows the mode: string 151 for "A", 391 for "M", 168 for any other; Cancel
    // is 160.
    const int id = AccountFunction == QLatin1String("A")   ? 151
                   : AccountFunction == QLatin1String("M") ? 391
                                                           : 168;
    OK->setText(Res_Text(id + g.Id_Lg));
    Cancel->setText(Res_Text(160 + g.Id_Lg));
    // Adding starts from an empty box even when an account was chosen.
    if (chosen && AccountFunction != QLatin1String("A"))
        nameBox->setText(chosen->name);
    nameBox->setFocus();
    nameBox->setCursorPosition(0);
    // The whole name is left selected, so typing replaces it.
    nameBox->cursorForward(true, int(nameBox->text().size())); // as Shift+End from the start
}

bool AccountEditor::checkName(const QString &name) {
    const DbStatus st = checkAccountName(g.Cnt_DB, kind, name, AccountRow);
    if (!st)
        reportFailure(st, 0);
    return st.ok();
}

void AccountEditor::OK_Click() {
    const bool adding = AccountFunction == QLatin1String("A");
    const bool deleting = AccountFunction == QLatin1String("D");
    if (!adding && !chosen)
        return; // no account chosen: nothing to change
    // Set before the name check, which is given AccountRow: -1 when adding, otherwise the chosen
    // account's rowid.
    AccountRow = adding ? -1 : chosen->row.rowId;
    if (!checkAccountWrites(g))
        return;
    const AccountEntry entered = enteredAccount();
    if (!deleting && !checkName(entered.name))
        return;
    if (!confirmWrite())
        return;
    DbStatus st;
    // Only modifyAccount fills it, with the nonzero number that message 913 shows.
    int tooLongInvoice = 0;
    if (adding)
        st = addAccount(g.Cnt_DB, kind, entered);
    else if (deleting)
        st = deleteAccount(g.Cnt_DB, kind, *chosen);
    else
        st = modifyAccount(g.Cnt_DB, kind, *chosen, entered, &tooLongInvoice);
    if (!st) {
        reportFailure(st, tooLongInvoice);
        return;
    }
    // planAnswer_ holds the last answer, refused or taken.
    planAnswer_ = st;
    g.Flg_OkCl = true;
    accept();
}

void AccountEditor::reportFailure(const DbStatus &status, int tooLongInvoice) {
    planAnswer_ = status;
    // The order matters: a too-long text tied to an invoice names it; a refused name shows its own
    // message (813 without an icon); any other too-long text gets 911; the rest goes to the
    // general report.
    if (status.error == DbError::TextTooLong && tooLongInvoice != 0)
        msgBox(913, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok,
               QString::number(tooLongInvoice));
    else if (status.messageId != 0) // a name refused
        msgBox(status.messageId, g.Id_Lg,
               status.messageId == 813 ? MsgIcon::None : MsgIcon::Information, MsgButtons::Ok,
               MsgAnswer::Ok, status.insert);
    else if (status.error == DbError::TextTooLong)
        msgBox(911, g.Id_Lg, MsgIcon::Information);
    else
        reportAccountWriteFailure(g, status);
}

void AccountEditor::Cancel_Click() {
    g.Flg_OkCl = false;
    reject();
}

void AccountEditor::done(int result) {
    // Title-bar close and Escape reach here without Cancel_Click, so any result but Accepted
    // clears Flg_OkCl; OK set it true before accept.
    if (result != QDialog::Accepted)
        g.Flg_OkCl = false; // Cancel, or closed by the title bar
    QDialog::done(result);
}

} // namespace qdl
