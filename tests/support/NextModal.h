#pragma once
// Acting on the boxes that the code under test shows modally and waits on.
#include <functional>

class QWidget;

namespace qdltest {

// Acts on the next window shown modally: a window other than `over` (a modal window already
// open). Gives up after a few seconds, so that a box that never
// comes cannot act on a later test.
void onNextModal(std::function<void(QWidget *)> act, const QWidget *over = nullptr);

} // namespace qdltest
