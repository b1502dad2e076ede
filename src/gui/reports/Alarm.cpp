#include "gui/reports/Alarm.h"

#include "core/bookings/BookingOutcome.h"
#include "core/bookings/BookingRecord.h"
#include "core/bookings/RemarkWriter.h"
#include "core/customers/PlanWriting.h"
#include "core/platform/Clock.h"
#include "core/platform/Messages.h"
#include "core/platform/db/DbStatus.h"
#include "core/platform/ini/Ini_File.h"
#include "core/reports/AlarmPrintout.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/bookings/BookingLooks.h"
#include "gui/customers/CustomerWindows.h"
#include "gui/customers/EditorBoxes.h"
#include "gui/customers/ListGrid.h"
#include "gui/platform/FocusReasons.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/PressOnList.h"
#include "gui/platform/PrintDialogue.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/reports/ReportPrinting.h"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>
#include <functional>

namespace qdl {

namespace {

const QString AlarmSection = QStringLiteral("Alarm");

// An alarm list. Its current line moves by the user's press or key on it, and by the view itself
// too: as the list gets the focus with no current line, the view makes its first line current.
// The window hears of it once the view's handler has ended: of a line the user asked for
// (`asked`, with the line), to choose it; of anything else the view did to the current line or
// its highlight (its own move, a line unselected by Ctrl and a click), to put its line back
// (`putBack`).
class AlarmList : public QListWidget {
public:
    AlarmList(QWidget *parent, std::function<void(int)> asked, std::function<void()> putBack)
        : QListWidget(parent), asked_(std::move(asked)), putBack_(std::move(putBack)) {}

protected:
    void keyPressEvent(QKeyEvent *event) override {
        const int before = currentRow();
        QListWidget::keyPressEvent(event);
        userMoved(before);
    }
    bool viewportEvent(QEvent *event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            const int before = currentRow();
            const bool handled = QListWidget::viewportEvent(event);
            userMoved(before);
            return handled;
        }
        default:
            return QListWidget::viewportEvent(event);
        }
    }
    void focusInEvent(QFocusEvent *event) override {
        const int before = currentRow();
        QListWidget::focusInEvent(event);
        if (currentRow() != before)
            putBack_();
    }
    // The view marks the keyboard's place on its current line only: with no line chosen here,
    // the mark goes on the line a key would choose (the first), or on the empty list.
    void paintEvent(QPaintEvent *event) override {
        QListWidget::paintEvent(event);
        if (!hasFocus() || currentIndex().isValid())
            return;
        QStyleOptionFocusRect mark;
        mark.initFrom(this);
        mark.rect = count() > 0 ? visualItemRect(item(0)) : viewport()->rect();
        mark.backgroundColor = palette().color(QPalette::Base);
        QPainter painter(viewport());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &mark, &painter, this);
    }

private:
    void userMoved(int before) {
        const int now = currentRow();
        if (now != before && now >= 0)
            asked_(now);
        else if (now != before || (now >= 0 && !currentItem()->isSelected()))
            putBack_();
    }

    std::function<void(int)> asked_;
    std::function<void()> putBack_;
};

} // namespace

