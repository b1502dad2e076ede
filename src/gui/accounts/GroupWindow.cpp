/*
 * Shows five lists: the groups (list 1), the accounts of the chosen group (2), and all services,
 * modifiers and payments (3 to 5), for invoicing or accounting groups. Each list is read through
 * readShownList, and shown_ records whether it holds nothing, kept rows or freshly read rows. A
 * refused read leaves a list as it was, and the Reading passed on stops later lists from asking
 * again. Current_Grid names the list last worked in and steers Form_Activate. Writes go through
 * written(), which reports failures and reads the lists again.
 */
#include "gui/accounts/GroupWindow.h"

#include "core/accounts/VerifyAccount.h"
#include "core/platform/Messages.h"
#include "core/settings/OptionKeys.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/accounts/AccountMessages.h"
#include "gui/accounts/AccountingGroupsUpdate.h"
#include "gui/accounts/GroupNameDialog.h"
#include "gui/accounts/InvoicingGroupsUpdate.h"
#include "gui/accounts/ListControls.h"
#include "gui/platform/ColumnTitles.h"
#include "gui/platform/GridKeys.h"
#include "gui/platform/LinePrinter.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/PrintDialogue.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace qdl {

namespace {

// Background of a marked row; paintRow pairs it with white text.
const QColor red(255, 0, 0);

// The grid gets its column count and left-aligned titles and never shows a horizontal scroll bar.
// setListWidth sizes it instead.
ChosenRowGrid *makeGrid(QWidget *parent, const char *name, int columns) {
    auto *grid = new ChosenRowGrid(parent);
    setUpAccountList(grid, name, 4080, false);
    grid->setColumnCount(columns);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

// Empties a list to its heading and one blank row, with one left-aligned title per column.
// Nothing is current in it: the user chooses again among the rows it then shows.
void clearList(QTableWidget *grid, const QStringList &titles) {
    // With no current cell, Row() gives 0, so selectedGroup and accountChosen see no choice until
    // a row is set.
    grid->setCurrentCell(-1, -1);
    grid->clearContents();
    grid->setRowCount(1);
    grid->setColumnCount(int(titles.size()));
    grid->setHorizontalHeaderLabels(titles);
    // The first column is at least px(1800) wide, or wider if its title needs more.
    grid->setColumnWidth(0, std::max(px(1800), titleWidth(*grid, 0)));
}

void setCell(QTableWidget *grid, int row, int column, const QString &text) {
    // Rows are 1-based, and the list grows only as far as the row written. For example, clearList
    // leaves one blank row, so writing row 1 fills it, and writing row 2 raises the count to 2 and
    // fills index 1.
    if (grid->rowCount() < row)
        grid->setRowCount(row);
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setItem(row - 1, column, item);
}

// The list width: wider from `wideFrom` rows on (the heading row counting), for the scroll bar;
// wider still where its columns were widened to their titles.
void setListWidth(QTableWidget *grid, int wideFrom, int narrow, int wide) {
    int columns = 0;
    for (int c = 0; c < grid->columnCount(); ++c)
        columns += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
    // For example, with wideFrom 18, narrow 1800 and wide 2050, a list of 17 rows gives 17 + 1 >=
    // 18, so px(250) is added for the scroll bar.
    const int scrollBar = grid->rowCount() + 1 >= wideFrom ? px(wide - narrow) : 0;
    // The frame is counted on both sides.
    grid->setFixedWidth(std::max(px(narrow), columns) + scrollBar + 2 * grid->frameWidth());
}

} // namespace

GroupWindow::GroupWindow(Global_State &state, GroupKind k, QWidget *parent, const char *name)
    : QDialog(parent), kind(k), g(state) {
    setObjectName(QLatin1String(name));
    setWindowTitle(productName());
    const bool accounting = kind == GroupKind::Accounting;
    GridG = makeGrid(this, "GridG", 1);
    GridA = makeGrid(this, "GridA", 2);
    GridD = makeGrid(this, "GridD", 1);
    GridM = makeGrid(this, "GridM", 1);
    GridP = makeGrid(this, "GridP", 1);
    cdAddA = makeNamedButton(this, "cdAddA");
    cdDeleteA = makeNamedButton(this, "cdDeleteA");
    CdAddG = makeNamedButton(this, "CdAddG");
    CdDeleteG = makeNamedButton(this, "CdDeleteG");
    cdModifyG = makeNamedButton(this, "cdModifyG");
    cdPrint = makeNamedButton(this, "cdPrint");
    CdExit = makeNamedButton(this, "CdExit");

    auto *layout = new QVBoxLayout(this);
    auto *lists = new QHBoxLayout;
    // The groups and their accounts share one framed box, while lists 3 to 5 stand beside it.
    auto *groupBox = new QFrame(this); // the rectangle around the groups and their accounts
    groupBox->setFrameShape(QFrame::Box);
    auto *grouped = new QHBoxLayout(groupBox);
    grouped->addWidget(GridG, 0, Qt::AlignTop);
    grouped->addWidget(GridA, 0, Qt::AlignTop);
    lists->addWidget(groupBox, 0, Qt::AlignTop);
    for (QTableWidget *grid : {GridD, GridM, GridP})
        lists->addWidget(grid, 0, Qt::AlignTop);
    lists->addStretch();
    layout->addLayout(lists);
    auto *first = new QHBoxLayout;
    first->addWidget(cdAddA);
    first->addWidget(cdDeleteA);
    // Accounting windows get cdModifyA and LbInform, and invoicing windows get the locked-group
    // box instead. The members of the other kind stay null, which later code tests before use.
    if (accounting) {
        cdModifyA = makeNamedButton(this, "cdModifyA");
        LbInform = new QLabel(this);
        LbInform->setObjectName(QStringLiteral("LbInform"));
        LbInform->setWordWrap(true);
        first->addWidget(cdModifyA);
        first->addWidget(LbInform, 1);
        connect(cdModifyA, &QPushButton::clicked, this, [this] { cdModifyA_Click(); });
    } else {
        frmLockedGroup = new QGroupBox(this);
        frmLockedGroup->setObjectName(QStringLiteral("frmLockedGroup"));
        cmdSaveGroup = makeNamedButton(frmLockedGroup, "cmdSaveGroup");
        LockedGroup = new QLineEdit(frmLockedGroup);
        LockedGroup->setObjectName(QStringLiteral("LockedGroup"));
        LockedGroup->setReadOnly(true);
        chkLockGroup = new QCheckBox(frmLockedGroup);
        chkLockGroup->setObjectName(QStringLiteral("chkLockGroup"));
        auto *locked = new QHBoxLayout(frmLockedGroup);
        locked->addWidget(cmdSaveGroup);
        locked->addWidget(LockedGroup, 1);
        locked->addWidget(chkLockGroup);
        first->addWidget(frmLockedGroup, 1);
        connect(cmdSaveGroup, &QPushButton::clicked, this, [this] { cmdSaveGroup_Click(); });
    }
    layout->addLayout(first);
    auto *second = new QHBoxLayout;
    for (QPushButton *b : {CdAddG, CdDeleteG, cdModifyG, cdPrint})
        second->addWidget(b);
    second->addStretch();
    second->addWidget(CdExit);
    layout->addLayout(second);

    // Both the grid and its viewport are filtered: focus events arrive on the grid, mouse presses
    // on the viewport.
    for (QTableWidget *grid : {GridG, GridA, GridD, GridM, GridP}) {
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
    }
    // The keys that bring the focus to the groups or the accounts bring their current row (the
    // first when none), which the filter above then marks; any other focus chooses none.
    selectCurrentRowOnFocus(*GridG); // installed later, they run before the filter above
    selectCurrentRowOnFocus(*GridA);
    // A press on a group, or a key that chooses another group, marks it and draws its
    // accounts; a press whose list it found refused reads nothing more.
    connect(GridG, &QTableWidget::cellPressed, this, [this] {
        GridG_Click(readingAfter(!pressRead_.read(1) || shown_[1] == ShownList::Read));
    });
    // A key that chooses another group reads its accounts afresh, with no press to consult.
    connect(GridG, &ChosenRowGrid::rowChosenByKey, this, [this] { GridG_Click(Reading::Afresh); });
    connect(GridA, &QTableWidget::cellPressed, this, [this] { GridA_Click(); });
    connect(GridA, &ChosenRowGrid::rowChosenByKey, this, [this] { GridA_Click(); });
    // These lists show no mark: a press that read the list leaves no row chosen, the row under
    // the pointer being one the user had not seen there.
    for (int list = 3; list <= 5; ++list)
        connect(gridOf(list), &QTableWidget::cellPressed, this, [this, list] {
            // Current_Grid follows the press, even when the press read the list.
            Current_Grid = list;
            if (pressRead_.read(list))
                gridOf(list)->setCurrentCell(-1, -1);
        });
    // A double-click whose first press read the list acts on nothing the user saw.
    connect(GridA, &QTableWidget::cellDoubleClicked, this, [this] {
        // Only accounting windows react, and only when the group shows accounts. The double-click
        // then changes the sign of the chosen account.
        if (kind == GroupKind::Accounting && Nb_Account > 0 && !pressRead_.read(2))
            cdModifyA_Click();
    });
    for (int list = 3; list <= 5; ++list)
        connect(gridOf(list), &QTableWidget::cellDoubleClicked, this, [this, list] {
            Current_Grid = list;
            // Double-clicking a service, modifier or payment adds it to the chosen group, provided
            // the list shows any rows.
            const int count = list == 3 ? Nb_Designation : list == 4 ? Nb_Modification : Nb_Payment;
            if (count > 0 && !pressRead_.read(list))
                cdAddA_Click();
        });
    connect(CdAddG, &QPushButton::clicked, this, [this] { CdAddG_Click(); });
    connect(cdModifyG, &QPushButton::clicked, this, [this] { cdModifyG_Click(); });
    connect(CdDeleteG, &QPushButton::clicked, this, [this] { CdDeleteG_Click(); });
    connect(cdAddA, &QPushButton::clicked, this, [this] { cdAddA_Click(); });
    connect(cdDeleteA, &QPushButton::clicked, this, [this] { cdDeleteA_Click(); });
    connect(cdPrint, &QPushButton::clicked, this, [this] { cdPrint_Click(); });
    connect(CdExit, &QPushButton::clicked, this, [this] { CdExit_Click(); });
    Form_Load();
}

void GroupWindow::Form_Load() {
    // Every text id is offset by the language index.
    const auto text = [this](int id) { return Res_Text(id + g.Id_Lg); };
    CdAddG->setText(text(684));
    cdModifyG->setText(text(686));
    CdDeleteG->setText(text(688));
    cdAddA->setText(text(685));
    cdDeleteA->setText(text(689));
    cdPrint->setText(text(690));
    CdExit->setText(text(171));
    if (kind == GroupKind::Accounting) {
        LbInform->setText(text(588));
        cdModifyA->setText(text(687));
    } else {
        frmLockedGroup->setTitle(text(755));
        cmdSaveGroup->setText(text(753));
        chkLockGroup->setText(text(756));
        // The locked group is shown from the options file, and the check box is ticked when
        // Param_LockGroups is "O".
        LockedGroup->setText(readOption(g.PathIni, OptionId::Company_LockedGroup));
        chkLockGroup->setChecked(g.Param_LockGroups == QLatin1String("O"));
        // The toggle handler is connected after the initial setChecked, so filling the form writes
        // no option.
        connect(chkLockGroup, &QCheckBox::toggled, this, [this] { chkLockGroup_Click(); });
    }
    // A consulting station looks and prints; it changes nothing.
    if (!stationWritesAccounts(g)) {
        // cdModifyA is null in invoicing windows, hence the null test.
        for (QPushButton *b : {CdAddG, cdModifyG, CdDeleteG, cdAddA, cdDeleteA, cdModifyA})
            if (b)
                b->setVisible(false);
    }
}

// Form_Activate runs on the first show only; later activations come from nameDialog.
void GroupWindow::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!activated_) {
        activated_ = true;
        Form_Activate(std::nullopt);
    }
}

