#pragma once
// The group editor: one group of bookings, its head (the group's own name, colour, persons,
// e-mail, remark, invoice number, lock, kind and period) and its members (the customer bookings
// that carry the group's number, a split booking listed once with both parts). Opened on the
// booking in Current_Booking: when that booking belongs to no group, or its group has lost its
// head, a group is made around it. Members are added and removed, renamed and given a remark at
// once; ModifyGroup stores the head and passes the period, colour and lock on to the members,
// SplitGroup dissolves the group, DeleteGroup deletes it with its members, CmdExit asks whether
// to keep a group made at this opening and whether to store the head's edits. Every write goes
// through core/bookings (GroupOpening, GroupMembers, GroupChanges), by row identity; a failure
// changes nothing, is said and keeps the window open on what the plan holds.
#include "core/bookings/GroupMembers.h"
#include "core/state/GlobalState.h"
#include "gui/bookings/BookingDialog.h"

class QCheckBox;
class QRadioButton;

namespace qdl {

class clsCalendar;
class PictureBox;

class ReservationGrp : public BookingDialog {
    Q_OBJECT
public:
    ReservationGrp(Global_State &g, QWidget *parent = nullptr);
    ~ReservationGrp() override;

    // The group's own fields (Nom, Email, HowMany, Remarque, the swatches: BookingDialog)
    QLabel *lblGroup = nullptr; // "Group : " and the number
    QRadioButton *optCustomer = nullptr;
    QRadioButton *optAgent = nullptr;
    QCheckBox *Bloc = nullptr;
    QGroupBox *frmInvoice = nullptr;
    QLineEdit *InvNb = nullptr;
    QPushButton *CdInvoice = nullptr;
    QGroupBox *FrFrom = nullptr;
    PictureBox *PicCalF = nullptr;
    QGroupBox *FrTo = nullptr;
    PictureBox *PicCalT = nullptr;
    QLabel *Lib_nbjour = nullptr;
    QLineEdit *NB_Jour = nullptr;
    QLabel *FirstDate = nullptr;
    QLabel *LastDate = nullptr;

    // The members and the candidates
    QGroupBox *frBooking = nullptr;
    QLabel *LbUsers = nullptr;
    QComboBox *Customer = nullptr; // editable: typing renames the shown member
    QLabel *LbFrom = nullptr;
    QLabel *LbTo = nullptr;
    QLabel *LbNbDays = nullptr;
    QLabel *LbResource = nullptr;
    QLineEdit *DtFrom = nullptr;
    QLineEdit *DtTo = nullptr;
    QLineEdit *Days = nullptr;
    QLineEdit *Resource = nullptr; // the shown member's resource (the group has no resource lists)
    QLineEdit *DtFromS = nullptr;
    QLineEdit *DtToS = nullptr;
    QLineEdit *DaysS = nullptr;
    QLineEdit *ResourceS = nullptr;
    QLabel *LbRemark = nullptr;
    QPlainTextEdit *Remark = nullptr;
    QLineEdit *NbRequested = nullptr;
    QLabel *lblPossibleUsers = nullptr;
    QComboBox *cboPossible = nullptr;
    QPushButton *cmdAdd = nullptr;
    QPushButton *cmdRemove = nullptr;

    QPushButton *ModifyGroup = nullptr;
    QPushButton *SplitGroup = nullptr;
    QPushButton *DeleteGroup = nullptr;
    QPushButton *CmdExit = nullptr;

    clsCalendar *CalF = nullptr;
    clsCalendar *CalT = nullptr;

    // State of this opening
    bool Flg_Loaded = false;
    bool Flg_NewGroup = false;
    bool Flg_UsersChanged = false;
    bool Flg_Exit = false;
    int Cur_User = -1;                    // the member shown (an entry of Customer), -1 when none
    QString New_UserName;                 // typed into Customer since the last write
    Current_Booking head;                 // the group's head as last read
    QList<GroupMember> members;           // one per entry of Customer
    QList<Current_Booking> possibleUsers; // one per entry of cboPossible

    void Form_Load();
    // Fills the window from the plan (also run again by the handlers); the first run makes the
    // group when the booking has none. False when there is no group to show (said to the user).
    bool Form_Activate();
    // The member list, selecting entry `entry` when it is one (which shows that member).
    void Load_Users(int entry);
    void Load_PossibleUsers();

    void optCustomer_Click();
    void optAgent_Click();
    void Customer_Click();
    void Customer_Change(const QString &text);
    void Customer_LostFocus();
    void Customer_DropDown();
    void Remark_LostFocus();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void CalF_DateClicked();
    void CalT_DateClicked();
    void ModifyGroup_Click();
    void SplitGroup_Click();
    void DeleteGroup_Click();
    void CmdExit_Click();
    // The invoice editor on the group, modally; the number goes to the head's row.
    void CdInvoice_Click();

protected:
    void saveAction() override { ModifyGroup_Click(); }
    void colorChosen(int index) override;
    void leaveButton_Click() override { CmdExit_Click(); }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    int days() const;
    // Shows a failed write and reads the plan again; false for a failure.
    bool written(const BookingOutcome &outcome);
    void showGroupMessage(int id);
    // After adding or removing a member: its message, its failure, the window read again.
    void membersChanged(const MemberChange &change);
    void showMember(const Current_Booking &row, QLineEdit *from, QLineEdit *to, QLineEdit *count,
                    QLineEdit *resource);
    void showSecondPart(bool shown);
    // The head as the window shows it: its row with the window's values.
    Current_Booking editedHead(int persons) const;
    // Modifies the group: done, refused by a check (said), or the write failed (said).
    enum class Modified { Done, Refused, Failed };
    Modified modify();
    // Dissolves the group; false when the write failed.
    bool dissolve();

    bool closing_ = false;
};

// Shows the group editor modally on the group of the booking in `g` (Current_Booking, as read
// with its row; GroupNb_L 0 when it belongs to no group). True when the plan changed: the caller
// draws the board again.
bool openGroupEditor(Global_State &g, QWidget *parent);

} // namespace qdl
