/*
 * Runs the free-resource search window: two calendars and a scroll bar pick a period, a category
 * list narrows it, and each change reruns the search and refills a three-column grid of resources
 * with their day counts before and after. The constructor builds and wires the controls, Form_Load
 * sets the texts and date limits, and showEvent runs Form_Activate once to take the caller's
 * period, resource and category from the request. From_Form holds the caller's mode: 0 has no
 * caller, 5 starts without a resource, and the others mark the caller's resource and may hand back
 * another one through OK. openFreeResourceSearch opens the window modally and returns the choice
 * made.
 */
#include "gui/bookings/Trous.h"

#include "core/board/BoardControls.h"
#include "core/platform/Clock.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/bookings/BookingLooks.h"
#include "gui/bookings/clsCalendar.h"
#include "gui/platform/ChosenRowGrid.h"
#include "gui/platform/ColumnTitles.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/PictureBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace qdl {

namespace {

// Twips of the list's design, 15 to a pixel.
constexpr int px(int twips) {
    // For example, 450 twips give 30 px; the division truncates, so 460 gives 30 as well.
    return twips / 15;
}

// The designed widths of the before, name and after columns: 30, 100 and 30 pixels.
constexpr int ColumnWidths[3] = {450, 1500, 460};
constexpr int NarrowList = 2500; // fewer than 15 rows with the header
constexpr int WideList = 2750;   // room for the vertical scroll bar

// The name cell of the calling dialog's resource.
const QColor Marked = windowsColor(0xFFC0C0);

// Every grid cell is centred vertically, whatever its horizontal alignment.
QTableWidgetItem *cell(const QString &text, Qt::Alignment alignment) {
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

const Qt::Alignment ColumnAlignment[3] = {Qt::AlignRight, Qt::AlignHCenter, Qt::AlignRight};

} // namespace

Trous::Trous(Global_State &state, const FreeResourceRequest &request, QWidget *parent)
    : QDialog(parent), g(state), request_(request) {
    setObjectName(QStringLiteral("Trous"));
    setWindowTitle(productName());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    From_Form = request.From_Form;

    const auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    PicCalF = framedPicture(this, FrFrom, "FrFrom", "PicCalF");
    PicCalT = framedPicture(this, FrTo, "FrTo", "PicCalT");
    CalF = new clsCalendar(g, this);
    CalF->setPictureBox(PicCalF);
    CalF->SetType(1);
    CalT = new clsCalendar(g, this);
    CalT->setPictureBox(PicCalT);
    CalT->SetType(2);

    Lib_nbjour = new QLabel(this);
    named(Lib_nbjour, "Lib_nbjour");
    NB_Jour = new QLineEdit(this);
    named(NB_Jour, "NB_Jour");
    NB_Jour->setReadOnly(true); // the day count follows the calendars
    NB_Jour->setAlignment(Qt::AlignRight);
    NB_Jour->setMaximumWidth(60);
    HScroll = new QScrollBar(Qt::Horizontal, this);
    named(HScroll, "HScroll");
    // An arrow moves the period by a day; HScroll_Change reads a move of exactly one page as a
    // month.
    HScroll->setSingleStep(1);
    HScroll->setPageStep(30);
    FirstDate = new QLabel(this);
    named(FirstDate, "FirstDate");
    LastDate = new QLabel(this);
    named(LastDate, "LastDate");
    LastDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    lblCategory = new QLabel(this);
    named(lblCategory, "lblCategory");
    Category = new QComboBox(this);
    named(Category, "Category");
    lblResource = new QLabel(this);
    named(lblResource, "lblResource");
    Resource = new QLineEdit(this);
    named(Resource, "Resource");
    Resource->setReadOnly(true);

    LesTrous = new ChosenRowGrid(1, 3, this);
    named(LesTrous, "LesTrous");
    LesTrous->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LesTrous->setSelectionBehavior(QAbstractItemView::SelectRows);
    LesTrous->setSelectionMode(QAbstractItemView::SingleSelection);
    LesTrous->verticalHeader()->hide();
    LesTrous->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Header clicks stay enabled because they sort the list; see LesTrous_MouseDown.
    LesTrous->horizontalHeader()->setSectionsClickable(true);
    LesTrous->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    LesTrous->setWordWrap(false);
    LesTrous->setTextElideMode(Qt::ElideNone);
    // Fourteen data rows under the header fit without a vertical scroll bar.
    const int rowHeight = LesTrous->fontMetrics().height() + 4;
    LesTrous->verticalHeader()->setMinimumSectionSize(rowHeight);
    LesTrous->verticalHeader()->setDefaultSectionSize(rowHeight);
    // The height is the header, 14 rows and the frame on both sides: with a 13-pixel font each row
    // is 17 px, so the rows take 238 px.
    LesTrous->setFixedHeight(LesTrous->horizontalHeader()->sizeHint().height() + 14 * rowHeight +
                             2 * LesTrous->frameWidth());
    Lib_free = new QLabel(this);
    named(Lib_free, "Lib_free");
    Nb_Free = new QLineEdit(this);
    named(Nb_Free, "Nb_Free");
    Nb_Free->setReadOnly(true);
    Nb_Free->setAlignment(Qt::AlignRight);
    Nb_Free->setMaximumWidth(60);
    OK = new QPushButton(this);
    named(OK, "OK");
    OK->setDefault(true);

    auto *calendars = new QHBoxLayout;
    calendars->addWidget(FrFrom);
    calendars->addWidget(FrTo);
    auto *dayCount = new QHBoxLayout;
    dayCount->addWidget(Lib_nbjour);
    dayCount->addWidget(NB_Jour);
    dayCount->addStretch();
    auto *range = new QHBoxLayout;
    range->addWidget(FirstDate);
    range->addStretch();
    range->addWidget(LastDate);
    auto *lists = new QGridLayout;
    lists->addWidget(lblCategory, 0, 0);
    lists->addWidget(Category, 0, 1);
    lists->addWidget(lblResource, 1, 0);
    lists->addWidget(Resource, 1, 1);
    auto *left = new QVBoxLayout;
    left->addLayout(calendars);
    left->addLayout(dayCount);
    left->addWidget(HScroll);
    left->addLayout(range);
    left->addLayout(lists);
    left->addStretch();
    auto *count = new QHBoxLayout;
    count->addWidget(Nb_Free);
    count->addWidget(Lib_free);
    count->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(LesTrous);
    right->addLayout(count);
    right->addWidget(OK);
    auto *all = new QHBoxLayout(this);
    all->addLayout(left);
    all->addLayout(right);
    // SetFixedSize makes the window follow the layout, so when fitColumns widens the list, the
    // window grows with it.
    all->setSizeConstraint(QLayout::SetFixedSize);

    connect(CalF, &clsCalendar::DateClicked, this, &Trous::CalF_DateClicked);
    connect(CalT, &clsCalendar::DateClicked, this, &Trous::CalT_DateClicked);
    connect(HScroll, &QScrollBar::valueChanged, this, &Trous::HScroll_Change);
    connect(Category, &QComboBox::currentIndexChanged, this, &Trous::Category_Click);
    connect(LesTrous->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int column) { LesTrous_MouseDown(-1, column); });
    connect(LesTrous, &QTableWidget::cellPressed, this, &Trous::LesTrous_MouseDown);
    connect(LesTrous, &ChosenRowGrid::rowChosenByKey, this, &Trous::LesTrous_KeyChosen);
    connect(OK, &QPushButton::clicked, this, &Trous::OK_Click);

