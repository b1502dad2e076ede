#pragma once
// The lists of posted invoices, `InvoiceHistory` (posted as paid) and `InvoiceUnpaid` (posted as
// unpaid): one class, shown modeless from the menu entries M_Paid and M_Unpaid. Each list is
// built once, when the window is loaded: the work table InvoiceAll is rebuilt with every posted
// invoice and its five orders are taken into memory (equal keys in the table's order), so that
// a press on a title only shows another order. It never reloads while open.
#include "gui/finance/RegisterWindow.h"

#include <QHash>

class QLabel;
class QPushButton;

namespace qdl {

class InvoiceHistory : public RegisterWindow {
    Q_OBJECT
public:
    // `unpaid`: the window InvoiceUnpaid, which leaves out the invoices posted as paid.
    InvoiceHistory(OpenerContext &c, bool unpaid);

    // The menu entries: the list shown modeless, loaded first when it is not open, else brought
    // to the front.
    static void M_Paid_Click(OpenerContext &c);
    static void M_Unpaid_Click(OpenerContext &c);

    QPushButton *cdOpen = nullptr;
    QLabel *lblTip = nullptr;
    QPushButton *cdPrint = nullptr;
    QPushButton *CdExit = nullptr;

    // Captions, decimals, the rebuild and the five orders, the first fill (order "Nb"). False
    // when the plan could not be read (said).
    bool Form_Load();
    void FillList();
    // A press on the title of `column` (0 to 4): the list in that column's order.
    void titlePressed(int column);
    void cdPrint_Click();
    void CdExit_Click() { close(); }

protected:
    bool opensModally() const override { return false; }

private:
    static void openList(OpenerContext &c, bool unpaid);
    bool loadOrders();

    bool unpaid_;
    QHash<QString, QList<RegisterRecord>> orders_; // by sort key
};

} // namespace qdl
