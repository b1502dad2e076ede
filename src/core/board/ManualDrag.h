#pragma once
// The drag of a booking over the board, as the program runs it itself (not the desktop's drag
// and drop): a press starts it with the carrier in the place of the pressed label; while the
// button is held the carrier follows the pointer with the grip kept, and the control under the
// pointer is told when the drag enters it, moves over it and leaves it; the release drops the
// booking on the control under the pointer with the point relative to that control, when that
// control takes a drop, and ends the drag in any case.
#include "core/board/BoardModel.h"

#include <functional>

namespace qdl {

enum class DragState { Enter = 0, Leave = 1, Over = 2 };

class ManualDrag {
public:
    // The receivers of the drag's events; `local` is relative to the control.
    std::function<void(ControlRef control, TwipPoint local, DragState state)> dragOver;
    std::function<void(ControlRef control, TwipPoint local)> dragDrop;

    // `model` answers which control lies under the pointer; it must outlive the drag.
    explicit ManualDrag(BoardModel &model) : model_(model) {}

    // Starts a drag of the carrier at its place in the model, gripped at `pointer`; the
    // control under the pointer is entered.
    void begin(TwipPoint pointer);
    // The pointer moved to `pointer` (outside the window: a point that no control holds).
    void move(TwipPoint pointer);
    // The button was released at `pointer`: the drop, then the end of the drag.
    void release(TwipPoint pointer);
    // Ends the drag without a drop (the control under the pointer is left).
    void cancel();

    bool active() const { return active_; }
    ControlRef over() const { return over_; }

private:
    void follow(TwipPoint pointer);

    BoardModel &model_;
    bool active_ = false;
    ControlRef over_;
    TwipPoint grip_; // the pointer's place on the carrier
};

} // namespace qdl
