#pragma once
// Why a control got or lost the focus, as the program's controls answer it.
// - A grid brings its current row with the focus only when the user's keys bring the focus.
// - A field whose text is taken when it is left takes it when the user leaves it for another
//   control of its window, not when the focus only goes for a while to another window (the
//   window deactivated as the user switches to another program, a message box or another window
//   of the program coming up) or to a popup or a menu: it comes back there. Nor is its coming
//   back a new start of an edit: what it remembers when it gets the focus (the text to give back
//   over a wrong one) is remembered when the user comes to it anew, not over a half-typed text.
// - A zone checked when it is left that refuses the text the user leaves in it notes its refusal
//   here; the button whose press took the focus from it does not act on that press
//   (installButtonKeys()).
#include <QtGlobal>

class QFocusEvent;
class QObject;

namespace qdl {

// Whether the control that got the focus by `event` (a focus-in event) got it by the user's keys:
// Tab, Shift+Tab or an access key.
bool broughtByTheKeys(const QFocusEvent &event);

// Whether `control`, which lost the focus by `event` (a focus-out event), was left for another
// control of its window: by Tab, Shift+Tab, a click, an access key or the program's own move.
// Otherwise the focus is only away for a while, and `control` is marked so until it is left.
bool leftForAnotherControl(QObject &control, const QFocusEvent &event);

// Whether `control`, which got the focus by `event` (a focus-in event), got it anew: false when
// the focus only comes back to it after being away for a while (leftForAnotherControl()).
bool gotTheFocusAnew(const QObject &control, const QFocusEvent &event);

// Notes that a zone, left for another control, refused the text the user left in it: it said so,
// put another text in its place (the one it held before), or kept the focus. Called where the
// zone refuses, after its message. A zone whose check leaves it with the very text the user left
// and says nothing (an empty zone that gives back its empty text) refused nothing and notes
// nothing: the press that took the focus from it acts at once.
void noteRefusal();

// The number of refusals noted so far: a press that compares it with the number when it began
// knows whether the zone it took the focus from refused its text.
quint64 refusalsNoted();

} // namespace qdl
