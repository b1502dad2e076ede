/*
 * Shows the three account lists side by side and turns each button, click, focus and mouse press
 * into reading a list, drawing it or opening an editor. Each list keeps its state in shown_, its
 * accounts in rowsD/rowsM/rowsP and its count in Nb_D/Nb_M/Nb_P. fill reads through readShownList
 * and calls draw, which rebuilds the table from the rows. makeCurrent, listPressed and
 * listForPress decide when a read happens. Editors and group windows run modally; when one closes,
 * Form_Activate reads the current list again and openEditor chooses a row. The first showing reads
 * all three lists once.
 */
#include "gui/accounts/Accounts.h"

#include "core/accounts/AccountPrintout.h"
#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/accounts/AccountMessages.h"
#include "gui/accounts/AccountWindows.h"
#include "gui/accounts/AccountsD.h"
#include "gui/accounts/AccountsM.h"
#include "gui/accounts/AccountsP.h"
#include "gui/accounts/ListControls.h"
#include "gui/platform/ColumnTitles.h"
#include "gui/platform/GridKeys.h"
#include "gui/platform/LinePrinter.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/PrintDialogue.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qdl {

namespace {

// What each list shows: title strings, alignments, widths after filling and after a press on
// the title strip, list widths up to 17 rows and from 18 rows on.
struct ListLook {
    // Res_Text ids, offset by the language when the titles are drawn.
    QList<int> titles;
    QList<Qt::Alignment> alignments;
    // Passed through px(), and raised to a column's title width when the title needs more.
    QList<int> widths;
    QList<int> pressedWidths; // the columns the title strip sets back
    // narrow and wide are whole list widths through px(). Example: 16 accounts plus the title row
    // make 17 rows, so narrow; 17 accounts make 18 rows, so wide.
    int narrow;
    int wide;
};

// Table 1 gives the service look, 2 the modifier look, and any other value the payment look. The
// three looks are built once.
const ListLook &lookOf(int table) {
    static const ListLook d{
        {433, 426}, {Qt::AlignLeft, Qt::AlignRight}, {1800, 840}, {1800, 900}, 2700, 2950};
    static const ListLook m{{434, 440, 435, 436, 420, 565},
                            {Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignHCenter,
                             Qt::AlignHCenter, Qt::AlignHCenter},
                            {1800, 600, 460, 720, 720, 720},
                            {1800, 600, 500, 700, 750},
                            5090,
                            5340};
    static const ListLook p{{438}, {Qt::AlignLeft}, {1740}, {1800}, 1800, 2050};
    return table == 1 ? d : table == 2 ? m : p;
}

} // namespace

