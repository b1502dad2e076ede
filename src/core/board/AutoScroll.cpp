/*
 * Turns drag-over and drop events on the board's controls into the on/off switches of the two
 * scroll timers, and turns each timer tick into the next first visible row. dragOver picks a
 * handler by the kind of control under the drag, and dragDrop clears the switches of the control
 * dropped on. The tick methods read the switches and clear them once the rows reach their end. The
 * two switches are the state shared between the event handlers and the ticks, so a tick moves rows
 * only once a handler has set its switch.
 */
#include "core/board/AutoScroll.h"

#include <algorithm>

namespace qdl {

void AutoScroll::HScroll_DragOver(DragState state, const RowScroll &rows) {
    // A bar already at its last row never starts the downward timer, even on Enter. A state other
    // than Enter or Leave leaves the switch as it is.
    if (rows.value == rows.maximum)
        TimerVPlus = false;
    else if (state == DragState::Enter)
        TimerVPlus = true;
    else if (state == DragState::Leave)
        TimerVPlus = false;
}

void AutoScroll::Header_DragOver(DragState state, const RowScroll &rows) {
    // A header over the first row never starts the upward timer. A state other than Enter or Leave
    // leaves the switch as it is.
    if (rows.value == rows.minimum)
        TimerVMoins = false;
    else if (state == DragState::Enter)
        TimerVMoins = true;
    else if (state == DragState::Leave)
        TimerVMoins = false;
}

void AutoScroll::Form_DragOver(int y, int monthTop, int hScrollTop) {
    // The two tests are independent and neither clears a switch, so leaving these zones does not
    // stop a timer started here.
    if (y < monthTop)
        TimerVMoins = true;
    if (y > hScrollTop)
        TimerVPlus = true;
}

void AutoScroll::dragOver(ControlRef control, TwipPoint local, DragState state,
                          const RowScroll &rows, int monthTop, int hScrollTop) {
    switch (control.kind) {
    case BoardControl::HScroll:
        HScroll_DragOver(state, rows);
        break;
    case BoardControl::Mois:
    case BoardControl::Jour:
        Header_DragOver(state, rows);
        break;
    case BoardControl::Form:
        // The board's own coordinates are the window's.
        Form_DragOver(local.y, monthTop, hScrollTop);
        break;
    // Any other control leaves both switches as they are.
    default:
        break;
    }
}

void AutoScroll::dragDrop(ControlRef control) {
    switch (control.kind) {
    case BoardControl::Form:
    case BoardControl::Lab:
        TimerVMoins = TimerVPlus = false;
        break;
    case BoardControl::HScroll:
        TimerVPlus = false;
        break;
    case BoardControl::Mois:
    case BoardControl::Jour:
        TimerVMoins = false;
        break;
    default:
        break;
    }
}

std::optional<int> AutoScroll::TimerVPlus_Timer(bool Flg_Dessin, const RowScroll &rows) {
    if (Flg_Dessin || !TimerVPlus)
        return std::nullopt;
    // The test comes before the step, so the returned row never passes maximum. For example, value
    // 9 and maximum 10 give 10, and the next tick, with value 10, stops the timer.
    if (rows.value >= rows.maximum) {
        TimerVPlus = false;
        return std::nullopt;
    }
    return rows.value + 1;
}

std::optional<int> AutoScroll::TimerVMoins_Timer(bool Flg_Dessin, const RowScroll &rows) {
    if (Flg_Dessin || !TimerVMoins)
        return std::nullopt;
    // The test comes before the step, so the returned row never goes below minimum. For example,
    // value 1 and minimum 0 give 0, and the next tick stops the timer.
    if (rows.value <= rows.minimum) {
        TimerVMoins = false;
        return std::nullopt;
    }
    return rows.value - 1;
}

int jumpDayIndex(const QDate &FirstDate, const QDate &date, int maximum) {
    // daysTo is negative for a date before FirstDate, and the clamp then gives 0. A negative
    // maximum is taken as 0. For example, a date nine days after FirstDate with maximum 5 gives
    // index 9 and result 5.
    const qint64 index = FirstDate.daysTo(date);
    return int(std::clamp<qint64>(index, 0, std::max(0, maximum)));
}

} // namespace qdl
