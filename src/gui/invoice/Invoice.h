#pragma once
// The invoice editor: one invoice at a time (a booking's, a split booking's, a group's or a cash
// sale), line by line through the entry zones, with totals, waiting and final numbers, posting,
// un-posting, deletion, restore and save. It is opened through openInvoiceEditor
// (gui/invoice/InvoiceOpening.h), which fills the booking frame before the first activation.
// The lines, amounts, totals and every write of the plan are core/invoice's; the window lays
// them out and calls them.
#include "core/invoice/InvoiceAccountLists.h"
#include "core/invoice/InvoiceStorage.h"
#include "core/platform/db/Recordset.h"
#include "gui/invoice/InvoicePrinting.h"
#include "gui/invoice/InvoiceRequest.h"
#include "gui/platform/ChosenRowGrid.h"

#include <QDialog>
#include <QSet>
#include <array>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace qdl {

struct Global_State;
class ListBeforePick;

class Invoice : public QDialog {
    Q_OBJECT
public:
    explicit Invoice(Global_State &g, QWidget *parent = nullptr);
    ~Invoice() override;

    // What the editor says of an invoice the plan did not give as it opened, by what was asked.
    static constexpr int UnreadForWrite = 898; // a save, post, un-post or delete
    static constexpr int UnreadForShow = 854;  // a preview or a print

    // The editor open now, if any (one at a time, whoever opens it).
    static Invoice *openEditor();

    // ---- Controls
    QLabel *LbResponsible = nullptr;
    QLineEdit *Nom = nullptr;
    QLabel *LbUsers = nullptr;
    QComboBox *Customer = nullptr;

    QGroupBox *frBooking = nullptr;
    QLabel *LbFrom = nullptr, *LbTo = nullptr, *LbNbDays = nullptr, *LbResource = nullptr,
           *LbRemark = nullptr;
    QLineEdit *DtFrom = nullptr, *DtTo = nullptr, *Days = nullptr, *Resource = nullptr;
    QLineEdit *DtFromS = nullptr, *DtToS = nullptr, *DaysS = nullptr, *ResourceS = nullptr;
    QTextEdit *Remark = nullptr;
    QLabel *lblTip = nullptr;

    QGroupBox *FrInvoice = nullptr;
    QLabel *LbDesignation = nullptr, *LbDebut = nullptr, *LbFin = nullptr, *LbQuantity = nullptr,
           *LbUnit = nullptr, *LbPrice = nullptr;
    QComboBox *Designation = nullptr;
    QLineEdit *Debut = nullptr, *Fin = nullptr, *Quantity = nullptr, *UnitPrice = nullptr,
              *Price = nullptr;
    QLabel *LbModification = nullptr, *LbFixed = nullptr, *LbRate = nullptr, *LbAmount = nullptr,
           *LbIncluded = nullptr, *LbNotIncluded = nullptr;
    QComboBox *Modification = nullptr;
    QLineEdit *Fixed = nullptr, *Rate = nullptr, *Amount = nullptr, *Included = nullptr,
              *NotIncluded = nullptr;
    QLabel *LbPayment = nullptr, *lbDtPay = nullptr, *LbPaid = nullptr;
    QComboBox *Payment = nullptr;
    QLineEdit *DtPaid = nullptr, *Paid = nullptr;
    QLabel *lblInvoiceGroup = nullptr;
    QComboBox *cboGroups = nullptr;
    QLabel *lblTipZoneDate = nullptr;
    QGroupBox *Frame4 = nullptr;
    QPushButton *CdClearInput = nullptr;

    QLabel *lblInvoiceNb = nullptr;
    QLineEdit *InvNb = nullptr;
    QLabel *lblPostedDate = nullptr;
    QLineEdit *PostedDate = nullptr;
    QLabel *lblTipInvNb = nullptr;
    QPushButton *cdCreditCard = nullptr;

    ChosenRowGrid *TbInvoice = nullptr;

