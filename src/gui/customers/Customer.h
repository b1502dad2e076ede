#pragma once
// The customer or agent list window: the entries drawn from the bookings (CustomOrAgent names
// the list), with their editing, grouping, printing, export, the black list and the mail link.
// In pick mode (from the new-booking dialog) a Copy button takes the place of the buttons that
// change or export entries, and Copy hands the selected entry back.
#include "core/customers/CustomerEntries.h"
#include "core/platform/db/DbStatus.h"
#include "gui/platform/PressOnList.h"

#include <QDialog>
#include <optional>

class QPushButton;
class QTableWidget;

namespace qdl {

struct Global_State;
class CustomerUpdate;

class Customer : public QDialog {
    Q_OBJECT
public:
    explicit Customer(Global_State &g, QWidget *parent = nullptr);

    QTableWidget *ListClient = nullptr;
    QPushButton *Add_BL = nullptr;
    QPushButton *Copy = nullptr;
    QPushButton *Export = nullptr;
    QPushButton *Unify = nullptr;
    QPushButton *Modify = nullptr;
    QPushButton *cmdSendEmail = nullptr;
    QPushButton *Printer = nullptr;
    QPushButton *Sortir = nullptr;

    // The window's variables (each opening starts with empty texts and zeros).
    QString Nom_Old;
    QString Email_Old;
    QString Remarque_Old;
    int CU_Top_Modif = 0; // first visible row to restore after grouping
    int CU_Row_Modif = 0; // row to select after an action (1 the first entry); 0 none
    QString Last_Choix;   // last answer of the grouping question: "l", "s", "c" or empty
    int Nb_Custom = 0;    // number of entries
    // The list as last read from the plan, row 1 first; what grouping, printing and export walk.
    QList<CustomerEntry> RCust;

    // Pick mode: Copy in place of Modify, Add to Black List, Export, Print and Group; the list
    // opens on the entry named `typedName` (the name typed in the new-booking dialog).
    void setPickMode(const QString &typedName);
    // The row the opening selects: in pick mode the first entry named as typed, letter case
    // counting; 0 for none (the first row).
    int openingRow() const;
    // The entry Copy took, in pick mode.
    std::optional<CustomerEntry> picked;
    // Whether an edit or a grouping wrote the list's bookings (their names, e-mails and
    // remarks): the window's opener then draws the board again.
    bool bookingsWritten() const { return bookingsWritten_; }

    void Form_Load();
    void Form_Activate();
    // Fills the grid from the list named by CustomOrAgent, as the plan holds it now.
    void Dessin_Customer();

    void ListClient_Click();
    void ListClient_DblClick();
    void ListClient_SelChange();
    void Add_BL_Click();
    void Copy_Click();
    void Export_Click();
    void Unify_Click();
    void Modify_Click();
    void cmdSendEmail_Click();
    void Printer_Click();
    void Sortir_Click();

    // The main window's procedures on this window's list. The two writers say why the plan
    // refused them and give its answer, for the list to be read again or kept as shown.
    [[nodiscard]] DbStatus Customer_Modify(const CustomerUpdate &editor);
    [[nodiscard]] DbStatus Customer_Merge();
    void Customer_Print();
    void Customer_Export();

    // Rows as the grid numbers them: 1 the first entry.
    int currentRow() const;
    int topRow() const;
    void selectRow(int row);
    void setTopRow(int row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Search_ListClient(const CustomerUpdate &editor);
    // Whether a press on the list may act (listReadForPress): a list the plan refused is read
    // first and shown with the row the opening would select.
    bool listForPress(PressOn on);
    void setWritingButtons();
    ListKind kind() const;

    Global_State &g;
    bool activated_ = false;
    CustomerEntry editing_; // the entry Modify opened
    bool listRead_ = false; // the list shows what the plan gave at its last filling
    bool pickMode_ = false;
    QString pickName_;
    bool bookingsWritten_ = false;
};

} // namespace qdl
