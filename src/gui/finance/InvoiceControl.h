#pragma once
// The register of invoices by period, `InvoiceControl`: one instance, shown modeless from the
// menu entry M_InvoicePeriod. It lists the cash sales or the invoices of bookings not posted, or
// those posted since the begin of the accounting period (both kinds in mode "All", limited to
// the invoices posted as unpaid or to the others by `chkUnPaid`), with their count and total;
// it reloads at every activation, opens a line's invoice in the editor (modally), starts a cash
// sale, prints the register and moves the begin of the accounting period.
#include "gui/finance/RegisterWindow.h"

#include <optional>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qdl {

class InvoiceControl : public RegisterWindow {
    Q_OBJECT
public:
    explicit InvoiceControl(OpenerContext &c);

    // The menu entry: the register shown modeless, loaded first when it is not open, else
    // brought to the front.
    static void M_InvoicePeriod_Click(OpenerContext &c);

    QGroupBox *frSelect = nullptr;
    QLabel *lblPending = nullptr;
    QRadioButton *optPdCs = nullptr;
    QRadioButton *optPdIv = nullptr;
    QFrame *Line1 = nullptr;
    QRadioButton *optAll = nullptr;
    QRadioButton *optPtCs = nullptr;
    QRadioButton *optPtIv = nullptr;
    QFrame *Line2 = nullptr;
    QCheckBox *chkUnPaid = nullptr;
    QLabel *lblHowMany = nullptr;
    QLineEdit *txtHowMany = nullptr;
    QLineEdit *txtTotal = nullptr;
    QLabel *lblBeginPeriod = nullptr;
    QLineEdit *DtPeriod = nullptr;
    QLabel *lblOpenCalendar = nullptr;
    QLabel *lblTip = nullptr;
    QPushButton *cdOpenOne = nullptr;
    QPushButton *cdOpen = nullptr;
    QPushButton *cdPrint = nullptr;
    QPushButton *CdExit = nullptr;

    QString InvoiceRegisterMode;
    bool Flg_CashSaleMode = false;
    // Set by the invoice editor when an invoice tied to bookings changed its number: the next
    // activation returns the list to its first line.
    bool Flg_InvNbChanged = false;
    bool Flg_KeepPosition = false;

    void Form_Load();
    // Takes the begin of the period from BgAcPeriod, rebuilds InvoiceAll and reloads the current
    // mode; never re-entered.
    void Form_Activate();
    void optPdCs_Click() { loadMode(QStringLiteral("PdCs"), Reading::Afresh); }
    void optPdIv_Click() { loadMode(QStringLiteral("PdIv"), Reading::Afresh); }
    void optPtCs_Click() { loadMode(QStringLiteral("PtCs"), Reading::Afresh); }
    void optPtIv_Click() { loadMode(QStringLiteral("PtIv"), Reading::Afresh); }
    void optAll_Click() { loadMode(QStringLiteral("All"), Reading::Afresh); }
    void chkUnPaid_Click();
    // Reads the current mode's lines and shows them (in mode "All" after the rebuild of the work
    // table that is due); a refusal is said (listNotRead). Whether they were read.
    bool FillList();
    void titlePressed(int column);
    void DtPeriod_DblClick();
    void cdOpenOne_Click();
    void cdPrint_Click();
    void CdExit_Click() { close(); }

    // The begin of the accounting period the register works with: the options' one
    // (BgAcPeriod), taken at each activation.
    QDate period() const { return period_; }

protected:
    bool opensModally() const override { return true; }
    void editorClosed() override { Form_Activate(); }
    bool *numberChangedFlag() override { return &Flg_InvNbChanged; }
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What a list of the register is: its mode and order and, in the posted modes, the unpaid
    // filter and the begin of the period.
    struct ListAsked {
        QString mode;
        QString sort;
        bool unpaidOnly = false;
        QDate period;
        bool operator==(const ListAsked &) const = default;
    };
    // The list the window's state asks for now.
    ListAsked asked() const;

    // The option handler of `mode`: its list from its first line (unless Flg_KeepPosition).
    // The mode's option checked and its lines read and shown (`Afresh`), or (`None`) the lines
    // shown kept when they are the mode's list, else none. Whether they were read.
    bool loadMode(const QString &mode, Reading reading);
    QRadioButton *optionOf(const QString &mode) const;
    void showPeriod();
    // Rebuilds the work table InvoiceAll; a refusal is said (listNotRead), and the rebuild stays
    // due.
    bool rebuildWorkTable();
    // The current mode's titles, `records` as its lines, their count and total.
    void showLines(const QList<RegisterRecord> &records);
    // The current mode's titles, no line and no figure: nothing was read.
    void showNothingRead();
    // What the window shows after a read of its list that the plan refused: the lines, count and
    // total shown stay when they are the list asked (read before), else none; the refusal said.
    void listNotRead(const DbStatus &status);
    // The lines shown kept when they are the list asked, else none.
    void keepOrShowNothing();

    QDate period_;
    QList<RegisterRecord> shownRecords_; // the rows of the lines shown, as last read
    std::optional<ListAsked> shownList_; // what the lines shown are; none when nothing was read
    // The work table is to be rebuilt before mode "All" reads it: at that mode's option, and
    // after a rebuild the plan refused (the table may hold another period, or other invoices).
    bool workTableDue_ = true;
    bool activating_ = false;
    int activationsRun_ = 0; // the activations that read the list, counted
    bool firstActivationRun_ = false;
    bool skipActivation_ = false;
};

} // namespace qdl
