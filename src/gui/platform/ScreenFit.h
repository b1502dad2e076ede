#pragma once
// Every top-level window of the program lies inside the free area of its screen (the screen less
// the desktop's panels), down to a screen of 1024x768. A window keeps its designed size wherever
// the screen holds it; where it does not, it opens as large as the free area allows, and its
// content scrolls, so that every control and the title bar's close box stay within reach of the
// mouse; its own row of buttons (OK, Save, Delete, Exit and the like) stays in view without
// scrolling.
//
// The rule is applied by one application-wide filter (installScreenFit), so that no window has to
// ask for it: each top-level window is fitted as it is shown, once its own show handling has
// filled it and shown or hidden its parts.
#include <QMargins>
#include <QRect>

class QWidget;

namespace qdl {

// The outer frame that the desktop puts around a top-level window: the one it has when the
// desktop has framed it already, else the one other windows of the program were given.
QMargins windowFrameMargins(const QWidget &window);

// Where the outer frame of `window` lies on the desktop (its geometry with the frame margins).
QRect outerFrameOf(const QWidget &window);

// Fits `window` (a top-level window) into the free area of its screen: moved inside it when it
// fits; otherwise its content is put in a scroll area (once), all but its lowest row of push
// buttons that ends a column of its layout, which goes under the scroll area, and it is made as
// large as the free area allows, in the middle of it. The window keeps its tab order and its first
// focus; the scroll area takes no focus and brings the control that gets it into view. A main
// window is only made smaller and moved, its own parts scroll as they are designed to.
void fitToScreen(QWidget &window);

// Places the top-level `window`, one that stays open beside `owner` (the main window), with its
// outer frame at the top-left corner of the owner's client area: below a main window's menus, so
// that they stay within reach. The fit rule keeps it inside the free area when it is shown.
void placeInClientArea(QWidget &window, const QWidget &owner);

// Places the top-level `window`, a small box of a fixed size that works on `owner` while the user
// watches it, centred over the owner's outer frame with its own outer frame's bottom at the
// owner's top (at the top of the free area when there is no room above). Called before the box
// shows, with the size it shows in: it is placed by the frame the desktop gave the owner, and
// once more, as soon as it is on the screen, when the desktop framed it otherwise. From then on
// it stays where the user puts it.
void placeAboveOwner(QWidget &window, const QWidget &owner);

// Installs, once for the application, the filter that fits every top-level window when it is
// shown. The program and the test program both call it at start.
void installScreenFit();

} // namespace qdl
