#pragma once
// The board's resource rows at work: the guide line of a pressed row label, the popup menu
// R_Resource of an updating station with its five operations (add, modify, delete, up, down),
// the renumbering of the row order, and the resource navigation window. The main window owns one
// instance, hands it the popup menu's entries and its board, and forwards the row labels' mouse
// events and the changes of its plan (opened, closed, switched to consult mode) to it.
#include "core/board/ResourceRows.h"

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

namespace qdl {

struct Global_State;
class Board;
class ResourceControl;

// The popup menu of a resource row, built by the main window with its other menus.
struct ResourceMenu {
    QMenu *R_Resource = nullptr;
    QAction *R_Add = nullptr;
    QAction *R_Modify = nullptr;
    QAction *R_Delete = nullptr;
    QAction *R_Up = nullptr;
    QAction *R_Down = nullptr;
};

class ResourceRowActions : public QObject {
    Q_OBJECT
public:
    ResourceRowActions(Global_State &g, Board &board, const ResourceMenu &menu,
                       QObject *parent = nullptr);
    ~ResourceRowActions() override;

    // Mouse on row label `Index` (Button 1 left, 2 right, 4 middle).
    void Res_Lib_MouseDown(int Index, int Button, double X, double Y);
    void Res_Lib_MouseUp(int Index, int Button, double X, double Y);

    // The selection a right press on row label `Index` makes: Res_I, Res_L, NewColor_L -1,
    // Order_L -1, and for a filled row Color_L and Order_L from its row of the plan. False, the
    // refusal said and the selection left as it was, when the plan's rows cannot be read.
    [[nodiscard]] bool selectRow(int Index);

    // The operations, run from the popup and from the navigation window on the selection. The
    // editor opens over `from`, the window the operation was chosen in (the board's window for
    // the popup, the navigation window for its buttons), which gets the keyboard back after it.
    void R_Add_Click(QWidget *from);
    void R_Modify_Click(QWidget *from);
    void R_Delete_Click(QWidget *from);
    void R_Up_Click();
    void R_Down_Click();

    // The navigation window: shown modeless, or brought forward when it is open.
    void M_MnlResource_Click();
    ResourceControl *control() const;

    // The main window tells every change of its plan: the navigation window closes when no plan
    // is open for changes any more.
    void planChanged();

    // Whether the resource rows can be changed now: a plan open for changes at an updating
    // station, and the bookings shown (not the availability view, whose rows are categories).
    bool canChangeRows() const;

    // Whether the row labels show the names of the rows in view as a drawing read them: not
    // when the plan refused that drawing, whose rows then look empty.
    bool rowNamesShown() const;
    // Rows the plan refused to draw are read now, as a drawing the user asked for (a refusal is
    // said once); whether the labels then show their names.
    bool readRowNames();

private:
    // Whether an operation may start; says so when the plan is not open for changes.
    bool ready() const;
    // Shows the resource editor in `mode` on the selection, over `from`; Flg_OkCl tells its
    // answer.
    void showEditor(const QString &mode, QWidget *from);
    // A name the plan refuses (empty, too long, taken): its message; true when it was one.
    bool nameRefused(const ResourceOutcome &outcome) const;
    // After a write: the message of a failed change, and in every case the rows drawn again
    // from the file.
    void finish(const ResourceOutcome &outcome, const QString &name);
    void move(int step);

    Global_State &g;
    Board &board;
    QPointer<Board> boardAlive; // the main window may destroy its board first
    ResourceMenu menu;
    QPointer<ResourceControl> control_;
};

class WindowOpeners;
// The navigation windows of the resources and of the bookings in the main window's menus; the
// board must have its resource rows' actions (Board::resourceRows) and its booking mouse
// (Board::bookingMouse).
void registerBoardWindows(WindowOpeners &openers);

} // namespace qdl
