#pragma once
// The free-resource search window: the resources of a category that are free over a period,
// with the days free just before and just after it, and their count. Opened from the board's
// menu (caller mode 0) and from the booking dialogs' search buttons (1 new booking, 2 booking
// editor, 3 and 4 the first and second part in the split-booking editor, 5 the whole split
// booking); for a dialog it starts from the dialog's period, resource and category, marks the
// dialog's resource in the list and, on leaving, may hand a chosen resource back.
#include "core/bookings/FreeResources.h"
#include "gui/platform/ChosenRowGrid.h"

#include <QDate>
#include <QDialog>
#include <optional>
#include <utility>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace qdl {

struct Global_State;
class PictureBox;
class clsCalendar;

// What the caller hands to the window. The period: the dialog's first and end day (modes 1
// and 2), the booking's first day to the split day (3), the split day to the booking's end day
// (4), the whole booking (5); mode 0 starts from today for 7 days. The resource: the dialog's,
// or the part's (modes 1 to 4); none for 0 and 5, which start on "All categories".
struct FreeResourceRequest {
    int From_Form = 0;  // the caller mode (0 to 5, above)
    QString Nom_Caller; // the booking name in the calling dialog
    QDate from;
    QDate to;
    QString resource;
};

// The resource the user chose to become the booking's resource, with its category (0 to 5).
// The dialog selects the category first (at categoryListPosition), then the resource: in mode 3
// in the first part's lists, in 4 the second part's, in 5 both parts'.
struct FreeResourceChoice {
    int category = 0;
    QString resource;
};

class Trous : public QDialog {
    Q_OBJECT
public:
    Trous(Global_State &g, const FreeResourceRequest &request, QWidget *parent = nullptr);

    QGroupBox *FrFrom = nullptr;
    PictureBox *PicCalF = nullptr;
    clsCalendar *CalF = nullptr;
    QGroupBox *FrTo = nullptr;
    PictureBox *PicCalT = nullptr;
    clsCalendar *CalT = nullptr;
    QLabel *Lib_nbjour = nullptr;
    QLineEdit *NB_Jour = nullptr;
    QScrollBar *HScroll = nullptr;
    QLabel *FirstDate = nullptr;
    QLabel *LastDate = nullptr;
    QLabel *lblCategory = nullptr;
    QComboBox *Category = nullptr;
    QLabel *lblResource = nullptr;
    QLineEdit *Resource = nullptr;
    ChosenRowGrid *LesTrous = nullptr;
    QLabel *Lib_free = nullptr;
    QLineEdit *Nb_Free = nullptr;
    QPushButton *OK = nullptr;

    int From_Form = 0;
    QString Nom_Caller;
    bool Flg_Activated = false; // the first activation has set the window up
    bool Flg_RowChosen = false; // the user chose a row of the list shown: a press or a key
    int Sv_HScroll = 0;         // the scroll position of the last scroll event

    void Form_Load();
    void Form_Activate();
    void Category_Click();
    void CalF_DateClicked();
    void CalT_DateClicked();
    void HScroll_Change();
    // A press on the list: `row` -1 is the header row (sorts on `column`), else a data row.
    void LesTrous_MouseDown(int row, int column);
    // A key that moved the highlight to another row, or highlighted the current one (Space): that
    // row is chosen, as by a press.
    void LesTrous_KeyChosen();
    void OK_Click();
    // Widens the columns to their header and their widest cell, and the list with them.
    void fitColumns();
    // Empties the list: its one row blank, none current and none chosen, so that the rows of the
    // next search show none chosen until the user presses or moves to one.
    void Clear_LesTrous();

    // The resource handed back on leaving; none unless the user chose one and said Yes.
    std::optional<FreeResourceChoice> choice() const { return choice_; }

    // Where a dialog selects `category` in its category list: the new-booking dialog's list
    // begins with "All categories".
    static int categoryListPosition(int From_Form, int category);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Chooses the category of the caller's resource (the board's menu and the whole split
    // booking: "All categories"), read from the plan, and paints the Resource box in its
    // colours; a refused read is said and nothing is chosen (false).
    bool chooseCallerCategory();
    // The back and text colours of category list entry `k` ("All categories": white on black).
    std::pair<int, int> categoryColors(int k) const;
    void Search_Holes();
    void showRows();
    void markRows();
    int days() const;

    Global_State &g;
    FreeResourceRequest request_;
    QList<HoleEntry> rows_;
    std::optional<FreeResourceChoice> choice_;
    bool shown_ = false;
};

// Shows the free-resource search modally for the caller described by `request` and returns the
// resource the user chose for the booking, if any. Needs an open plan.
std::optional<FreeResourceChoice> openFreeResourceSearch(Global_State &g, QWidget *parent,
                                                         const FreeResourceRequest &request = {});

} // namespace qdl
