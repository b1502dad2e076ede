#pragma once
// The financial results window: the running totals of every service, modifier and payment for
// the day, the month and the year (not posted, posted or together), per account or per result
// group; their resets by hand; the prints, the exports and the results notes file; and the
// results-reset setting `Reset`, which it keeps and which decides whether the totals are reset
// automatically when a new day, month or year has begun.
#include "core/finance/CounterResets.h"
#include "core/finance/ResultViews.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace qdl {

struct Global_State;
struct OpenerContext;

class Finance : public QDialog {
    Q_OBJECT
public:
    explicit Finance(Global_State &g, QWidget *parent = nullptr);

    // The figures of the account last looked up (day, month, year).
    Currency Tot_Day, Tot_Month, Tot_Year;
    // Set by the check at plan opening before the window runs: the automatic reset.
    bool Flg_AutoReset = false;

    QGroupBox *frSelect = nullptr;
    QRadioButton *optNC = nullptr;
    QRadioButton *optC = nullptr;
    QRadioButton *optAll = nullptr;
    QComboBox *cbGroup = nullptr;
    QGroupBox *frmDef = nullptr;
    QRadioButton *optG = nullptr;
    QRadioButton *optS = nullptr;
    QRadioButton *optM = nullptr;
    QRadioButton *optP = nullptr;
    QTableWidget *GridD = nullptr;
    QLineEdit *Day = nullptr;
    QLineEdit *Month = nullptr;
    QLineEdit *Year = nullptr;
    QPushButton *cdRstDay = nullptr;
    QPushButton *cdrstMonth = nullptr;
    QPushButton *cdRstYear = nullptr;
    QGroupBox *frmReset = nullptr;
    QRadioButton *optNever = nullptr;
    QRadioButton *optManual = nullptr;
    QRadioButton *optAuto = nullptr;
    QLabel *lblNew = nullptr;
    QGroupBox *frmEvery = nullptr;
    QRadioButton *optDay = nullptr;
    QRadioButton *optMonth = nullptr;
    QRadioButton *optYear = nullptr;
    QPushButton *Results = nullptr;
    QPushButton *cdExport = nullptr;
    QPushButton *cdPrint = nullptr;
    QPushButton *CdExit = nullptr;

    void Form_Load();
    void Form_Activate();
    void Init_Grid();
    // Whether the plan gave what the grid now shows (a refusal is said, and no figure shown).
    bool DrawGrid();
    void CumulTotals();
    // Clears the counters that ResetKind names in every account, then draws the grid again;
    // a reset refused because another station holds the plan keeps the grid as it was.
    void ResetRecordSet();
    QString SetDecimal(Currency value) const;

    void cdRstDay_Click();
    void cdrstMonth_Click();
    void cdRstYear_Click();
    void cdPrint_Click();
    void cdExport_Click();
    void Results_Click();
    void CdExit_Click();

    // The automatic reset, run without showing the window: the notes block, the reset due since
    // the last closing, then Exit. When the notes block cannot be written, or the plan refuses
    // the reset, it says so and stops: nothing is reset and `Reset` keeps its date. False then.
    bool runAutomaticReset();

    QString ResultView = QStringLiteral("S");
    QString FigureLabel;
    int NbDec = 2;
    QString ResetValue;
    QDate LastCloseDate;

    // The menu entry: the window, modally.
    static void M_InvoiceResult_Click(OpenerContext &c);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FigureChoice figureChoice() const;
    QRadioButton *figureButton() const; // the figure button that is set
    void viewChanged(const QString &view);
    // The result groups put into the group box when it does not hold them yet (the plan refused
    // them before): the text typed there stays, else the first group is shown, as at the
    // opening. The refusal is returned, not said.
    [[nodiscard]] DbStatus readGroupsNotRead();
    // The entry of the group box named `text` made current, the text shown as typed.
    void showGroup(const QString &text);
    // Before a press that needs the group list (the box's list, its keys, the print of the
    // groups): a list not read yet is read and the view drawn on the group the box then shows,
    // so that the box and the grid agree. False when the plan refused (said, no figure shown).
    bool groupsShown();
    // After a read the plan refused: no line in the grid and no figure in the total boxes.
    void showNothingRead();
    void resetAsked(int question, ResetKind kind);
    bool mayWritePlan() const;
    void Print_ByGroups();
    void Print_Detail();
    QString folderFile(const QString &name) const;

    Global_State &g;
    ResetKind resetKind_ = ResetKind::Day; // which counters ResetRecordSet clears
    bool activated_ = false;
    bool loading_ = true;
    bool groupsRead_ = false; // the group box holds the plan's result groups
    QList<ResultLine> lines_; // the lines the grid shows
};

} // namespace qdl
