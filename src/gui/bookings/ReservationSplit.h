#pragma once
// The split-booking editor: the two consecutive parts of a split booking, part 1 from its start
// to the split date, part 2 from the split date to its end, each with its own resource and lock,
// sharing the customer's fields. Opened on the part the user chose (Current_Booking, with its
// row) and the other part found for it (SplitPartner). "Modify" rewrites both rows, "Merge"
// makes the chosen part's row the whole booking again and deletes the other, "Delete" deletes
// both (and their invoice when no other booking carries its number); each in one transaction.
// When another split booking matched the link as well, merging and deleting warn first.
#include "core/bookings/SplitBooking.h"
#include "core/bookings/SplitPartner.h"
#include "gui/bookings/EditorDialog.h"

namespace qdl {

class ReservationSplit : public EditorDialog {
    Q_OBJECT
public:
    ReservationSplit(Global_State &g, const SplitPartner &partner, QWidget *parent = nullptr);

    std::array<QCheckBox *, 2> Bloc{}; // part 1, part 2
    QGroupBox *Frame1 = nullptr;
    PictureBox *PicCalS = nullptr;
    QLabel *Lib_nbjour1 = nullptr;
    QLineEdit *NB_Jour1 = nullptr;
    QLabel *Lib_nbjour2 = nullptr;
    QLineEdit *NB_Jour2 = nullptr;
    QPushButton *Merge = nullptr;

    clsCalendar *CalS = nullptr;

    void Form_Load();
    // The earliest selectable dates, from the start calendar's date; run when the dialog is
    // first shown and each time a window opened from it has closed.
    void Form_Activate();
    void CalF_DateClicked();
    void CalS_DateClicked();
    void CalT_DateClicked();
    void Modify_Click();
    void Merge_Click();
    void Supprimer_Click();
    void CdInvoice_Click() override;

    // How many times the earliest dates were set (the dialog's activations).
    int activations() const { return activations_; }

protected:
    void saveAction() override { Modify_Click(); }
    void countDays() override;
    // The group's period must keep the split day inside it, each part keeping a day: otherwise
    // taking it would only lead to the dates message, and the same question at the next try.
    bool canTakeGroupDates(const GroupDatesCheck &check) const override;
    FreeResourceRequest freeResourceRequest(int From_Form) const override;
    void childWindowClosed() override { Form_Activate(); }
    // Both parts' lists, each with its part's own category and resource.
    bool fillLists(Unlisted unlisted) override;
    void showEvent(QShowEvent *event) override;

private:
    // The form as the dialog shows it; nothing when the persons typed cannot be stored (said).
    std::optional<SplitBookingForm> shown();
    // When the other part is not certain (another split booking matches as well), asks whether
    // to go on; true to go on.
    bool partnerConfirmed();

    SplitPartner partner_;
    SplitBookingForm form_; // as loaded: the rows and the shared values read
    int activations_ = 0;
    bool shownOnce_ = false;
};

} // namespace qdl