    Form_Load();
}

int Trous::categoryListPosition(int From_Form, int category) {
    // Mode 1's list position is one more than the category number, and other modes use the number
    // as it is: category 2 is position 3 in mode 1 and position 2 otherwise.
    return From_Form == 1 ? category + 1 : category;
}

void Trous::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (!shown_) {
        shown_ = true;
        Form_Activate();
    }
}

void Trous::Form_Load() {
    const int lg = g.Id_Lg;
    Flg_RowChosen = false;
    lblCategory->setText(Res_Text(540 + lg));
    lblResource->setText(Res_Text(333 + lg));
    FrFrom->setTitle(Res_Text(296 + lg));
    FrTo->setTitle(Res_Text(369 + lg));
    Lib_nbjour->setText(Res_Text(484 + lg));
    Lib_free->setText(Res_Text(406 + lg));
    OK->setText(Res_Text(171 + lg));

    {
        const QSignalBlocker quiet(Category);
        Category->clear();
        // This entry comes before the category names, so category n sits at position n+1 and
        // position 0 is the entry with no category.
        Category->addItem(Res_Text(609 + lg));
        for (const QString &name : g.Category_Name)
            Category->addItem(name);
        Category->setCurrentIndex(-1); // the activation's selection is a change
    }

    FirstDate->setText(shortDate(g.FirstDate));
    LastDate->setText(shortDate(g.LastDate));
    {
        const QSignalBlocker quiet(HScroll);
        // One scroll position per day of the plan, starting at 0 on g.FirstDate; an empty or
        // reversed plan gives the range 0..0.
        HScroll->setRange(0, int(std::max<qint64>(0, g.FirstDate.daysTo(g.LastDate))));
    }

    CalF->SetDateFrom(g.FirstDate);
    // The start calendar stops a day before the plan's end and the end calendar starts a day after
    // its beginning, so a period of at least one day always fits.
    CalF->SetDateTo(g.LastDate.addDays(-1));
    CalF->SetDate(today());
    CalT->SetDateFrom(g.FirstDate.addDays(1));
    CalT->SetDateTo(g.LastDate);
    CalT->SetDate(today().addDays(7));
    Clear_LesTrous();
}