    QGroupBox *frAdd = nullptr;
    QPushButton *CdAdd = nullptr, *CdInsert = nullptr, *CdModify = nullptr, *cdVoid = nullptr;
    QGroupBox *frSave = nullptr;
    QPushButton *CdSaveInv = nullptr, *CdRestoreInv = nullptr;
    QGroupBox *Frame2 = nullptr;
    QPushButton *CdPreView = nullptr, *cdPrint = nullptr;
    QGroupBox *Frame3 = nullptr;
    QPushButton *CdExit = nullptr;

    QGroupBox *frInvoiceTotals = nullptr;
    QPushButton *CdAddTotal = nullptr, *CdDeleteTotals = nullptr;
    QGroupBox *frInvoiceSubTotals = nullptr;
    QPushButton *cdAddSubTotal = nullptr, *cdDeleteSubtotals = nullptr;
    QGroupBox *frModifiersTotals = nullptr;
    QPushButton *CdAddTotalsM = nullptr, *CdDeleteTotalsM = nullptr;
    std::array<QPushButton *, 3> cdDeleteTotal{}; // one per totals frame
    QGroupBox *frPayed = nullptr;
    QLineEdit *txtTotal = nullptr;
    QPushButton *cdPayed = nullptr, *cdUnpaid = nullptr;

    QGroupBox *frManager = nullptr;
    QPushButton *cmdDeleteInv = nullptr, *CdClearInv = nullptr, *CdDelete = nullptr,
                *cdChangeDate = nullptr, *cmdUnpostInv = nullptr;

    // Hidden carriers.
    QLineEdit *GrpNb = nullptr, *GrpDtFrom = nullptr, *GrpDtTo = nullptr;
    QLineEdit *Printed = nullptr, *AddUp = nullptr;

    // ---- Public state
    QString OldInvNb;

    // ---- Page-header settings read at load (the printing reads them)
    QString HeaderType;
    std::array<QString, 7> IdLines;
    std::array<bool, 7> IdBoldFlags{};
    QString IdAlign;
    bool Flg_IdBord = false;
    int IdLineCount = 0;
    int PictureHeight = 0;
    int PictureWidth = 0;
    int HeaderHeight = 0;
    QString Place;
    QString Symbol;
    bool Flg_SymbolBefore = false;
    int NbDecimal = 2;
    bool OnlyIfDecExist = true;
    // Whether the loading read what it takes of the plan; when the plan refused it (said once),
    // the editor is not shown and reads nothing more.
    bool loaded() const { return loaded_; }

    // ---- Form state
    bool Flg_Activated = false;
    bool Flg_SkipActivate = false;
    QDate PostingDate;
    int VisibleRows = 9, GridHeight = 2260, GridWidth = 8300, GridWidthScroll = 8550;
    int Sv_DesIndex = -1, Sv_ModIndex = -1, Sv_PayIndex = -1;
    bool DecExist = false;
    bool Flg_Filling = false;
    bool Flg_Posted = false;
    bool Flg_Unpaid = false;
    bool Flg_Included = false;
    int ZoneGroup = 0;
    bool InvoiceChanged = false;
    bool InsertMode = false;
    bool TotalToBox = false;
    bool TotalForPrint = false;
    Currency InvoiceTotal;
    QString TotalText;
    QString LineText;
    RecordsetPtr RsResponsible, RsUsers;
    QList<int> GroupMemberRows;

    // ---- The lines and the current line
    int NbLines() const { return int(lines_.size()); }
    const InvoiceLines &lines() const { return lines_; }
    int currentRow() const { return current_; }
    void setCurrentRow(int row);
    InvoiceFormats formats() const;

    // ---- Handlers and procedures
    void Form_Load();
    void Form_Activate();
    // False when the plan refused to give the invoice under its number (said).
    bool RefreshInvoice();
    void Customer_Click();
    void FillGroups();
    void cboGroups_Click();
    // The accounts of the group the group box shows into the three lists, the entry zones
    // emptied (unless not `emptyZones`). False when the plan refused the read (said): the lists
    // and zones are as they were.
    bool FillAccounts(bool emptyZones = true);

