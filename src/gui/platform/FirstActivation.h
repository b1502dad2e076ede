#pragma once
// The first activation of a window shown modeless, run once the window is on screen with the
// keyboard. Qt's show event comes before the window is on screen, while the window that opened it
// is still the active one: a message box shown then, or by the loading just before the showing,
// comes from that window, which gets the keyboard back when the box closes (FocusBack.h) and is
// raised over the window just shown. Here the window, once on screen, asks for the keyboard after
// whatever such a box gave back, and its first activation runs when it has it: a box that the
// first activation shows comes from the window and gives the keyboard back to it, in front.
// A modal window needs none of this: the window system gives the keyboard to the modal window,
// over the window that opened it, whatever a box did before it was on screen.
#include <functional>

class QWidget;

namespace qdl {

// Runs `firstActivation` once, when `window` (shown now or later) is on screen and the program's
// active window; without one, the window is only brought to the front with the keyboard.
void runFirstActivation(QWidget &window, std::function<void()> firstActivation = {});

} // namespace qdl
