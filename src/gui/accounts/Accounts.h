#pragma once
// The account catalogue: the services (GridD), modifiers (GridM) and payments (GridP) of the
// open plan side by side, each list in name order with its rows' identities. One list is
// current (Cur_Table); Add, Modify and Delete open the editor of its kind on the account of its
// current row. The window reads the current list again whenever an editor or a group window
// opened from it closes, and a list when it becomes current, so that the lists follow what other
// stations change. A list the plan refused keeps what it showed (one never given stays empty) and
// is read at the next press on it; Modify and Delete on a list never given read it first. It
// writes nothing itself; at a consulting station its writing buttons are off.
#include "core/accounts/AccountKinds.h"
#include "gui/accounts/ShownList.h"
#include "gui/platform/PressOnList.h"

#include <QDialog>
#include <array>
#include <optional>

class QPushButton;
class QTableWidget;

namespace qdl {

struct Global_State;

class Accounts : public QDialog {
    Q_OBJECT
public:
    explicit Accounts(Global_State &g, QWidget *parent = nullptr);

    QString AccountFunction; // the mode handed to the editor being opened
    int Cur_Table = 0;       // 0 none, 1 services, 2 modifiers, 3 payments
    int Nb_D = 0, Nb_M = 0, Nb_P = 0;

    QTableWidget *GridD = nullptr;
    QTableWidget *GridM = nullptr;
    QTableWidget *GridP = nullptr;
    QPushButton *cdAccountingGroups = nullptr;
    QPushButton *cdInvoicingGroups = nullptr;
    QPushButton *CdAdd = nullptr;
    QPushButton *CdModify = nullptr;
    QPushButton *CdDelete = nullptr;
    QPushButton *cdPrint = nullptr;
    QPushButton *CdExit = nullptr;

    // The accounts the lists show, row 1 first.
    QList<AccountEntry> rowsD, rowsM, rowsP;

    void Form_Load();
    // The first activation reads the three lists; a later one, after an editor or a group window
    // closed, reads the current list again. `closed` is what the plan last answered the window
    // that closed (none at the first): when it said the plan busy, a read refused as busy again
    // says nothing more.
    void Form_Activate(const std::optional<DbStatus> &closed);
    void Dessin_Designation();
    void Dessin_Modification();
    void Dessin_Payment();
    void CdAdd_Click();
    void CdModify_Click();
    void CdDelete_Click();
    void cdPrint_Click();
    void cdInvoicingGroups_Click();
    void cdAccountingGroups_Click();
    void CdExit_Click();

    // The current row of a list: 1 the first account, 0 the title row.
    int Row(const QTableWidget *grid) const;
    // Makes `row` of the list current and highlights it whole (0: the title row).
    void selectRow(QTableWidget *grid, int row);
    // The list of a value of Cur_Table (1 to 3), else null.
    QTableWidget *gridOf(int table) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Shows list `table` as the plan holds it, read afresh unless a read of the same action was
    // refused before it (`Reading::None`). Refused or not read, the list keeps what it showed, or
    // is empty when it never was read; a refusal as busy is left unsaid when `busySaid`. Whether
    // it was read.
    bool fill(int table, Reading reading, bool busySaid);
    void draw(int table);
    // Makes `table` the current list, read when it becomes current and `reading` is afresh (a
    // press of the mouse leaves it to the press).
    void makeCurrent(int table, Reading reading);
    void titleStripPressed(int table);
    void gridClicked(int table);
    // A press of the mouse on a list (its title strip as well) reads it when the plan did not
    // give it at its last read, or when the press made it current.
    void listPressed(int table);
    // Whether a press on the current list may go on (listReadForPress): a list the plan never
    // gave is read first.
    bool listForPress(PressOn on);
    void openEditor(const QString &mode);
    int countOf(int table) const;
    QList<AccountEntry> &rowsOf(int table);

    Global_State &g;
    bool activated_ = false;
    std::array<ShownList, 4> shown_{}; // by table, 1 to 3
    PressRead pressRead_;
};

} // namespace qdl