Accounts::Accounts(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("Accounts"));
    setWindowTitle(productName());
    GridD = makeAccountList(this, "GridD", 4140, true);
    GridM = makeAccountList(this, "GridM", 4140, true);
    GridP = makeAccountList(this, "GridP", 4140, true);
    cdAccountingGroups = makeNamedButton(this, "cdAccountingGroups");
    cdInvoicingGroups = makeNamedButton(this, "cdInvoicingGroups");
    CdAdd = makeNamedButton(this, "CdAdd");
    CdModify = makeNamedButton(this, "CdModify");
    CdDelete = makeNamedButton(this, "CdDelete");
    cdPrint = makeNamedButton(this, "cdPrint");
    CdExit = makeNamedButton(this, "CdExit");

    auto *layout = new QVBoxLayout(this);
    auto *lists = new QHBoxLayout;
    lists->addWidget(GridD, 0, Qt::AlignTop);
    lists->addWidget(GridM, 0, Qt::AlignTop);
    lists->addWidget(GridP, 0, Qt::AlignTop);
    lists->addStretch();
    layout->addLayout(lists);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cdAccountingGroups, cdInvoicingGroups})
        buttons->addWidget(b);
    buttons->addStretch();
    for (QPushButton *b : {CdAdd, CdModify, CdDelete, cdPrint})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(CdExit);
    layout->addLayout(buttons);
    // Tab goes through the three lists, then along the buttons, and from Exit back to the
    // accounting groups button.
    setTabOrder(GridD, GridM);
    setTabOrder(GridM, GridP);
    setTabOrder(GridP, cdInvoicingGroups);
    setTabOrder(cdInvoicingGroups, CdAdd);
    setTabOrder(CdAdd, CdModify);
    setTabOrder(CdModify, CdDelete);
    setTabOrder(CdDelete, cdPrint);
    setTabOrder(cdPrint, CdExit);
    setTabOrder(CdExit, cdAccountingGroups);

    // Each list gets three watches, all handled in eventFilter: focus on the table, presses on its
    // cells and presses on its title strip.
    for (int table = 1; table <= 3; ++table) {
        QTableWidget *grid = gridOf(table);
        grid->installEventFilter(this);
        selectCurrentRowOnFocus(*grid); // installed later, it runs before the filter above
        keepCurrentRowShown(*grid);     // the row Modify and Delete act on
        grid->viewport()->installEventFilter(this);
        grid->horizontalHeader()->viewport()->installEventFilter(this);
        connect(grid, &QTableWidget::cellClicked, this, [this, table] { gridClicked(table); });
        connect(grid, &QTableWidget::cellDoubleClicked, this, [this, table] {
            // A double-click whose first press read the list acts on nothing the user saw.
            if (countOf(table) > 0 && !pressRead_.read(table))
                CdModify_Click();
        });
    }
    connect(CdAdd, &QPushButton::clicked, this, [this] { CdAdd_Click(); });
    connect(CdModify, &QPushButton::clicked, this, [this] { CdModify_Click(); });
    connect(CdDelete, &QPushButton::clicked, this, [this] { CdDelete_Click(); });
    connect(cdPrint, &QPushButton::clicked, this, [this] { cdPrint_Click(); });
    connect(cdInvoicingGroups, &QPushButton::clicked, this, [this] { cdInvoicingGroups_Click(); });
    connect(cdAccountingGroups, &QPushButton::clicked, this,
            [this] { cdAccountingGroups_Click(); });
    connect(CdExit, &QPushButton::clicked, this, [this] { CdExit_Click(); });
    // Form_Load only sets captions and buttons; the lists are first read when the window is shown.
    Form_Load();
}

QTableWidget *Accounts::gridOf(int table) const {
    return table == 1 ? GridD : table == 2 ? GridM : table == 3 ? GridP : nullptr;
}

int Accounts::countOf(int table) const {
    return table == 1 ? Nb_D : table == 2 ? Nb_M : Nb_P;
}

QList<AccountEntry> &Accounts::rowsOf(int table) {
    return table == 1 ? rowsD : table == 2 ? rowsM : rowsP;
}

void Accounts::Form_Load() {
    // Each caption is a resource text whose id is offset by the language.
    CdAdd->setText(Res_Text(151 + g.Id_Lg));
    CdModify->setText(Res_Text(391 + g.Id_Lg));
    CdDelete->setText(Res_Text(168 + g.Id_Lg));
    cdInvoicingGroups->setText(Res_Text(746 + g.Id_Lg));
    cdAccountingGroups->setText(Res_Text(747 + g.Id_Lg));
    cdPrint->setText(Res_Text(195 + g.Id_Lg));
    CdExit->setText(Res_Text(171 + g.Id_Lg));
    // The button is hidden only when Param_UseGroups is "N"; unlike the menu entry, it ignores the
    // lock.
    cdInvoicingGroups->setVisible(g.Param_UseGroups != QLatin1String("N"));
    // A consulting station looks and prints; it changes nothing.
    const bool writes = stationWritesAccounts(g);
    for (QPushButton *b : {CdAdd, CdModify, CdDelete})
        b->setEnabled(writes);
}

void Accounts::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Only the first showing activates here; later activations come from openEditor and the group
    // buttons, with the closed window's plan answer.
    if (!activated_)
        Form_Activate(std::nullopt);
}

void Accounts::Form_Activate(const std::optional<DbStatus> &closed) {
    if (Cur_Table != 0) {
        // After the first activation only the current list is read again; saidBusy(closed) tells
        // fill whether the closed window already reported a busy plan.
        fill(Cur_Table, Reading::Afresh, saidBusy(closed));
        return;
    }
    activated_ = true;
    // Each list is read once; a plan that refuses one is not read further: one message.
    Reading reading = Reading::Afresh;
    for (int table = 1; table <= 3; ++table)
        reading = readingAfter(fill(table, reading, false));
    Cur_Table = 1; // read just now
    // Because Cur_Table is already 1, the focus given here and the makeCurrent call below find
    // list 1 current and do not read it a second time; they only highlight its row.
    GridD->setFocus();
    makeCurrent(1, Reading::None);
    // Row 1 is the first service, or the blank row of an empty list.
    selectRow(GridD, 1);
}