void Trous::Form_Activate() {
    QDate start = today();
    QDate end = start.addDays(7);
    QString resource;
    // Mode 0 keeps a week from today and no resource; the other modes take the caller's name and
    // period, and every mode but 5 takes its resource as well.
    if (From_Form != 0) {
        Nom_Caller = request_.Nom_Caller;
        start = request_.from;
        end = request_.to;
        if (From_Form != 5)
            resource = request_.resource;
    }
    CalF->SetDate(start);
    CalT->SetDate(end);
    Resource->setText(resource);
    // Choosing the category changes the list's index, and the change handler calls Search_Holes
    // before the day count below is written.
    const bool chosen = chooseCallerCategory();
    NB_Jour->setText(QString::number(days()));
    {
        // The scroll bar shows where the period starts.
        const QSignalBlocker quiet(HScroll);
        // For example, a plan from 1 March and a period from 11 March put the bar at 10.
        HScroll->setValue(int(g.FirstDate.daysTo(start)));
        Sv_HScroll = HScroll->value();
    }
    // The search itself runs here only when a category was chosen; after a failed read the list
    // keeps its index -1.
    Flg_Activated = true;
    if (chosen)
        Search_Holes();
}

bool Trous::chooseCallerCategory() {
    // "All categories" without a resource to look for (modes 0 and 5).
    DbRead<int> category{-1, {}};
    if (From_Form != 0 && From_Form != 5)
        category = GetCategory(g.Cnt_DB, Resource->text());
    // A category the plan did not give is no category: none is chosen, and nothing is searched.
    if (!category.ok()) {
        // With no category chosen, Search_Holes tries the read again at its next call.
        msgBoxRefusedRead(g.Id_Lg, category.status);
        return false;
    }
    // The default -1 lands on position 0, the entry without a category, and a category beyond the
    // list's end is clamped to the last entry; category 2 becomes position 3.
    const int k = std::clamp(category.value + 1, 0, Category->count() - 1);
    const auto [back, fore] = categoryColors(k);
    paintControl(Resource, back, fore);
    Category->setCurrentIndex(k);
    return true;
}

std::pair<int, int> Trous::categoryColors(int k) const {
    // Position 0 has no category colour, so it shows black on white; every other position uses its
    // category's colours, one index lower.
    if (k == 0)
        return {WinBlack, WinWhite};
    return {g.Category_Color[std::size_t(k - 1)], categoryTextColor(g, k - 1)};
}

int Trous::days() const {
    return int(CalF->GetDate().daysTo(CalT->GetDate()));
}

void Trous::Category_Click() {
    const int k = Category->currentIndex();
    // -1 comes from a list that is cleared or has nothing chosen yet; nothing is painted or
    // searched.
    if (k < 0)
        return;
    const auto [back, fore] = categoryColors(k);
    paintControl(Category, back, fore);
    Search_Holes();
}

void Trous::CalF_DateClicked() {
    NB_Jour->setText(QString::number(days()));
    {
        // The scroll bar follows the start date; its own event would search a second time.
        const QSignalBlocker quiet(HScroll);
        HScroll->setValue(int(g.FirstDate.daysTo(CalF->GetDate())));
        Sv_HScroll = HScroll->value();
    }
    Search_Holes();
}

