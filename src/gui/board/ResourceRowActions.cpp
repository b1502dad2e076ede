/*
 * Carries out the resource operations on the board's rows, for the board's popup menu and for the
 * resource navigation window. A right press on a row label selects its row into the global state
 * through selectRow and opens the menu. The menu's handlers test that the plan is writable, run
 * the Resource editor where needed, and call the plan's resource writer. finish then reports the
 * outcome and redraws the board. A left press, or any press with no plan open, draws a line along
 * the row until the release. Also opens the navigation window and registers the board's window
 * openers.
 */
#include "gui/board/ResourceRowActions.h"

#include "core/platform/BusyPointer.h"
#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "gui/board/Board.h"
#include "gui/board/BookingMouse.h"
#include "gui/board/Resource.h"
#include "gui/board/ResourceControl.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/PopupRunner.h"
#include "gui/platform/WindowOpeners.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QTimer>

namespace qdl {

ResourceRowActions::ResourceRowActions(Global_State &state, Board &b, const ResourceMenu &m,
                                       QObject *parent)
    : QObject(parent), g(state), board(b), boardAlive(&b), menu(m) {
    // Menu actions open the editor over the board's window; the navigation window passes itself
    // instead.
    connect(menu.R_Add, &QAction::triggered, this, [this] { R_Add_Click(board.window()); });
    connect(menu.R_Modify, &QAction::triggered, this, [this] { R_Modify_Click(board.window()); });
    connect(menu.R_Delete, &QAction::triggered, this, [this] { R_Delete_Click(board.window()); });
    connect(menu.R_Up, &QAction::triggered, this, [this] { R_Up_Click(); });
    connect(menu.R_Down, &QAction::triggered, this, [this] { R_Down_Click(); });
    board.handlers.Res_Lib_MouseDown = [this](int i, int button, double x, double y) {
        Res_Lib_MouseDown(i, button, x, y);
    };
    board.handlers.Res_Lib_MouseUp = [this](int i, int button, double x, double y) {
        Res_Lib_MouseUp(i, button, x, y);
    };
}

ResourceRowActions::~ResourceRowActions() {
    // The navigation window has the board's window as parent, not this object, so it is deleted
    // here.
    if (control_)
        delete control_.data();
    // The board's handlers are cleared only while the board still exists, which the guarded
    // pointer tells.
    if (boardAlive) {
        board.handlers.Res_Lib_MouseDown = nullptr;
        board.handlers.Res_Lib_MouseUp = nullptr;
    }
}

// The silent test for the navigation window's buttons; ready() makes the same test and gives a
// message when the plan is not writable.
bool ResourceRowActions::canChangeRows() const {
    return planOpenForChanges(g) && !board.showsAvailability();
}

bool ResourceRowActions::ready() const {
    // While the board shows availability, the operations stop without a message.
    if (board.showsAvailability())
        return false;
    if (!planOpenForChanges(g)) {
        msgBox(943, g.Id_Lg, MsgIcon::Exclamation);
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Mouse on the row labels

void ResourceRowActions::Res_Lib_MouseDown(int Index, int Button, double, double) {
    if (Index < 0 || Index >= board.model.Res_Lib.size())
        return;
    if (Button == 1 || !g.DB_Open) {
        BoardLine &line = board.model.ResourceLine;
        // The line starts at the first day label and spans Jour_Nb days of PasH each; for example,
        // left 200, PasH 150 and 7 days end it at 1250. It sits at the row's vertical middle.
        line.X1 = board.model.Jour.isEmpty() ? 0 : board.model.Jour[0].Left;
        line.X2 = line.X1 + g.PasH * g.Jour_Nb;
        line.Y1 = line.Y2 = board.model.Res_Lib[Index].Top + g.PasV / 2;
        line.Visible = true;
        board.update();
        return;
    }
    if (!canChangeRows())
        return;
    // The timer is held while the menu runs, and it is started again only when its interval is
    // above zero.
    board.RefreshScreen->stop();
    // A row that looks empty because the plan refused to draw it may hold a resource: the rows
    // are read first, and the press goes on only on a row that the read leaves empty.
    const bool asShown =
        rowNamesShown() || (readRowNames() && board.model.Res_Lib[Index].Caption.isEmpty());
    if (asShown && selectRow(Index)) {
        // Modify and Delete are greyed for an empty row; Add stays available.
        menu.R_Modify->setEnabled(!g.Res_L.isEmpty());
        menu.R_Delete->setEnabled(!g.Res_L.isEmpty());
        runPopup(*menu.R_Resource, QCursor::pos());
    }
    if (board.RefreshScreen->interval() > 0)
        board.RefreshScreen->start();
}

void ResourceRowActions::Res_Lib_MouseUp(int, int, double, double) {
    board.model.ResourceLine.Visible = false;
    board.update();
}

bool ResourceRowActions::rowNamesShown() const {
    // The names are current when the model's labels were drawn from the board's present first row
    // r.
    return board.model.namesFrom == g.r;
}

bool ResourceRowActions::readRowNames() {
    // The redraw may be refused by the plan; success shows as namesFrom catching up with r, not as
    // a return value.
    board.Redraw_Screen(QStringLiteral("R"));
    board.RefreshScreen->stop();
    return rowNamesShown();
}

bool ResourceRowActions::selectRow(int Index) {
    const QString name = Index >= 0 && Index < board.model.Res_Lib.size()
                             ? board.model.Res_Lib[Index].Caption
                             : QString();
    DbRead<QList<ResourceRow>> rows;
    // An empty row needs no read: it is selected with an empty name, which the menu and the
    // operations take as nothing to modify or delete.
    if (!name.isEmpty()) {
        rows = readResources(g.Cnt_DB);
        if (!rows.ok()) {
            msgBoxRefusedRead(g.Id_Lg, rows.status);
            return false;
        }
    }
    g.Res_I = Index;
    g.Res_L = name;
    // NewColor_L -1 means no category picked yet; Order_L stays -1 unless the row is found below,
    // and Color_L then keeps its previous value.
    g.NewColor_L = -1;
    g.Order_L = -1;
    // The rows are read in plan order, so the row's place is the first shown row r plus the label
    // index: r = 8 and Index 2 look at entry 10.
    const int position = g.r + Index;
    // The row's own category and place, when the row there is still the one the label names.
    if (!name.isEmpty() && position < rows.value.size() && rows.value[position].Resource == name) {
        g.Color_L = rows.value[position].Color;
        g.Order_L = rows.value[position].Order;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The operations

void ResourceRowActions::showEditor(const QString &mode, QWidget *from) {
    g.ResourceFunction = mode;
    // The editor is modal and held on the stack; its result comes back only through g (Flg_OkCl,
    // Res_L, NewColor_L).
    Resource editor(g, from);
    runModal(editor);
}

bool ResourceRowActions::nameRefused(const ResourceOutcome &outcome) const {
    // True for the refusals the user can correct with another name; the callers then open the
    // editor again.
    switch (outcome.change) {
    case ResourceChange::EmptyName:
        msgBox(354, g.Id_Lg, MsgIcon::Critical);
        return true;
    case ResourceChange::NameTooLong:
        msgBox(940, g.Id_Lg, MsgIcon::Critical);
        return true;
    case ResourceChange::Duplicate:
        msgBox(366, g.Id_Lg, MsgIcon::Critical);
        return true;
    case ResourceChange::Refused:
        // A refusal carries its own message id and the text to insert in it.
        msgBox(outcome.refusal->messageId, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok,
               MsgAnswer::Ok, outcome.refusal->insert);
        return true;
    default:
        return false;
    }
}

void ResourceRowActions::finish(const ResourceOutcome &outcome, const QString &name) {
    // Done says nothing; every other outcome gives one message, and a failed write shows its
    // status.
    switch (outcome.change) {
    case ResourceChange::Done:
        break;
    case ResourceChange::NotWritable:
        msgBox(943, g.Id_Lg, MsgIcon::Exclamation);
        break;
    case ResourceChange::RowMoved:
        msgBox(944, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, name);
        break;
    default:
        msgBoxRefusedWrite(941, g.Id_Lg, MsgIcon::Critical, outcome.status);
        break;
    }
    // The whole table's snapshot shows the plan as it is now, for those who walk it.
    if (g.R_TB && g.DB_Open)
        (void)g.R_TB->requery();
    // After a message the drawing says nothing more: one message for the user's action.
    board.Redraw_Screen(QStringLiteral("R"), outcome.ok() ? DrawingFor::User : DrawingFor::Nobody);
}

void ResourceRowActions::R_Add_Click(QWidget *from) {
    if (!ready())
        return;
    g.Res_L.clear();
    // A new resource starts in category 5, and the name box shows its colours.
    g.Color_L = 5;
    g.NewColor_L = 5;
    // The loop opens the editor again after a refused name, with Res_L holding what was typed so
    // that the user can correct it.
    for (;;) {
        showEditor(QStringLiteral("A"), from);
        if (!g.Flg_OkCl)
            return;
        const ResourceOutcome outcome = addResource(g.Cnt_DB, g.Res_L, g.NewColor_L, g.Order_L);
        if (nameRefused(outcome))
            continue; // the editor again, on the refused name
        finish(outcome, g.Res_L);
        return;
    }
}

void ResourceRowActions::R_Modify_Click(QWidget *from) {
    if (!ready())
        return;
    const QString caption = g.Res_I >= 0 && g.Res_I < board.model.Res_Lib.size()
                                ? board.model.Res_Lib[g.Res_I].Caption
                                : QString();
    if (caption.isEmpty() || g.Res_L.isEmpty())
        return; // an empty row holds nothing to modify
    // The writer finds the row by its plan position, r + Res_I, together with its caption.
    const int position = g.r + g.Res_I;
    for (;;) {
        showEditor(QStringLiteral("M"), from);
        if (!g.Flg_OkCl)
            return;
        if (g.Res_L == caption && g.NewColor_L == -1)
            return; // nothing changed
        if (g.Res_L != caption) {
            // The name is tested before the question, so that a refused name asks nothing.
            if (nameRefused(checkNewResourceName(g.Cnt_DB, g.Res_L, position)))
                continue;
            // A rename asks for confirmation only when the plan holds bookings; a failed check is
            // reported as a failed write.
            const DbRead<bool> bookings = planHasBookings(g.Cnt_DB);
            if (!bookings.ok()) {
                finish({ResourceChange::Failed, bookings.status, {}}, caption);
                return;
            }
            if (bookings.value && msgBox(260, g.Id_Lg, MsgIcon::Critical, MsgButtons::YesNo,
                                         MsgAnswer::No) == MsgAnswer::No)
                return;
        }
        ResourceOutcome outcome;
        {
            // The busy pointer lasts only for the write; the braces end it before finish shows any
            // message.
            const BusyScope busy;
            outcome = modifyResource(g.Cnt_DB, position, caption, g.Res_L, g.NewColor_L);
        }
        if (nameRefused(outcome))
            continue;
        finish(outcome, caption);
        return;
    }
}

void ResourceRowActions::R_Delete_Click(QWidget *from) {
    if (!ready())
        return;
    if (g.Res_L.isEmpty())
        return; // an empty row holds nothing to delete
    showEditor(QStringLiteral("D"), from);
    if (!g.Flg_OkCl)
        return;
    // Only entries above zero count as posted: values 0, 3 and 7 give 2, which the question shows.
    const DbRead<QList<int>> invoices = invoicesGoingWith(g.Cnt_DB, g.Res_L);
    if (!invoices.ok()) {
        finish({ResourceChange::Failed, invoices.status, {}}, g.Res_L);
        return;
    }
    const auto posted =
        std::count_if(invoices.value.begin(), invoices.value.end(), [](int n) { return n > 0; });
    if (posted > 0 && msgBox(942, g.Id_Lg, MsgIcon::Critical, MsgButtons::YesNo, MsgAnswer::No,
                             QString::number(posted)) == MsgAnswer::No)
        return;
    ResourceOutcome outcome;
    {
        const BusyScope busy;
        // Deleted by plan position and name, as the modify writes.
        outcome = deleteResource(g.Cnt_DB, g.r + g.Res_I, g.Res_L);
    }
    finish(outcome, g.Res_L);
}

void ResourceRowActions::move(int step) {
    if (!ready())
        return;
    const QString caption = g.Res_I >= 0 && g.Res_I < board.model.Res_Lib.size()
                                ? board.model.Res_Lib[g.Res_I].Caption
                                : QString();
    if (caption.isEmpty())
        return; // an empty row does not move
    // The row is named by its plan position and caption, and finish reports whatever the writer
    // returns.
    finish(moveResource(g.Cnt_DB, g.r + g.Res_I, caption, step), caption);
}

void ResourceRowActions::R_Up_Click() {
    move(-3);
}

void ResourceRowActions::R_Down_Click() {
    move(3);
}

// ---------------------------------------------------------------------------------------------
// The navigation window

void ResourceRowActions::M_MnlResource_Click() {
    // Only one window at a time: a second call brings the open one forward.
    if (control_) {
        control_->raise();
        control_->activateWindow();
        return;
    }
    // control_ reads null once the window has closed and been deleted, so the next call makes a
    // new one.
    control_ = new ResourceControl(g, board, *this, board.window());
    control_->show();
}

ResourceControl *ResourceRowActions::control() const {
    return control_;
}

void ResourceRowActions::planChanged() {
    if (!control_)
        return;
    // When the plan is no longer writable the window closes itself; otherwise its marker starts
    // again at the top row.
    if (!planOpenForChanges(g))
        control_->Sortir_Click();
    else
        control_->Refresh_ResourceButtons();
}

void registerBoardWindows(WindowOpeners &openers) {
    // Each opener acts only when the context has a board with the part it needs; otherwise the
    // menu entry does nothing.
    openers.add(QStringLiteral("M_MnlResource"), [](OpenerContext &c) {
        if (c.board && c.board->resourceRows)
            c.board->resourceRows->M_MnlResource_Click();
    });
    openers.add(QStringLiteral("M_Book"), [](OpenerContext &c) {
        if (c.board && c.board->bookingMouse &&
            c.board->bookingMouse->newBookingOnFirstRow(c.window))
            c.Redraw_Screen(QStringLiteral("R")); // the new labels, the rows as the plan has them
    });
    openers.add(QStringLiteral("M_MnlBooking"), [](OpenerContext &c) {
        if (c.board && c.board->bookingMouse)
            c.board->bookingMouse->M_MnlBooking_Click();
    });
}

} // namespace qdl
