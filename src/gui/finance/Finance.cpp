/*
 * Builds the financial results dialog, then fills its captions and its reset setting from the
 * resources and the ini file. On its first show it reads the result groups and draws the services
 * view. Each draw runs `Init_Grid`, then `drawResultView` for the letter in `ResultView` and the
 * chosen figures, then puts the lines in `GridD` and their sums in the Day, Month and Year boxes;
 * `lines_` keeps what the grid shows. The `loading_` flag stops the radio buttons' signals from
 * drawing until that first show. Resets write through `g.Cnt_DB` and draw again, prints and
 * exports read the plan afresh, and Exit writes the reset setting back before it closes.
 */
#include "gui/finance/Finance.h"

#include "core/customers/PlanWriting.h"
#include "core/finance/ResultFiles.h"
#include "core/finance/ResultPrintouts.h"
#include "core/finance/ResultViews.h"
#include "core/platform/AnsiText.h"
#include "core/platform/Clock.h"
#include "core/platform/Messages.h"
#include "core/platform/ini/Ini_File.h"
#include "core/shell/ResultsReset.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/customers/WriteMessages.h"
#include "gui/platform/GridKeys.h"
#include "gui/platform/Launcher.h"
#include "gui/platform/LinePrinter.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/OpeningList.h"
#include "gui/platform/PrintDialogue.h"
#include "gui/platform/WindowOpeners.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace qdl {

namespace {

// The ini section that holds the `Reset` key this window reads and writes.
const QString Remember = QStringLiteral("Remember");

// Design sizes are in twips and this integer division turns them into pixels: 3000 gives 200, 5960
// gives 397.
constexpr int px(int twips) {
    return twips / 15;
}

// Sets the object name and returns the same pointer, so a widget can be made, named and stored in
// one statement.
template <typename W> W *named(W *widget, const char *name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

Finance::Finance(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("Finance"));
    setWindowTitle(productName());

    frSelect = named(new QGroupBox(this), "frSelect");
    optNC = named(new QRadioButton(frSelect), "optNC");
    optC = named(new QRadioButton(frSelect), "optC");
    optAll = named(new QRadioButton(frSelect), "optAll");
    auto *selectRow = new QHBoxLayout(frSelect);
    selectRow->addWidget(optNC);
    selectRow->addWidget(optC);
    selectRow->addWidget(optAll);

    // The box gets `groupsShown` as its callback, so the group list can be read from the plan when
    // the box needs it rather than only at opening.
    cbGroup = named(new OpeningList(
                        this, [this] { return groupsShown(); }, OpeningList::Moves::AfterOpening),
                    "cbGroup");
    // The box is editable so that a group name can be typed; `NoInsert` keeps typed text out of
    // the list itself.
    cbGroup->setEditable(true);
    cbGroup->setInsertPolicy(QComboBox::NoInsert);
    cbGroup->setMinimumWidth(px(3000));
    cbGroup->setStyleSheet(QStringLiteral("QComboBox { background: white; }"));

    frmDef = named(new QGroupBox(this), "frmDef");
    optG = named(new QRadioButton(frmDef), "optG");
    optS = named(new QRadioButton(frmDef), "optS");
    optM = named(new QRadioButton(frmDef), "optM");
    optP = named(new QRadioButton(frmDef), "optP");
    auto *viewRow = new QHBoxLayout(frmDef);
    for (QRadioButton *b : {optG, optS, optM, optP})
        viewRow->addWidget(b);

    // The grid has four columns, one for the name and then day, month and year, and starts with
    // two rows until `Init_Grid` sets one.
    GridD = named(new QTableWidget(2, 4, this), "GridD");
    GridD->verticalHeader()->hide();
    GridD->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridD->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridD->setSelectionMode(QAbstractItemView::SingleSelection);
    GridD->setFixedSize(px(5960), px(4400));
    selectCurrentRowOnFocus(*GridD);

    auto box = [this](const char *name) {
        auto *edit = named(new QLineEdit(this), name);
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        edit->setMinimumWidth(px(1200));
        return edit;
    };
    Day = box("Day");
    Month = box("Month");
    Year = box("Year");
    cdRstDay = named(new QPushButton(this), "cdRstDay");
    cdrstMonth = named(new QPushButton(this), "cdrstMonth");
    cdRstYear = named(new QPushButton(this), "cdRstYear");
    auto *totals = new QGridLayout;
    totals->setColumnStretch(0, 1);
    int column = 1;
    for (auto [edit, button] :
         {std::pair{Day, cdRstDay}, std::pair{Month, cdrstMonth}, std::pair{Year, cdRstYear}}) {
        button->setMinimumWidth(px(1200)); // wider for a longer caption
        totals->addWidget(edit, 0, column);
        totals->addWidget(button, 1, column);
        ++column;
    }

    frmReset = named(new QGroupBox(this), "frmReset");
    optNever = named(new QRadioButton(frmReset), "optNever");
    optManual = named(new QRadioButton(frmReset), "optManual");
    optAuto = named(new QRadioButton(frmReset), "optAuto");
    lblNew = named(new QLabel(frmReset), "lblNew");
    lblNew->setStyleSheet(QStringLiteral("QLabel { color: red; background: yellow; }"));
    lblNew->hide();
    auto *resetBox = new QGridLayout(frmReset);
    resetBox->addWidget(optNever, 0, 0);
    resetBox->addWidget(optManual, 1, 0);
    resetBox->addWidget(lblNew, 1, 1);
    resetBox->addWidget(optAuto, 2, 0, 1, 2);

    frmEvery = named(new QGroupBox(this), "frmEvery");
    optDay = named(new QRadioButton(frmEvery), "optDay");
    optMonth = named(new QRadioButton(frmEvery), "optMonth");
    optYear = named(new QRadioButton(frmEvery), "optYear");
    auto *everyBox = new QVBoxLayout(frmEvery);
    for (QRadioButton *b : {optDay, optMonth, optYear})
        everyBox->addWidget(b);
    auto *frames = new QHBoxLayout;
    frames->addWidget(frmReset, 1);
    frames->addWidget(frmEvery);

    Results = named(new QPushButton(this), "Results");
    // The button only shows when the automatic mode is chosen (see the `optAuto` connection).
    Results->hide();
    cdExport = named(new QPushButton(this), "cdExport");
    cdPrint = named(new QPushButton(this), "cdPrint");
    CdExit = named(new QPushButton(this), "CdExit");
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(cdExport);
    bottom->addWidget(cdPrint);
    bottom->addWidget(CdExit);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frSelect);
    auto *comboRow = new QHBoxLayout;
    comboRow->addWidget(cbGroup);
    comboRow->addStretch(1);
    layout->addLayout(comboRow);
    layout->addWidget(frmDef);
    layout->addWidget(GridD);
    layout->addLayout(totals);
    layout->addLayout(frames);
    layout->addWidget(Results, 0, Qt::AlignHCenter);
    layout->addLayout(bottom);

