#pragma once
// A button pressed as the user presses it: by the mouse through its window, so that the focus
// moves to the button (and the control left does what it does when left) before the press
// reaches it, or by the access key of its caption. click() moves no focus. Keys as the keyboard
// sends them, to the control that has the focus.
#include <QMetaType>
#include <QString>
#include <QStyle>

class QAbstractButton;
class QMainWindow;
class QScrollBar;

namespace qdltest {

enum class Press { Mouse, AccessKey };

// Presses `button` of the active window it is in, `how` says.
void pressAsTheUser(QAbstractButton &button, Press how);

// Clicks the arrow `arrow` of `bar` (QStyle::SC_ScrollBarAddLine: down or right;
// SC_ScrollBarSubLine: up or left) by the mouse, through its window.
void clickScrollArrow(QScrollBar &bar, QStyle::SubControl arrow);

// Chooses the entry `name` of `main`'s menu bar by the mouse: a click on its menu's title, then
// on each submenu on the way, then on the entry in the menu that opened.
void chooseFromTheMenu(QMainWindow &main, const char *name);

// The data column "how" of a test, one row for each way.
void addPressRows();

// A key as the keyboard sends it: to the control that has the focus, through the event filters
// of the program (a key sent to a control's inner part passes them by).
void keyAsTheUser(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// `text` typed as the keyboard types it, into the control that has the focus.
void typeAsTheUser(const QString &text);
// `text` committed by an input method (a dead key, a compose sequence, a keyboard of another
// script) to the control that has the focus: no key event comes with it.
void commitAsTheUser(const QString &text);

} // namespace qdltest

Q_DECLARE_METATYPE(qdltest::Press)
