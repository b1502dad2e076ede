/*
 * Builds the black-list dialog and runs its actions against the plan. Grid rows 1 to Nb_BlackList
 * mirror RBL as last read by Dessin_BlackList. Each action stores the entry it works on in
 * BL_Nom_Old and BL_Remark_Old and the row to reselect in BL_Row_Modif. It then runs
 * BlackListUpdate modally and writes through the core BlackList_* functions. When
 * readAgainAfterWrite accepts the status, it refills the grid and finds the entry's row again.
 * Add, Modify and Delete are enabled only while stationMayWrite holds.
 */
#include "gui/customers/BlackList.h"

#include "core/customers/PlanWriting.h"
#include "core/platform/BusyPointer.h"
#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/customers/BlackListUpdate.h"
#include "gui/customers/EditorBoxes.h"
#include "gui/customers/ListGrid.h"
#include "gui/customers/ListPrinting.h"
#include "gui/customers/WriteMessages.h"
#include "gui/platform/ModalRunner.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace qdl {

namespace {
// Also the page that gridKeepCurrentInView keeps the current row inside.
constexpr int VisibleRows = 17; // data rows the grid shows at once
} // namespace

BlackList::BlackList(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("BlackList"));
    setWindowTitle(productName());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    // The grid at the top left, the four buttons in a row below it and Exit, larger, at the
    // right of that row; the grid is as high as its 17 rows in the system's font need.
    ListBlack = makeListGrid(this, "ListBlack", 2, VisibleRows);
    // Sizes and positions are in twips and are converted with px.
    ListBlack->move(px(120), px(135));
    ListBlack->setFixedWidth(px(7500));
    // Enter on the grid acts like Modify, as does a double click.
    onEnterKey(ListBlack, [this] { Modify_Click(); });
    const int below = ListBlack->y() + ListBlack->height();

    Add = makeButton(this, "Add");
    Modify = makeButton(this, "Modify");
    Delete = makeButton(this, "Delete");
    Printer = makeButton(this, "Printer");
    OK = makeButton(this, "OK");
    const int buttonHeight = std::max(px(336), Add->sizeHint().height());
    // The buttons start 132 twips below the grid, whatever height the grid took from the font.
    const int top = below + px(4677 - 4545);
    int left[] = {132, 1470, 2808, 4146};
    QPushButton *row[] = {Add, Modify, Delete, Printer};
    for (int i = 0; i < 4; ++i)
        row[i]->setGeometry(px(left[i]), top, px(1080), buttonHeight);
    // Exit sits 57 twips above the button row and is at least 450 twips high.
    OK->setGeometry(px(6240), top - px(4677 - 4620), px(1320), std::max(px(450), buttonHeight));
    // Width is the grid's 7500 twips plus a 120 left and 255 right margin; height ends 180 twips
    // below Exit.
    setFixedSize(px(7500 + 120 + 255), OK->y() + OK->height() + px(180));

    connect(ListBlack, &QTableWidget::cellClicked, this, [this] { ListBlack_Click(); });
    connect(ListBlack, &QTableWidget::cellDoubleClicked, this, [this] { Modify_Click(); });
    connect(ListBlack, &QTableWidget::currentCellChanged, this, [this] { ListBlack_SelChange(); });
    connect(Add, &QPushButton::clicked, this, [this] { Add_Click(); });
    connect(Modify, &QPushButton::clicked, this, [this] { Modify_Click(); });
    connect(Delete, &QPushButton::clicked, this, [this] { Delete_Click(); });
    connect(Printer, &QPushButton::clicked, this, [this] { Print_Click(); });
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });

    // Only captions and enabled states are set here; the grid is filled by Dessin_BlackList.
    Form_Load();
}

void BlackList::Form_Load() {
    const int lg = g.Id_Lg;
    Add->setText(Res_Text(151 + lg));
    Modify->setText(Res_Text(391 + lg));
    Delete->setText(Res_Text(168 + lg));
    Printer->setText(Res_Text(195 + lg));
    OK->setText(Res_Text(171 + lg));
    setWritingButtons();
}

void BlackList::setWritingButtons() {
    // Printer and OK are never disabled; only the three writing buttons follow the station's right
    // to write.
    const bool mayWrite = stationMayWrite(g).ok();
    for (QPushButton *b : {Add, Modify, Delete})
        b->setEnabled(mayWrite);
}