    // As the window is made: the services, figures together; no mode or period chosen.
    optS->setChecked(true);
    // These defaults are set before the connections below, so they draw nothing.
    optAll->setChecked(true);
    cbGroup->hide();

    // Changes made while `loading_` is true, before the first show, only record the choice and
    // wait for `Form_Activate` to draw.
    auto figureChanged = [this] {
        if (!loading_)
            DrawGrid();
    };
    for (QRadioButton *b : {optNC, optC, optAll})
        connect(b, &QRadioButton::toggled, this, [figureChanged](bool on) {
            if (on)
                figureChanged();
        });
    connect(optG, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            viewChanged(QStringLiteral("G"));
    });
    connect(optS, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            viewChanged(QStringLiteral("S"));
    });
    connect(optM, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            viewChanged(QStringLiteral("M"));
    });
    connect(optP, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            viewChanged(QStringLiteral("P"));
    });
    // The reset modes do not draw; they only show or hide the Results button.
    connect(optNever, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Results->hide();
    });
    connect(optManual, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Results->hide();
    });
    connect(optAuto, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Results->show();
    });
    // `activated` fires only when the user picks an entry, not when code sets the index, so
    // `showGroup` does not draw by itself.
    connect(cbGroup, &QComboBox::activated, this, [this] { DrawGrid(); });
    cbGroup->installEventFilter(this); // the box, not its text field, has the keyboard
    // A click anywhere in a row selects the whole row.
    connect(GridD, &QTableWidget::cellClicked, this, [this](int row) { GridD->selectRow(row); });
    connect(cdRstDay, &QPushButton::clicked, this, &Finance::cdRstDay_Click);
    connect(cdrstMonth, &QPushButton::clicked, this, &Finance::cdrstMonth_Click);
    connect(cdRstYear, &QPushButton::clicked, this, &Finance::cdRstYear_Click);
    connect(cdPrint, &QPushButton::clicked, this, &Finance::cdPrint_Click);
    connect(cdExport, &QPushButton::clicked, this, &Finance::cdExport_Click);
    connect(Results, &QPushButton::clicked, this, &Finance::Results_Click);
    connect(CdExit, &QPushButton::clicked, this, &Finance::CdExit_Click);

    // `Form_Load` runs after the connections, so a stored automatic mode shows the Results button
    // through the toggle of `optAuto`. Its draws are held back by `loading_`.
    Form_Load();
}

