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
// user cannot change. A window that the user may resize says so with a size grip
// (QDialog::setSizeGripEnabled); it keeps its size free and may be maximised, never minimised.
// runModal sets it on every window it shows.
void makeFixedBox(QDialog &dialog);

// Places `window` in the middle of its screen's available area (outer frame included when the
// desktop has already framed it).
void centreOnScreen(QWidget &window);

} // namespace qdl
