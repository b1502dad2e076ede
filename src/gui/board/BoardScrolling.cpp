#include "gui/board/BoardScrolling.h"

#include "gui/board/Board.h"
#include "gui/board/BoardHitTest.h"
#include "gui/bookings/DatePickers.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

namespace qdl {

namespace {
constexpr int TickMs = 100;
}

BoardScrolling::BoardScrolling(Global_State &state, Board &board)
    : QObject(&board), g(state), board_(board), hScroll_(board.HScroll) {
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
    board.installEventFilter(this);
}

bool BoardScrolling::eventFilter(QObject *watched, QEvent *event) {
    // Only the watched object's address is compared until the event is a key or a mouse button,
    // which a board being destroyed does not receive.
    if (watched == hScroll_ && event->type() == QEvent::KeyPress) {
        // The right arrow goes to later days, the left one to earlier days (Qt's horizontal
        // scroll bar takes them the other way round).
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Right || key == Qt::Key_Left) {
            hScroll_->triggerAction(key == Qt::Key_Right ? QAbstractSlider::SliderSingleStepAdd
                                                         : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
        return false;
    }
    if (watched != &board_)
        return false;
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const ControlRef c = boardControlAt(board_, mouse->position());
    if (type == QEvent::MouseButtonPress) {
        pressedMonth_ = -1;
        if (c.kind != BoardControl::Mois)
            return false;
        if (mouse->button() == Qt::LeftButton)
            pressedMonth_ = c.index;
        return true;
    }
    // A click: the left button pressed and released on the same month label.
    const int pressed = pressedMonth_;
    pressedMonth_ = -1;
    if (pressed < 0)
        return false;
    if (c.kind == BoardControl::Mois && c.index == pressed && mouse->button() == Qt::LeftButton)
        Mois_Click(c.index);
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
    return board_.Mois.value(1, board_.Mois.value(0)).Top;
}

void BoardScrolling::Form_DragOver(TwipPoint point) {
    autoScroll.Form_DragOver(point.y, monthTop(), board_.HScroll->geometry().top() * 15);
    runTimers();
}

void BoardScrolling::dragOver(ControlRef control, TwipPoint local, DragState state) {
    autoScroll.dragOver(control, local, state, rows(), monthTop(),
                        board_.HScroll->geometry().top() * 15);
    runTimers();
}

void BoardScrolling::dragDrop(ControlRef control) {
    autoScroll.dragDrop(control);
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