// The Dessin_ methods redraw one list from a fresh read and report a busy plan even if it was
// reported before.
void Accounts::Dessin_Designation() {
    fill(1, Reading::Afresh, false);
}

void Accounts::Dessin_Modification() {
    fill(2, Reading::Afresh, false);
}

void Accounts::Dessin_Payment() {
    fill(3, Reading::Afresh, false);
}

bool Accounts::fill(int table, Reading reading, bool busySaid) {
    // Indexed by table - 1: 1 services, 2 modifiers, 3 payments.
    static const AccountKind kinds[] = {AccountKind::Service, AccountKind::Modifier,
                                        AccountKind::Payment};
    // Taken before the read: whether the list showed anything before.
    const bool keeps = shown_[table] != ShownList::Nothing;
    const bool read = readShownList(
        reading, shown_[table], busySaid, g.Id_Lg, rowsOf(table),
        [&](QList<AccountEntry> &rows) { return readAccounts(g.Cnt_DB, kinds[table - 1], rows); });
    // A refused read redraws nothing, so the list keeps the rows it showed. A list never shown is
    // drawn anyway, with its titles and one blank row. Example: a busy plan at a later activation
    // leaves GridM as it was; at the first activation GridM stays empty.
    if (read || !keeps)
        draw(table);
    return read;
}

