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
// changes nothing, is said and keeps the window open on what the plan holds, but for a plan
// busy at another station: the window then keeps everything typed for the next press, and a
// member's name or remark the plan could not take waits in its box and is written before the
// next action (leaving a box, the member list, adding or removing, a colour, a kind, a date,
// modifying, splitting, leaving the editor). Leaving by Exit or Escape gives such a text up, said
// so, only when the plan refuses it a second time; the close box closes, the text going with it.
// A read the plan refuses is said as a read; a list it did not give (the members, the bookings
// that may join) is read by the next press that needs it (adding, removing, a write on the whole
// group, opening the list), which acts on nothing the user was not shown.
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
    // The member list, selecting entry `entry` when it is one (which shows that member); where
    // the plan refuses it (said), the list as read last.
    void Load_Users(int entry);
    // The bookings that may join the group in the calendars' period; where the plan refuses them
    // (said), none. Whether they were read.
    bool Load_PossibleUsers();

    void optCustomer_Click();
    void optAgent_Click();
    void Customer_Click();
    void Customer_Change(const QString &text);
    void Customer_LostFocus();
    // The member list opens; false when a text waiting could not be written first, or the list
    // the plan did not give could not be read (said), and the list does not open.
    bool Customer_DropDown();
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
    bool writeWaitingTexts() override { return writeWaiting(false) == Typed::Written; }
    void leaveButton_Click() override { CmdExit_Click(); }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    int days() const;
    // Shows a failed write; false for a failure. A plan busy at another station may take the
    // same write in a moment: every field keeps what the user typed and nothing is read again.
    // Any other refusal reads the plan again (readAgain).
    bool written(const BookingOutcome &outcome);
    // Fills the window from the plan as Form_Activate does, showing member `memberRow` (a row
    // of it) when it is still listed, else the first.
    bool load(qint64 memberRow);
    // After a refusal said already: the group (`whole`) or its members read again without a
    // message of their own, the member shown staying shown; where the plan cannot be read, the
    // window shows what it read last.
    void readAgain(bool whole);
    // The member list as last read, selecting entry `entry` when it is one.
    void showMembers(int entry);
    // Shows member `entry` of the list as last read (its name too), when it is one.
    void selectMember(int entry);
    // The bookings that may join as last read, the first chosen.
    void showCandidates();
    // The row of the member shown (its listed row); -1 when none is shown.
    qint64 shownMemberRow() const;
    // The identity of that row as the list read it; none when no member is shown.
    RowIdentity shownMember() const;
    // The entry of the member that holds row `rowId`; else the first, -1 when none is listed.
    int memberEntry(qint64 rowId) const;
    // The member's name or remark typed and not yet written (a write the plan refused as busy,
    // or a remark typed while the focus stayed in the box): written before the next action.
    enum class Typed {
        Written,   // nothing waits: written, or nothing was typed
        GivenBack, // the plan refused for good (said): the boxes show what it holds
        Waits,     // the plan is busy at another station (said): the boxes keep the text
        NotKept,   // still busy as the editor closes (said): the text goes with the editor
    };
    // Whether `remark` is one to write for the member shown: not empty (a remark is not cleared
    // here), and not held already by each of its rows.
    bool isRemarkToWrite(const QString &remark) const;
    // `closing`: the write of a press that closes the editor (Exit, Escape). A text the plan
    // refused as busy once already is then given up (NotKept); at its first refusal it waits and
    // the editor stays.
    Typed writeWaiting(bool closing);
    Typed writeRemark(bool closing);
    Typed writeName(bool closing);
    Typed typedTextRefused(const BookingOutcome &outcome, bool closing);
    // The kind buttons show the kind the plan holds for the head.
    void showKind();
    void chooseKind(bool agent);
    // A member chosen in the list (by the user or by the keys): the texts waiting first.
    void memberChosen(int index);
    // A date chosen in either calendar: the texts waiting first, else both calendars go back to
    // the period of the last load.
    void dateChosen();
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
    // Before a write on every member (their colour, the group modified, split or deleted), a
    // member removed or the member list opened: the member list as the plan holds it. When the
    // last read of the group was refused, the list kept is not that (none at all, or one without
    // the member just added), and it is read again and shown; false when the plan refuses it
    // again, said once: nothing is written.
    bool membersAsThePlanHolds();

    bool closing_ = false;
    bool quiet_ = false;         // the reads say nothing: a refusal was said already
    bool remarkTyped_ = false;   // the remark box holds a remark typed and not yet written
    bool busyRefused_ = false;   // the text waiting met a refusal of a busy plan (said)
    bool showingMember_ = false; // the window itself fills the member's boxes
    DbStatus membersRead_;       // the last read of the group's members (`members`)
    // The last read of the bookings that may join (`possibleUsers`) for the calendars' period:
    // refused, Add and the list's opening read them first.
    DbStatus candidatesRead_;
    QDate loadedFrom_, loadedTo_; // the calendars' dates at the last load
};

// Shows the group editor modally on the group of the booking in `g` (Current_Booking, as read
// with its row; GroupNb_L 0 when it belongs to no group). True when the plan changed: the caller
// draws the board again.
bool openGroupEditor(Global_State &g, QWidget *parent);

} // namespace qdl
