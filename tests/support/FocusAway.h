#pragma once
// The focus going away from the control that has it in an active window, and coming back to it,
// without the user choosing a control: as the user switches to another program and back, as
// another window of the program comes up over it and closes, as a popup opened over it closes,
// as the control's own context menu, opened by a right click on it, closes.
#include <QMetaType>

class QWidget;

namespace qdltest {

enum class FocusAway { AnotherProgram, AnotherWindow, Popup, ContextMenu };

// Takes the focus away from the active `window` the way `away` says, then gives it back: the
// window is active again, its focus on the control that had it.
void focusAwayAndBack(QWidget &window, FocusAway away);

// The data column "away" of a test, one row for each way but the context menu.
void addFocusAwayRows();

} // namespace qdltest

Q_DECLARE_METATYPE(qdltest::FocusAway)
