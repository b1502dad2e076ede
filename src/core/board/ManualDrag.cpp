/*
 * Runs the board's own drag as a small state machine over active_ and over_. begin records the
 * grip and calls move once, so the first control is entered. move reports Enter, Over or Leave by
 * comparing the control under the pointer with over_. release and cancel clear the state before
 * calling out. The callbacks are optional and may call back into the drag, so the state is
 * re-checked after each one.
 */
#include "core/board/ManualDrag.h"

namespace qdl {

void ManualDrag::begin(TwipPoint pointer) {
    // A drag already running is cancelled first, so its control hears Leave.
    if (active_)
        cancel();
    active_ = true;
    const BoardLabel &carrier = model_.LabDragDrop;
    grip_ = {pointer.x - carrier.Left, pointer.y - carrier.Top};
    // An empty over_ makes the first move see a change and send Enter.
    over_ = {};
    move(pointer);
}

void ManualDrag::follow(TwipPoint pointer) {
    model_.LabDragDrop.Left = pointer.x - grip_.x;
    model_.LabDragDrop.Top = pointer.y - grip_.y;
}

void ManualDrag::move(TwipPoint pointer) {
    if (!active_)
        return;
    follow(pointer);
    const ControlRef under = model_.controlAt(pointer);
    if (under == over_) {
        if (under.kind != BoardControl::None && dragOver)
            dragOver(under, model_.toLocal(under, pointer), DragState::Over);
        return;
    }
    const ControlRef left = over_;
    over_ = under;
    // The control left hears of it before the one entered.
    if (left.kind != BoardControl::None && dragOver)
        dragOver(left, model_.toLocal(left, pointer), DragState::Leave);
    // The Leave handler may have cancelled, begun or moved the drag, so Enter goes out only when
    // the drag is still active and over_ still holds `under`.
    if (!active_ || !(over_ == under))
        return; // a handler ended or moved the drag
    if (under.kind != BoardControl::None && dragOver)
        dragOver(under, model_.toLocal(under, pointer), DragState::Enter);
}

void ManualDrag::release(TwipPoint pointer) {
    if (!active_)
        return;
    follow(pointer);
    const ControlRef under = model_.controlAt(pointer);
    // The state is cleared before the drop, so the drop handler sees no active drag and may begin
    // a new one.
    active_ = false;
    over_ = {};
    if (BoardModel::takesDrop(under) && dragDrop)
        dragDrop(under, model_.toLocal(under, pointer));
}

void ManualDrag::cancel() {
    if (!active_)
        return;
    const ControlRef left = over_;
    active_ = false;
    over_ = {};
    // A cancel has no pointer position, so Leave gets a zero point.
    if (left.kind != BoardControl::None && dragOver)
        dragOver(left, TwipPoint{}, DragState::Leave);
}

} // namespace qdl
