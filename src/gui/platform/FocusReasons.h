#pragma once
// Why a control got or lost the focus, as the program's controls answer it.
// - A grid brings its current row with the focus only when the user's keys bring the focus.
// - A field whose text is taken when it is left takes it when the user leaves it for another
//   control of its window, not when the focus only goes for a while to another window (the
//   window deactivated as the user switches to another program, a message box or another window
//   of the program coming up) or to a popup or a menu: it comes back there.
class QFocusEvent;

namespace qdl {

// Whether the control that got the focus by `event` (a focus-in event) got it by the user's keys:
// Tab, Shift+Tab or an access key.
bool broughtByTheKeys(const QFocusEvent &event);

// Whether the control that lost the focus by `event` (a focus-out event) was left for another
// control of its window: by Tab, Shift+Tab, a click, an access key or the program's own move.
bool leftForAnotherControl(const QFocusEvent &event);

} // namespace qdl
