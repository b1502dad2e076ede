#pragma once
// The period picker: a modal window with a start and an end calendar, OK and Cancel. OK is
// refused with a message while the start lies after the end. Like the one-date picker it only
// hides itself, keeps its calendars readable, and answers as Cancel when closed by its title
// bar.
#include "gui/bookings/PickerWindow.h"

class QGroupBox;

namespace qdl {

class clsCalendar;
class PictureBox;

class Calendriers : public PickerWindow {
    Q_OBJECT
public:
    explicit Calendriers(Global_State &g, QWidget *parent = nullptr);
    ~Calendriers() override;

    clsCalendar *CalF = nullptr; // the start date
    clsCalendar *CalT = nullptr; // the end date
    QGroupBox *FrFrom = nullptr;
    PictureBox *PicCalF = nullptr;
    QGroupBox *FrTo = nullptr;
    PictureBox *PicCalT = nullptr;

    void Form_Load();
    void OK_Click();
    void Cancel_Click();
};

} // namespace qdl