void Finance::Form_Load() {
    const int lg = g.Id_Lg;
    optNC->setText(Res_Text(646 + lg));
    optC->setText(Res_Text(610 + lg));
    optAll->setText(Res_Text(530 + lg));
    optG->setText(Res_Text(584 + lg));
    optS->setText(Res_Text(433 + lg));
    optM->setText(Res_Text(434 + lg));
    optP->setText(Res_Text(438 + lg));
    cdRstDay->setText(Res_Text(560 + lg));
    cdrstMonth->setText(Res_Text(561 + lg));
    cdRstYear->setText(Res_Text(562 + lg));
    frmReset->setTitle(Res_Text(205 + lg));
    optNever->setText(Res_Text(771 + lg));
    optManual->setText(Res_Text(770 + lg));
    optAuto->setText(Res_Text(769 + lg));
    frmEvery->setTitle(Res_Text(666 + lg));
    optDay->setText(Res_Text(554 + lg));
    optMonth->setText(Res_Text(555 + lg));
    optYear->setText(Res_Text(556 + lg));
    Results->setText(Res_Text(835 + lg));
    CdExit->setText(Res_Text(171 + lg));
    cdExport->setText(Res_Text(602 + lg));
    cdPrint->setText(Res_Text(595 + lg));

    // The first character of the stored value is the mode (1 never, 2 by hand, 3 automatic) and
    // the second is the period (1 day, 2 month, 3 year): "21…" means by hand, each month. A
    // missing value is replaced by today's default and written back at once.
    ResetValue = Ini_Read(Remember, QStringLiteral("Reset"), QString(), g.PathIni);
    if (ResetValue.isEmpty()) {
        ResetValue = defaultResetValue(today());
        if (!Ini_Write(Remember, QStringLiteral("Reset"), ResetValue, g.PathIni))
            msgBox(859, lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, g.PathIni);
    }
    // A character outside 1 to 3 leaves all three mode buttons unchecked.
    const QChar mode = ResetValue.at(0);
    if (mode == QLatin1Char('1'))
        optNever->setChecked(true);
    else if (mode == QLatin1Char('2'))
        optManual->setChecked(true);
    else if (mode == QLatin1Char('3'))
        optAuto->setChecked(true);
    // A value of a single character has no period, and the null `QChar` matches none of the three.
    const QChar period = ResetValue.size() > 1 ? ResetValue.at(1) : QChar();
    if (period == QLatin1Char('1'))
        optDay->setChecked(true);
    else if (period == QLatin1Char('2'))
        optMonth->setChecked(true);
    else if (period == QLatin1Char('3'))
        optYear->setChecked(true);
    LastCloseDate = resetCloseDate(ResetValue, today());
    // The number of decimals used for every figure shown, exported or printed comes from the
    // company setting in the same ini file.
    NbDec = decimalCount(
        Ini_Read(QStringLiteral("Company"), QStringLiteral("NbDecimal"), QString(), g.PathIni));

    // The resets write the plan: only a station that updates it offers them.
    const bool writes = mayWritePlan();
    for (QPushButton *b : {cdRstDay, cdrstMonth, cdRstYear})
        b->setEnabled(writes);
}

bool Finance::mayWritePlan() const {
    return stationMayWrite(g).ok();
}