void Trous::CalT_DateClicked() {
    CalF_DateClicked();
}

void Trous::HScroll_Change() {
    const int position = HScroll->value();
    const int d = position - Sv_HScroll;
    QDate start;
    // For example, a start of 10 March, 7 days and a page click forward give a start of 10 April
    // and an end of 17 April; any other move sets the start to the plan's first date plus the
    // position.
    if (d == HScroll->pageStep())
        start = CalF->GetDate().addMonths(1);
    else if (d == -HScroll->pageStep())
        start = CalF->GetDate().addMonths(-1);
    else
        start = g.FirstDate.addDays(position);
    CalF->SetDate(start);
    // The end follows the start by the shown day count, so the period keeps its length.
    CalT->SetDate(start.addDays(NB_Jour->text().toInt()));
    Sv_HScroll = position;
    Search_Holes();
}

void Trous::Search_Holes() {
    // Until Flg_Activated is set, a call only sets it and searches nothing.
    if (!Flg_Activated) {
        Flg_Activated = true;
        return;
    }
    // A period of zero days or a reversed one shows the message and keeps the last list.
    if (NB_Jour->text().toInt() <= 0) {
        msgBox(279, g.Id_Lg, MsgIcon::Information);
        return;
    }
    // A category the plan did not give at the opening is read first, as the opening reads it;
    // chosen, it searches.
    if (Category->currentIndex() < 0) {
        // When chooseCallerCategory sets the list's index, that change runs Category_Click, which
        // searches; returning here avoids a second search.
        chooseCallerCategory();
        return;
    }
    Clear_LesTrous();
    const HoleSearch search{Category->currentIndex(), CalF->GetDate(), CalT->GetDate(),
                            Resource->text(), Nom_Caller};
    // rows_ receives the found entries, each with its category, so OK can hand one back without
    // another read.
    const DbStatus status = qdl::Search_Holes(g.Cnt_DB, search, &rows_);
    if (!status) {
        rows_.clear();
        // showRows still refits the columns to the blank row Clear_LesTrous left; the count of 0
        // it writes is cleared below.
        showRows();
        // No figure for what the plan did not give.
        Nb_Free->clear();
        msgBox(860, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
               reasonText(status, g.Id_Lg));
        return;
    }
    showRows();
}

void Trous::showRows() {
    // With no rows, the single blank row from Clear_LesTrous stays, so the grid never has zero
    // rows.
    if (!rows_.isEmpty()) {
        LesTrous->setRowCount(int(rows_.size()));
        for (int i = 0; i < int(rows_.size()); ++i) {
            const HoleEntry &e = rows_.at(i);
            LesTrous->setItem(i, 0, cell(holeDaysText(e.before), ColumnAlignment[0]));
            LesTrous->setItem(i, 1, cell(e.name, ColumnAlignment[1]));
            LesTrous->setItem(i, 2, cell(holeDaysText(e.after), ColumnAlignment[2]));
        }
    }
    fitColumns();
    Nb_Free->setText(QString::number(rows_.size()));
    // markRows must run after the cells exist, because it reads each row's name item.
    markRows();
}

void Trous::markRows() {
    // Mode 0 has no caller's resource to mark.
    if (From_Form == 0)
        return;
    for (int i = 0; i < int(rows_.size()); ++i)
        LesTrous->item(i, 1)->setBackground(
            rows_.at(i).name == Resource->text() ? Marked : QColor(Qt::white));
}

void Trous::Clear_LesTrous() {
    // The rows go: none of those the list shows next is chosen yet. None is current either, or
    // the list, removing the current row, would make a neighbour current and show it selected.
    Flg_RowChosen = false;
    LesTrous->selectionModel()->clearCurrentIndex();
    LesTrous->clearSelection();
    // A single blank row keeps the header and the grid's shape when nothing has been found.
    LesTrous->setRowCount(1);
    for (int c = 0; c < 3; ++c)
        LesTrous->setItem(0, c, cell(QString(), ColumnAlignment[c]));
    const int lg = g.Id_Lg;
    // The first and last headers share one string; the before and after columns differ only by
    // their position.
    const QStringList header{Res_Text(310 + lg), Res_Text(334 + lg), Res_Text(310 + lg)};
    for (int c = 0; c < 3; ++c) {
        auto *item = new QTableWidgetItem(header.at(c));
        item->setTextAlignment(ColumnAlignment[c] | Qt::AlignVCenter);
        LesTrous->setHorizontalHeaderItem(c, item);
    }
    fitColumns();
}

