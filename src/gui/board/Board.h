#pragma once
// The planning board: the frame of month, day and resource-name labels with its grid, the bands
// behind the bookings, the booking labels of the visible window, the two scroll bars, the Today
// button and the refresh timer. The labels, lines and bands are the records of its model (the
// same names and properties as controls), which this one widget paints; the main window embeds
// it and forwards its board procedures to it. The mouse goes to the control under the pointer,
// as the model answers it: each control's handler is set by the code that owns the action, and
// a booking dragged with the carrier is dropped on the control under the pointer.
#include "core/board/BoardDrawing.h"
#include "core/board/BoardModel.h"
#include "core/board/BoardOptions.h"
#include "core/board/ManualDrag.h"
#include "core/state/GlobalState.h"

#include <QWidget>
#include <functional>
#include <memory>

class QPushButton;
class QScrollBar;
class QTimer;

namespace qdl {

class BookingMouse;
class Connection;
class ResourceRowActions;

// Whom a drawing of the board answers. The user's own action (a scroll, a drop, a change of
// view, opening a plan) hears once that the plan is busy at another station; a drawing nobody
// asked for (the refresh timer, the board drawn again after another window closed or after a
// message that already said why) says nothing. Either way a busy plan keeps what the board
// shows of the same window, shows nothing of another, and the refresh timer goes on.
enum class DrawingFor { User, Nobody };

// The handlers of the mouse on the board's controls; an unset handler lets the event pass. Index
// is the element of the control array, Button 1 left, 2 right, 4 middle, X and Y are twips
// within the control (the board's own: within the window).
struct BoardHandlers {
    // Presses and releases: the control that took the press gets its release.
    std::function<void(int Index, int Button, double X, double Y)> Res_Lib_MouseDown;
    std::function<void(int Index, int Button, double X, double Y)> Res_Lib_MouseUp;
    std::function<void(int Index, int Button, double X, double Y)> Jour_MouseDown;
    std::function<void(int Index, int Button, double X, double Y)> Jour_MouseUp;
    std::function<void(int Index, int Button, double X, double Y)> Lab_MouseDown;
    std::function<void(int Button, double X, double Y)> Form_MouseDown;
    std::function<void(int Button, double X, double Y)> Form_MouseUp;
    // The left button pressed and released on the same month label.
    std::function<void(int Index)> Mois_Click;
    // The carrier dropped on a control that takes it, after the automatic scrolling stopped
    // its timers (see Board::beginDrag).
    std::function<void(int Index, double X, double Y)> Lab_DragDrop;
    std::function<void(int Index, double X, double Y)> Jour_DragDrop;
    std::function<void(int Index, double X, double Y)> Mois_DragDrop;
    std::function<void(double X, double Y)> HScroll_DragDrop;
    std::function<void(double X, double Y)> Form_DragDrop;
};

class Board : public QWidget {
    Q_OBJECT
public:
    explicit Board(Global_State &g, QWidget *parent = nullptr);

    // The popup and navigation window of the resource rows, made by the main window.
    ResourceRowActions *resourceRows = nullptr;
    // The presses on the bookings and the empty board, the drops and the booking navigation
    // window, made by the main window.
    BookingMouse *bookingMouse = nullptr;

    // Frame
    void ReadScreenFrame();
    // Lays the frame out from the screen layout and the options file's sizes, fitted to the
    // room the board has on the screen (roomOnScreen); ChosenSizes keeps the sizes before
    // fitting.
    void Draw_Planning_Frame();
    // The room, in pixels, that the screen's free area leaves the board in its window.
    QSize roomOnScreen() const;

    // Header rows and the bands behind the bookings. The day colours of a plan busy at another
    // station stay on the same days and are read again by the next drawing; nothing is said.
    void Dessin_JourMoisGrid();
    void RestoreDayColor();

    // Resource rows; the status of the plan's resource list (a failure leaves the rows as they
    // are, the caller's drawing then fails or, for a busy plan, keeps the window). The board's
    // rows come within the range the resources leave, the vertical scroll bar with them (see
    // barShowsFirstRow); a printed page's rows (PrintedPages) leave the bar as it is.
    [[nodiscard]] DbStatus Dessin_Resource();
    void EraseResource();
    // While one lives, the drawings draw the rows of the pages a print draws in turn from `r`,
    // the last page past the scroll bar's last row, and leave the bar as it is; the board's own
    // rows again when it ends.
    class PrintedPages {
    public:
        explicit PrintedPages(Board &board) : board_(board) { board_.rowsFor_ = RowsFor::Page; }
        ~PrintedPages() { board_.rowsFor_ = RowsFor::Board; }
        PrintedPages(const PrintedPages &) = delete;
        PrintedPages &operator=(const PrintedPages &) = delete;