// closed is the plan answer brought back by a dialog just closed, which saidBusy weighs so that a
// refusal is said once.
bool GroupWindow::Form_Activate(const std::optional<DbStatus> &closed) {
    // A plan that refuses a list is not read further for the same activation: one message, and
    // the lists after it keep what they showed (nothing at the opening).
    const bool busySaid = saidBusy(closed);
    Reading reading = Reading::Afresh;
    // Current_Grid is 0 only before the first activation. Lists 3, 4 and 5 are then drawn in turn,
    // each passing on its Reading, and the groups come next.
    if (Current_Grid == 0) {
        reading = readingAfter(Dessin_Designation(reading));
        reading = readingAfter(Dessin_Modification(reading));
        reading = readingAfter(Dessin_Payment(reading));
        Current_Grid = 1;
    }
    switch (Current_Grid) {
    case 1:
        // Flg_Activate lets the FocusIn that GridG_Click's setFocus raises skip a second
        // GridG_Click, since showGroups already chose row 1.
        Flg_Activate = true;
        return showGroups(reading, busySaid);
    case 2:
        return drawAccounts(reading, busySaid);
    default:
        return drawAccountList(Current_Grid, reading, busySaid);
    }
}

QTableWidget *GroupWindow::gridOf(int list) const {
    // List numbers 1 to 5 map to GridG, GridA, GridD, GridM and GridP.
    QTableWidget *const grids[] = {GridG, GridA, GridD, GridM, GridP};
    return grids[list - 1];
}