int BlackList::currentRow() const {
    return gridCurrentRow(ListBlack);
}

int BlackList::topRow() const {
    return gridTopRow(ListBlack);
}

void BlackList::selectRow(int row) {
    gridSelectRow(ListBlack, row);
}

void BlackList::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Form_Activate runs on the first show only; later shows leave the selection alone.
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void BlackList::Form_Activate() {
    // Row 0 means no action row is set, so the first entry is selected; any other value leaves the
    // selection as it is.
    if (BL_Row_Modif == 0)
        selectRow(1);
}

void BlackList::ListBlack_Click() {
    ListBlack->selectRow(currentRow() - 1);
}

void BlackList::ListBlack_SelChange() {
    gridKeepCurrentInView(ListBlack, VisibleRows);
}

void BlackList::Dessin_BlackList() {
    const BusyScope busy;
    const int lg = g.Id_Lg;
    // Clears the grid and sets the two headers, name and remark.
    clearListGrid(ListBlack, {Res_Text(246 + lg), Res_Text(328 + lg)});
    ListBlack->setColumnWidth(0, px(2300));
    ListBlack->setColumnWidth(1, px(5200));

    const DbStatus st = readBlackList(g.Cnt_DB, RBL);
    // A refused read is reported, and the grid is still filled from whatever RBL holds; listRead_
    // false makes the next press read again.
    if (!st)
        msgBoxRefusedList(lg, st);
    listRead_ = st.ok();
    Nb_BlackList = int(RBL.size());
    for (int i = 0; i < Nb_BlackList; ++i)
        setListGridRow(ListBlack, i + 1, {RBL.at(i).Nom, RBL.at(i).Remark});
    // From 22 entries up (22 + 1 >= 23) the grid widens to 7750 twips; 21 entries keep 7500. An
    // empty list keeps its width.
    if (Nb_BlackList > 0)
        ListBlack->setFixedWidth(Nb_BlackList + 1 < 23 ? px(7500) : px(7750));
    // The right to write is checked again at each filling.
    setWritingButtons();
}

bool BlackList::listForPress(PressOn on) {
    // The callback refills the grid, selects row 1 on success and reports whether the read worked.
    return listReadForPress(listRead_, on, [this] {
        Dessin_BlackList();
        if (listRead_)
            selectRow(1);
        return listRead_;
    });
}

void BlackList::Search_ListBlack(const BlackListUpdate &editor) {
    const QString remark = editor.remarkText();
    // Both name and remark must match the editor's boxes; the first matching entry wins when
    // duplicates exist.
    for (int i = 0; i < Nb_BlackList; ++i) {
        if (RBL.at(i).Nom == editor.Nom->text() && RBL.at(i).Remark == remark) {
            BL_Row_Modif = i + 1;
            return;
        }
    }
    // When no entry matches, the first row is selected.
    BL_Row_Modif = 1;
}

void BlackList::takeSelectedEntry() {
    // Callers check Nb_BlackList first, so the current row is taken to lie in 1 to Nb_BlackList.
    BL_Row_Modif = currentRow();
    BL_Nom_Old = RBL.at(BL_Row_Modif - 1).Nom;
    BL_Remark_Old = RBL.at(BL_Row_Modif - 1).Remark;
}

bool BlackList::runEditor(BlackListUpdate &editor, const QString &caption, bool readOnly) {
    editor.setEntry(BL_Nom_Old, BL_Remark_Old);
    editor.setReadOnly(readOnly);
    editor.OK->setText(caption);
    // The answer is g.Flg_OkCl as the editor left it, not the dialog's return code.
    runModal(editor);
    return g.Flg_OkCl;
}

bool BlackList::changedIn(const BlackListUpdate &editor) const {
    return editor.Nom->text() != BL_Nom_Old || editor.remarkText() != BL_Remark_Old;
}