    private:
        Board &board_;
    };
    // The vertical scroll bar shows the first row `r` in the range of the resources last
    // counted (its range kept while none was); `r` is its value, so no drawing follows.
    void barShowsFirstRow();

    // Booking labels
    void Dessiner_Ecran(DrawingFor who = DrawingFor::User);
    // Whether the last drawing of the bookings read all it needed from the plan (not refused,
    // its window then showing only what an earlier drawing read of it).
    bool drawingRead() const { return drawingRead_; }
    void EraseReservation();

    // Scrolling and refresh
    void Redraw_Screen(const QString &mode, DrawingFor who = DrawingFor::User);
    void HScroll_Change();
    void VScroll_Change();
    // The periodic refresh of a consulting station: the same window drawn again with the plan's
    // current content, its resource rows too when the plan's resources changed since they were
    // drawn; nothing is said, and a plan held at another station keeps the board as it is.
    void RefreshScreen_Timer();

    // The looks that follow the options just loaded into the state: the first booking label's
    // border, the day lines, the refresh timer's interval (stopped when it has none), the
    // horizontal scroll bar's range and today's place, the frame when its layout changed
    // (`RedrawFrame`), the day colours, and the label borders when `Param_Border` differs from
    // `Param_BorderOld`.
    void applyOptions();

    // The board as the program knows it: the frame, the drawn controls (`Mois`, `Jour`,
    // `Res_Lib`, `Lab`, `Line_V`, `Line_H`, the bands, `Lbl_PrintDate`, `InfoJour`, `DayLine`,
    // `Trou`, `LabDragDrop`, `Repere`, `ResourceLine`), the hit tests and the drop conversions.
    // Whoever changes a record asks for it to be painted again (update()).
    BoardModel model;

    // The window controls.
    QPushButton *Today;
    QScrollBar *HScroll;
    QScrollBar *VScroll;
    QTimer *RefreshScreen;

    // The options of the last drawing.
    BoardOptions Opt;

    BoardHandlers handlers;

    // Set by the main window: whether the availability view is shown, and its drawing.
    std::function<bool()> availabilityShown;
    std::function<void()> drawAvailable;
    // Whether the availability view is shown now (false when nobody said).
    bool showsAvailability() const { return availabilityShown && availabilityShown(); }

    // The drag of a booking: the carrier takes the place of booking label `index` and follows
    // the pointer, gripped at `pointer` (window twips), until the button is released; the
    // controls under the pointer hear of it (draggedOver), and the release drops it on the
    // control under the pointer that takes a drop (dropped, then that control's drop handler).
    void beginDrag(int index, TwipPoint pointer);
    bool dragging() const { return drag_.active(); }
    // Ends a drag without a drop.
    void cancelDrag();

    // The control under a position of the widget, and that position in twips.
    ControlRef controlAt(const QPointF &position) const;
    static TwipPoint twipsAt(const QPointF &position);
    // Twips to the widget's device-independent pixels.
    static double px(int twips) { return twips / 15.0; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The carrier entered, moved over or left `control`; `local` is relative to it.
    void draggedOver(qdl::ControlRef control, qdl::TwipPoint local, qdl::DragState state);
    // The carrier was dropped on `control`, which takes a drop.
    void dropped(qdl::ControlRef control, qdl::TwipPoint local);
    // The drag ended, with a drop or without one.
    void dragEnded();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // The header rows and the day colours; a busy plan asks the next drawing to read them.
    DbStatus drawHeaders();
    // A plan other than the one the controls were drawn from: they keep nothing of it.
    void forgetAnotherPlan();
    void drawFailed();
    void updateBoard();
    void updateCarrier();
    void dispatchDrop(ControlRef control, TwipPoint local);

    Global_State &g;
    ManualDrag drag_;
    QWidget *carrier_ = nullptr; // the dragged booking's outline, over the scroll bars too
    bool notesFailureSaid_ = false;
    bool drawingRead_ = false;
    RowsFor rowsFor_ = RowsFor::Board;    // which rows the drawings draw from `r`
    std::weak_ptr<Connection> drawnFrom_; // the plan the controls were last drawn from
    ControlRef pressed_;                  // the control a press began on
};

} // namespace qdl
