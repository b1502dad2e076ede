#pragma once
// The resource navigation window: a small modeless window whose buttons step the board's marker
// over the resource row labels and add, modify or delete resources without the mouse on the
// board. It steps over the visible rows that hold a resource only, acts only while the plan is
// open for changes with the bookings shown, and closes when the plan no longer is.
#include "core/platform/db/DbStatus.h"
#include "gui/board/NavigationWindow.h"
#include "gui/platform/PressOnList.h"

class QPushButton;

namespace qdl {

struct Global_State;
class ResourceRowActions;

class ResourceControl : public NavigationWindow {
    Q_OBJECT
public:
    ResourceControl(Global_State &g, Board &board, ResourceRowActions &actions,
                    QWidget *parent = nullptr);

    QPushButton *Arriere = nullptr;
    QPushButton *Avant = nullptr;
    QPushButton *Modify = nullptr;
    QPushButton *Delete = nullptr;
    QPushButton *NewR = nullptr;
    QPushButton *Sortir = nullptr;

    int Cur_Row = 0; // the marked row label, 0 the top visible row

    void Form_Load();
    void Arriere_Click();
    void Avant_Click();
    void NewR_Click();
    void Modify_Click();
    void Delete_Click();
    void Sortir_Click();
    void Refresh_ResourceButtons();
    void Mark_Resource_Row();

    // The number of visible rows that hold a resource: the rows the window steps over.
    int filledRows() const;

private:
    // The stepping ones only with a filled row in view.
    bool canAct() override;
    // The next (+1) or previous (-1) filled row, round the end.
    void step(int delta);
    // The marked row again as the board shows it now; false when it no longer shows the
    // resource the marker names (the board scrolled or was redrawn), which is then marked.
    bool markedRowStillShown();
    // Whether a press may act on the rows in view (listReadForPress): rows the plan refused to
    // draw are read first, and the marker then shows its row as read.
    bool rowsRead(PressOn on);

    Global_State &g;
    ResourceRowActions &actions;
};

} // namespace qdl
