#pragma once
// The board as the program knows it, without a window: the frame numbers and the grid they
// give, the drawn controls as records (month, day and resource-name labels, booking labels,
// grid lines, bands, and the marks the mouse shows: the day statistics box and line, the free
// gap label and the drag carrier), and the hit tests and conversions of the mouse: which
// control lies under a point, the row and day of a press in the grid, and where a dropped
// booking goes. The board widget paints these records and hands its mouse events here.
// Every position is twips in the main window's coordinates.
#include "core/board/BoardControls.h"
#include "core/board/ResourceList.h"
#include "core/board/ScreenFrame.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace qdl {

struct TwipPoint {
    int x = 0;
    int y = 0;
    bool operator==(const TwipPoint &) const = default;
};

// The controls of the board that take part in mouse actions.
enum class BoardControl { None, Form, Mois, Jour, Res_Lib, Lab, HScroll, VScroll, Today };

struct ControlRef {
    BoardControl kind = BoardControl::None;
    int index = -1; // the element of a control array
    bool operator==(const ControlRef &) const = default;
};

// A day column and a resource row of the visible window.
struct GridCell {
    int row = 0;
    int day = 0;
    bool operator==(const GridCell &) const = default;
};

// What a dropped booking is given: the visible row, its resource and its new dates.
struct DropMove {
    int row = 0;
    QString Res_L;
    QDate DD_L;
    QDate DF_L;
    bool operator==(const DropMove &) const = default;
};

// The dragged booking as read at the press.
struct DraggedBooking {
    QDate DD_S;
    QDate DF_S;
    QString Split_L;
};

// Where the day statistics box goes for a press on day label `index`: right of the column for
// the first twenty labels, left of the label from the twentieth on, one row below the label's
// top.
TwipRect infoJourRect(const BoardLabel &day, int index, int PasH, int PasV);
// The day line down the middle of that label's column over the visible rows.
BoardLine dayLineAt(const BoardLabel &day, int firstRowTop, int PasH, int PasV, int Nam_Nb);
// The label of `labels` under `p`: the visible one nearest the front; -1 when none.
int labelIndexAt(const QList<BoardLabel> &labels, TwipPoint p);
// A mouse position taken to whole twips, halves to even, within 16 bits.
int wholeTwips(double value);

// The controls a point may lie on, wherever their records are kept.
struct BoardControlsView {
    const QList<BoardLabel> *Mois = nullptr;
    const QList<BoardLabel> *Jour = nullptr;
    const QList<BoardLabel> *Res_Lib = nullptr;
    const QList<BoardLabel> *Lab = nullptr;
    TwipRect HScroll, VScroll, Today;
    int windowWidth = 0, windowHeight = 0; // 0: unbounded
};
// The control under `p`, the one in front: the scroll bars and the Today button, then the
// resource names, the booking labels, the day and the month labels, and the board itself;
// none outside the window.
ControlRef controlAt(const BoardControlsView &controls, TwipPoint p);

// The window whose bookings the booking labels show: its first and last days and the names of
// its rows.
struct LabelWindow {
    QDate first;
    QDate last;
    QStringList rows;
    bool operator==(const LabelWindow &) const = default;
};

class BoardModel {
public:
    BoardModel();

    // Frame numbers (layout and overrides) and what they give.
    ScreenFrame Frame;
    int Grid_Left = 0, Grid_Top = 0, Grid_Right = 0, Grid_Bottom = 0;
    TwipRect Today, HScroll, VScroll;
    // The window's client area; an empty size leaves it unbounded.
    int windowWidth = 0, windowHeight = 0;

