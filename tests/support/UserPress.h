#pragma once
// A button pressed as the user presses it: by the mouse through its window, so that the focus
// moves to the button (and the control left does what it does when left) before the press
// reaches it, or by the access key of its caption. click() moves no focus.
#include <QMetaType>
#include <QStyle>

class QAbstractButton;
class QScrollBar;

namespace qdltest {

enum class Press { Mouse, AccessKey };

// Presses `button` of the active window it is in, `how` says.
void pressAsTheUser(QAbstractButton &button, Press how);

// Clicks the arrow `arrow` of `bar` (QStyle::SC_ScrollBarAddLine: down or right;
// SC_ScrollBarSubLine: up or left) by the mouse, through its window.
void clickScrollArrow(QScrollBar &bar, QStyle::SubControl arrow);

// The data column "how" of a test, one row for each way.
void addPressRows();

} // namespace qdltest

Q_DECLARE_METATYPE(qdltest::Press)