bool Finance::eventFilter(QObject *watched, QEvent *event) {
    // Return in the group's text draws that group once. Left to the combo, a name completed as
    // it was typed answers with several signals, and each would draw (and say a refusal) again.
    if (watched == cbGroup && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Both the main Return key and the keypad Enter count. Returning true keeps the key from
        // the combo, so only the one draw below happens.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            showGroup(cbGroup->currentText());
            DrawGrid();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Finance::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Form_Activate runs on the first show only; the window shown again after being hidden does
    // not read or draw again.
    if (!activated_) {
        activated_ = true;
        Form_Activate();
    }
}

void Finance::Form_Activate() {
    const DbStatus st = readGroupsNotRead();
    // A `DbStatus` tests true on success.
    if (st) {
        loading_ = false;
        // `loading_` is cleared first so that this call draws the services view.
        viewChanged(QStringLiteral("S"));
    } else {
        // A plan that refuses the first read is not read further: one message, and the grid
        // shows no line and no total until the user asks for a view.
        viewChanged(QStringLiteral("S"));
        Init_Grid();
        showNothingRead();
        loading_ = false;
        msgBoxRefusedList(g.Id_Lg, st);
    }
    CdExit->setFocus();
}

DbStatus Finance::readGroupsNotRead() {
    // The list is read only once. After a refusal `groupsRead_` stays false and the box stays
    // empty, so the next call tries again.
    if (groupsRead_)
        return DbStatus::success();
    QStringList groups;
    const DbStatus st = readResultGroups(g.Cnt_DB, groups);
    if (!st)
        return st;
    // The typed text is taken before `addItems`, because adding items to an empty combo makes the
    // first one current and replaces the edit text.
    const QString typed = cbGroup->currentText();
    cbGroup->addItems(groups);
    groupsRead_ = true;
    // With no typed text and an empty list, `value(0)` gives an empty name.
    showGroup(typed.isEmpty() ? groups.value(0) : typed);
    return st;
}

void Finance::showGroup(const QString &text) {
    // `MatchFixedString` compares without case: typing "abc" finds "ABC", and the box then shows
    // the entry's own spelling. A name that matches no entry stays as typed and is not added.
    if (const int entry = cbGroup->findText(text, Qt::MatchFixedString); entry >= 0) {
        cbGroup->setCurrentIndex(entry);
        cbGroup->setEditText(cbGroup->itemText(entry));
    } else {
        cbGroup->setEditText(text);
    }
}

bool Finance::groupsShown() {
    // When the list is not read, `DrawGrid` is called; in the group view it reads the list and
    // draws that view. The result is then `DrawGrid`'s.
    return groupsRead_ || DrawGrid();
}

QRadioButton *Finance::figureButton() const {
    if (optNC->isChecked())
        return optNC;
    // With neither of the first two checked, the result is the "together" button.
    return optC->isChecked() ? optC : optAll;
}

FigureChoice Finance::figureChoice() const {
    if (optNC->isChecked())
        return FigureChoice::NotPosted;
    if (optC->isChecked())
        return FigureChoice::Posted;
    return FigureChoice::Together;
}

void Finance::viewChanged(const QString &view) {
    const int lg = g.Id_Lg;
    // `ResultView` must be set before drawing, because `Init_Grid` chooses the title and
    // `DrawGrid` the view from it.
    ResultView = view;
    const bool groups = view == QLatin1String("G");
    cbGroup->setVisible(groups);
    // The group view has its own export and print captions, 833 and 594 in place of 602 and 595.
    cdExport->setText(Res_Text((groups ? 833 : 602) + lg));
    cdPrint->setText(Res_Text((groups ? 594 : 595) + lg));
    if (!loading_)
        DrawGrid();
}

QString Finance::SetDecimal(Currency value) const {
    return qdl::SetDecimal(value, NbDec);
}

// Resets the grid for a new draw: the totals show 0, only one empty row remains, and the column
// titles follow the view (583 groups, 434 M, 438 P, otherwise 433).
void Finance::Init_Grid() {
    Day->setText(QStringLiteral("0"));
    Month->setText(QStringLiteral("0"));
    Year->setText(QStringLiteral("0"));
    GridD->clearContents();
    GridD->setRowCount(1);
    const int lg = g.Id_Lg;
    int title = 433;
    if (ResultView == QLatin1String("G"))
        title = 583;
    else if (ResultView == QLatin1String("M"))
        title = 434;
    else if (ResultView == QLatin1String("P"))
        title = 438;
    GridD->setHorizontalHeaderLabels(
        {Res_Text(title + lg), Res_Text(554 + lg), Res_Text(555 + lg), Res_Text(556 + lg)});
    // The name column is left-aligned and the three figure columns are right-aligned, in the
    // titles as in the cells below.
    GridD->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = 1; c < 4; ++c)
        GridD->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Widths are in twips: 2300 gives 153 pixels for the names and 1200 gives 80 for each figure
    // column.
    const int widths[4] = {2300, 1200, 1200, 1200};
    for (int c = 0; c < 4; ++c)
        GridD->setColumnWidth(c, px(widths[c]));
    // The single row gets empty items, so a view with no lines shows one blank line.
    for (int c = 0; c < 4; ++c)
        GridD->setItem(0, c, new QTableWidgetItem());
}

