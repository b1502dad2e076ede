/*
 * Runs the booking history dialog: a grid over a `HistoryModel`, a booking frame, four period
 * options and the print and OK buttons. `Dessin_Historique` reads the chosen period, in date or
 * customer order, into `RHist` and hands it to the model. A user move of the current line stores
 * its name, date and rank in the `Sel_*` fields, and `Historique_Search` finds that booking in
 * `RHist` to show in the frame. `moving_` is set around every cursor move the window makes itself,
 * so that `ListHistorique_SelChange` ignores those moves. A press on the header switches the
 * order, and printing reads the list again from the plan.
 */
#include "gui/reports/Historique.h"

#include "core/platform/BusyPointer.h"
#include "core/platform/Clock.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/reports/HistoryPrintout.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/customers/CustomerWindows.h"
#include "gui/customers/EditorBoxes.h"
#include "gui/customers/ListGrid.h"
#include "gui/platform/ChosenRowView.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/PressOnList.h"
#include "gui/platform/PrintDialogue.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/reports/HistoryModel.h"
#include "gui/reports/ReportPrinting.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qdl {

namespace {

// The number of lines the grid shows at once; `ListHistorique_SelChange` scrolls to keep the
// current line among them.
constexpr int VisibleLines = 17;

QRadioButton *makeOption(QWidget *parent, const char *name) {
    auto *option = new QRadioButton(parent);
    option->setObjectName(QLatin1String(name));
    return option;
}

} // namespace

Historique::Historique(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("Historique"));
    ListHistorique = new ChosenRowView<QTableView>(this);
    lines_ = new HistoryModel(ListHistorique);
    ListHistorique->setModel(lines_);
    setUpListGrid(ListHistorique, "ListHistorique", VisibleLines);
    ListHistorique->setFixedWidth(px(3600));
    // Presses and releases on the header, its viewport and the grid's viewport all reach
    // `eventFilter`.
    ListHistorique->horizontalHeader()->installEventFilter(this);
    ListHistorique->horizontalHeader()->viewport()->installEventFilter(this);
    ListHistorique->viewport()->installEventFilter(this);
    frame.build(this, "frBooking", false);
    lblSelection = new QGroupBox(this);
    lblSelection->setObjectName(QStringLiteral("lblSelection"));
    optAll = makeOption(lblSelection, "optAll");
    optPast = makeOption(lblSelection, "optPast");
    optIn = makeOption(lblSelection, "optIn");
    optFutur = makeOption(lblSelection, "optFutur");
    auto *options = new QHBoxLayout(lblSelection);
    for (QRadioButton *o : {optAll, optPast, optIn, optFutur})
        options->addWidget(o);
    Printer = makeButton(this, "Printer");
    OK = makeButton(this, "OK");

    auto *left = new QVBoxLayout;
    left->addWidget(ListHistorique, 0, Qt::AlignLeft);
    left->addStretch();
    left->addWidget(lblSelection);
    auto *right = new QVBoxLayout;
    right->addWidget(frame.frBooking, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Printer);
    buttons->addWidget(OK);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(left);
    layout->addLayout(right);

    // `Form_Load` checks the future option before the toggles are connected, so opening reads
    // nothing here; the opener calls `Dessin_Historique` itself.
    Form_Load();

    connect(ListHistorique->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ListHistorique_SelChange(); });
    for (QRadioButton *o : {optAll, optPast, optIn, optFutur})
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            // `toggled` fires for the option switched off as well; reacting only to the one
            // switched on reads the list once per change.
            if (on)
                optClick();
        });
    connect(Printer, &QPushButton::clicked, this, [this] { Printer_Click(); });
    connect(frame.cmdSendEmail, &QPushButton::clicked, this, [this] { cmdSendEmail_Click(); });
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });
}

void Historique::Form_Load() {
    const int lg = g.Id_Lg;
    setWindowTitle(productName());
    frame.setCaptions(lg);
    frame.cmdSendEmail->setText(QStringLiteral("Send &Email"));
    frame.Lib_split->hide();
    frame.Split->hide();
    lblSelection->setTitle(Res_Text(613 + lg));
    optAll->setText(Res_Text(744 + lg));
    optPast->setText(Res_Text(390 + lg));
    optIn->setText(Res_Text(301 + lg));
    optFutur->setText(Res_Text(297 + lg));
    Printer->setText(Res_Text(195 + lg));
    OK->setText(Res_Text(171 + lg));
    optFutur->setChecked(true);
}

void Historique::M_BookingHistory_Click(OpenerContext &c) {
    if (!c.g.DB_Open)
        return;
    Historique window(c.g, c.window);
    // The first fill is in date order. `Flg_FirstShow` then lets the first `showEvent` show the
    // first line's booking through `Form_Activate`.
    window.Flg_ByDate = true;
    window.Dessin_Historique();
    window.Flg_FirstShow = true;
    runModal(window);
}

HistoryPeriod Historique::period() const {
    if (optAll->isChecked())
        return HistoryPeriod::All;
    if (optPast->isChecked())
        return HistoryPeriod::Past;
    if (optIn->isChecked())
        return HistoryPeriod::In;
    return HistoryPeriod::Futur;
}