Alarm::Alarm(Global_State &state, QWidget *parent) : QDialog(parent), g(state) {
    setObjectName(QStringLiteral("Alarm"));
    Leaving = makeLabel(this, "Leaving");
    Arrival = makeLabel(this, "Arrival");
    Event1 = makeLabel(this, "Event1");
    Event2 = makeLabel(this, "Event2");
    lblOverStay = makeLabel(this, "lblOverStay");
    for (int i = 0; i < DatedAlarmKinds; ++i) {
        Lib_Alarm[i] = new QLabel(this);
        Lib_Alarm[i]->setObjectName(QStringLiteral("Lib_Alarm(%1)").arg(i));
    }
    for (int i = 0; i < AlarmKindCount; ++i) {
        List_Alarm[i] = new AlarmList(
            this, [this, i](int line) { selectLine(i, line); }, [this] { showChosenLine(); });
        List_Alarm[i]->setObjectName(QStringLiteral("List_Alarm(%1)").arg(i));
        List_Alarm[i]->setFixedWidth(px(1335));
        List_Alarm[i]->setMinimumHeight(px(4935));
        Ck_Alarm[i] = new QCheckBox(this);
        Ck_Alarm[i]->setObjectName(QStringLiteral("Ck_Alarm(%1)").arg(i));
    }
    frSelect = new QFrame(this);
    frSelect->setObjectName(QStringLiteral("frSelect"));
    frSelect->setFrameShape(QFrame::StyledPanel);
    Lib_PrintSel = makeLabel(this, "Lib_PrintSel");
    Printer = makeButton(this, "Printer");
    OK = makeButton(this, "OK");
    frame.build(this, "FrBooking", true);

    // Columns: the lists of Leaving and Arrival, the booking frame, the lists of the two events
    // and of the overstays; under each list its print box.
    auto *grid = new QGridLayout;
    const std::array<int, AlarmKindCount> column{0, 1, 3, 4, 5};
    const std::array<QLabel *, AlarmKindCount> titles{Leaving, Arrival, Event1, Event2,
                                                      lblOverStay};
    for (int i = 0; i < AlarmKindCount; ++i) {
        grid->addWidget(titles[i], 0, column[i]);
        if (i < DatedAlarmKinds)
            grid->addWidget(Lib_Alarm[i], 1, column[i]);
        grid->addWidget(List_Alarm[i], 2, column[i]);
        grid->addWidget(Ck_Alarm[i], 3, column[i], Qt::AlignHCenter);
    }
    grid->addWidget(frame.frBooking, 0, 2, 3, 1);
    grid->addWidget(frSelect, 3, 0, 1, 6);
    grid->addWidget(Lib_PrintSel, 3, 2, Qt::AlignHCenter);
    frSelect->lower();
    grid->setRowMinimumHeight(3, px(570));
    grid->setRowStretch(2, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Printer);
    buttons->addWidget(OK);
    auto *layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    frame.Remarque->installEventFilter(this);
    connect(frame.Remarque, &QPlainTextEdit::textChanged, this, [this] { Remarque_Change(); });
    connect(frame.cmdSendEmail, &QPushButton::clicked, this, [this] { cmdSendEmail_Click(); });
    connect(Printer, &QPushButton::clicked, this, [this] { Printer_Click(); });
    connect(OK, &QPushButton::clicked, this, [this] { OK_Click(); });

    Form_Load();
}

void Alarm::Form_Load() {
    const int lg = g.Id_Lg;
    setWindowTitle(productName());
    const std::array<QLabel *, AlarmKindCount> titles{Leaving, Arrival, Event1, Event2,
                                                      lblOverStay};
    for (int i = 0; i < AlarmKindCount; ++i)
        titles[i]->setText(Res_Text(alarmTitleId(i) + lg));
    Lib_Alarm[qdl::Event1]->setText(Res_Text(309 + lg));
    Lib_Alarm[qdl::Event2]->setText(Res_Text(309 + lg));
    Lib_PrintSel->setText(Res_Text(324 + lg));
    Printer->setText(Res_Text(195 + lg));
    OK->setText(Res_Text(171 + lg));
    frame.setCaptions(lg);
    frame.cmdSendEmail->setText(Res_Text(579 + lg));
    frame.Lib_split->hide();
    frame.Split->hide();

    alarms.overStay =
        overStayShown(Ini_Read(AlarmSection, QStringLiteral("Extension"), QString(), g.PathIni));
    for (QWidget *w :
         std::initializer_list<QWidget *>{lblOverStay, List_Alarm[Overstay], Ck_Alarm[Overstay]})
        w->setVisible(alarms.overStay);
    showRemarkWritable();
}

void Alarm::openAlarms() {
    const int lg = g.Id_Lg;
    for (int i = 0; i < DatedAlarmKinds; ++i)
        Lib_Alarm[i]->setText(alarmDayLabel(i, g.Alarm_NbDays[i], lg));

    const auto ticks =
        alarmPrintTicks(Ini_Read(AlarmSection, QStringLiteral("Printing"), QString(), g.PathIni));
    for (int i = 0; i < AlarmKindCount; ++i)
        Ck_Alarm[i]->setChecked(ticks[i]);

    readAlarmLists();
}