bool Finance::DrawGrid() {
    Init_Grid();
    lines_.clear();
    ResultViewLines view;
    // The view of the groups draws the group the box shows: its list first, when not read yet.
    DbStatus st = ResultView == QLatin1String("G") ? readGroupsNotRead() : DbStatus::success();
    // Only when the group list was read, or was not needed, is the view itself drawn.
    if (st)
        st = drawResultView(g.Cnt_DB, ResultView.at(0), figureChoice(), cbGroup->currentText(),
                            view);
    if (!st) {
        showNothingRead();
        msgBoxRefusedList(g.Id_Lg, st);
        return false;
    }
    // Accounts missing from the view are counted and said once, as the number followed by string
    // 597; the lines found are still drawn.
    if (view.missing > 0)
        msgText(QString::number(view.missing) + Res_Text(597 + g.Id_Lg), MsgIcon::Information);
    lines_ = view.lines;
    // A view with no lines keeps the blank row and the zero totals from `Init_Grid`, unlike a
    // refusal, which shows nothing.
    if (view.lines.isEmpty())
        return true;
    // The row count is set to the number of lines, replacing the single row `Init_Grid` left.
    GridD->setRowCount(int(view.lines.size()));
    for (int r = 0; r < view.lines.size(); ++r) {
        const ResultLine &line = view.lines.at(r);
        const QString cells[4] = {line.name, SetDecimal(line.figures.day),
                                  SetDecimal(line.figures.month), SetDecimal(line.figures.year)};
        for (int c = 0; c < 4; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                          : Qt::AlignRight | Qt::AlignVCenter);
            GridD->setItem(r, c, item);
        }
    }
    // The totals are summed from `lines_`, which is filled just above.
    CumulTotals();
    // The window widens for the scroll bar of a long list (18 rows with the title row).
    const bool wide = GridD->rowCount() + 1 >= 18;
    GridD->setFixedWidth(px(wide ? 6210 : 5960));
    return true;
}

void Finance::showNothingRead() {
    // Neither the empty line of a view without accounts nor its totals of 0: the plan gave no
    // figure.
    lines_.clear();
    // No row at all and empty boxes, so that a refusal cannot be taken for real zeros.
    GridD->setRowCount(0);
    Day->clear();
    Month->clear();
    Year->clear();
}

void Finance::CumulTotals() {
    // The three texts are the day, month and year sums, formatted with `NbDec` decimals.
    const std::array<QString, 3> texts = gridTotalTexts(lines_, NbDec);
    Day->setText(texts[0]);
    Month->setText(texts[1]);
    Year->setText(texts[2]);
}

void Finance::resetAsked(int question, ResetKind kind) {
    // No is the default answer, and only Yes goes on to the reset.
    if (msgBox(question, g.Id_Lg, MsgIcon::Critical, MsgButtons::YesNo, MsgAnswer::No) !=
        MsgAnswer::Yes)
        return;
    // The kind is stored first, because `ResetRecordSet` reads `resetKind_` rather than taking a
    // parameter.
    resetKind_ = kind;
    ResetRecordSet();
}

void Finance::cdRstDay_Click() {
    resetAsked(557, ResetKind::Day);
}