void BlackList::Add_Click() {
    // Add starts from empty values, so any typed name or remark counts as a change; the current
    // row is kept for reselection.
    BL_Nom_Old.clear();
    BL_Remark_Old.clear();
    BL_Row_Modif = currentRow();
    if (checkStationWrites(g)) {
        BlackListUpdate editor(g, this);
        // Short-circuit order: no write unless confirmed and changed, and no refill unless
        // readAgainAfterWrite accepts the status.
        if (runEditor(editor, Res_Text(151 + g.Id_Lg), false) && changedIn(editor) &&
            readAgainAfterWrite(BlackList_Add(editor))) {
            Dessin_BlackList();
            Search_ListBlack(editor);
        }
    }
    // Reselects the row whether or not anything was written.
    selectRow(BL_Row_Modif);
}

void BlackList::Modify_Click() {
    // Needs a readable list with at least one entry.
    if (!listForPress(PressOn::Entry) || Nb_BlackList == 0)
        return;
    takeSelectedEntry();
    if (checkStationWrites(g)) {
        BlackListUpdate editor(g, this);
        if (runEditor(editor, Res_Text(391 + g.Id_Lg), false) && changedIn(editor) &&
            readAgainAfterWrite(BlackList_Modify(editor))) {
            Dessin_BlackList();
            Search_ListBlack(editor);
        }
    }
    selectRow(BL_Row_Modif);
}

void BlackList::Delete_Click() {
    if (!listForPress(PressOn::Entry) || Nb_BlackList == 0)
        return;
    takeSelectedEntry();
    if (checkStationWrites(g)) {
        BlackListUpdate editor(g, this);
        // Delete shows the entry read-only, then asks question 398 with No as default; only an
        // answer other than No writes.
        if (runEditor(editor, Res_Text(168 + g.Id_Lg), true) &&
            msgBox(398, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) !=
                MsgAnswer::No &&
            readAgainAfterWrite(BlackList_Delete())) {
            Dessin_BlackList();
            // The deleted entry has no row, so the selection returns to the first.
            BL_Row_Modif = 1;
        }
    }
    selectRow(BL_Row_Modif);
}

void BlackList::Print_Click() {
    if (!listForPress(PressOn::WholeList) || Nb_BlackList == 0)
        return;
    BL_Row_Modif = currentRow();
    BlackList_Print();
    selectRow(BL_Row_Modif);
}

void BlackList::OK_Click() {
    // Row 0 marks the window as left.
    BL_Row_Modif = 0;
    reject();
}

DbStatus BlackList::BlackList_Add(const BlackListUpdate &editor) {
    // The outcome is read only when the status is ok.
    BlackListOutcome outcome = BlackListOutcome::Duplicate;
    const DbStatus st =
        qdl::BlackList_Add(g.Cnt_DB, editor.Nom->text(), editor.remarkText(), outcome);
    if (!st)
        reportWriteFailure(g, st);
    else if (outcome == BlackListOutcome::Duplicate)
        msgBox(363, g.Id_Lg, MsgIcon::Information);
    return st;
}

DbStatus BlackList::BlackList_Modify(const BlackListUpdate &editor) {
    BlackListOutcome outcome = BlackListOutcome::NotFound;
    const DbStatus st = qdl::BlackList_Modify(g.Cnt_DB, BL_Nom_Old, BL_Remark_Old,
                                              editor.Nom->text(), editor.remarkText(), outcome);
    if (!st)
        reportWriteFailure(g, st);
    else if (outcome == BlackListOutcome::NotFound)
        msgBox(357, g.Id_Lg, MsgIcon::Critical);
    return st;
}

DbStatus BlackList::BlackList_Delete() {
    BlackListOutcome outcome = BlackListOutcome::NotFound;
    const DbStatus st = qdl::BlackList_Delete(g.Cnt_DB, BL_Nom_Old, BL_Remark_Old, outcome);
    if (!st)
        reportWriteFailure(g, st);
    else if (outcome == BlackListOutcome::NotFound)
        msgBox(357, g.Id_Lg, MsgIcon::Critical);
    return st;
}

void BlackList::BlackList_Print() {
    QList<ListPrintRow> rows;
    for (const BlackListEntry &e : std::as_const(RBL))
        rows.append({e.Nom, QString(), e.Remark});
    // The whole list is printed under title string 247, starting from the grid's top row.
    printList(g, this, ListPrintStyle::BlackList, 247, rows, topRow());
}

} // namespace qdl