    // Drawn controls; element 0 of each array is the template of the others.
    QList<BoardLabel> Mois, Jour, Res_Lib, Lab;
    QList<BoardLine> Line_V, Line_H;
    BoardLine MonthLine;
    BoardShape Rectangle;
    BoardShape Event1, Event2, HachPast;
    QList<BoardShape> WkEnd;
    std::array<BoardShape, 3> Period;
    int Nb_WkEnd = 0;         // week-end bands in use: WkEnd(0) to WkEnd(Nb_WkEnd - 1)
    BoardLabel Lbl_PrintDate; // the date stamp of a printed board
    BoardLabel InfoJour;      // the day statistics box
    BoardLine DayLine;        // the line of the pressed day
    BoardLabel Trou;          // the free gap of a pressed empty cell
    BoardLabel LabDragDrop;   // the carrier of a dragged booking
    BoardLabel Repere;        // the marker of the keyboard navigation windows
    BoardLine ResourceLine;   // the guide line across a pressed resource row
    int Nb_Lab = 0;           // booking labels shown: Lab(0) to Lab(Nb_Lab - 1)
    int zTop = 0;             // the ZOrder of the booking label nearest the front

    // What the controls show of the plan, so that a drawing the plan refuses keeps only what
    // belongs to the window it draws: the first day of the window whose colour marks the day
    // labels show (null: none), the first resource row whose names the row labels show (-1:
    // none), and the window whose bookings the booking labels show.
    QDate marksFrom;
    int namesFrom = -1;
    std::optional<LabelWindow> labelsShow;
    // The plan's resources in board order as the last drawing of the resource rows read them,
    // none while the rows show no plan's names; and how many drawings of the rows there were.
    std::optional<QList<RowResource>> resourcesDrawn;
    int resourceDrawings = 0;
    // The controls show nothing read from a plan any more (another plan is drawn next).
    void forgetThePlan();

    // Builds the frame for `frame`: one month and one day label per day column, one name label
    // per row, the inner grid lines, the outline and the places of the buttons and scroll
    // bars. Booking labels are removed; names and captions are emptied.
    void buildFrame(const ScreenFrame &frame);
    // Removes every booking label: the template stays, hidden and empty.
    void eraseBookings();
    // Brings booking label `index` in front of the others.
    void toFront(int index);

    // The control under `p` (see the free function of that name).
    ControlRef controlAt(TwipPoint p) const;
    BoardControlsView controls() const;
    // Where a control lies; an empty rectangle for none, the whole window for the board.
    TwipRect controlRect(ControlRef c) const;
    // `p` relative to the control's top-left corner.
    TwipPoint toLocal(ControlRef c, TwipPoint p) const;
    // Whether a booking can be dropped on the control: the board, a booking label, a day or a
    // month label and the horizontal scroll bar.
    static bool takesDrop(ControlRef c);

    // The cell of a press strictly inside the grid; nothing on its edges and outside.
    std::optional<GridCell> cellAt(double x, double y) const;
    // The drop point of a drop on `target` at (x, y) relative to it: the board and a booking
    // label keep the point, a header label drops at the middle of its column just under
    // itself, the horizontal scroll bar one row higher.
    TwipPoint dropPoint(ControlRef target, double x, double y) const;
    // The visible row a drop at height `Y_F` lands on: the row above a boundary line, held to
    // the first visible row, the last resource and the last visible row. -1 when no row holds a
    // resource.
    int dropRow(int Y_F, int Nb_Res, int r) const;
    // Where a booking gripped at x `X_D` and dropped at `F` goes: the resource of the drop row
    // and, unless the dates are locked or the booking is a split part, its dates moved by the
    // whole day columns between grip and drop (toward zero), keeping its length. Nothing when
    // no row holds a resource.
    std::optional<DropMove> dropMove(int X_D, TwipPoint F, const DraggedBooking &booking,
                                     bool lockDate, int Nb_Res, int r) const;

    // The day statistics box with `text` and the day line for a press on day label `index`;
    // `box` false shows the line alone.
    void showDayInfo(int index, const QString &text, bool box);
    void hideDayInfo();
    // The free gap label on `cell` with `caption`.
    void showGap(const GridCell &cell, const QString &caption);
    // The carrier takes the place and width of booking label `index`.
    void takeCarrier(int index);
};

} // namespace qdl