// ---- Lines --------------------------------------------------------------------------------

int Historique::currentLine() const {
    return gridCurrentRow(ListHistorique);
}

int Historique::topLine() const {
    return gridTopRow(ListHistorique);
}

void Historique::setTopLine(int line) {
    gridSetTopRow(ListHistorique, line);
}

void Historique::putCursor(int line) {
    // Lines count from 1 and map to model row `line - 1`. The cursor goes to column 0 in date
    // order and column 1 in customer order.
    line = std::clamp(line, 1, lines_->rowCount());
    // The `currentChanged` raised by this move is ignored by `ListHistorique_SelChange`.
    moving_ = true;
    ListHistorique->setCurrentIndex(lines_->index(line - 1, Flg_ByDate ? 0 : 1));
    moving_ = false;
}

void Historique::markLine() {
    const int row = std::clamp(currentLine(), 1, lines_->rowCount()) - 1;
    moving_ = true;
    ListHistorique->selectRow(row);
    // `NoUpdate` moves the current index without dropping the whole-row selection just made.
    ListHistorique->selectionModel()->setCurrentIndex(lines_->index(row, Flg_ByDate ? 0 : 1),
                                                      QItemSelectionModel::NoUpdate);
    moving_ = false;
}

void Historique::takeCurrentLine() {
    Sel_Row = currentLine();
    Sel_TopRow = topLine();
    const int row = std::min(Sel_Row, int(RHist.size())) - 1;
    Sel_Nom = RHist.at(row).Nom_L;
    Sel_Date = RHist.at(row).DD_L;
    // Name, arrival date and rank are the three values `Historique_Search` uses to find the
    // booking again.
    Sel_Rank = historyRank(RHist, row);
}

// ---- Filling and finding ------------------------------------------------------------------

void Historique::Dessin_Historique() {
    const BusyScope busy;
    const int lg = g.Id_Lg;
    moving_ = true;
    // The model drops its pointer to `RHist` before the list is cleared and read, and gets it back
    // once the read is done.
    lines_->setRows(nullptr, {}, {});
    RHist.clear();
    DbStatus st;
    if (g.Cat_DB)
        st = readHistory(*g.Cat_DB, period(), Flg_ByDate, &RHist);
    if (!st)
        msgBoxRefusedList(lg, st);
    // Records whether these lines are the plan's answer; `Printer_Click` reads the list again when
    // they are not.
    listRead_ = st.ok();
    Flg_Empty = RHist.isEmpty();
    // The date column as designed, or as wide as the station's dates need.
    const QString dateFormat = SystemInfo::current().regional().shortDateFormat;
    // The date column takes the width the station's short date form needs plus 12 pixels, but
    // never less than its designed 1100 twips.
    const int dateWidth = std::max(px(1100), ListHistorique->fontMetrics().horizontalAdvance(
                                                 QDate(2026, 12, 28).toString(dateFormat)) +
                                                 12);
    lines_->setRows(&RHist, {Res_Text(276 + lg), Res_Text(467 + lg)}, dateFormat);
    ListHistorique->setColumnWidth(0, px(2400));
    ListHistorique->setColumnWidth(1, dateWidth);
    if (!Flg_Empty)
        ListHistorique->setFixedWidth(dateWidth - px(1100) +
                                      (RHist.size() + 1 < 19 ? px(3500) : px(3750)));
    ListHistorique->setCurrentIndex(lines_->index(0, Flg_ByDate ? 0 : 1));
    setTopLine(1); // a new fill starts at its first line
    moving_ = false;
}

