#pragma once
// The black-list window: the plan's black list, name and remark, with the add, modify, delete
// and print of its entries. Each add, modify and delete goes through the editor BlackListUpdate
// and ends with the list read again from the plan and the entry's row selected; a write that the
// plan refused while another station held it changed nothing, and the list stays as it was.
#include "core/customers/BlackListStore.h"
#include "core/platform/db/DbStatus.h"
#include "gui/platform/PressOnList.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace qdl {

struct Global_State;
class BlackListUpdate;

class BlackList : public QDialog {
    Q_OBJECT
public:
    explicit BlackList(Global_State &g, QWidget *parent = nullptr);

    QTableWidget *ListBlack = nullptr;
    QPushButton *Add = nullptr;
    QPushButton *Modify = nullptr;
    QPushButton *Delete = nullptr;
    QPushButton *Printer = nullptr;
    QPushButton *OK = nullptr;

    QString BL_Nom_Old;        // name of the entry the current action works on
    QString BL_Remark_Old;     // its remark
    int BL_Row_Modif = 0;      // row to select when the action is over (1 the first entry)
    int Nb_BlackList = 0;      // number of entries
    QList<BlackListEntry> RBL; // the list as last read from the plan, row 1 first

    void Form_Load();
    void Form_Activate();
    // Fills the grid from the plan's black list as it is now.
    void Dessin_BlackList();

    void ListBlack_Click();
    void ListBlack_SelChange();
    void Add_Click();
    void Modify_Click();
    void Delete_Click();
    void Print_Click();
    void OK_Click();

    // The main window's procedures on the entry of the current action. The writers say why the
    // plan refused them and give its answer, for the list to be read again or kept as shown.
    [[nodiscard]] DbStatus BlackList_Add(const BlackListUpdate &editor);
    [[nodiscard]] DbStatus BlackList_Modify(const BlackListUpdate &editor);
    [[nodiscard]] DbStatus BlackList_Delete();
    void BlackList_Print();

    int currentRow() const;
    int topRow() const;
    void selectRow(int row);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Search_ListBlack(const BlackListUpdate &editor);
    // The selected row's entry becomes the one the action works on.
    void takeSelectedEntry();
    // Shows the editor on the action's entry, OK captioned `caption`; true when confirmed.
    bool runEditor(BlackListUpdate &editor, const QString &caption, bool readOnly);
    // Whether a box differs from the action's entry.
    bool changedIn(const BlackListUpdate &editor) const;
    void setWritingButtons();
    // Whether a press on the list may act (listReadForPress): a list the plan refused is read
    // first and shown with its first row selected.
    bool listForPress(PressOn on);

    Global_State &g;
    bool activated_ = false;
    bool listRead_ = false; // the list shows what the plan gave at its last filling
};

} // namespace qdl
