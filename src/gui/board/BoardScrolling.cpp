#include "gui/board/BoardScrolling.h"

#include "gui/board/Board.h"
#include "gui/bookings/DatePickers.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <iterator>

namespace qdl {

namespace {
constexpr int TickMs = 100;
}

BoardScrolling::BoardScrolling(Global_State &state, Board &board)
    : QObject(&board), g(state), board_(board), hScroll_(board.HScroll), today_(board.Today) {
    setObjectName(QStringLiteral("BoardScrolling"));
    TimerVPlus = new QTimer(this);
    TimerVPlus->setObjectName(QStringLiteral("TimerVPlus"));
    TimerVPlus->setInterval(TickMs);
    TimerVMoins = new QTimer(this);
    TimerVMoins->setObjectName(QStringLiteral("TimerVMoins"));
    TimerVMoins->setInterval(TickMs);
    connect(TimerVPlus, &QTimer::timeout, this, [this] { TimerVPlus_Timer(); });
    connect(TimerVMoins, &QTimer::timeout, this, [this] { TimerVMoins_Timer(); });
    // The scroll bars move with the arrow and page keys once they have the focus.
    board.HScroll->setFocusPolicy(Qt::StrongFocus);
    board.VScroll->setFocusPolicy(Qt::StrongFocus);
    hScroll_->installEventFilter(this);
    today_->installEventFilter(this);
    board.handlers.Mois_Click = [this](int Index) { Mois_Click(Index); };
    connect(&board, &Board::draggedOver, this, &BoardScrolling::dragOver);
    connect(&board, &Board::dropped, this, [this](ControlRef c, TwipPoint) { dragDrop(c); });
    connect(&board, &Board::dragEnded, this, &BoardScrolling::dragEnded);
}

bool BoardScrolling::eventFilter(QObject *watched, QEvent *event) {
    // Only the watched objects' addresses are compared until the event is a key, which a
    // control being destroyed does not receive.
    if ((watched != hScroll_ && watched != today_) || event->type() != QEvent::KeyPress)
        return false;
    auto *keyEvent = static_cast<QKeyEvent *>(event);
    const int key = keyEvent->key();
    if (watched == today_) {
        // The Today button holds the focus when the program starts: the keys that move the days
        // go to the day scroll bar, which keeps the focus from then on.
        static const int dayKeys[] = {Qt::Key_Left,     Qt::Key_Right, Qt::Key_PageUp,
                                      Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};
        if (std::find(std::begin(dayKeys), std::end(dayKeys), key) == std::end(dayKeys))
            return false;
        hScroll_->setFocus(Qt::OtherFocusReason);
        QKeyEvent copy(QEvent::KeyPress, key, keyEvent->modifiers(), keyEvent->text(),
                       keyEvent->isAutoRepeat(), ushort(keyEvent->count()));
        QCoreApplication::sendEvent(hScroll_, &copy);
        return true;
    }
    // The right arrow goes to later days, the left one to earlier days (Qt's horizontal scroll
    // bar takes them the other way round).
    if (key != Qt::Key_Right && key != Qt::Key_Left)
        return false;
    hScroll_->triggerAction(key == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                 : QAbstractSlider::SliderSingleStepSub);
    return true;
}

void BoardScrolling::Mois_Click(int Index) {
    Q_UNUSED(Index);
    if (!g.FirstDate.isValid())
        return;
    const std::optional<QDate> date = pickDate(
        g, g.FirstDate.addDays(g.D), {g.FirstDate, g.LastDate.addDays(-1)}, board_.window());
    // A date past the last first day the scroll bar can take shows the board's last days.
    if (date)
        g.D = jumpDayIndex(g.FirstDate, *date, board_.HScroll->maximum());
    board_.HScroll->setValue(g.D);
}

RowScroll BoardScrolling::rows() const {
    return {board_.VScroll->value(), board_.VScroll->minimum(), board_.VScroll->maximum()};
}

void BoardScrolling::runTimers() {
    const auto follow = [](QTimer *timer, bool enabled) {
        if (enabled && !timer->isActive())
            timer->start();
        else if (!enabled && timer->isActive())
            timer->stop();
    };
    follow(TimerVPlus, autoScroll.TimerVPlus);
    follow(TimerVMoins, autoScroll.TimerVMoins);
}

void BoardScrolling::HScroll_DragOver(DragState State) {
    autoScroll.HScroll_DragOver(State, rows());
    runTimers();
}

void BoardScrolling::Mois_DragOver(int Index, DragState State) {
    Q_UNUSED(Index);
    autoScroll.Header_DragOver(State, rows());
    runTimers();
}

void BoardScrolling::Jour_DragOver(int Index, DragState State) {
    Q_UNUSED(Index);
    autoScroll.Header_DragOver(State, rows());
    runTimers();
}

int BoardScrolling::monthTop() const {
    const QList<BoardLabel> &months = board_.model.Mois;
    return months.value(1, months.value(0)).Top;
}

int BoardScrolling::hScrollTop() const {
    return board_.model.HScroll.Top;
}

void BoardScrolling::Form_DragOver(TwipPoint point) {
    autoScroll.Form_DragOver(point.y, monthTop(), hScrollTop());
    runTimers();
}

void BoardScrolling::dragOver(ControlRef control, TwipPoint local, DragState state) {
    autoScroll.dragOver(control, local, state, rows(), monthTop(), hScrollTop());
    runTimers();
}

void BoardScrolling::dragDrop(ControlRef control) {
    autoScroll.dragDrop(control);
    runTimers();
}

void BoardScrolling::dragEnded() {
    // Rows move only while a booking is dragged.
    autoScroll.TimerVPlus = autoScroll.TimerVMoins = false;
    runTimers();
}

void BoardScrolling::TimerVPlus_Timer() {
    const std::optional<int> row = autoScroll.TimerVPlus_Timer(g.Flg_Dessin, rows());
    runTimers();
    if (row)
        board_.VScroll->setValue(*row);
}

void BoardScrolling::TimerVMoins_Timer() {
    const std::optional<int> row = autoScroll.TimerVMoins_Timer(g.Flg_Dessin, rows());
    runTimers();
    if (row)
        board_.VScroll->setValue(*row);
}

} // namespace qdl
