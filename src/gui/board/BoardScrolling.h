#pragma once
// Moving around the board besides the scroll bars' own changes: the jump to a date through a
// click on a month label and the calendar, and the two timers that scroll the resource rows
// while a booking is dragged over the headers (upward) or the horizontal scroll bar
// (downward), one row per tick, each stopping at the end of the rows or when the drag ends.
#include "core/board/AutoScroll.h"
#include "core/state/GlobalState.h"

#include <QObject>

class QScrollBar;
class QTimer;

namespace qdl {

class Board;

class BoardScrolling : public QObject {
    Q_OBJECT
public:
    // Takes the clicks on the month labels of `board`, of which it is a child, and follows its
    // drag; the scroll bars take the keyboard.
    BoardScrolling(Global_State &g, Board &board);

    QTimer *TimerVPlus = nullptr;  // downward
    QTimer *TimerVMoins = nullptr; // upward
    AutoScroll autoScroll;

    // Opens the calendar on the first visible day and makes the date chosen with OK the first
    // visible day, within the scroll range; Cancel or closing the calendar changes nothing.
    void Mois_Click(int Index);

    // A dragged booking over the horizontal scroll bar, a month or a day label, the board.
    void HScroll_DragOver(DragState State);
    void Mois_DragOver(int Index, DragState State);
    void Jour_DragOver(int Index, DragState State);
    void Form_DragOver(TwipPoint point);
    // Sent on by the board's drag: every drag-over, a drop (which stops timers), its end.
    void dragOver(ControlRef control, TwipPoint local, DragState state);
    void dragDrop(ControlRef control);
    void dragEnded();

    void TimerVPlus_Timer();
    void TimerVMoins_Timer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    RowScroll rows() const;
    int monthTop() const;   // the top of the month row
    int hScrollTop() const; // the top of the horizontal scroll bar
    void runTimers();       // the timers follow the switches of autoScroll

    Global_State &g;
    Board &board_;
    // The board's horizontal scroll bar, kept from the start: the filter also sees the events
    // sent while the board and its scroll bar are being destroyed, when the board's members are
    // no longer there to be read.
    QScrollBar *const hScroll_;
    QWidget *const today_; // the Today button, kept for the same reason
};

} // namespace qdl
