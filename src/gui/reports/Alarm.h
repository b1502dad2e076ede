#pragma once
// The alarm window: the five alarm lists side by side (leaving, arrival, two events, overstays),
// the booking behind the selected line in a frame between them, whose remark the user may change
// (written into the plan as soon as the box loses the focus; a remark the plan, busy at another
// station, could not take waits in the box and is written before another line is chosen, before
// the printout and as the window closes), the e-mail button, the print boxes and the printout of
// the ticked lists.
//
// A line is chosen by the user's press or key on it; the highlight of the lists always stays on
// the line whose booking the frame shows, when a choice is refused too. A remark refused because
// its booking changed at another station shows the booking as the plan holds it now.
#include "core/bookings/BookingOutcome.h"
#include "core/reports/AlarmLists.h"
#include "gui/reports/BookingFrame.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace qdl {

struct Global_State;
struct OpenerContext;

class Alarm : public QDialog {
    Q_OBJECT
public:
    explicit Alarm(Global_State &g, QWidget *parent = nullptr);

    QLabel *Leaving = nullptr;
    QLabel *Arrival = nullptr;
    QLabel *Event1 = nullptr;
    QLabel *Event2 = nullptr;
    QLabel *lblOverStay = nullptr;
    std::array<QLabel *, DatedAlarmKinds> Lib_Alarm{};
    std::array<QListWidget *, AlarmKindCount> List_Alarm{};
    QFrame *frSelect = nullptr;
    QLabel *Lib_PrintSel = nullptr;
    std::array<QCheckBox *, AlarmKindCount> Ck_Alarm{};
    QPushButton *Printer = nullptr;
    QPushButton *OK = nullptr;
    BookingFrame frame; // FrBooking and its boxes

    // The selected line: its list (an Alarm_Kind), its index from 0 and its text.
    int ListNb = -1;
    int LineNb = -1;
    QString LineText;

    // The alarms of this opening: today, limit dates, the rows and the five lists.
    AlarmState alarms;

    // The menu entry: builds the alarms, fills the window and shows it modally.
    static void M_Alarm_Click(OpenerContext &c);
    // Loads the window's options and alarms as the opening does (without showing it).
    void openAlarms();
    // Reads the alarms into the five lists and chooses the first line (of the overstays first);
    // a refusal of the plan is said, and leaves the lists empty. Whether the plan gave them.
    bool readAlarmLists();

    void Form_Load();
    // The line now current in list `Index` chosen: the booking shown, the other lists cleared.
    void List_Alarm_Click(int Index);
    void Alarm_Search_Customer();
    void Remarque_Change();
    void Remarque_GotFocus();
    void Remarque_LostFocus();
    // Writes the remark of the booking shown; what the plan answered (not said here).
    BookingOutcome Alarm_Save_Customer();
    void cmdSendEmail_Click();
    void Printer_Click();
    void OK_Click();
    // Ends the alarm state (the rows of this opening).
    void CloseAlarm();
    // The printout of the ticked lists (the print button).
    void Alarm_Print();

    // Chooses line `line` of list `kind` as the user does: a remark typed for the booking shown
    // goes to the plan first; while it cannot, the line shown stays chosen.
    void selectLine(int kind, int line);

protected:
    // Closing by the close box or Escape ends the window as Exit does.
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What became of a remark typed in the box.
    enum class Typed {
        Written,   // in the plan, or none waited
        Waits,     // the plan, busy at another station, could not take it: it stays in the box
        GivenBack, // refused otherwise, or not kept as the window closes: the box shows the plan's
    };

    // Ends the window's work as it closes: the remark written, the print letters, the alarms
    // released. False, and the window stays, while a remark waits for the plan.
    bool leave();
    // The highlight and current line of every list: the line whose booking the frame shows.
    void showChosenLine();
    void showRemarkWritable();
    // Shows row `row` of the shown kind's recordset in the frame; nothing waits in the box.
    void showRow(int row);
    // Writes the remark typed for the booking shown, when one waits. A plan busy at another
    // station keeps it waiting, with the box as typed, said as busy (963); as the window closes
    // (`closing`) after such a refusal, a second one says it is not kept (918). A booking
    // changed or deleted at another station is said (930) and shown as the plan now holds it.
    // Any other refusal is said and the box shows the remark the plan holds, as last read or
    // written.
    Typed writeWaitingRemark(bool closing);
    // After the plan said the shown booking changed or went: the row read again by its identity
    // and shown while it is still that booking (readShownBooking); a booking gone, or a row that
    // holds another one now, keeps the frame, its remark box read-only. The read's outcome.
    BookingOutcome readShownRowAgain();
    // The box shows the remark of the booking shown as last read or written; nothing waits.
    void giveBackRemark();
    // The booking shown was found deleted or replaced at another station: its remark cannot be
    // written.
    bool shownGone() const;

    Global_State &g;
    QString Rem_OnFocus;
    bool Flg_RemChanged = false;
    bool Flg_RemFilled = false;
    int shownRow_ = -1;    // the row the last search stopped at, in its kind's recordset
    int shownKind_ = -1;   // that kind
    int shownLine_ = -1;   // the line of that kind's list that the search was made for
    QString remValid_;     // the remark box's last text that fits its column
    bool filling_ = false; // the window itself changes the remark
    bool closed_ = false;
    // The remark waiting in the box met a plan busy at another station.
    bool busyRefused_ = false;
    // The booking shown changed at another station and could not be read again yet: it is read
    // again, and shown, in place of the next write.
    bool readAgain_ = false;
    // The lists show the alarms the plan gave (not a refusal's empty lists).
    bool alarmsRead_ = false;
};

} // namespace qdl