    void Designation_Click();
    void Modification_Click();
    void Payment_Click();
    void Modification_LostFocus();
    void comboKeyUp(QComboBox *combo, int &remembered);
    // The remembered choice of the account list `list` (Sv_DesIndex, Sv_ModIndex, Sv_PayIndex).
    int &rememberedChoice(const QObject *list);
    void HighlightDesZones();
    void HighlightModZones();
    void HighlightPayZones();
    void datePicker(QLineEdit *zone);
    void Quantity_DblClick();
    void copyTotalInto(QLineEdit *zone);
    void swapIncluded();
    void resourceIntoLabel(QLineEdit *resource);
    void CdClearInput_Click();

    void CdAdd_Click();
    void CdInsert_Click();
    void CdModify_Click();
    void cdVoid_Click();
    void CdDelete_Click();
    void cdDeleteTotal_Click(int Index);
    void DeleteLinesOfType(const QString &code);
    void TbInvoice_Click();

    void ComputeTotal();
    void CdAddTotal_Click();
    void cdAddSubTotal_Click();
    void CdAddTotalsM_Click();
    void PutDecimale();
    void RemoveDecimale();

    void ShowPostedDate();
    void cdPayed_Click();
    void cdUnpaid_Click();
    void cdChangeDate_Click();
    void LockAfterPayed();
    void UnLockAfterUnPost();
    void cmdDeleteInv_Click();
    void cmdUnpostInv_Click();

    void CdRestoreInv_Click();
    void CdSaveInv_Click();
    void CdClearInv_Click();
    void CdExit_Click();
    void CdPreView_Click();
    void cdPrint_Click();
    void cdCreditCard_Click();

