/*
 * Shows the plan's customer or agent list, chosen by g.CustomOrAgent, in a three-column grid and
 * runs actions on it. These are modify through CustomerUpdate, grouping through CustomMerge,
 * copying to the black list, mail, print and export, and, in pick mode, handing an entry back.
 * RCust, read by Dessin_Customer, backs grid rows 1 to Nb_Custom, and CU_Row_Modif carries the row
 * to reselect across each action. Writes pass readAgainAfterWrite before the grid is refilled, and
 * a modify or merge the plan accepted sets bookingsWritten_.
 */
#include "gui/customers/Customer.h"

#include "core/customers/CustomerExport.h"
#include "core/customers/CustomerMerge.h"
#include "core/customers/PlanWriting.h"
#include "core/platform/BusyPointer.h"
#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/customers/CustomMerge.h"
#include "gui/customers/CustomerUpdate.h"
#include "gui/customers/CustomerWindows.h"
#include "gui/customers/EditorBoxes.h"
#include "gui/customers/ListGrid.h"
#include "gui/customers/ListPrinting.h"
#include "gui/customers/WriteMessages.h"
#include "gui/platform/ModalRunner.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qdl {

namespace {

constexpr int VisibleRows = 17; // data rows the grid shows at once

// A count after its text (strings 291 and 278).
void showCount(const QString &text, int id, int count) {
    MessageRecord m;
    m.id = id;
    m.text = text + QString::number(count);
    m.icon = MsgIcon::Information;
    MessageService::current().show(m);
}

} // namespace

Customer::Customer(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("Customer"));
    setWindowTitle(productName());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    ListClient = makeListGrid(this, "ListClient", 3, VisibleRows);
    ListClient->setFixedWidth(px(8400));
    onEnterKey(ListClient, [this] { Modify_Click(); });

    Add_BL = makeButton(this, "Add_BL");
    Copy = makeButton(this, "Copy");
    Export = makeButton(this, "Export");
    Unify = makeButton(this, "Unify");
    Modify = makeButton(this, "Modify");
    cmdSendEmail = makeButton(this, "cmdSendEmail");
    Printer = makeButton(this, "Printer");
    Sortir = makeButton(this, "Sortir");
    // Copy stays hidden until setPickMode shows it.
    Copy->hide();

    auto *layout = new QVBoxLayout(this);
    // The dialog takes the layout's size and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(ListClient, 0, Qt::AlignLeft);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Add_BL, Copy, Export, Unify, Modify, cmdSendEmail, Printer, Sortir})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);

    connect(ListClient, &QTableWidget::cellClicked, this, [this] { ListClient_Click(); });
    connect(ListClient, &QTableWidget::cellDoubleClicked, this, [this] { ListClient_DblClick(); });
    connect(ListClient, &QTableWidget::currentCellChanged, this,
            [this] { ListClient_SelChange(); });
    connect(Add_BL, &QPushButton::clicked, this, [this] { Add_BL_Click(); });
    connect(Copy, &QPushButton::clicked, this, [this] { Copy_Click(); });
    connect(Export, &QPushButton::clicked, this, [this] { Export_Click(); });
    connect(Unify, &QPushButton::clicked, this, [this] { Unify_Click(); });
    connect(Modify, &QPushButton::clicked, this, [this] { Modify_Click(); });
    connect(cmdSendEmail, &QPushButton::clicked, this, [this] { cmdSendEmail_Click(); });
    connect(Printer, &QPushButton::clicked, this, [this] { Printer_Click(); });
    connect(Sortir, &QPushButton::clicked, this, [this] { Sortir_Click(); });

    Form_Load();
}

void Customer::Form_Load() {
    const int lg = g.Id_Lg;
    Add_BL->setText(Res_Text(153 + lg));
    Copy->setText(Res_Text(393 + lg));
    Export->setText(Res_Text(172 + lg));
    Unify->setText(Res_Text(175 + lg));
    Modify->setText(Res_Text(391 + lg));
    // This caption comes from a literal, not from the resource strings.
    cmdSendEmail->setText(QStringLiteral("Send &Email"));
    Printer->setText(Res_Text(195 + lg));
    Sortir->setText(Res_Text(171 + lg));
    // The buttons of one row are as high as the two-line one.
    const int height = Add_BL->sizeHint().height();
    for (QPushButton *b : {Add_BL, Copy, Export, Unify, Modify, cmdSendEmail, Printer, Sortir})
        b->setMinimumHeight(height);
    setWritingButtons();
}

