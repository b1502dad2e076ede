#pragma once
// The booking results window: twelve month columns of booked nights or occupant-nights per
// resource or per category, with row totals, column totals and ratios, laid out in twips from
// the screen definition and the board's geometry as the program's own frame says, and the
// procedures that fill it (the computation is core/reports/BookingResults.h). The window is
// modal; its Print menu prints it page by page as pictures of itself.
#include "core/reports/BookingResults.h"

#include <QDialog>
#include <QList>
#include <array>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenuBar;
class QRadioButton;
class QScrollArea;
class QScrollBar;

namespace qdl {

struct Global_State;
struct OpenerContext;

class Result : public QDialog {
    Q_OBJECT
public:
    explicit Result(Global_State &g, QWidget *parent = nullptr);
    ~Result() override;

    // Opens the results on rows by resource and returns when the window is closed.
    static void M_BookingResult_Click(OpenerContext &c);

    // Window variables
    bool Flg_Shown = false;
    int Nb_Rows = 0;
    bool Flg_Occupants = false;

    // Controls (element names carry their index: "Total(41)")
    QList<QLabel *> Res_Lib;
    QList<QLineEdit *> Mois, Total, Total_L, Total_C, Taux_C;
    QLineEdit *ChYear = nullptr;
    QLabel *Lib12mois = nullptr, *LibTotalM = nullptr, *LibRatioM = nullptr;
    QLineEdit *Total_G = nullptr, *Taux_G = nullptr;
    QScrollBar *HScroll = nullptr, *VScroll = nullptr;
    QGroupBox *frm1 = nullptr, *frm2 = nullptr;
    QRadioButton *optRes = nullptr, *optCat = nullptr, *optDays = nullptr, *optCustomers = nullptr;
    QLineEdit *MaxAll = nullptr;
    QLabel *lblMaxAll = nullptr;
    QAction *Printer = nullptr;

    // The window's own procedures
    void Form_Load();
    void Draw_Results_Frame();
    void Form_Unload();

    // The results procedures
    void ResultOption();
    void ResultResource();
    // Computes and shows the whole table; whether the plan answered (a refusal is said, and
    // leaves every figure empty).
    bool Dessiner_Result_D();
    void Dessiner_Result_R();

    // Handlers
    void optRes_Click();
    void optCat_Click();
    void optDays_Click();
    void optCustomers_Click();
    void MaxAll_Change();
    void HScroll_Change();
    void VScroll_Change();
    void Printer_Click();

    // The frame numbers L1 to L14 of the row the screen definition chooses.
    static std::array<int, 14> frameNumbers(int Ecran_H, const QString &Ecran_F);
    // The figures of the last computation and the rows they belong to.
    const ResultFigures &figures() const { return figures_; }
    const ResultRows &rows() const { return rows_; }

    // The area that holds the table: the picture of a printed page.
    QWidget *sheet() const { return sheet_; }
    // Whether the table shows figures the plan gave (not the empty boxes of a refused reading).
    bool figuresRead() const { return figuresRead_; }

protected:
    void done(int result) override;

private:
    // Reads the resources and builds the rows of the kind chosen (none when the plan did not
    // answer), with the rows' scroll bar; what the plan answered.
    DbStatus readRows();
    // Dessiner_Result_D without saying a refusal: the rows first when they are not read yet,
    // then the bookings of the twelve months; the first refusal ends it.
    DbStatus fillTable();

    Global_State &g;
    QMenuBar *menu_ = nullptr;
    QScrollArea *area_ = nullptr;
    QWidget *sheet_ = nullptr;
    ResultRows rows_;
    QList<RowResource> resources_;
    ResultFigures figures_;
    bool rowsRead_ = false; // the rows were read from the plan as it answered
    bool figuresRead_ = false;
    QString maxAllRead_; // MaxAll as the options file gave it
    bool unloaded_ = false;
};

} // namespace qdl
