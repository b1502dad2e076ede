#pragma once
// The booking editor: one booking that is not split, alone or a member of a group, as the
// caller read it into Current_Booking with its row. "Modify" rewrites that row, "Delete"
// deletes it (with its invoice when no other booking carries the number), "Split" makes two
// consecutive parts of it, and the group button asks the caller for the group editor.
#include "gui/bookings/EditorDialog.h"

namespace qdl {

class Reservation : public EditorDialog {
    Q_OBJECT
public:
    Reservation(Global_State &g, QWidget *parent = nullptr);

    QCheckBox *Bloc = nullptr;
    QLabel *Lib_nbjour = nullptr;
    QLineEdit *NB_Jour = nullptr; // follows the calendars; not typed
    QPushButton *Split = nullptr;

    void Form_Load();
    void CalF_DateClicked();
    void CalT_DateClicked();
    void Modify_Click();
    void Supprimer_Click();
    void Split_Click();
    void CdInvoice_Click() override;

protected:
    void saveAction() override { Modify_Click(); }
    void countDays() override;
    FreeResourceRequest freeResourceRequest(int From_Form) const override;

private:
    int days() const;
    // The booking as the dialog shows it, with the row it was read from; nothing when the
    // persons typed cannot be stored (said).
    std::optional<Current_Booking> edited();
};

} // namespace qdl