void Customer::setWritingButtons() {
    const bool mayWrite = stationMayWrite(g).ok();
    // Export, Printer and Send Email stay enabled even when the station may not write.
    for (QPushButton *b : {Add_BL, Unify, Modify})
        b->setEnabled(mayWrite);
}

void Customer::setPickMode(const QString &typedName) {
    // Pick mode leaves Send Email and Sortir visible, and Copy hands the chosen entry back.
    for (QPushButton *b : {Modify, Add_BL, Export, Printer, Unify})
        b->hide();
    Copy->show();
    pickMode_ = true;
    pickName_ = typedName;
}

// In pick mode this is the first entry whose name equals the typed one exactly; otherwise 0, which
// Form_Activate turns into row 1.
int Customer::openingRow() const {
    if (pickMode_)
        for (int i = 0; i < Nb_Custom; ++i)
            if (RCust.at(i).Nom == pickName_)
                return i + 1;
    return 0;
}

ListKind Customer::kind() const {
    return listKindOf(g.CustomOrAgent);
}

// ---- Rows ---------------------------------------------------------------------------------

int Customer::currentRow() const {
    return gridCurrentRow(ListClient);
}

int Customer::topRow() const {
    return gridTopRow(ListClient);
}

void Customer::setTopRow(int row) {
    gridSetTopRow(ListClient, row);
}

void Customer::selectRow(int row) {
    gridSelectRow(ListClient, row);
}

void Customer::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void Customer::Form_Activate() {
    if (CU_Row_Modif == 0)
        CU_Row_Modif = 1;
    selectRow(CU_Row_Modif);
    if (CU_Row_Modif > 10)
        setTopRow(CU_Row_Modif - 5);
}

void Customer::ListClient_Click() {
    ListClient->selectRow(currentRow() - 1);
}

void Customer::ListClient_DblClick() {
    Modify_Click();
}

void Customer::ListClient_SelChange() {
    gridKeepCurrentInView(ListClient, VisibleRows);
}

// ---- Filling --------------------------------------------------------------------------------

void Customer::Dessin_Customer() {
    const BusyScope busy;
    const int lg = g.Id_Lg;
    // The first header names customers (276) or agents (493) by list kind.
    clearListGrid(ListClient,
                  {kind() == ListKind::Customers ? Res_Text(276 + lg) : Res_Text(493 + lg),
                   Res_Text(580 + lg), Res_Text(328 + lg)});
    ListClient->setColumnWidth(0, px(1800));
    ListClient->setColumnWidth(1, px(1800));
    ListClient->setColumnWidth(2, px(4800));

    const DbStatus st = readCustomerList(g.Cnt_DB, kind(), RCust);
    if (!st)
        msgBoxRefusedList(lg, st);
    listRead_ = st.ok();
    Nb_Custom = int(RCust.size());
    for (int i = 0; i < Nb_Custom; ++i) {
        const CustomerEntry &e = RCust.at(i);
        setListGridRow(ListClient, i + 1, {e.Nom, e.Email, e.Remarque});
    }
    // From 22 entries up the grid widens to 8650 twips; 21 keep 8400.
    if (Nb_Custom > 0)
        ListClient->setFixedWidth(Nb_Custom + 1 < 23 ? px(8400) : px(8650));
    setWritingButtons();
}

bool Customer::listForPress(PressOn on) {
    return listReadForPress(listRead_, on, [this] {
        Dessin_Customer();
        if (listRead_) {
            // After a late read, the selection restarts from the picked name or row 1.
            CU_Row_Modif = openingRow();
            Form_Activate();
        }
        return listRead_;
    });
}

// ---- Buttons --------------------------------------------------------------------------------

void Customer::Add_BL_Click() {
    if (!listForPress(PressOn::Entry) || Nb_Custom == 0)
        return;
    CU_Row_Modif = currentRow();
    // Nb_Custom is checked first, so the current row is taken to lie in 1 to Nb_Custom.
    const CustomerEntry &e = RCust.at(CU_Row_Modif - 1);
    // The name and the e-mail address (not the remark) go to the black list.
    g.N_Add_BL = e.Nom;
    g.R_Add_BL = e.Email;
    BlackList_Add_Commun(g, g.N_Add_BL, g.R_Add_BL);
    selectRow(CU_Row_Modif);
}