void Historique::Historique_Search() {
    const int row = historySearch(RHist, Sel_Nom, Sel_Date, Sel_Rank);
    // A booking no longer found in `RHist` is reported, and the frame keeps the booking it showed.
    if (row < 0) {
        msgBox(345, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    frame.show(g, RHist.at(row));
}

void Historique::Leave_Historique() {
    // The model is detached before `RHist` is cleared, as in `Dessin_Historique`.
    lines_->setRows(nullptr, {}, {});
    RHist.clear();
}

// ---- Activation and the grid's handlers -----------------------------------------------------

void Historique::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // Called on every show; `Form_Activate` acts only on the first one.
    Form_Activate();
}

void Historique::Form_Activate() {
    if (!Flg_FirstShow)
        return;
    Flg_FirstShow = false;
    showFirstLine();
}

void Historique::showFirstLine() {
    // With an empty list no booking is searched, but the cursor, top line and selection are still
    // reset.
    if (!Flg_Empty) {
        takeCurrentLine();
        Historique_Search();
    }
    putCursor(1);
    Sel_Row = 1;
    setTopLine(1);
    Sel_TopRow = 1;
    markLine();
}

void Historique::ListHistorique_SelChange() {
    if (moving_)
        return;
    // An empty list has no booking to show; only the selection is restored.
    if (Flg_Empty) {
        markLine();
        return;
    }
    takeCurrentLine();
    Historique_Search();
    const int line = currentLine();
    const int top = topLine();
    if (line < top)
        setTopLine(line);
    else if (line - top >= VisibleLines)
        setTopLine(line - (VisibleLines - 1));
    markLine();
}

void Historique::ListHistorique_MouseDown(int x, int y) {
    // Only the header row, the first 200 twips, reacts; `eventFilter` always passes 0.
    if (y > 200)
        return;
    // A press right of 2300 twips from the grid's left edge sorts by date; anywhere else sorts by
    // customer.
    Flg_ByDate = x > 2300;
    // The list is read again in the new order and the cursor goes to its first line. The `Sel_*`
    // fields change only on the release that follows.
    Dessin_Historique();
    putCursor(1);
}

void Historique::ListHistorique_MouseUp() {
    if (!Flg_Empty) {
        takeCurrentLine();
        Historique_Search();
    }
    markLine();
}

bool Historique::eventFilter(QObject *watched, QEvent *event) {
    QHeaderView *header = ListHistorique->horizontalHeader();
    const bool onHeader = watched == header || watched == header->viewport();
    if (onHeader || watched == ListHistorique->viewport()) {
        // Only header presses switch the order. A release over the header or the rows takes the
        // current line and shows its booking.
        if (event->type() == QEvent::MouseButtonPress && onHeader) {
            // The header row is the grid's first 200 twips; positions in twips from the grid's
            // left edge.
            const auto *mouse = static_cast<QMouseEvent *>(event);
            const QPoint inGrid =
                static_cast<QWidget *>(watched)->mapTo(ListHistorique, mouse->position().toPoint());
            // Pixels times 15 give twips; y is 0 because the press is on the header.
            ListHistorique_MouseDown(inGrid.x() * 15, 0);
        } else if (event->type() == QEvent::MouseButtonRelease) {
            ListHistorique_MouseUp();
        }
    }
    // The event is passed on, so the grid and header still handle it themselves.
    return QDialog::eventFilter(watched, event);
}

// ---- Buttons ------------------------------------------------------------------------------

void Historique::optClick() {
    // The list is read again for the new period, then the stored line and top line return.
    // `putCursor` clamps the line to the new list's length.
    Dessin_Historique();
    putCursor(Sel_Row);
    setTopLine(Sel_TopRow);
    markLine();
}

void Historique::Printer_Click() {
    // A list the plan refused is no empty list: it is read first, as the opening reads it.
    const auto readList = [this] {
        Dessin_Historique();
        if (listRead_)
            showFirstLine();
        return listRead_;
    };
    // An empty list has nothing to print.
    if (!listReadForPress(listRead_, PressOn::WholeList, readList) || Flg_Empty)
        return;
    // `Flg_ByDate` is saved and restored around the print.
    const bool Sv_ByDate = Flg_ByDate;
    const DbStatus printed = Historique_Print();
    Flg_ByDate = Sv_ByDate;
    // A printout the plan refused was said: the list keeps what it showed, read no second time
    // for the press.
    if (!Flg_ByDate && printed)
        Dessin_Historique();
    putCursor(Sel_Row);
    setTopLine(Sel_TopRow);
    markLine();
}

DbStatus Historique::Historique_Print() {
    g.Set_Portrait = true;
    g.Lock_Selection = true;
    QPrinter printer(QPrinter::HighResolution);
    Print_Dialogue(g, printer, this);
    // A cancelled printer dialogue counts as success: nothing was refused, so `Printer_Click` goes
    // on to restore the cursor.
    if (!g.Flg_OkCl)
        return DbStatus::success();
    DbStatus st;
    HistoryPrintout printout;
    {
        const BusyScope busy;
        QList<Current_Booking> rows;
        SplitPartIndex parts;
        // The printout reads the plan again instead of using `RHist`; without a catalogue the
        // result is `NotOpen`.
        st = g.Cat_DB ? readHistory(*g.Cat_DB, period(), Flg_ByDate, &rows)
                      : DbStatus::failure(DbError::NotOpen, QString());
        // Each step runs only after the one before succeeded, so the first refusal is the one
        // reported.
        if (st)
            st = parts.read(g.Cnt_DB);
        if (st)
            printout = historyPrintout(rows, parts, historyHeadingId(period()), g.Id_Lg, today());
    }
    if (!st) {
        // After a refusal `Flg_OkCl` is cleared as well, and the refusal is returned to
        // `Printer_Click`.
        g.Flg_OkCl = false;
        msgBoxRefusedList(g.Id_Lg, st);
        return st;
    }
    // Each split part whose other part is missing is told, and prints without it.
    for (int i = 0; i < printout.partnerMissing.size(); ++i)
        msgBox(350, g.Id_Lg, MsgIcon::Critical);
    printReport(g, printer, printout.lines);
    return st;
}

void Historique::cmdSendEmail_Click() {
    Send_Mail(g, frame.Email->text());
}

void Historique::OK_Click() {
    // The grid is detached from the rows before the dialog is accepted.
    Leave_Historique();
    accept();
}

} // namespace qdl
