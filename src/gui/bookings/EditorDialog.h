#pragma once
// What the booking editor (Reservation) and the split-booking editor (ReservationSplit) share
// beyond the controls of every booking dialog: the start and end calendars with the labels of
// the board's period, the invoice frame, the group button with its rectangle, the closing
// buttons, the group date check, and how a save that the plan refused is told. Both edit a
// booking that the caller read into Current_Booking, with the identity of its row; neither
// writes a row itself: the booking writers do, each handler in one transaction.
#include "core/bookings/BookingOutcome.h"
#include "core/bookings/GroupDates.h"
#include "core/state/GlobalState.h"
#include "gui/bookings/BookingDialog.h"

#include <functional>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QVBoxLayout;

namespace qdl {

class clsCalendar;
class PictureBox;

class EditorDialog : public BookingDialog {
    Q_OBJECT
public:
    QLabel *Lib_Custom = nullptr;
    QGroupBox *FrFrom = nullptr;
    PictureBox *PicCalF = nullptr;
    QGroupBox *FrTo = nullptr;
    PictureBox *PicCalT = nullptr;
    QLabel *FirstDate = nullptr; // the earliest selectable start
    QLabel *LastDate = nullptr;  // the board's last date
    QGroupBox *frmInvoice = nullptr;
    QLineEdit *InvNb = nullptr;       // display only
    QPushButton *CdInvoice = nullptr; // the invoice editor on this booking
    QPushButton *cmdGroup = nullptr;
    QFrame *RecForTheGroup = nullptr; // shown around cmdGroup for a member of a group
    QPushButton *Modify = nullptr;
    QPushButton *Supprimer = nullptr;
    QPushButton *Annuler = nullptr;

    clsCalendar *CalF = nullptr;
    clsCalendar *CalT = nullptr;

    // The invoice editor on the booking as the dialog shows it, modally; the dialog stays open
    // with its values and shows the invoice's number afterwards.
    virtual void CdInvoice_Click() = 0;
    void cmdGroup_Click();
    void Annuler_Click();
    // The group date check: for a member of a group whose start or end differs from its head's,
    // asks whether to take the group's dates (when the dialog can hold them); Yes puts them into
    // CalF and CalT, counts the days again and marks the dialog changed.
    void Check_GroupDates();

protected:
    EditorDialog(Global_State &g, BookingWindow window, QWidget *parent);

    // The shared fields, the swatches, the invoice number and the group button from the
    // booking `b` as read.
    void loadShared(const Current_Booking &b);
    // A calendar of `box` with colour scheme `type`, the last selectable date `last` and the
    // date `day` selected; `clicked` runs on each date the user chooses.
    clsCalendar *makeCalendar(PictureBox *box, int type, const QDate &last, const QDate &day,
                              const std::function<void()> &clicked);
    // The group button in its rectangle, in a layout of its own.
    QLayout *groupButtonLayout();
    // The left column: the booking frame with `fields` and the e-mail button, then the
    // black-list and invoice frames side by side, or one above the other for a narrow column.
    QVBoxLayout *bookingColumn(QLayout *fields, FieldsWidth width = FieldsWidth::Usual);
    // After a stretch: `extra`, Modify, Supprimer and Annuler.
    QHBoxLayout *closingButtons(QPushButton *extra);
    // Tells a refused or failed write. A row changed or removed at another station meanwhile
    // closes the dialog (nothing was written; the board then shows what the plan holds); a
    // resource the plan no longer has reads the lists again (readListsAgain); any other failure
    // keeps it open with its values.
    void writeFailed(const BookingOutcome &outcome);
    // A handler wrote the plan: the booking as written becomes the current booking and the
    // dialog closes.
    void written(const Current_Booking &b);

    // Counts the days again after the calendars changed.
    virtual void countDays() = 0;
    // Whether the dialog can hold the group's start and end that `check` offers: the question is
    // asked only then.
    virtual bool canTakeGroupDates(const GroupDatesCheck &) const { return true; }
    void groupDateCheck() override { Check_GroupDates(); }
};

} // namespace qdl
