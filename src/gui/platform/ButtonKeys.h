#pragma once
// Enter, access keys and the program's push buttons: Enter presses only the button the user aims
// at.
//
// - No push button is an automatic default: a dialog does not make the first button after the
//   focus, or a button that gets the focus, the one that Enter presses wherever the focus is.
//   A window that wants a default button for Enter in its fields sets it itself (setDefault);
//   most have none, as Enter in their fields and grids either means nothing or is the field's
//   own.
// - Enter (Return or the keypad's Enter) on a push button that has the focus presses that button,
//   as Space does, and nothing else: never the window's default button, in a dialog or in any
//   other window.
// - A button pressed by its access key takes the focus before it acts, as a click gives it, so
//   that the control the user leaves does what it does when left (a typed name written, a date
//   checked) before the button acts.
// - A button (a push button, a check box, an option or a tool button) does not act on the press
//   that took the focus from a zone that refused the text the user left in it (noteRefusal(),
//   gui/platform/FocusReasons.h): neither on its access key nor on the mouse press and its
//   release. Nor does any other control the mouse press reaches (a line of a list, a list that
//   opens, a colour swatch, a day of a calendar). The focus stays where the zone's check leaves
//   it, so that a second press acts, on the text the zone now shows.
//
// Message boxes and the boxes built on a button box (the file, colour, font and printer boxes,
// the prompts) keep the default button they choose.
//
// One application-wide rule gives this to every button (installButtonKeys), so that no window has
// to ask for it.

namespace qdl {

// Installs, once for the application, the rule for every push button. The program and the test
// program both call it at start.
void installButtonKeys();

} // namespace qdl