// Every status goes through here, so planAnswer_ always holds the plan's latest answer.
DbStatus GroupWindow::heard(DbStatus status) {
    planAnswer_ = status;
    return status;
}

// 1-based, or 0 when no row is current.
int GroupWindow::Row(const QTableWidget *grid) const {
    return grid->currentRow() + 1;
}

void GroupWindow::setRow(QTableWidget *grid, int row) {
    // The row is clamped to 1..rowCount. Past row 17 the list scrolls so that row - 11 is at the
    // top: for example, row 20 puts row 9 at the top and keeps row 20 in view.
    row = qBound(1, row, grid->rowCount());
    grid->setCurrentCell(row - 1, 0);
    if (row > 17)
        grid->scrollToItem(grid->item(row - 11, 0), QAbstractItemView::PositionAtTop);
}

// Requires a chosen group and a current row within the accounts read for it, not the blank row.
bool GroupWindow::accountChosen() const {
    const int row = Row(GridA);
    return !selectedGroup().isEmpty() && row >= 1 && row <= accounts.size();
}

QString GroupWindow::selectedGroup() const {
    const int row = Row(GridG);
    // The blank row, or a row past Nb_Group, gives an empty name.
    return row >= 1 && row <= Nb_Group ? groups[row - 1] : QString();
}