    // The invoice as the sequences store it.
    InvoiceDocument document() const;
    // What the print path takes of the editor: its header settings, the invoice's number, date,
    // customer and booking frame as shown, its lines and formats, and its total routine.
    InvoicePrintInputs printInputs();
    // The print path (preview and print, the paper question).
    InvoicePrinting &printing() { return *printing_; }
    // Where a number change goes (set by the opener).
    InvoiceRequest request;

public Q_SLOTS:
    // Escape closes as Exit does.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    // The group's head and members as the editor opens, the members in the customer list. False
    // when the plan refused the read (said).
    bool readGroupMembers();
    // Whether the editor has read what is stored under its number (or it has none yet). An
    // invoice the plan did not give as the editor opened is said so with `unreadMessage`
    // (`UnreadForWrite` or `UnreadForShow`): nothing acts on it, shows or prints it, before a
    // restore reads it.
    bool invoiceRead(int unreadMessage);
    // The lists the editor shows that the plan has not given yet (the group's members, the group
    // box and the account lists), read in that order when `answered` (the read before them was
    // answered), up to the first refusal, which is said; each list not read says so.
    void readListsNotGivenAfter(bool answered);
    // Whether the editor knows the group's head and members that a print (its line "Group :
    // Customer") and a waiting invoice's save (the leaving date of the member shown) need: the
    // members of a group's invoice that the plan did not give as the editor opened are read now,
    // the first one shown as the opening shows it (false when refused, said); true for any other
    // invoice.
    bool groupHeadRead();
    // The stored invoice under the number into the grid (the restore). False when the plan
    // refused the read (said): the window shows what it showed.
    bool restoreInvoice();
    // `list` offers `entries`, none chosen; with `unread` not empty, it says that text where an
    // entry would show. A label typed while the plan did not give the lists stays.
    void fillList(QComboBox *list, const QStringList &entries, const QString &unread);
    // The three account lists show `lists`, none chosen.
    void showAccountLists(const InvoiceAccountLists &lists);
    // The account lists (and the group box, with `groupBox`, when groups are in use) say that
    // the plan did not give them, empty.
    void showListsUnread(bool groupBox);
    // The account lists read again from the plan (every account, or the chosen group's); the
    // entry zones keep what they hold.
    void readAccountListsAgain();
    // Whether `event` on `watched` opens a list's drop-down: a press on the list, or its keys.
    bool opensTheList(const QObject *watched, const QEvent *event) const;
    // A list the plan did not give (the account lists, the group's members), read as the user
    // opens it. False when the plan still refused (said).
    bool readListOpened(QObject *list);
    void setCaptions();
    // The page header's settings; a refused read of the picture's size is said and returned.
    DbStatus readHeaderSettings();
    // The first row of the account named `name` exactly in `table` (Designation or
    // Modification), read as the plan holds it now, before a choice changes anything. Null when
    // the plan does not answer: said, and the list shows again what it showed before the pick,
    // so that the choice is undone and nothing else changes.
    RecordsetPtr readChosenAccount(const QString &table, const QString &name);
    void numberZoneChanged(QLineEdit *zone);
    void servicePrice();
    void modifierAmount();
    void rememberOnFocus(QLineEdit *zone);
    // A zone left holding a text it does not take gets back the text remembered when the user
    // came to it. Only a text that this changes is refused: the press that took the focus waits
    // for the user to see it. A zone left as it was (an empty start or end never filled) refuses
    // nothing, and that press acts at once.
    void giveBackLeftText(QLineEdit *zone);
    // The start, end and payment dates, checked when left (the start and end also take a
    // number; the payment date may stay empty).
    void leaveDateZone(QLineEdit *zone);
    // The number zones; one left holding a text that is still no number gets its remembered
    // text back.
    QList<QLineEdit *> numberZones() const;
    void leaveNumberZone(QLineEdit *zone);
    void showLines();
    void fitColumns();
    // The label column takes the width of the grid's view less the amount columns.
    void fitLabelColumn();
    void pageToCurrentLine();
    void selectCurrentLine();
    void appendLine(const InvoiceLine &line);
    std::optional<InvoiceLine> lineFromZones();
    bool askAboutCurrentRow(int id);
    void markCurrentRow(bool marked);
    void setZoneColours(const QList<QWidget *> &zones, bool active);
    // What a posted invoice locks, in the order it locks them.
    QList<QWidget *> lockedControls() const;
    void postInvoice(bool unpaid);
    bool runSequence(const std::function<InvoiceOutcome()> &sequence);
    // Where a number change goes (the booking frame shown): the opening dialog's rows by their
    // identity (the booking, both parts of a split booking, the group's head), else every
    // booking that carried the previous number; nothing for a cash sale. A step of the
    // sequence's transaction; runSequence shows the number in the opening window after it.
    NumberWriter SetInvNbInReservation();
    bool stationWrites() const;
    void applyStationMode();
    // The activation of a showing, and the focus on Exit.
    void activateShown();

    Global_State &g;
    std::unique_ptr<InvoicePrinting> printing_;
    InvoiceLines lines_;
    int current_ = 0;
    QHash<QObject *, QString> remembered_; // the Sv_ text of each zone
    bool restoring_ = false;               // a zone's change handler runs again on its text
    bool closing_ = false;
    InvoiceRequest pendingLinks_; // the identities a number change writes, until it commits
    InvoiceIdentity readRows_;    // the stored rows the sequences act on, as last read or written
    bool numberRead_ = false; // the editor has read (or written) what is stored under its number
    // What the service and modifier lists and the group box showed before the user's pick, put
    // back when the plan cannot answer it.
    ListBeforePick *servicesBefore_ = nullptr;
    ListBeforePick *modifiersBefore_ = nullptr;
    ListBeforePick *groupsBefore_ = nullptr;
    bool listsUnread_ = false;          // the plan has not given the account lists (yet)
    bool membersUnread_ = false;        // nor the group's members
    bool allAccounts_ = false;          // the lists hold every account, not an invoicing group's
    bool firstActivationAsked_ = false; // a modeless editor waits to be on screen
    bool loaded_ = false;
    // The keys pressed in the account list that has the focus since it got it: a key released
    // there counts as typing only when it is one of them.
    QSet<int> keysDownInList_;
};

} // namespace qdl