void Finance::cdrstMonth_Click() {
    resetAsked(558, ResetKind::Month);
}

void Finance::cdRstYear_Click() {
    resetAsked(559, ResetKind::Year);
}

void Finance::ResetRecordSet() {
    // When this station may not write, `checkStationWrites` says why, nothing is reset, and the
    // grid is drawn again below.
    if (checkStationWrites(g)) {
        const DbStatus st = qdl::ResetRecordSet(g.Cnt_DB, resetKind_);
        reportWriteFailure(g, st);
        // Refused while another station holds the plan, the reset changed nothing: the grid
        // and its totals stay as they were shown.
        if (!readAgainAfterWrite(st))
            return;
    }
    DrawGrid(); // what the plan holds, reset or not
}

QString Finance::folderFile(const QString &name) const {
    // The name is appended to `D_nom` as it is, with no separator added.
    return g.D_nom + name;
}

void Finance::cdExport_Click() {
    const int lg = g.Id_Lg;
    const bool groups = optG->isChecked();
    // Only OK goes on; the question is 831 for groups and 603 for accounts.
    if (msgBox(groups ? 831 : 603, lg, MsgIcon::Question, MsgButtons::OkCancel, MsgAnswer::Ok) !=
        MsgAnswer::Ok)
        return;
    ResultsData data;
    // The export reads the plan afresh rather than using the lines in the grid.
    if (const DbStatus st = readResultsData(g.Cnt_DB, data); !st) {
        msgBoxRefusedList(lg, st);
        return;
    }
    const QString path = folderFile(groups ? groupsExportName(lg) : accountsExportName(lg));
    const QStringList lines =
        groups ? groupsExportLines(data, lg, NbDec) : accountsExportLines(data.accounts, lg, NbDec);
    QString error;
    int replaced = 0;
    // A failed write shows the path with string 964. A write that succeeded but had to replace
    // characters says how many with string 856.
    if (!writeAnsiLines(path, lines, &error, &replaced)) {
        msgBox(964, lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, path);
        return;
    }
    if (replaced > 0)
        msgBox(856, lg, MsgIcon::Information, MsgButtons::Ok, MsgAnswer::Ok,
               QString::number(replaced));
}

void Finance::cdPrint_Click() {
    // The group view prints by groups and every other view prints the detail.
    if (ResultView == QLatin1String("G"))
        Print_ByGroups();
    else
        Print_Detail();
}

namespace {

// The print dialogue of a printed list; false when it was not confirmed.
bool askPrinter(Global_State &g, QPrinter &printer, QWidget *parent) {
    g.Set_Portrait = true;
    g.Lock_Selection = false;
    Print_Dialogue(g, printer, parent);
    // `Print_Dialogue` leaves its answer in `Flg_OkCl`.
    return g.Flg_OkCl;
}

void printOrSay(Global_State &g, QPrinter &printer, const QList<PrintedLine> &lines) {
    // The year column ends at the 89th character: narrow margins, as the printer's own, let it
    // fit across a portrait page.
    printer.setPageMargins(QMarginsF(6.35, 6.35, 6.35, 6.35), QPageLayout::Millimeter);
    if (!printLines(printer, lines))
        msgBox(895, g.Id_Lg, MsgIcon::Critical);
}

} // namespace

void Finance::Print_ByGroups() {
    // The group list must be in the box before printing, so that the selection print names a group
    // the box holds.
    if (!groupsShown())
        return;
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrinter(g, printer, this))
        return;
    // Printing the selection means only the group the box shows, with its members read here;
    // otherwise every group is printed.
    const bool all = !g.Is_It_Selection;
    // The heading repeats the caption of the checked figure button, and it is kept in
    // `FigureLabel`.
    FigureLabel = figureButton()->text();
    ResultsData data;
    DbStatus st = readResultAccounts(g.Cnt_DB, data.accounts);
    if (st) {
        if (all) {
            st = readResultGroupMembers(g.Cnt_DB, data.groups);
        } else {
            ResultGroup one{cbGroup->currentText(), {}};
            st = readGroupMembers(g.Cnt_DB, one.name, one.members);
            data.groups.append(one);
        }
    }
    if (!st) {
        msgBoxRefusedList(g.Id_Lg, st);
        return;
    }
    // The date is today's, in the system locale's long format.
    const ResultPrintHeading heading{QLocale::system().toString(today(), QLocale::LongFormat),
                                     FigureLabel, g.Id_Lg, NbDec};
    printOrSay(g, printer, printByGroupsLines(data.accounts, data.groups, figureChoice(), heading));
}