bool GroupWindow::Dessin_Group(Reading reading) {
    return drawGroups(reading, false);
}

bool GroupWindow::drawGroups(Reading reading, bool busySaid) {
    // The current group is kept before redrawing, so it can be chosen again afterwards.
    const QString current = selectedGroup();
    const bool keeps = shown_[1] != ShownList::Nothing;
    const bool read =
        readShownList(reading, shown_[1], busySaid, g.Id_Lg, groups, [this](QStringList &rows) {
            return heard(readGroups(g.Cnt_DB, kind, rows));
        });
    // A refused read over a list that showed something leaves that list untouched. A refused read
    // over an empty list still draws its heading.
    if (!read && keeps)
        return false;
    Nb_Group = 0;
    // The heading text depends on the group kind.
    clearList(GridG, {Res_Text((kind == GroupKind::Invoicing ? 748 : 750) + g.Id_Lg)});
    for (const QString &group : groups)
        setCell(GridG, ++Nb_Group, 0, group);
    // Only invoicing windows have cmdSaveGroup; it is usable only when groups exist.
    if (cmdSaveGroup)
        cmdSaveGroup->setEnabled(Nb_Group > 0);
    setListWidth(GridG, 18, 1800, 2050);
    // The group the user had stays current, marked as it was, with its accounts; when it is gone
    // (or none was current) no group is, and no accounts are shown, until the user chooses one.
    const int row = current.isEmpty() ? 0 : int(groups.indexOf(current)) + 1;
    if (row > 0) {
        setRow(GridG, row);
        // The mark is painted again only if this group was the marked one.
        if (markedGroup_ == current)
            paintRow(GridG, row, true);
    } else {
        markedGroup_.clear();
        // A non-empty accountsOf_ means accounts of a group that is no longer current are shown;
        // with no group current, Dessin_Account clears them without reading.
        if (!accountsOf_.isEmpty())
            Dessin_Account(Reading::None);
    }
    return read;
}

bool GroupWindow::Dessin_Account(Reading reading) {
    return drawAccounts(reading, false);
}

