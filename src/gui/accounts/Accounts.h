#pragma once
// The account catalogue: the services (GridD), modifiers (GridM) and payments (GridP) of the
// open plan side by side, each list in name order with its rows' identities. One list is
// current (Cur_Table); Add, Modify and Delete open the editor of its kind on the account of its
// current row; the window refills the current list when an editor wrote (or the plan refused it
// for an account changed meanwhile) and when a list becomes current, so that a row shows the
// account an editor acts on. It writes nothing itself; at a consulting station its writing
// buttons are off.
#include "core/accounts/AccountKinds.h"

#include <QDialog>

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
    void Form_Activate();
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
    // Shows list `table` as the plan holds it; without `read` (a refusal was said already), empty
    // and silent. Whether it was read.
    bool fill(int table, bool read);
    void makeCurrent(int table);
    void titleStripPressed(int table);
    void gridClicked(int table);
    void openEditor(const QString &mode);
    int countOf(int table) const;
    QList<AccountEntry> &rowsOf(int table);

    Global_State &g;
    bool activated_ = false;
};

} // namespace qdl