void Trous::fitColumns() {
    // The designed widths are a least: a column is as wide as its header and its widest cell in
    // the font in use, so that no day count and no name is ever cut.
    const QFontMetrics cells(LesTrous->font());
    const int padding = columnPadding(*LesTrous);
    int columns = 0;
    for (int c = 0; c < 3; ++c) {
        // For example, the name column is at least 100 px, and wider when its header or a resource
        // name needs more.
        int width = std::max(px(ColumnWidths[c]), titleWidth(*LesTrous, c));
        for (int r = 0; r < LesTrous->rowCount(); ++r)
            if (const QTableWidgetItem *item = LesTrous->item(r, c))
                width = std::max(width, cells.horizontalAdvance(item->text()) + padding);
        LesTrous->setColumnWidth(c, width);
        columns += width;
    }
    // The wider designed list is used once the grid has 14 rows, leaving room for the vertical
    // scroll bar.
    const bool scrolls = LesTrous->rowCount() + 1 >= 15;
    const int designed = px(scrolls ? WideList : NarrowList);
    // For example, columns of 30, 100 and 30 px total 160; the narrow 166-px design leaves 6 px
    // beside them, so columns widened to 180 px make the list 186 px wide.
    const int designedColumns = px(ColumnWidths[0]) + px(ColumnWidths[1]) + px(ColumnWidths[2]);
    // The room the design leaves beside the columns (the frame, the scroll bar) stays.
    LesTrous->setFixedWidth(std::max(designed, columns + designed - designedColumns));
}

void Trous::LesTrous_MouseDown(int row, int column) {
    // A cell press chooses its row; row -1 is a header click and sorts by that column.
    if (row >= 0) {
        Flg_RowChosen = true;
        LesTrous->setCurrentCell(row, column);
        LesTrous->selectRow(row);
        return;
    }
    if (rows_.isEmpty())
        return;
    // showRows rewrites every cell, so the current row and selection are set again below.
    sortHoles(rows_, column);
    showRows();
    int current = 0;
    // After sorting, the caller's resource row becomes current, and the first row when it is
    // absent or there is no caller.
    if (From_Form != 0)
        for (int i = 0; i < int(rows_.size()); ++i)
            if (rows_.at(i).name == Resource->text()) {
                current = i;
                break;
            }
    // The row made current is shown selected only where a row was chosen, as Exit then hands
    // it back; else it is where the keys start from, and Exit hands nothing back.
    if (Flg_RowChosen) {
        LesTrous->setCurrentCell(current, 0);
        LesTrous->selectRow(current);
    } else {
        LesTrous->clearSelection();
        LesTrous->setCurrentCell(current, 0, QItemSelectionModel::NoUpdate);
    }
}

void Trous::LesTrous_KeyChosen() {
    Flg_RowChosen = true;
}

void Trous::OK_Click() {
    // The rows hold the resources as the search read them, each with its category: the one
    // chosen goes back with its own, and nothing is read again.
    const int row = LesTrous->currentRow();
    // Only modes with a caller hand something back, and only for a row the user chose by mouse or
    // key.
    if (From_Form != 0 && Flg_RowChosen && row >= 0 && row < int(rows_.size())) {
        const HoleEntry &chosen = rows_.at(row);
        // A blank name or the caller's own resource returns nothing; otherwise the user confirms,
        // with No as the default, and only Yes records the choice.
        if (!chosen.name.isEmpty() && chosen.name != Resource->text() &&
            msgBox(218, g.Id_Lg, MsgIcon::Question, MsgButtons::YesNo, MsgAnswer::No,
                   chosen.name) == MsgAnswer::Yes)
            choice_ = FreeResourceChoice{chosen.category, chosen.name};
    }
    // The dialog is accepted in every case; choice_ tells whether anything came back.
    accept();
}

std::optional<FreeResourceChoice> openFreeResourceSearch(Global_State &g, QWidget *parent,
                                                         const FreeResourceRequest &request) {
    // Without an open database the window is not opened and no choice is returned.
    if (!g.DB_Open || !g.Cnt_DB)
        return std::nullopt;
    Trous window(g, request, parent);
    runModal(window);
    return window.choice();
}

} // namespace qdl