bool GroupWindow::drawAccounts(Reading reading, bool busySaid) {
    const QString group = selectedGroup();
    if (group != accountsOf_)
        shown_[2] = ShownList::Nothing; // the accounts of another group stand for none of these
    accountsOf_ = group;
    const bool keeps = shown_[2] != ShownList::Nothing;
    AccountDirectory directory;
    bool read = true;
    if (group.isEmpty()) {
        // No group chosen: no accounts, which the plan need not be asked for once it gave the
        // groups.
        accounts.clear();
        // With no group chosen, the accounts count as read only when the group list itself is
        // shown.
        shown_[2] = shown_[1] == ShownList::Nothing ? ShownList::Nothing : ShownList::Read;
        read = shown_[2] == ShownList::Read;
    } else {
        read = readShownList(reading, shown_[2], busySaid, g.Id_Lg, accounts,
                             [&](QList<GroupAccount> &rows) {
                                 // The directory of all accounts is read first, to spot group
                                 // accounts that no longer exist. A refusal there stops before the
                                 // group's accounts are asked for.
                                 DbRead<AccountDirectory> all = AccountDirectory::read(g.Cnt_DB);
                                 if (!heard(all.status))
                                     return all.status;
                                 directory = std::move(all.value);
                                 return heard(readGroupAccounts(g.Cnt_DB, kind, group, rows));
                             });
    }
    if (!read && keeps)
        return false;
    Nb_Account = 0;
    clearList(GridA, {Res_Text(583 + g.Id_Lg), QStringLiteral("S")});
    // The sign column is visible only for accounting groups.
    GridA->setColumnWidth(1, kind == GroupKind::Accounting ? px(200) : 0);
    GridA->setColumnHidden(1, kind == GroupKind::Invoicing);
    // A refused read with nothing kept leaves the list empty under its heading.
    if (!read)
        return false;
    int missing = 0;
    for (const GroupAccount &a : accounts) {
        const bool exists = directory.find(a.Account).found;
        missing += exists ? 0 : 1;
        ++Nb_Account;
        setCell(GridA, Nb_Account, 0, a.Account);
        // An account missing from the directory shows "?" instead of its sign. For example, 2
        // missing accounts give message 596 with "2" in front of its text.
        setCell(GridA, Nb_Account, 1, exists ? a.Sign : QStringLiteral("?"));
    }
    if (kind == GroupKind::Accounting)
        setListWidth(GridA, 17, 2000, 2250);
    else
        setListWidth(GridA, 18, 1800, 2050);
    if (missing > 0)
        MessageService::current().show(
            MessageRecord{596, QString::number(missing) + Res_Text(596 + g.Id_Lg),
                          MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok});
    return true;
}

bool GroupWindow::drawAccountList(int list, Reading reading, bool busySaid) {
    // Both tables are indexed by list - 3.
    static const int titles[] = {433, 434, 438};
    static const AccountKind kinds[] = {AccountKind::Service, AccountKind::Modifier,
                                        AccountKind::Payment};
    QTableWidget *grid = gridOf(list);
    // rows and count refer to the members that belong to this list.
    QList<AccountEntry> &rows = list == 3 ? services : list == 4 ? modifiers : payments;
    int &count = list == 3 ? Nb_Designation : list == 4 ? Nb_Modification : Nb_Payment;
    const bool keeps = shown_[list] != ShownList::Nothing;
    const bool read = readShownList(
        reading, shown_[list], busySaid, g.Id_Lg, rows, [&](QList<AccountEntry> &given) {
            return heard(readAccounts(g.Cnt_DB, kinds[list - 3], given));
        });
    if (!read && keeps)
        return false;
    count = 0;
    clearList(grid, {Res_Text(titles[list - 3] + g.Id_Lg)});
    for (const AccountEntry &a : rows)
        setCell(grid, ++count, 0, a.name);
    setListWidth(grid, 18, 1800, 2050);
    return read;
}

bool GroupWindow::Dessin_Designation(Reading reading) {
    return drawAccountList(3, reading, false);
}

bool GroupWindow::Dessin_Modification(Reading reading) {
    return drawAccountList(4, reading, false);
}

bool GroupWindow::Dessin_Payment(Reading reading) {
    return drawAccountList(5, reading, false);
}

bool GroupWindow::showGroups(Reading reading, bool busySaid) {
    const bool keeps = shown_[1] != ShownList::Nothing;
    const bool read = drawGroups(reading, busySaid);
    if (!read && keeps)
        return false;
    // The first group becomes current, even if drawGroups had kept another one current, and its
    // accounts are drawn. The result is true only if both reads succeeded.
    setRow(GridG, 1);
    const bool accountsRead = GridG_Click(readingAfter(read));
    return read && accountsRead;
}

void GroupWindow::listPressed(int list) {
    // Called on each press before Qt's cellPressed. It records whether the list was stale, and a
    // stale list is read before the press lands on it.
    pressRead_.pressed(list, shown_[list] != ShownList::Read);
    if (shown_[list] == ShownList::Read)
        return;
    if (list == 1)
        Dessin_Group(
            Reading::Afresh); // the click that follows selects a group and draws its accounts
    else if (list == 2 && shown_[1] == ShownList::Nothing)
        showGroups(Reading::Afresh, false);
    else if (list == 2)
        Dessin_Account(Reading::Afresh);
    else
        drawAccountList(list, Reading::Afresh, false);
}

