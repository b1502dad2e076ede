#pragma once
// The automatic scrolling of the resource rows while a booking is dragged: the downward timer
// runs while the drag is over the horizontal scroll bar (or below its top), the upward timer
// while it is over the month or day header (or above the month row); each tick moves the rows
// by one, no tick works during a drawing, and each timer stops itself at the last or first
// row. This class holds the two timers' switches and decides; the window runs the timers.
#include "core/board/BoardModel.h"
#include "core/board/ManualDrag.h"

#include <QDate>
#include <optional>

namespace qdl {

// The vertical scroll bar: the first visible row and its range.
struct RowScroll {
    int value = 0;
    int minimum = 0;
    int maximum = 0;
};

class AutoScroll {
public:
    bool TimerVPlus = false;  // downward, enabled
    bool TimerVMoins = false; // upward, enabled

    void HScroll_DragOver(DragState state, const RowScroll &rows);
    // A month or a day label.
    void Header_DragOver(DragState state, const RowScroll &rows);
    // The board itself: above the top of the month labels, or below the top of the horizontal
    // scroll bar (both strictly).
    void Form_DragOver(int y, int monthTop, int hScrollTop);

    // The drag over any control of the board, sent on to the handlers above. `monthTop` and
    // `hScrollTop`: the tops of the month row and of the horizontal scroll bar.
    void dragOver(ControlRef control, TwipPoint local, DragState state, const RowScroll &rows,
                  int monthTop, int hScrollTop);
    // A drop stops the timers of its control: both on the board and on a booking label, the
    // downward one on the horizontal scroll bar, the upward one on a header label.
    void dragDrop(ControlRef control);

    // A tick: the new first visible row, or nothing when a drawing is under way or when the
    // timer has just stopped itself at the end of the rows.
    std::optional<int> TimerVPlus_Timer(bool Flg_Dessin, const RowScroll &rows);
    std::optional<int> TimerVMoins_Timer(bool Flg_Dessin, const RowScroll &rows);
};

// The first visible day index of a jump to `date`: the days from `FirstDate`, held within the
// horizontal scroll bar's range 0 to `maximum`.
int jumpDayIndex(const QDate &FirstDate, const QDate &date, int maximum);

} // namespace qdl
