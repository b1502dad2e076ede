#pragma once
// The controls shared by the customer and black-list editors, and the checks of their texts
// against the widths of the columns they are written into.
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace qdl {

struct Global_State;

QLabel *makeLabel(QWidget *parent, const char *name);
QPushButton *makeButton(QWidget *parent, const char *name);
// A one-line box that takes at most `length` characters as typed.
QLineEdit *makeLineEdit(QWidget *parent, const char *name, int length);
// A box of several lines with a vertical scroll bar.
QPlainTextEdit *makeRemarkBox(QWidget *parent, const char *name);

// Puts `text` into `box` whole, even when it is longer than what the box lets one type.
void setBoxText(QLineEdit *box, const QString &text);

// Each says so and answers false when the plan cannot store the text (StoredValues: a control
// character, a blank name) or it is longer than its column (strings 965, 966, 967: 25, 40, 250
// characters; a stored line break counts as two).
bool nameFits(const Global_State &g, const QString &name);
bool emailFits(const Global_State &g, const QString &email);
bool remarkFits(const Global_State &g, const QString &storedRemark);

} // namespace qdl
