#pragma once
// The looks the booking windows share: a control painted in a booking or category colour, a
// date as the station writes it, and the framed picture box a month calendar is drawn in.
#include <QDate>
#include <QString>

class QBoxLayout;
class QGroupBox;
class QLineEdit;
class QWidget;

namespace qdl {

struct Global_State;
class PictureBox;

// Paints `w` (a text box, a list, a check box) with the background `back` and the text `fore`,
// Windows colour values (0x00BBGGRR).
void paintControl(QWidget *w, int back, int fore);

// The text colour on booking colour `index` and on category `index`: black (0) where the
// colour's letter of the options' flag row is "N", white (16777215) otherwise.
int bookingTextColor(const Global_State &g, int index);
int categoryTextColor(const Global_State &g, int index);

// `day` in the station's short date format.
QString shortDate(const QDate &day);

// A frame of `parent` named `frameName` holding a calendar's picture box named `pictureName`,
// which prints in the calendars' small font.
PictureBox *framedPicture(QWidget *parent, QGroupBox *&frame, const char *frameName,
                          const char *pictureName);

// A narrow box for a number of at most `length` characters, aligned right.
QLineEdit *numberBox(QWidget *parent, const char *name, int length);
// A number box that shows a count (days, free resources): not typed, passed over by the focus.
QLineEdit *countBox(QWidget *parent, const char *name, int length);

// The two calendars' frames side by side, and under them the row of the period: the first
// selectable day at the left, the day count in the middle, the last day at the right.
QBoxLayout *calendarPair(QWidget *from, QWidget *to);
QBoxLayout *periodRow(QWidget *firstDate, QWidget *daysLabel, QWidget *days, QWidget *lastDate);

} // namespace qdl
