#pragma once
// How the program's own boxes stand on the desktop.
#include <Qt>

class QDialog;
class QWidget;

namespace qdl {

// The window flags of a box: a title bar with its close button only; `sizable` adds the maximise
// button.
Qt::WindowFlags fixedBoxFlags(bool sizable = false);

// A fixed box: a title bar with its close button only (no minimise or maximise), and a size the
// user cannot change; a box laid out by a layout is at least as wide as its title bar needs. A
// window that the user may resize says so with a size grip (QDialog::setSizeGripEnabled); it keeps
// its size free and may be maximised, never minimised. runModal sets it on every window it shows.
void makeFixedBox(QDialog &dialog);

// The width `window` needs for the desktop to show its title whole in the title bar, beside the
// window's icon and the title bar's buttons (the title bar's font taken as the bold one of the
// program).
int titleBarWidth(const QWidget &window);

// Places `window` in the middle of its screen's available area (outer frame included when the
// desktop has already framed it).
void centreOnScreen(QWidget &window);

} // namespace qdl
