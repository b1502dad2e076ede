#pragma once
// The new-booking dialog: one resource booked for a customer, or several resources at once as
// a group, for a customer or through an agent. Opened on a resource and a first day (Res_L and
// DD_L: the cell pressed on the board, or the first resource row shown and today from the
// menu); it keeps the day count and the number of free resources of the chosen category up to
// date while the dates change, decides the kind of booking (GroupId_L: "C" one resource for a
// customer, "L" several, "A" through an agent), and on Create checks what was typed, asks about
// an overbooking, a black-listed name and a known name, writes the booking or the whole group
// and closes. Its shared controls are those of BookingDialog.
#include "core/state/GlobalState.h"
#include "gui/bookings/BookingDialog.h"

#include <QDate>
#include <QStringList>
#include <optional>

class QCheckBox;
class QRadioButton;
class QToolButton;

namespace qdl {

class clsCalendar;
class PictureBox;

class ReservationCreer : public BookingDialog {
    Q_OBJECT
public:
    ReservationCreer(Global_State &g, QWidget *parent = nullptr);

    QRadioButton *optCustomer = nullptr;
    QRadioButton *optAgent = nullptr;
    QPushButton *CustomerList = nullptr;
    QPushButton *AgentList = nullptr;
    QCheckBox *Bloc = nullptr;
    QGroupBox *FrFrom = nullptr;
    PictureBox *PicCalF = nullptr;
    QGroupBox *FrTo = nullptr;
    PictureBox *PicCalT = nullptr;
    QLabel *Lib_nbjour = nullptr;
    QLineEdit *NB_Jour = nullptr; // follows the calendars; not typed
    QLabel *FirstDate = nullptr;
    QLabel *LastDate = nullptr;
    QLabel *lblNbAvailable = nullptr;
    QLineEdit *NbAvailable = nullptr;
    QLabel *lblNbRequested = nullptr;
    QLineEdit *NbRequested = nullptr;
    QToolButton *UpRequested = nullptr; // the spin buttons of NbRequested: one more, one less
    QToolButton *DownRequested = nullptr;
    QPushButton *Create = nullptr;
    QPushButton *CdExit = nullptr;

    clsCalendar *CalF = nullptr;
    clsCalendar *CalT = nullptr;

    QString BL_Remark;       // the remark of the black-list entry of the typed name
    bool Flg_Search = false; // the name was copied from the customer or agent list
    QStringList Free_Res;    // the free resources of the last count, in board order
    // Their number, as NbAvailable shows it; none while the plan has not given it.
    std::optional<int> Available;

    void Form_Load();
    void CalF_DateClicked();
    void CalT_DateClicked();
    void NbRequested_Change();
    // A spin button: the requested number `step` more (at least 1, at most 32767).
    void spinRequested(int step);
    void optCustomer_Click();
    void optAgent_Click();
    void CustomerList_Click();
    void AgentList_Click();
    void Set_BookingKind();
    void Create_Click();
    void CdExit_Click();

    // Whether the last Create wrote the booking (the board is then drawn again).
    bool created() const { return created_; }

protected:
    void saveAction() override { Create_Click(); }
    void countFree() override { Count_Available(); }
    FreeResourceRequest freeResourceRequest(int From_Form) const override;

private:
    // The number of free resources of the chosen category over the calendars' period, into
    // NbAvailable (0 and message 279 when the period has no day; no figure and message 976 when
    // the plan refused the count).
    void Count_Available();
    // The values the dialog holds, as one row gets them: the name, colour, dates, e-mail,
    // persons, remark and lock; the resource of the resource list; the kind in GroupId_L.
    Current_Booking Create_Booking(int persons) const;
    // The customer or agent list opened on the typed name; an entry copied from it fills the
    // name, e-mail and remark.
    void pickFromList(const QString &customOrAgent);
    int days() const;

    bool created_ = false;
};

// Opens the new-booking dialog modally on `resource` and the first day `day` (they go into
// Res_L and DD_L), at a station that updates an open plan (otherwise it says why and opens
// nothing). True when a booking or group was written, or the dialog learnt that another station
// renamed or deleted a resource: the caller draws the board again, its rows with it.
bool openNewBooking(Global_State &g, QWidget *parent, const QString &resource, const QDate &day);

} // namespace qdl
