#pragma once
// A station for the resource-row tests: the board of a real plan with the resource popup, the
// resource editor and the navigation window wired as the main window wires them, scripted
// message boxes, modal windows and popup choices.
#include "BoardPlan.h"
#include "Fixtures.h"
#include "InvoicePlan.h"
#include "gui/board/Board.h"
#include "gui/board/ResourceRowActions.h"
#include "gui/platform/PopupRunner.h"

#include <QMenu>
#include <QQueue>
#include <QStringList>
#include <memory>

namespace qdltest {

// Popup menus: each one shown takes the next entry name of `choices` (an empty name closes it
// without a choice) and records the names of its enabled entries.
class PopupScript {
public:
    PopupScript();
    ~PopupScript();
    QStringList choices;
    QList<QStringList> enabled; // per popup shown
private:
    qdl::PopupHandler previous;
};

struct ResourceStation {
    FixedToday clock{QDate(2026, 3, 10)};
    FakeSystem system;
    TempProgramFolder folder;
    ScriptedMessages messages;
    ModalScript modals;
    PopupScript popups;
    InvoicePlan plan;
    qdl::Global_State g;
    std::unique_ptr<qdl::Board> board;
    QMenu R_Resource;
    std::unique_ptr<qdl::ResourceRowActions> actions;
    bool availability = false;

    ResourceStation();
    ~ResourceStation();
    // Opens the plan as the open sequence does and draws the board.
    void open(qdl::ConnectMode mode = qdl::ConnectMode::Update);
    // A press and release of `button` on resource row label `row`.
    void click(int row, Qt::MouseButton button = Qt::RightButton);
    QString caption(int row) const { return board->Res_Lib[row].Caption; }
    // "Name:Color:Order" of every row of the plan in board order.
    QString rows() const;

    // A handler for the resource editor: types `name` (unless null), clicks category
    // `category` (unless -1) and presses OK.
    static std::function<void(QDialog &)> editorTyping(const QString &name, int category = -1);
    // A handler that presses the editor's Cancel.
    static std::function<void(QDialog &)> editorCancel();
};

} // namespace qdltest