bool Alarm::readAlarmLists() {
    const bool overStay = alarms.overStay;
    alarms = alarmStateOn(today(), g.Alarm_NbDays, overStay);
    DbStatus st;
    if (g.Cat_DB)
        st = readAlarms(*g.Cat_DB, alarms);
    if (!st)
        msgBoxRefusedList(g.Id_Lg, st);
    alarmsRead_ = st.ok();
    for (int kind = 0; kind < AlarmKindCount; ++kind) {
        List_Alarm[kind]->clear();
        for (int line = 0; line < alarms.lines[kind].size(); ++line)
            List_Alarm[kind]->addItem(alarms.lineText(kind, line));
    }
    showChosenLine();

    if (alarms.overStay && !alarms.lines[Overstay].isEmpty()) {
        selectLine(Overstay, 0);
        return alarmsRead_;
    }
    for (int kind = 0; kind < DatedAlarmKinds; ++kind)
        if (!alarms.lines[kind].isEmpty()) {
            selectLine(kind, 0);
            return alarmsRead_;
        }
    return alarmsRead_;
}

void Alarm::M_Alarm_Click(OpenerContext &c) {
    if (!c.g.DB_Open)
        return;
    Alarm window(c.g, c.window);
    window.openAlarms();
    runModal(window);
}

void Alarm::selectLine(int kind, int line) {
    QListWidget *list = List_Alarm[kind];
    if (line < 0 || line >= list->count())
        return;
    // The highlight stays on the line shown while the remark typed for its booking is written;
    // a refusal says why and leaves that line chosen.
    showChosenLine();
    if (writeWaitingRemark(false) != Typed::Written)
        return;
    list->setCurrentIndex(list->model()->index(line, 0));
    List_Alarm_Click(kind);
}

void Alarm::showChosenLine() {
    // Set through the view: a list whose current line the view was told gives no line of its
    // own as it gets the focus.
    for (int kind = 0; kind < AlarmKindCount; ++kind) {
        QListWidget *list = List_Alarm[kind];
        const bool shown = kind == shownKind_ && shownLine_ >= 0 && shownLine_ < list->count();
        list->setCurrentIndex(shown ? list->model()->index(shownLine_, 0) : QModelIndex());
        if (!shown)
            list->clearSelection();
    }
}

// ---- Lines and the booking frame --------------------------------------------------------------

void Alarm::List_Alarm_Click(int Index) {
    const int line = List_Alarm[Index]->currentRow();
    if (line >= 0) {
        ListNb = Index;
        LineNb = line;
        LineText = List_Alarm[Index]->item(line)->text();
        Alarm_Search_Customer();
    }
    showChosenLine();
}

void Alarm::Alarm_Search_Customer() {
    const int row = alarms.searchRow(ListNb, LineNb, LineText);
    if (row < 0) {
        msgBox(346, g.Id_Lg, MsgIcon::Critical);
        return;
    }
    shownKind_ = ListNb;
    shownLine_ = LineNb;
    readAgain_ = false;
    showRow(row);
}

void Alarm::showRow(int row) {
    shownRow_ = row;
    filling_ = true;
    frame.show(g, alarms.recordset(shownKind_).at(row));
    filling_ = false;
    Flg_RemFilled = true;
    Flg_RemChanged = false;
    busyRefused_ = false;
    remValid_ = frame.Remarque->toPlainText();
    Rem_OnFocus = remValid_;
    showRemarkWritable();
}

void Alarm::showRemarkWritable() {
    const bool writable =
        shownRow_ >= 0 && shownKind_ != Overstay && !shownGone() && stationMayWrite(g).ok();
    frame.Remarque->setReadOnly(!writable);
    paintControl(frame.Remarque, writable ? 0xFFFFFF : 0xE0E0E0, 0);
}

