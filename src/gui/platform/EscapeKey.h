#pragma once
// What Escape does in a dialog where it does not close the dialog as its close box does (Qt's
// own rule, which every other dialog keeps). Escape reaches the dialog only where the control
// that has the focus leaves it unused (a grid's cell editor, an open list keep their own).
#include <functional>

class QDialog;

namespace qdl {

// Escape means nothing in `dialog`.
void escapeMeansNothing(QDialog &dialog);

// Escape runs `leave` in `dialog`: its leave button, which asks before it drops typed edits.
// One run for one key press: a held key asks nothing again.
void escapeRuns(QDialog &dialog, std::function<void()> leave);

} // namespace qdl
