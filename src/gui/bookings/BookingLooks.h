#pragma once
// The looks the booking windows share: a control painted in a booking or category colour, a
// date as the station writes it, and the framed picture box a month calendar is drawn in.
#include <QDate>
#include <QString>

class QGroupBox;
class QHBoxLayout;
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

// The row under two calendars: the earliest date on the left, the day count in the middle, the
// latest date on the right.
QHBoxLayout *periodRow(QWidget *first, QWidget *label, QWidget *days, QWidget *last);

} // namespace qdl
