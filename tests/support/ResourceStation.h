#pragma once
// A station for the resource-row tests: the board of a real plan on the first layout, with the
// resource popup, the resource editor and the navigation window wired as the main window wires
// them; the plan takes invoice rows too.
#include "InvoicePlan.h"

#include "gui/board/Board.h"
#include "gui/board/ResourceRowActions.h"

#include <QMenu>
#include <QStringList>
#include <memory>

namespace qdltest {

struct ResourceStation : InvoicePlan {
    std::unique_ptr<qdl::Board> board;
    QMenu R_Resource;
    std::unique_ptr<qdl::ResourceRowActions> actions;
    bool availability = false;

    ResourceStation();
    ~ResourceStation();
    // Opens the plan as the open sequence does, the station's mode going with `mode`, and draws
    // the board.
    void open(qdl::ConnectMode mode = qdl::ConnectMode::Update);
    // A press and release of `button` on resource row label `row`.
    void click(int row, Qt::MouseButton button = Qt::RightButton);
    QString caption(int row) const { return board->model.Res_Lib[row].Caption; }
    // "Name:Color:Order" of every row of the plan in board order.
    QString rows();

    // A handler for the resource editor: types `name` (unless null), clicks category
    // `category` (unless -1) and presses OK.
    static std::function<void(QDialog &)> editorTyping(const QString &name, int category = -1);
    // A handler that presses the editor's Cancel.
    static std::function<void(QDialog &)> editorCancel();
};

} // namespace qdltest
