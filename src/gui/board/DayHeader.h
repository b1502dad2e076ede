#pragma once
// The presses on the board's day header: the left button shows, while it is held, the day's
// occupancy in a box beside the label and a line down the day's column (at every station); the
// other buttons open the day colour menu at an updating station, whose entries store the day's
// mark in the plan and recolour the pressed label. The box and the line are the board model's
// `InfoJour` and `DayLine`.
#include "core/state/GlobalState.h"

#include <QDate>
#include <QObject>
#include <functional>

namespace qdl {

class Board;

class DayHeader : public QObject {
    Q_OBJECT
public:
    // Takes the presses on the day labels of `board`, of which it is a child.
    DayHeader(Global_State &g, Board &board);

    int Jour_Idx = 0;         // the label on which the colour menu was last opened
    QDate Jour_Date;          // the day of the last pressed label
    bool Flg_DayMenu = false; // the colour menu is open

    // Shows the day colour menu at the pointer and returns once it is closed, the chosen
    // entry's handler having run.
    std::function<void()> showDayMenu;

    // Button 1 left, 2 right, 4 middle.
    void Jour_MouseDown(int Index, int Button);
    void Jour_MouseUp(int Index, int Button);

    // Stores colour `Color` (0 to 4) for `Jour_Date`; false when it could not be stored (the
    // user is told, and the header is drawn again from the plan).
    bool D_ChangeColor(int Color);
    void D_Standard_Click();
    void D_Red_Click();
    void D_Blue_Click();
    void D_Green_Click();
    void D_Yellow_Click();

private:
    void colourClick(int code);

    Global_State &g;
    Board &board_;
};

} // namespace qdl