bool Alarm::shownGone() const {
    return shownRow_ >= 0 &&
           alarms.goneRows.contains(alarms.recordset(shownKind_).at(shownRow_).Row_L.rowId);
}

// ---- The remark ---------------------------------------------------------------------------

bool Alarm::eventFilter(QObject *watched, QEvent *event) {
    if (watched == frame.Remarque) {
        // A remark is written when the user leaves the box for another control (or leaves the
        // window, leave()); not while the focus is only away in another window or a popup.
        if (event->type() == QEvent::FocusIn &&
            gotTheFocusAnew(*watched, *static_cast<QFocusEvent *>(event)))
            Remarque_GotFocus();
        else if (event->type() == QEvent::FocusOut &&
                 leftForAnotherControl(*watched, *static_cast<QFocusEvent *>(event)))
            Remarque_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void Alarm::Remarque_GotFocus() {
    Rem_OnFocus = frame.Remarque->toPlainText();
}

void Alarm::Remarque_Change() {
    if (filling_)
        return;
    if (!Flg_RemFilled) {
        Flg_RemFilled = true;
        return;
    }
    QPlainTextEdit *box = frame.Remarque;
    const auto putBack = [this, box](const QString &text) {
        filling_ = true;
        box->setPlainText(text);
        box->moveCursor(QTextCursor::End);
        filling_ = false;
    };
    // The remark of an overstay booking is not changed here.
    if (shownKind_ == Overstay && box->hasFocus()) {
        putBack(Rem_OnFocus);
        return;
    }
    // The box takes no more than its column holds.
    if (textLength(storedRemark(box->toPlainText())) > RemarkLength) {
        putBack(remValid_);
        return;
    }
    remValid_ = box->toPlainText();
    Flg_RemChanged = true;
}

void Alarm::Remarque_LostFocus() {
    if (shownKind_ != Overstay && writeWaitingRemark(false) != Typed::Written)
        noteRefusal();
}

Alarm::Typed Alarm::writeWaitingRemark(bool closing) {
    if (!Flg_RemChanged || shownRow_ < 0)
        return Typed::Written;
    BookingOutcome outcome;
    if (!readAgain_) {
        outcome = Alarm_Save_Customer();
        if (outcome) {
            Flg_RemChanged = false;
            busyRefused_ = false;
            return Typed::Written;
        }
    }
    // A booking changed or deleted at another station: nothing is written to it before it is
    // read again and shown as the plan holds it now.
    if (readAgain_ || outcome.result == BookingResult::RowChanged) {
        const BookingOutcome read = readShownRowAgain();
        if (read || read.result == BookingResult::RowChanged) {
            msgBox(BookingMessage::RowChanged, g.Id_Lg, MsgIcon::Critical);
            return Typed::GivenBack;
        }
        // Not read: the frame keeps what it shows, and the read's refusal is said.
        outcome = read;
    }
    // Refused as busy, the write (or the read before it) changed nothing: the typed remark waits.
    if (!readAgainAfterWrite(outcome.status)) {
        const bool notKept = closing && busyRefused_;
        msgBox(notKept ? PlanBusyTextNotKept : PlanBusyMessage, g.Id_Lg, MsgIcon::Exclamation);
        busyRefused_ = true;
        return notKept ? Typed::GivenBack : Typed::Waits;
    }
    showBookingOutcome(outcome, g.Id_Lg);
    giveBackRemark();
    return Typed::GivenBack;
}

BookingOutcome Alarm::readShownRowAgain() {
    // Only the booking shown: a row that now holds another booking (or the same one changed
    // beyond its remark) counts as gone, for nothing to be written to it here.
    Current_Booking now;
    const BookingOutcome read =
        readShownBooking(g.Cnt_DB, alarms.recordset(shownKind_).at(shownRow_).Row_L, now);
    readAgain_ = !read && read.result != BookingResult::RowChanged;
    if (read) {
        alarms.replaceRow(now);
        showRow(shownRow_);
    } else if (!readAgain_) {
        alarms.goneRows.insert(alarms.recordset(shownKind_).at(shownRow_).Row_L.rowId);
        giveBackRemark();
        showRemarkWritable();
    }
    return read;
}

void Alarm::giveBackRemark() {
    if (shownRow_ >= 0) {
        filling_ = true;
        frame.Remarque->setPlainText(shownRemark(alarms.recordset(shownKind_).at(shownRow_).Rem_L));
        frame.Remarque->moveCursor(QTextCursor::End);
        filling_ = false;
        remValid_ = frame.Remarque->toPlainText();
        Rem_OnFocus = remValid_;
    }
    Flg_RemChanged = false;
    busyRefused_ = false;
}

BookingOutcome Alarm::Alarm_Save_Customer() {
    if (shownRow_ < 0 || shownKind_ == Overstay)
        return BookingOutcome::done();
    Current_Booking row = alarms.RS_Alarm.at(shownRow_);
    const RemarkWritten written =
        writeBookingRemark(g.Cnt_DB, row, storedRemark(frame.Remarque->toPlainText()));
    if (!written.outcome)
        return written.outcome;
    alarms.replaceRow(row);
    if (written.otherPart.Row_L.isSet())
        alarms.replaceRow(written.otherPart);
    // The shown part keeps its remark: the box only informs.
    if (written.partnerMissing)
        msgBox(350, g.Id_Lg, MsgIcon::Critical);
    return BookingOutcome::done();
}

// ---- Buttons ------------------------------------------------------------------------------

void Alarm::cmdSendEmail_Click() {
    Send_Mail(g, frame.Email->text());
}

void Alarm::Printer_Click() {
    if (writeWaitingRemark(false) != Typed::Written)
        return;
    // Alarms the plan refused are no alarms: they are read first, as the opening reads them.
    if (!listReadForPress(alarmsRead_, PressOn::WholeList, [this] { return readAlarmLists(); }))
        return;
    Alarm_Print();
}

void Alarm::Alarm_Print() {
    if (!alarmsToPrint(alarms)) {
        msgBox(355, g.Id_Lg, MsgIcon::Information);
        return;
    }
    AlarmPrintChoice choice;
    for (int i = 0; i < AlarmKindCount; ++i)
        choice.ticked[i] = Ck_Alarm[i]->isChecked();
    g.Lock_Selection = !alarmSelectionOffered(alarms, choice.ticked);
    g.Set_Portrait = true;
    QPrinter printer(QPrinter::HighResolution);
    Print_Dialogue(g, printer, this);
    if (!g.Flg_OkCl)
        return;
    choice.selectionOnly = g.Is_It_Selection && !g.Lock_Selection;
    for (int i = 0; i < DatedAlarmKinds; ++i)
        choice.dayLabels[i] = Lib_Alarm[i]->text();
    choice.lg = g.Id_Lg;
    printReport(g, printer, alarmPrintout(alarms, choice));
}

void Alarm::OK_Click() {
    if (leave())
        accept();
}

void Alarm::reject() {
    if (leave())
        QDialog::reject();
}

bool Alarm::leave() {
    if (closed_)
        return true;
    // A remark the plan, busy at another station, refuses for the first time waits in the box
    // and the window stays; refused again, it is said not to be kept and the window closes:
    // nobody is held in it while another station holds the plan.
    if (writeWaitingRemark(true) == Typed::Waits)
        return false;
    closed_ = true;
    std::array<bool, AlarmKindCount> ticks{};
    for (int i = 0; i < AlarmKindCount; ++i)
        ticks[i] = Ck_Alarm[i]->isChecked();
    if (!Ini_Write(AlarmSection, QStringLiteral("Printing"), alarmPrintLetters(ticks), g.PathIni))
        msgBox(995, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, g.PathIni);
    CloseAlarm();
    return true;
}

void Alarm::CloseAlarm() {
    alarms = alarmStateOn(alarms.today, alarms.Alarm_NbDays, alarms.overStay);
    shownRow_ = -1;
    shownKind_ = -1;
    shownLine_ = -1;
}

} // namespace qdl
