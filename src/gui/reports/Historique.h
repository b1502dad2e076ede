#pragma once
// The booking history window: the customer bookings of one period (all, past, in use, future)
// by arrival date or by customer, the booking behind the current line in a read-only frame, the
// e-mail button and the printout of the list.
#include "core/reports/HistoryLists.h"
#include "gui/reports/BookingFrame.h"

#include <QDate>
#include <QDialog>

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableView;

namespace qdl {

struct Global_State;
class HistoryModel;
struct OpenerContext;

class Historique : public QDialog {
    Q_OBJECT
public:
    explicit Historique(Global_State &g, QWidget *parent = nullptr);

    QTableView *ListHistorique = nullptr;
    BookingFrame frame; // frBooking and its boxes
    QGroupBox *lblSelection = nullptr;
    QRadioButton *optAll = nullptr;
    QRadioButton *optPast = nullptr;
    QRadioButton *optIn = nullptr;
    QRadioButton *optFutur = nullptr;
    QPushButton *Printer = nullptr;
    QPushButton *OK = nullptr;

    // The window's variables.
    bool Flg_FirstShow = false;
    bool Flg_Empty = false;
    bool Flg_ByDate = true;
    QString Sel_Nom;
    QDate Sel_Date;
    int Sel_Rank = 0;
    int Sel_Row = 0;    // 1 the first booking line
    int Sel_TopRow = 0; // the first visible line

    // The list as last read: line n shows row n - 1, with its identity and its arrival date.
    QList<Current_Booking> RHist;

    static void M_BookingHistory_Click(OpenerContext &c);

    void Form_Load();
    void Form_Activate();
    void Dessin_Historique();
    void Historique_Search();
    void Leave_Historique();
    // Prints the list as the plan holds it (the printer box first); a refusal of the plan is
    // said, and given back.
    [[nodiscard]] DbStatus Historique_Print();

    // The grid's handlers: the user moved the current line; a press at (x, y) in twips from the
    // grid's top left (y up to 200 being the header row); a mouse button released over the grid.
    void ListHistorique_SelChange();
    void ListHistorique_MouseDown(int x, int y);
    void ListHistorique_MouseUp();
    void optClick();
    void Printer_Click();
    void cmdSendEmail_Click();
    void OK_Click();

    HistoryPeriod period() const;
    // The current line (1 the first) and the first visible line.
    int currentLine() const;
    int topLine() const;
    void setTopLine(int line);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Sel_Row ... Sel_Rank from the current line.
    void takeCurrentLine();
    // Both cells of the current line selected, the cursor in the customer column in date order
    // and in the date column in customer order.
    void markLine();
    // The current line becomes `line` (within the list) without the selection handling.
    void putCursor(int line);
    // The first line current, in view, and its booking shown, as the window opens.
    void showFirstLine();

    Global_State &g;
    HistoryModel *lines_ = nullptr; // the grid's lines: RHist
    bool moving_ = false;           // the window itself moves the current line
    bool listRead_ = false;         // the lines are those the plan gave (not a refusal's none)
};

} // namespace qdl