bool GroupWindow::listsForPress(std::initializer_list<int> lists, PressOn on) {
    // The lists count as given only when each one shows something.
    const auto given = [&] {
        return std::all_of(lists.begin(), lists.end(),
                           [this](int list) { return shown_[list] != ShownList::Nothing; });
    };
    return listReadForPress(given(), on, [&] {
        Reading reading = Reading::Afresh;
        // Missing lists are read in the order given, and each Reading is passed on. The result is
        // true only if no read was refused.
        for (const int list : lists) {
            if (shown_[list] != ShownList::Nothing)
                continue; // the groups read just now bring their accounts with them
            if (list == 1)
                reading = readingAfter(showGroups(reading, false));
            else if (list == 2)
                reading = readingAfter(Dessin_Account(reading));
            else
                reading = readingAfter(drawAccountList(list, reading, false));
        }
        return reading == Reading::Afresh;
    });
}

void GroupWindow::paintRow(QTableWidget *grid, int row, bool marked) {
    for (int c = 0; c < grid->columnCount(); ++c) {
        QTableWidgetItem *item = grid->item(row - 1, c);
        // Blank cells get empty items, so the mark spans every column.
        if (!item) {
            item = new QTableWidgetItem;
            grid->setItem(row - 1, c, item);
        }
        item->setBackground(marked ? QBrush(red) : QBrush());
        item->setForeground(marked ? QBrush(Qt::white) : QBrush());
    }
}

bool GroupWindow::GridG_Click(Reading reading) {
    const int row = Row(GridG);
    // Flg_GroupClick makes GridA_Click and the FocusIn handler ignore what this redraw and
    // setFocus raise.
    Flg_GroupClick = true;
    for (int r = 1; r <= GridG->rowCount(); ++r)
        paintRow(GridG, r, false);
    Current_Grid = 1;
    if (row > 0)
        paintRow(GridG, row, true);
    // markedGroup_ is empty when no row is current.
    markedGroup_ = selectedGroup();
    const bool read = Dessin_Account(reading);
    Flg_GroupClick = false;
    // By the time the focus arrives, accountsOf_ already matches the selected group, so FocusIn
    // starts no second click.
    GridG->setFocus();
    return read;
}

void GroupWindow::GridA_Click() {
    if (Flg_GroupClick)
        return;
    markCurrentAccount();
    Current_Grid = 2;
}

void GroupWindow::markCurrentAccount() {
    const int row = Row(GridA);
    for (int r = 1; r <= GridA->rowCount(); ++r)
        paintRow(GridA, r, false);
    if (row > 0)
        paintRow(GridA, row, true);
}

void GroupWindow::setButtons(int focusedGrid) {
    // Print and the group buttons are usable only from list 1, cdAddA from lists 3 to 5, and
    // modifying or deleting an account from list 2. Buttons hidden for a consulting station stay
    // hidden; only their enabled state changes.
    const bool groupsList = focusedGrid == 1;
    const bool accountsList = focusedGrid == 2;
    for (QPushButton *b : {cdPrint, CdAddG, cdModifyG, CdDeleteG})
        b->setEnabled(groupsList);
    cdAddA->setEnabled(focusedGrid >= 3);
    if (cdModifyA)
        cdModifyA->setEnabled(accountsList);
    cdDeleteA->setEnabled(accountsList);
}

void GroupWindow::ButtonForAccount() {
    setButtons(3);
}