void Accounts::draw(int table) {
    QTableWidget *grid = gridOf(table);
    const ListLook &look = lookOf(table);
    const QList<AccountEntry> &rows = rowsOf(table);
    // Taken before clear() so the row can be set again afterwards. Example: row 5 on a list now
    // holding 3 accounts becomes row 3; with 0, no row is chosen again.
    const int before = Row(grid);
    const int count = int(rows.size());
    (table == 1 ? Nb_D : table == 2 ? Nb_M : Nb_P) = count;

    grid->clear();
    grid->setColumnCount(int(look.titles.size()));
    grid->setRowCount(qMax(count, 1)); // an empty kind keeps one blank row
    // Sums what the titles added to their columns, so the whole list grows by the same amount.
    // Example: a title 12 pixels wider than px(1800) makes that column 12 pixels wider, and the
    // list 12 wider too.
    int widened = 0;
    for (int c = 0; c < look.titles.size(); ++c) {
        auto *title = new QTableWidgetItem(Res_Text(look.titles[c] + g.Id_Lg));
        title->setTextAlignment(look.alignments[c] | Qt::AlignVCenter);
        grid->setHorizontalHeaderItem(c, title);
        const int width = qMax(px(look.widths[c]), titleWidth(*grid, c));
        widened += width - px(look.widths[c]);
        grid->setColumnWidth(c, width);
    }
    // Numbers use the regional decimal sign; the modifier flags use accountFlagText in the user's
    // language.
    const QChar decimal = regionalDecimal();
    for (int r = 0; r < count; ++r) {
        const AccountEntry &a = rows[r];
        QStringList cells{a.name};
        // Services add UnitPrice, and modifiers add Fixed, Rate, Included, AddUp and Printed.
        // Payments show the name alone.
        if (table == 1)
            cells << generalNumberText(a.UnitPrice, decimal);
        if (table == 2)
            cells << generalNumberText(a.Fixed, decimal) << generalNumberText(a.Rate, decimal)
                  << accountFlagText(a.Included, g.Id_Lg) << accountFlagText(a.AddUp, g.Id_Lg)
                  << accountFlagText(a.Printed, g.Id_Lg);
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(look.alignments[c] | Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    // The title row counts as a row of the list.
    grid->setFixedWidth(px(qMax(count, 1) + 1 <= 17 ? look.narrow : look.wide) + widened);
    // The row shown before stays current; on a list that became shorter, the last one.
    if (before > 0)
        selectRow(grid, qMin(before, qMax(count, 1)));
}

int Accounts::Row(const QTableWidget *grid) const {
    // currentRow() is -1 when there is no current cell, which gives 0, the same as the title row.
    return grid->currentRow() + 1;
}

void Accounts::selectRow(QTableWidget *grid, int row) {
    // 0 or less leaves no current cell and no highlight.
    if (row <= 0) {
        grid->setCurrentCell(-1, -1);
        grid->clearSelection();
        return;
    }
    grid->setCurrentCell(row - 1, 0);
    grid->selectRow(row - 1);
}

void Accounts::makeCurrent(int table, Reading reading) {
    // A list may be read only when it changes after the first activation, because the first
    // activation sets its own current list.
    if (Cur_Table != table && activated_) {
        // A list that becomes current shows the plan as it is now, or is read by the press of
        // the mouse that made it current.
        Cur_Table = table;
        if (reading == Reading::Afresh)
            fill(table, reading, false);
        else if (shown_[table] == ShownList::Read)
            shown_[table] = ShownList::Kept;
    }
    // Set in every case; the current row is then highlighted whole again.
    Cur_Table = table;
    QTableWidget *grid = gridOf(table);
    if (Row(grid) > 0)
        grid->selectRow(Row(grid) - 1);
}

void Accounts::gridClicked(int table) {
    // A click on a list with no accounts changes nothing here.
    if (countOf(table) > 0)
        makeCurrent(table, Reading::Afresh);
}

void Accounts::listPressed(int table) {
    // A list the plan did not give at its last read, or one this press made current, is read;
    // one that showed nothing read shows rows the user has not seen yet.
    pressRead_.pressed(table, shown_[table] == ShownList::Nothing);
    // Only a list in state Read is left as it is; Kept or Nothing is made current and read afresh.
    if (shown_[table] == ShownList::Read)
        return;
    Cur_Table = table;
    fill(table, Reading::Afresh, false);
}

bool Accounts::listForPress(PressOn on) {
    // The callback reads the current list afresh. listReadForPress decides from `on`, and from
    // whether the list showed anything, whether to call it and whether the press goes on.
    return listReadForPress(shown_[Cur_Table] != ShownList::Nothing, on,
                            [this] { return fill(Cur_Table, Reading::Afresh, false); });
}

void Accounts::titleStripPressed(int table) {
    listPressed(table);
    QTableWidget *grid = gridOf(table);
    // The title row becomes current, so Modify and Delete find no account row to act on.
    selectRow(grid, 0);
    const ListLook &look = lookOf(table);
    // Only the columns listed in pressedWidths are reset: for modifiers the first five of six, so
    // the last keeps the width draw gave it.
    for (int c = 0; c < look.pressedWidths.size(); ++c)
        grid->setColumnWidth(c, qMax(px(look.pressedWidths[c]), titleWidth(*grid, c)));
}

bool Accounts::eventFilter(QObject *watched, QEvent *event) {
    for (int table = 1; table <= 3; ++table) {
        QTableWidget *grid = gridOf(table);
        // The focus that a press of the mouse brings leaves the read to the press itself.
        if (watched == grid && event->type() == QEvent::FocusIn && activated_) {
            // A keyboard focus, such as Tab, reads the list if it becomes current; a mouse focus
            // only makes it current.
            const bool byMouse =
                static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
            makeCurrent(table, byMouse ? Reading::None : Reading::Afresh);
        }
        if (watched == grid->viewport() && event->type() == QEvent::MouseButtonPress)
            listPressed(table);
        if (watched == grid->horizontalHeader()->viewport() &&
            event->type() == QEvent::MouseButtonPress)
            titleStripPressed(table);
    }
    // No event is held back; each goes on to the base handler.
    return QDialog::eventFilter(watched, event);
}

void Accounts::CdAdd_Click() {
    // Cur_Table is 0 only before the first activation; then message 533 is shown and no editor
    // opens.
    if (Cur_Table == 0) {
        msgBox(533, g.Id_Lg, MsgIcon::Information);
        return;
    }
    AccountFunction = QStringLiteral("A");
    // Add opens its editor without reading the list first or needing a row.
    openEditor(AccountFunction);
}

void Accounts::CdModify_Click() {
    if (Cur_Table == 0) {
        msgBox(533, g.Id_Lg, MsgIcon::Information);
        return;
    }
    AccountFunction = QStringLiteral("M");
    // A list the plan never gave is read first; when listForPress refuses, nothing opens.
    if (!listForPress(PressOn::Entry))
        return;
    // The title row, or the single blank row of an empty list, opens nothing.
    if (countOf(Cur_Table) > 0 && Row(gridOf(Cur_Table)) > 0)
        openEditor(AccountFunction);
}

void Accounts::CdDelete_Click() {
    if (Cur_Table == 0) {
        msgBox(533, g.Id_Lg, MsgIcon::Information);
        return;
    }
    AccountFunction = QStringLiteral("D");
    if (!listForPress(PressOn::Entry))
        return;
    if (countOf(Cur_Table) > 0 && Row(gridOf(Cur_Table)) > 0)
        openEditor(AccountFunction);
}

// Open_AccountsD, Open_AccountsM and Open_AccountsP: the editor of the current list's kind on
// the account of its current row; then the list read again by the activation, and a row chosen
// again.
void Accounts::openEditor(const QString &mode) {
    const int table = Cur_Table;
    QTableWidget *grid = gridOf(table);
    const int remembered = Row(grid);
    // A copy of the row's entry, taken before the editor may change the plan; a row outside rowsOf
    // leaves it empty.
    std::optional<AccountEntry> chosen;
    if (remembered > 0 && remembered <= rowsOf(table).size())
        chosen = rowsOf(table)[remembered - 1];
    // Modify and Delete need an account; Add works with or without one.
    if (mode != QLatin1String("A") && !chosen)
        return;
    std::optional<DbStatus> answer;
    const auto run = [&answer](AccountEditor &editor) {
        runModal(editor);
        // The answer is taken while the editor still exists; each editor goes out of scope at the
        // end of its branch.
        answer = editor.planAnswer();
    };
    if (table == 1) {
        AccountsD editor(g, mode, chosen, this);
        run(editor);
    } else if (table == 2) {
        AccountsM editor(g, mode, chosen, this);
        run(editor);
    } else {
        AccountsP editor(g, mode, chosen, this);
        run(editor);
    }
    // The current list is read again with the editor's last plan answer, so a busy plan already
    // reported is not reported twice.
    Form_Activate(answer);
    // A confirmed add or delete goes back to row 1; a modify or a cancel goes back to the row the
    // editor was opened on, kept inside the list. Example: a confirmed Delete on row 4 of 4 gives
    // row 1; Cancel on row 4 when the list now holds 3 gives row 3; an empty list gives its blank
    // row 1.
    int row = g.Flg_OkCl && mode != QLatin1String("M") ? 1 : remembered;
    row = qMin(qMax(row, 1), qMax(countOf(table), 1));
    selectRow(grid, row);
}

void Accounts::cdPrint_Click() {
    QList<AccountEntry> services, modifiers, payments;
    // Portrait and a locked selection are set for the print dialogue, which reports OK through
    // Flg_OkCl.
    g.Set_Portrait = true;
    g.Lock_Selection = true;
    QPrinter printer(QPrinter::HighResolution);
    Print_Dialogue(g, printer, this);
    // When the dialogue is cancelled, nothing is read or printed.
    if (!g.Flg_OkCl)
        return;
    // The three kinds are read afresh for the printout, whatever the lists show. The first refusal
    // stops the remaining reads and is reported once.
    DbStatus st = readAccounts(g.Cnt_DB, AccountKind::Service, services);
    if (st)
        st = readAccounts(g.Cnt_DB, AccountKind::Modifier, modifiers);
    if (st)
        st = readAccounts(g.Cnt_DB, AccountKind::Payment, payments);
    if (!st) {
        msgBoxRefusedList(g.Id_Lg, st);
        return;
    }
    // A printLines failure gives message 895 and leaves the lists as they are.
    if (!printLines(printer,
                    accountsPrintout(services, modifiers, payments, g.Id_Lg, regionalDecimal())))
        msgBox(895, g.Id_Lg, MsgIcon::Critical);
}

void Accounts::cdInvoicingGroups_Click() {
    // The group window's last plan answer goes to Form_Activate, which reads the current list
    // again.
    Form_Activate(openGroupWindow(g, this, GroupKind::Invoicing));
}

void Accounts::cdAccountingGroups_Click() {
    Form_Activate(openGroupWindow(g, this, GroupKind::Accounting));
}

void Accounts::CdExit_Click() {
    reject();
}

} // namespace qdl
