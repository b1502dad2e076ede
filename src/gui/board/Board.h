#pragma once
// The planning board: the frame of month, day and resource-name labels with its grid, the bands
// behind the bookings, the booking labels of the visible window, the two scroll bars, the Today
// button and the refresh timer. The labels, lines and bands are records (the same names and
// properties as controls) that this one widget paints; the main window embeds it and forwards
// its board procedures to it.
#include "core/board/BoardControls.h"
#include "core/board/BoardOptions.h"
#include "core/board/ScreenFrame.h"
#include "core/state/GlobalState.h"

#include <QList>
#include <QWidget>
#include <array>
#include <functional>

class QPushButton;
class QScrollBar;
class QTimer;

namespace qdl {

struct BookingRow;
class ResourceRowActions;

class Board : public QWidget {
    Q_OBJECT
public:
    explicit Board(Global_State &g, QWidget *parent = nullptr);

    // The popup and navigation window of the resource rows, made by the main window.
    ResourceRowActions *resourceRows = nullptr;

    // Frame
    void ReadScreenFrame();
    void Draw_Planning_Frame();

    // Header rows and the bands behind the bookings
    void Dessin_JourMoisGrid();
    void RestoreDayColor();
    void Dessin_Weekend();
    void Dessin_Period();

    // Resource rows
    void Dessin_Resource();
    void EraseResource();

    // Booking labels
    void Dessiner_Ecran();
    void EraseReservation();

    // Scrolling and refresh
    void Redraw_Screen(const QString &mode);
    void HScroll_Change();
    void VScroll_Change();
    void RefreshScreen_Timer();

    // The looks that follow the options just loaded into the state: the first booking label's
    // border, the day lines, the refresh timer's interval (stopped when it has none), the
    // horizontal scroll bar's range and today's place, the frame when its layout changed
    // (`RedrawFrame`), the day colours, and the label borders when `Param_Border` differs from
    // `Param_BorderOld`.
    void applyOptions();

    // The drawn controls.
    QList<BoardLabel> Mois;
    QList<BoardLabel> Jour;
    QList<BoardLabel> Res_Lib;
    QList<BoardLabel> Lab;
    QList<BoardLine> Line_V;
    QList<BoardLine> Line_H;
    BoardLine MonthLine;
    BoardShape Rectangle;
    BoardShape Event1, Event2, HachPast;
    QList<BoardShape> WkEnd;
    std::array<BoardShape, 3> Period;
    BoardLabel Lbl_PrintDate; // date stamp of the printed board
    BoardLabel &Reste_J = Lbl_PrintDate;
    BoardLine ResourceLine; // guide line across a pressed resource row
    BoardLabel Repere;      // marker of the keyboard navigation windows

    // The window controls.
    QPushButton *Today;
    QScrollBar *HScroll;
    QScrollBar *VScroll;
    QTimer *RefreshScreen;

    // The board's own geometry: the layout numbers and the grid bounds.
    ScreenFrame Frame;
    int Grid_Left = 0, Grid_Top = 0, Grid_Right = 0, Grid_Bottom = 0;
    int Nb_WkEnd = 0;

    // The options of the last drawing.
    BoardOptions Opt;

    // Set by the main window: whether the availability view is shown, and its drawing.
    std::function<bool()> availabilityShown;
    std::function<void()> drawAvailable;
    // Set by the main window: a press and its release on resource row label `Index` (button 1
    // left, 2 right, 4 middle; X and Y in twips within the label).
    std::function<void(int Index, int Button, int X, int Y)> resLibMouseDown;
    std::function<void(int Index, int Button, int X, int Y)> resLibMouseUp;

    // Twips to the widget's device-independent pixels.
    static double px(int twips) { return twips / 15.0; }
    // A Windows colour value (0x00BBGGRR) as a colour.
    static QColor winColor(int value);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool drawResourceRows(QString *error);
    bool drawBookings(QString *error);
    void reportBookingError(const BookingRow &row, int kind, const QString &replacement);
    void drawFailed();
    void updateBoard();

    Global_State &g;
    int zCounter = 0;
    bool notesFailureReported = false;
    int pressedResLib = -1; // the resource row label a press began on
};

} // namespace qdl