bool GroupWindow::eventFilter(QObject *watched, QEvent *event) {
    for (int list = 1; list <= 5; ++list)
        if (watched == gridOf(list)->viewport() && event->type() == QEvent::MouseButtonPress)
            listPressed(list);
    if (event->type() == QEvent::FocusIn) {
        if (watched == GridG) {
            setButtons(1);
            // Flg_Activate is cleared by the first FocusIn on GridG after an activation.
            if (Flg_Activate) {
                Flg_Activate = false;
            } else {
                Current_Grid = 1;
                // The group in the current row, unless it is shown chosen already: the one the
                // keys that brought the focus made current.
                if (Nb_Group > 0 && !Flg_GroupClick && accountsOf_ != selectedGroup())
                    GridG_Click(Reading::Afresh);
            }
        } else if (watched == GridA) {
            setButtons(2);
            Current_Grid = 2;
            if (accountChosen())
                markCurrentAccount(); // the row the keys that brought the focus made current
        } else if (watched == GridD || watched == GridM || watched == GridP) {
            ButtonForAccount();
            Current_Grid = watched == GridD ? 3 : watched == GridM ? 4 : 5;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void GroupWindow::findRow(QTableWidget *grid, const QString &text) {
    // With no match, the last row becomes current.
    int row = grid->rowCount();
    for (int r = 1; r <= grid->rowCount(); ++r) {
        const QTableWidgetItem *item = grid->item(r - 1, 0);
        if (item && item->text() == text) {
            row = r;
            break;
        }
    }
    setRow(grid, row);
}

bool GroupWindow::written(const DbStatus &status, GroupOutcome outcome) {
    // The result is true only for a good status whose target was not gone. Otherwise the failure
    // or message 915 is shown, the lists may be read again, and the result is false.
    if (status && outcome != GroupOutcome::Gone)
        return true;
    if (!status)
        reportAccountWriteFailure(g, status);
    else
        msgBox(915, g.Id_Lg, MsgIcon::Exclamation);
    if (!readAgainAfterWrite(status))
        return false;
    // What the plan holds now, its refusal said once.
    showGroups(Reading::Afresh, false);
    return false;
}

void GroupWindow::nameDialog(const QString &mode) {
    if (!checkAccountWrites(g))
        return;
    GroupFunction = mode;
    int closed = QDialog::Rejected;
    bool changedElsewhere = false;
    std::optional<DbStatus> answer;
    // Runs the dialog modally and copies what it learnt before the dialog object goes out of
    // scope.
    const auto run = [&](GroupNameDialog &dialog) {
        closed = runModal(dialog);
        changedElsewhere = dialog.metAChangeElsewhere();
        answer = dialog.planAnswer();
    };
    if (kind == GroupKind::Accounting) {
        AccountingGroupsUpdate dialog(g, *this);
        run(dialog);
    } else {
        InvoicingGroupsUpdate dialog(g, *this);
        run(dialog);
    }
    if (answer)
        planAnswer_ = answer;
    // A dialog left without its OK wrote nothing: the lists stay as they are shown, unless it
    // learnt of a group made at another station meanwhile, which the lists then show.
    if (closed != QDialog::Accepted) {
        // Flg_Cancel is reset, so the next dialog starts clear.
        Flg_Cancel = false;
        if (changedElsewhere)
            Form_Activate(answer);
        return;
    }
    // The window is active again: its group list is drawn afresh, the plan's refusal said once.
    const bool read = Form_Activate(answer);
    // Flg_Cancel set by a Gone outcome: there is no group to find.
    if (Flg_Cancel) {
        Flg_Cancel = false;
        return;
    }
    if (shown_[1] != ShownList::Read)
        return; // the group list kept as it was shown
    // The added or renamed group becomes current, or the last row if it is not found.
    findRow(GridG, New_Group);
    GridG_Click(readingAfter(read));
}

void GroupWindow::CdAddG_Click() {
    nameDialog(QStringLiteral("A"));
}

void GroupWindow::cdModifyG_Click() {
    if (!listsForPress({1}, PressOn::Entry) || selectedGroup().isEmpty())
        return;
    nameDialog(QStringLiteral("M"));
}

void GroupWindow::CdDeleteG_Click() {
    if (!listsForPress({1}, PressOn::Entry) || selectedGroup().isEmpty() || !checkAccountWrites(g))
        return;
    // Nothing is deleted without a Yes to message 589, whose default is No.
    if (msgBox(589, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    GroupOutcome outcome = GroupOutcome::Written;
    const DbStatus st = heard(deleteGroup(g.Cnt_DB, kind, selectedGroup(), outcome));
    if (!written(st, outcome))
        return;
    // After a delete, the first group becomes current.
    showGroups(Reading::Afresh, false);
}

void GroupWindow::cdAddA_Click() {
    // Adding works only from lists 3 to 5, and both the group list and that list must be shown.
    if (Current_Grid < 3 || Current_Grid > 5)
        return;
    if (!listsForPress({1, Current_Grid}, PressOn::Entry) || selectedGroup().isEmpty())
        return;
    QTableWidget *grid = Current_Grid == 3 ? GridD : Current_Grid == 4 ? GridM : GridP;
    const QList<AccountEntry> &rows = Current_Grid == 3   ? services
                                      : Current_Grid == 4 ? modifiers
                                                          : payments;
    // The account of the row the user chose: none when no row of the list is current.
    const int row = Row(grid);
    if (row < 1 || row > rows.size() || !checkAccountWrites(g))
        return;
    const QString account = rows[row - 1].name;
    // An account the group lists already is said, and its row shown chosen.
    for (const GroupAccount &a : accounts) {
        if (a.Account == account) {
            msgBox(590, g.Id_Lg, MsgIcon::Information);
            findRow(GridA, account);
            markCurrentAccount();
            return;
        }
    }
    GroupOutcome outcome = GroupOutcome::Written;
    const DbStatus st = heard(addGroupAccount(g.Cnt_DB, kind, selectedGroup(), account, outcome));
    if (st && outcome == GroupOutcome::Duplicate) {
        msgBox(590, g.Id_Lg, MsgIcon::Information);
        Dessin_Account(Reading::Afresh);
        findRow(GridA, account);
        markCurrentAccount();
        return;
    }
    if (!written(st, outcome))
        return;
    Dessin_Account(Reading::Afresh);
    findRow(GridA, account);
    Current_Grid = 2;
    GridA_Click();
}

void GroupWindow::cdDeleteA_Click() {
    if (!listsForPress({1, 2}, PressOn::Entry) || !accountChosen() || !checkAccountWrites(g))
        return;
    if (msgBox(591, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No) != MsgAnswer::Yes)
        return;
    // The row is copied before the write, because Dessin_Account replaces accounts.
    const GroupAccount row = accounts[Row(GridA) - 1];
    GroupOutcome outcome = GroupOutcome::Written;
    const DbStatus st = heard(removeGroupAccount(g.Cnt_DB, kind, selectedGroup(), row, outcome));
    if (!written(st, outcome))
        return;
    Dessin_Account(Reading::Afresh);
    if (Nb_Account > 0) {
        setRow(GridA, 1); // the first account, shown chosen
        markCurrentAccount();
    }
}

void GroupWindow::cdModifyA_Click() {
    if (kind != GroupKind::Accounting || !listsForPress({1, 2}, PressOn::Entry) ||
        !accountChosen() || !checkAccountWrites(g))
        return;
    // The row is chosen again after the redraw; setRow clamps it if the list got shorter.
    const int remembered = Row(GridA);
    const GroupAccount row = accounts[remembered - 1];
    GroupOutcome outcome = GroupOutcome::Written;
    const DbStatus st = heard(changeGroupSign(g.Cnt_DB, selectedGroup(), row, outcome));
    if (!written(st, outcome))
        return;
    Dessin_Account(Reading::Afresh);
    setRow(GridA, remembered);
    GridA_Click();
}

void GroupWindow::cmdSaveGroup_Click() {
    if (!LockedGroup || selectedGroup().isEmpty())
        return;
    // The previous text comes back on a No or on a failed write.
    const QString kept = LockedGroup->text();
    LockedGroup->setText(selectedGroup());
    const MsgAnswer answer = MessageService::current().show(
        MessageRecord{754, Res_Text(754 + g.Id_Lg) + LockedGroup->text(), MsgIcon::Question,
                      MsgButtons::YesNo, MsgAnswer::No});
    if (answer != MsgAnswer::Yes) {
        LockedGroup->setText(kept);
        return;
    }
    if (!writeOption(g.PathIni, OptionId::Company_LockedGroup, LockedGroup->text())) {
        LockedGroup->setText(kept);
        msgBox(962, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, g.PathIni);
    }
}

void GroupWindow::chkLockGroup_Click() {
    if (!chkLockGroup)
        return;
    // Param_LockGroups changes only after the option is written, and Form_Load tests it for "O".
    const QString value = chkLockGroup->isChecked() ? QStringLiteral("O") : QStringLiteral("N");
    if (!writeOption(g.PathIni, OptionId::Company_LockGroups, value)) {
        msgBox(962, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, g.PathIni);
        return;
    }
    g.Param_LockGroups = value;
}

void GroupWindow::cdPrint_Click() {
    if (!listsForPress({1}, PressOn::WholeList) || Nb_Group == 0)
        return;
    // Portrait and a locked selection are set before the print dialog, which reports OK through
    // Flg_OkCl.
    g.Set_Portrait = true;
    g.Lock_Selection = true;
    QPrinter printer(QPrinter::HighResolution);
    Print_Dialogue(g, printer, this);
    if (!g.Flg_OkCl)
        return;
    QList<PrintedLine> lines;
    // The printout is read from the database after the dialog, so it follows what the plan holds
    // then, not the list on screen.
    if (DbStatus st = heard(groupsPrintout(g.Cnt_DB, kind, g.Id_Lg, lines)); !st) {
        msgBoxRefusedList(g.Id_Lg, st);
        return;
    }
    if (!printLines(printer, lines))
        msgBox(895, g.Id_Lg, MsgIcon::Critical);
}

void GroupWindow::CdExit_Click() {
    accept();
}

} // namespace qdl