void Customer::Copy_Click() {
    if (!listForPress(PressOn::Entry) || Nb_Custom == 0)
        return;
    // The entry is copied into picked before accept, so the caller reads it after the dialog
    // closes.
    picked = RCust.at(currentRow() - 1);
    accept();
}

void Customer::Export_Click() {
    if (!listForPress(PressOn::WholeList) || Nb_Custom == 0)
        return;
    CU_Row_Modif = currentRow();
    Customer_Export();
    selectRow(CU_Row_Modif);
}

void Customer::Printer_Click() {
    if (!listForPress(PressOn::WholeList) || Nb_Custom == 0)
        return;
    CU_Row_Modif = currentRow();
    Customer_Print();
    selectRow(CU_Row_Modif);
}

void Customer::cmdSendEmail_Click() {
    // An empty list opens a message without an address; a list not read is not an empty one.
    if (!listForPress(PressOn::Entry))
        return;
    CU_Row_Modif = currentRow();
    const QString address = Nb_Custom > 0 ? RCust.at(CU_Row_Modif - 1).Email : QString();
    Send_Mail(g, address);
    selectRow(CU_Row_Modif);
}

void Customer::Sortir_Click() {
    // Row 0 marks the window as left; a later Form_Activate treats it as row 1.
    CU_Row_Modif = 0;
    reject();
}

// ---- Editing ------------------------------------------------------------------------------

void Customer::Modify_Click() {
    if (!listForPress(PressOn::Entry) || Nb_Custom == 0)
        return;
    CU_Row_Modif = currentRow();
    // When the station may not write, nothing is recorded and the editor is not shown.
    if (!checkStationWrites(g)) {
        selectRow(CU_Row_Modif);
        return;
    }
    const CustomerEntry &e = RCust.at(CU_Row_Modif - 1);
    // The whole entry is kept, including fields beyond the three boxes, for Customer_Modify to
    // locate it.
    editing_ = e;
    Nom_Old = e.Nom;
    Email_Old = e.Email;
    Remarque_Old = e.Remarque;

    CustomerUpdate editor(g, this);
    editor.setEntry(Nom_Old, Email_Old, Remarque_Old);
    editor.OK->setText(Res_Text(391 + g.Id_Lg));
    g.Flg_OkCl = false; // filling the boxes is no change
    runModal(editor);
    // Writes only when confirmed and at least one of the three boxes differs from the stored
    // values.
    if (g.Flg_OkCl && (editor.Nom->text() != Nom_Old || editor.Email->text() != Email_Old ||
                       editor.remarkText() != Remarque_Old)) {
        if (readAgainAfterWrite(Customer_Modify(editor))) {
            Dessin_Customer();
            Search_ListClient(editor);
        }
    }
    selectRow(CU_Row_Modif);
}

DbStatus Customer::Customer_Modify(const CustomerUpdate &editor) {
    // The entry as the list showed it, with the identity of its first booking row.
    CustomerEntry old = editing_;
    old.Nom = Nom_Old;
    old.Email = Email_Old;
    old.Remarque = Remarque_Old;

    bool found = false;
    DbStatus st;
    {
        const BusyScope busy;
        // The busy scope closes before any message is shown.
        st = qdl::Customer_Modify(g.Cnt_DB, kind(), old,
                                  {editor.Nom->text(), editor.Email->text(), editor.remarkText()},
                                  found);
    }
    if (!st)
        reportWriteFailure(g, st);
    else if (!found)
        msgBox(346, g.Id_Lg, MsgIcon::Critical);
    else
        bookingsWritten_ = true;
    return st;
}

void Customer::Search_ListClient(const CustomerUpdate &editor) {
    const QString remark = editor.remarkText();
    for (int i = 0; i < Nb_Custom; ++i) {
        const CustomerEntry &e = RCust.at(i);
        // All three fields must match; the first matching entry wins, and no match falls back to
        // row 1.
        if (e.Nom == editor.Nom->text() && e.Email == editor.Email->text() &&
            e.Remarque == remark) {
            CU_Row_Modif = i + 1;
            return;
        }
    }
    CU_Row_Modif = 1;
}