void Finance::Print_Detail() {
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrinter(g, printer, this))
        return;
    FigureLabel = figureButton()->text();
    ResultAccounts accounts;
    if (const DbStatus st = readResultAccounts(g.Cnt_DB, accounts); !st) {
        msgBoxRefusedList(g.Id_Lg, st);
        return;
    }
    const ResultPrintHeading heading{QLocale::system().toString(today(), QLocale::LongFormat),
                                     FigureLabel, g.Id_Lg, NbDec};
    // A print of the selection keeps only the current view's letter; otherwise `only` stays empty
    // and every part is printed.
    std::optional<QChar> only;
    if (g.Is_It_Selection)
        only = ResultView.at(0);
    printOrSay(g, printer, printDetailLines(accounts, figureChoice(), heading, only));
}

void Finance::Results_Click() {
    const QString path = folderFile(resultsNoteName(g.Id_Lg));
    QString error;
    // The notes file is prepared first; when that fails, string 857 shows the path and the error
    // and nothing is opened.
    if (!ensureResultsNote(path, g.Id_Lg, &error)) {
        msgBox(857, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
               path + QLatin1Char('\n') + error);
        return;
    }
    // The file opens with the desktop's handler for its type; string 890 says when it cannot.
    if (!Launcher::current().openUrl(QUrl::fromLocalFile(path)))
        msgBox(890, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, path);
}

void Finance::CdExit_Click() {
    // A group with no checked button leaves its character null, and `resetValueOnExit` gets it
    // that way along with the stored value and today.
    QChar mode, period;
    if (optNever->isChecked())
        mode = QLatin1Char('1');
    else if (optManual->isChecked())
        mode = QLatin1Char('2');
    else if (optAuto->isChecked())
        mode = QLatin1Char('3');
    if (optDay->isChecked())
        period = QLatin1Char('1');
    else if (optMonth->isChecked())
        period = QLatin1Char('2');
    else if (optYear->isChecked())
        period = QLatin1Char('3');
    const QString value = resetValueOnExit(mode, period, ResetValue, today());
    // A failed write is only a warning: the window still closes.
    if (!Ini_Write(Remember, QStringLiteral("Reset"), value, g.PathIni))
        msgBox(859, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, g.PathIni);
    accept();
}

bool Finance::runAutomaticReset() {
    const QString path = folderFile(resultsNoteName(g.Id_Lg));
    // The results are noted once the plan is taken for the reset: a plan that another station
    // holds, or that this one cannot write, is said as a refused write, not as the notes file's.
    bool notNoted = false;
    QString error;
    // The callback notes the results inside `automaticReset`. Returning false there (a refused
    // read or a failed append) sets `notNoted`, and that message is shown first.
    const DbStatus st = automaticReset(g.Cnt_DB, LastCloseDate, today(), [&] {
        ResultsData data;
        if (const DbStatus read = readResultsData(g.Cnt_DB, data); !read) {
            error = reasonText(read, g.Id_Lg);
            notNoted = true;
            return false;
        }
        notNoted = !appendResultsNote(path, resultsNoteBlock(data, g.Id_Lg, NbDec, today()),
                                      g.Id_Lg, &error);
        return !notNoted;
    });
    if (notNoted) {
        msgBox(858, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
               path + QLatin1Char('\n') + error);
        return false;
    }
    if (!st) {
        reportWriteFailure(g, st);
        return false;
    }
    // After a reset the setting is written back and the window accepted through the Exit handler.
    CdExit_Click();
    return true;
}

void Finance::M_InvoiceResult_Click(OpenerContext &c) {
    // Without an open plan the menu entry does nothing.
    if (!c.g.DB_Open)
        return;
    // The window lives on the stack for as long as it runs modally and goes away when it closes.
    Finance window(c.g, c.window);
    runModal(window);
}

} // namespace qdl
