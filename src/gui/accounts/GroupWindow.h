#pragma once
// What the accounting groups window and the invoicing groups window share, one implementation
// for both: five lists side by side (the groups, the accounts of the selected group, the
// services, modifiers and payments to add from), the editing of groups and of their accounts,
// and the printed list. Each works on the groups of its own kind only; a group of the other
// kind with the same name is never touched. The selected group and account are those the lists
// show, each write reaches its rows by identity, and after a write that failed or found its rows
// changed the lists are read again. A list the plan refused keeps what it showed (one never given
// stays empty) and is read at the next press on it; a button that needs a list never given reads
// it first and stops there. A button acts only on a group and an account the user chose: a list
// read again keeps its current group (none when it is gone), and with none current the buttons
// that act on one do nothing. The group and the account current are the ones marked: a press on
// a row or a key that moves the current row marks the row it comes to (a group with its
// accounts), and the row a write makes current is marked.
#include "core/accounts/AccountGroups.h"
#include "core/accounts/AccountKinds.h"
#include "gui/accounts/ShownList.h"
#include "gui/platform/ChosenRowGrid.h"
#include "gui/platform/PressOnList.h"

#include <QDialog>
#include <array>
#include <initializer_list>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qdl {

struct Global_State;

class GroupWindow : public QDialog {
    Q_OBJECT
public:
    GroupWindow(Global_State &g, GroupKind kind, QWidget *parent, const char *name);

    const GroupKind kind;

    // The list used last: 0 before the first activation, 1 groups, 2 accounts of the group,
    // 3 services, 4 modifiers, 5 payments.
    int Current_Grid = 0;
    bool Flg_Activate = false;
    bool Flg_GroupClick = false;
    int Nb_Group = 0, Nb_Account = 0, Nb_Designation = 0, Nb_Modification = 0, Nb_Payment = 0;
    // The hand-over with the name dialog.
    QString GroupFunction;
    bool Flg_Cancel = false;
    QString New_Group;

    ChosenRowGrid *GridG = nullptr;
    ChosenRowGrid *GridA = nullptr;
    ChosenRowGrid *GridD = nullptr;
    ChosenRowGrid *GridM = nullptr;
    ChosenRowGrid *GridP = nullptr;
    QPushButton *cdAddA = nullptr;
    QPushButton *cdDeleteA = nullptr;
    QPushButton *cdModifyA = nullptr;    // accounting groups only
    QLabel *LbInform = nullptr;          // accounting groups only
    QGroupBox *frmLockedGroup = nullptr; // invoicing groups only, as the three below
    QPushButton *cmdSaveGroup = nullptr;
    QLineEdit *LockedGroup = nullptr;
    QCheckBox *chkLockGroup = nullptr;
    QPushButton *CdAddG = nullptr;
    QPushButton *CdDeleteG = nullptr;
    QPushButton *cdModifyG = nullptr;
    QPushButton *cdPrint = nullptr;
    QPushButton *CdExit = nullptr;

    // What the lists show, row 1 first.
    QStringList groups;
    QList<GroupAccount> accounts;
    QList<AccountEntry> services, modifiers, payments;

    void Form_Load();
    // Draws afresh the lists the activation draws; whether the plan gave them. `closed` is what
    // the plan last answered the name dialog that closed (none at the first activation): when it
    // said the plan busy, a read refused as busy again says nothing more.
    bool Form_Activate(const std::optional<DbStatus> &closed);
    // Each list is read afresh unless a read of the same action was refused before it
    // (`Reading::None`), a refusal said; a list not read keeps what it showed, or is empty when it
    // never was read (the accounts of another group are not kept). Whether it was read.
    bool Dessin_Group(Reading reading);
    bool Dessin_Account(Reading reading);
    bool Dessin_Designation(Reading reading);
    bool Dessin_Modification(Reading reading);
    bool Dessin_Payment(Reading reading);
    void ButtonForAccount();
    // The group of the current row marked and its accounts drawn (read as `reading` says);
    // whether they were read.
    bool GridG_Click(Reading reading);
    // The account of the current row marked; the accounts are the list used last.
    void GridA_Click();
    void CdAddG_Click();
    void cdModifyG_Click();
    void CdDeleteG_Click();
    void cdAddA_Click();
    void cdDeleteA_Click();
    void cdModifyA_Click();
    void cmdSaveGroup_Click();
    void chkLockGroup_Click();
    void cdPrint_Click();
    void CdExit_Click();

    // The selected group: the one of the current row of the groups (empty when no row is
    // current); the current row of a list (1 the first, 0 none).
    QString selectedGroup() const;
    int Row(const QTableWidget *grid) const;
    // Makes `row` current (scrolled into view as the window does).
    void setRow(QTableWidget *grid, int row);

    // What the plan last answered the window: a list read or refused, a write done or refused,
    // also in its name dialog. Nothing before it first asked the plan.
    const std::optional<DbStatus> &planAnswer() const { return planAnswer_; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The lists by number, as Current_Grid counts them (1 to 5).
    QTableWidget *gridOf(int list) const;
    // Dessin_Group, Dessin_Account, and Dessin_Designation, Dessin_Modification or Dessin_Payment
    // for list `list` (3 to 5), a refusal as busy left unsaid when `busySaid`.
    bool drawGroups(Reading reading, bool busySaid);
    bool drawAccounts(Reading reading, bool busySaid);
    bool drawAccountList(int list, Reading reading, bool busySaid);
    // The group list drawn, its first group selected with its accounts (read as `reading` says),
    // as the activation does. A group list not read keeps what it showed, its selection and
    // accounts with it. Whether the lists were read.
    bool showGroups(Reading reading, bool busySaid);
    // A press of the mouse on list `list` (1 to 5) reads it when the plan did not give it at its
    // last read (the accounts with the groups when these were never given).
    void listPressed(int list);
    // Whether a button that needs `lists` (1 to 5) may go on (listReadForPress): lists the plan
    // never gave are read first, up to a refusal, said once.
    bool listsForPress(std::initializer_list<int> lists, PressOn on);
    // Whether an account of the selected group is current, for the buttons that act on one.
    bool accountChosen() const;
    // Keeps `status` as the plan's last answer, and gives it back.
    DbStatus heard(DbStatus status);
    void setButtons(int focusedGrid);
    void nameDialog(const QString &mode);
    // Selects the row of `grid` whose column 0 is `text`, the last row when none.
    void findRow(QTableWidget *grid, const QString &text);
    void paintRow(QTableWidget *grid, int row, bool marked);
    // Marks the current row of the accounts, alone marked (none when no row is current).
    void markCurrentAccount();
    // After a write: whether it was done. Its failure or a row gone is said; a write refused
    // while another station holds the plan changed nothing and the lists stay as they are shown,
    // any other is followed by the lists read again.
    bool written(const DbStatus &status, GroupOutcome outcome);

    Global_State &g;
    bool activated_ = false;
    QString accountsOf_;               // the group whose accounts GridA shows
    QString markedGroup_;              // the group marked red in GridG
    std::array<ShownList, 6> shown_{}; // by list, 1 to 5
    PressRead pressRead_;
    std::optional<DbStatus> planAnswer_;
};

} // namespace qdl
