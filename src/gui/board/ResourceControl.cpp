/*
 * Is the resource navigation window: Avant and Arriere step Cur_Row round the filled visible rows,
 * Modify and Delete act on the marked row through ResourceRowActions, NewR adds a resource, and
 * Sortir closes. Each press first calls canAct, which tests whether the plan is writable and
 * enables the buttons that may act. The steps, Modify and Delete then make sure the board's row
 * names are current through rowsRead. Modify and Delete also check that the marked row still shows
 * the resource the marker names, then select it into the global state for the editors.
 */
#include "gui/board/ResourceControl.h"

#include "core/platform/Messages.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/board/ResourceRowActions.h"

#include <QPushButton>
#include <algorithm>

namespace qdl {

ResourceControl::ResourceControl(Global_State &state, Board &b, ResourceRowActions &a,
                                 QWidget *parent)
    : NavigationWindow(b, QStringLiteral("ResourceControl"), parent), g(state), actions(a) {
    Arriere = addButton("Arriere");
    Avant = addButton("Avant");
    Modify = addButton("Modify");
    Delete = addButton("Delete");
    NewR = addButton("NewR");
    Sortir = addButton("Sortir");
    Arriere->setText(QStringLiteral("&<<"));
    Avant->setText(QStringLiteral("&>>"));
    // Tab starts at Avant, which Form_Load also gives the focus.
    setTabOrder(Avant, Arriere);
    setTabOrder(Arriere, Modify);
    setTabOrder(Modify, Delete);
    setTabOrder(Delete, NewR);
    setTabOrder(NewR, Sortir);

    connect(Arriere, &QPushButton::clicked, this, [this] { Arriere_Click(); });
    connect(Avant, &QPushButton::clicked, this, [this] { Avant_Click(); });
    connect(NewR, &QPushButton::clicked, this, [this] { NewR_Click(); });
    connect(Modify, &QPushButton::clicked, this, [this] { Modify_Click(); });
    connect(Delete, &QPushButton::clicked, this, [this] { Delete_Click(); });
    connect(Sortir, &QPushButton::clicked, this, [this] { Sortir_Click(); });

    Form_Load();
}

void ResourceControl::Form_Load() {
    setWindowTitle(Res_Text(262 + g.Id_Lg));
    Modify->setText(Res_Text(391 + g.Id_Lg));
    Delete->setText(Res_Text(168 + g.Id_Lg));
    NewR->setText(Res_Text(188 + g.Id_Lg));
    Sortir->setText(Res_Text(171 + g.Id_Lg));
    Refresh_ResourceButtons();
    Avant->setFocus();
}

int ResourceControl::filledRows() const {
    const int shown = std::min<int>(g.Nam_Nb, board.model.Res_Lib.size());
    // Rows past the plan's last resource are empty: with 12 resources, the board scrolled to r = 8
    // and 10 rows shown, 4 rows hold a resource. The clamp keeps the count between 0 and the rows
    // shown.
    return std::clamp(g.Nb_Res - g.r, 0, shown);
}

bool ResourceControl::canAct() {
    const bool ok = actions.canChangeRows();
    const bool rows = ok && filledRows() > 0;
    NewR->setEnabled(ok);
    // The steps, Modify and Delete need a filled row; NewR needs only a writable plan.
    for (QPushButton *b : {Arriere, Avant, Modify, Delete})
        b->setEnabled(rows);
    return ok;
}

void ResourceControl::Refresh_ResourceButtons() {
    // Every refresh sends the marker back to the top row.
    Cur_Row = 0;
    if (canAct() && filledRows() > 0)
        Mark_Resource_Row();
    else
        hideMarker();
}

void ResourceControl::Mark_Resource_Row() {
    // A row beyond the labels leaves the marker as it was.
    if (Cur_Row < 0 || Cur_Row >= board.model.Res_Lib.size())
        return;
    const BoardLabel &row = board.model.Res_Lib[Cur_Row];
    showMarker(row.Caption, row.Left, row.Top, row.Width);
}

void ResourceControl::step(int delta) {
    if (!canAct() || !rowsRead(PressOn::WholeList))
        return;
    const int limit = filledRows();
    // The read may leave no filled row; the window then falls back to its empty state.
    if (limit == 0) {
        Refresh_ResourceButtons();
        return;
    }
    // For example, 4 filled rows, Cur_Row 3 and a step of +1 give row 0.
    Cur_Row = stepRound(Cur_Row, delta, limit);
    Mark_Resource_Row();
}

void ResourceControl::Avant_Click() {
    step(1);
}

void ResourceControl::Arriere_Click() {
    step(-1);
}

bool ResourceControl::markedRowStillShown() {
    if (Cur_Row >= filledRows()) {
        Refresh_ResourceButtons();
        return false;
    }
    // The marker's caption is the name shown when it was placed. A different caption at Cur_Row
    // means the board changed under it, so that row is marked instead and the press does nothing.
    if (board.model.Res_Lib[Cur_Row].Caption != board.model.Repere.Caption) {
        Mark_Resource_Row();
        return false;
    }
    return true;
}

bool ResourceControl::rowsRead(PressOn on) {
    // When the names shown are stale, the read redraws the rows. The marker stays on Cur_Row while
    // that row is still filled, and otherwise goes back to the top.
    return listReadForPress(actions.rowNamesShown(), on, [this] {
        if (!actions.readRowNames())
            return false;
        if (Cur_Row < filledRows())
            Mark_Resource_Row();
        else
            Refresh_ResourceButtons();
        return true;
    });
}

void ResourceControl::NewR_Click() {
    if (!canAct())
        return;
    g.Res_L.clear();
    actions.R_Add_Click(this);
    // The add may change the rows, so the marker starts again from the top.
    Refresh_ResourceButtons();
}

void ResourceControl::Modify_Click() {
    // Each test can stop the press, in this order: the plan is writable, the names are read, the
    // marked row is unchanged, and the row is read into the global state for the editor.
    if (!canAct() || !rowsRead(PressOn::Entry) || !markedRowStillShown() ||
        !actions.selectRow(Cur_Row))
        return;
    actions.R_Modify_Click(this);
    // The same row is marked again, now with the caption the redrawn board gives it.
    Mark_Resource_Row();
}

void ResourceControl::Delete_Click() {
    if (!canAct() || !rowsRead(PressOn::Entry) || !markedRowStillShown() ||
        !actions.selectRow(Cur_Row))
        return;
    actions.R_Delete_Click(this);
    // A deletion shifts the rows below it, so marking starts again at the top.
    Refresh_ResourceButtons();
}

void ResourceControl::Sortir_Click() {
    close();
}

} // namespace qdl
