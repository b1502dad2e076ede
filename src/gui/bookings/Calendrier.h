#pragma once
// The one-date picker: a modal window with one month calendar, OK and Cancel. Its caller
// prepares the calendar (date and limits), shows it, and reads the date when `Flg_OkCl` says
// OK. OK and Cancel only hide the window: its calendar stays readable, and the window can be
// shown again with the state it had. Closed by its title bar, it answers as Cancel.
#include "gui/bookings/PickerWindow.h"

class QGroupBox;

namespace qdl {

class clsCalendar;
class PictureBox;

class Calendrier : public PickerWindow {
    Q_OBJECT
public:
    explicit Calendrier(Global_State &g, QWidget *parent = nullptr);
    ~Calendrier() override;

    clsCalendar *CalF = nullptr;
    QGroupBox *FrCalendar = nullptr;
    PictureBox *PicCalF = nullptr;

    void Form_Load();
    void OK_Click();
    void Cancel_Click();
};

} // namespace qdl
