#pragma once
// The booking frame of the alarm and history windows: the booking behind the selected line,
// shown in boxes the user cannot edit (the remark aside, which the alarm window lets the user
// change): resource, dates, number of days, split part, customer in the booking's colour,
// e-mail, number of persons and remark.
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace qdl {

struct Current_Booking;
struct Global_State;

struct BookingFrame {
    QGroupBox *frBooking = nullptr; // named FrBooking in the alarm window, frBooking in the other
    QGroupBox *FrResource = nullptr;
    QLineEdit *Resource = nullptr;
    QLabel *Lib_nbjour = nullptr;
    QLineEdit *NB_Jour = nullptr;
    QLabel *Lib_split = nullptr;
    QLineEdit *Split = nullptr;
    QWidget *FrFromx = nullptr;
    QLabel *FrFrom = nullptr;
    QLabel *FrTo = nullptr;
    QLineEdit *Dt_Deb = nullptr;
    QLineEdit *Dt_Fin = nullptr;
    QLabel *Lib_Custom = nullptr;
    QLineEdit *Nom = nullptr;
    QLabel *lblemail = nullptr;
    QLineEdit *Email = nullptr;
    QPushButton *cmdSendEmail = nullptr;
    QLabel *lblNb = nullptr; // the alarm window's only
    QLineEdit *HowMany = nullptr;
    QLabel *Lib_Remark = nullptr;
    QPlainTextEdit *Remarque = nullptr;

    // Makes the frame in `parent` under `frameName`, with the persons' boxes when `persons`.
    void build(QWidget *parent, const char *frameName, bool persons);
    // The captions of language offset `lg` (the e-mail label keeps its fixed text).
    void setCaptions(int lg);
    // Shows `b`: dates in the station's short date form, the days from arrival to departure, the
    // customer on the booking's colour (a colour outside the six on the standard grey), the split
    // part's label and box for parts "1" and "2" only, Null texts as empty boxes.
    void show(const Global_State &g, const Current_Booking &b);
};

} // namespace qdl