// ---- Grouping -----------------------------------------------------------------------------

void Customer::Unify_Click() {
    if (!listForPress(PressOn::Entry) || Nb_Custom == 0)
        return;
    // The top row is saved so that grouping does not change the visible page more than needed.
    CU_Top_Modif = topRow();
    CU_Row_Modif = currentRow();
    if (checkStationWrites(g)) {
        CustomMerge dialog(g, Last_Choix, this);
        runModal(dialog);
        if (g.Flg_OkCl && readAgainAfterWrite(Customer_Merge())) {
            Dessin_Customer();
            // Grouping can shorten the list, so the row is clamped to the grid's row count: row 40
            // with 30 rows becomes 30.
            CU_Row_Modif = std::min(CU_Row_Modif, ListClient->rowCount());
            // Keeps the row in view: above the saved top it becomes the top. At 18 or more rows
            // below, the top moves to row minus 10: top 5 with row 30 gives top 20.
            if (CU_Row_Modif < CU_Top_Modif)
                CU_Top_Modif = CU_Row_Modif;
            else if (CU_Row_Modif - CU_Top_Modif >= 18)
                CU_Top_Modif = CU_Row_Modif - 10;
        }
    }
    selectRow(CU_Row_Modif);
    // Set after selecting, so the computed top row is the one shown.
    setTopRow(CU_Top_Modif);
}

DbStatus Customer::Customer_Merge() {
    MergeOutcome outcome;
    DbStatus st;
    {
        const BusyScope busy;
        // The merge works on RCust as shown, with the remembered choice and the current row.
        st = qdl::Customer_Merge(g.Cnt_DB, kind(), RCust, mergeChoiceOf(Last_Choix), CU_Row_Modif,
                                 outcome);
    }
    if (!st) {
        reportWriteFailure(g, st);
        return st;
    }
    // Any accepted status counts as bookings written, even when nothing was grouped.
    bookingsWritten_ = true;
    // When the outcome names a row, that row is selected instead of the current one.
    if (outcome.stopRow > 0)
        CU_Row_Modif = outcome.stopRow;
    // Counts of entries left apart and of remarks cut are shown only when non-zero.
    if (outcome.notGrouped != 0)
        showCount(Res_Text(291 + g.Id_Lg), 291, outcome.notGrouped);
    if (outcome.cut != 0)
        showCount(Res_Text(278 + g.Id_Lg), 278, outcome.cut);
    return st;
}

// ---- Printing and export ------------------------------------------------------------------

void Customer::Customer_Print() {
    if (RCust.isEmpty())
        return;
    QList<ListPrintRow> rows;
    for (const CustomerEntry &e : std::as_const(RCust))
        rows.append({e.Nom, e.Email, e.Remarque});
    // Title string 277 for customers, 500 for agents.
    printList(g, this, ListPrintStyle::Customers, kind() == ListKind::Customers ? 277 : 500, rows,
              topRow());
}

void Customer::Customer_Export() {
    if (RCust.isEmpty())
        return;
    const int lg = g.Id_Lg;
    // The confirmation text depends on the list kind; Cancel ends the export before anything is
    // written.
    const MsgAnswer answer =
        kind() == ListKind::Agents
            ? msgBox(501, lg, MsgIcon::Information, MsgButtons::OkCancel, MsgAnswer::Ok)
            : msgBox(388, lg, MsgIcon::Information, MsgButtons::OkCancel, MsgAnswer::Ok);
    if (answer == MsgAnswer::Cancel)
        return;
    // An open plan with a non-empty D_nom is needed, since the file goes into that directory.
    if (!g.DB_Open || g.D_nom.isEmpty()) {
        msgBox(960, lg, MsgIcon::Critical);
        return;
    }
    // The path is built only to be named in the failure message.
    const QString path = QDir(g.D_nom).filePath(exportFileName(kind(), lg));
    bool written = false;
    int altered = 0;
    {
        const BusyScope busy;
        written = qdl::Customer_Export(g.D_nom, kind(), lg, RCust, nullptr, &altered);
    }
    // A failed write names the file; a written file with altered entries reports their count.
    if (!written)
        msgBox(964, lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
               QDir::toNativeSeparators(path));
    else if (altered > 0)
        msgBox(905, lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok,
               QString::number(altered));
}

} // namespace qdl
