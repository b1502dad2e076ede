/*
 * Lays out the board's availability view by rewriting its label records. availabilityLooks gathers
 * the view options and the category names and colours from the global state. drawAvailableLabels
 * erases the booking labels and prepares label 0 as the template for every cell. It then writes
 * one row for each category with counted resources, a gap row and a total row, naming the rows
 * through the board's resource-name labels. availabilityColors picks each cell's colours from the
 * share of free resources, in quarters.
 */
#include "core/reports/AvailabilityLabels.h"

#include "core/board/BoardOptions.h"
#include "core/settings/OptionKeys.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"

namespace qdl {

namespace {
constexpr int EmptyNameColor = 16761024; // the light blue of an empty name label
}

AvailabilityLooks availabilityLooks(const Global_State &g) {
    AvailabilityLooks l;
    l.border = flagOn(OptionId::Remember_AvailableBorder, g.Param_AvailableBorder);
    l.vivid = flagOn(OptionId::Remember_AvailableColor, g.Param_AvailableColor);
    l.names = g.Category_Name;
    l.colors = g.Category_Color;
    l.textFlags = g.Category_TextFlags;
    l.togetherCaption = Res_Text(530 + g.Id_Lg);
    return l;
}

CellColors availabilityColors(int f, int n, bool vivid) {
    // Bands are quarters by integer division. Example: with n = 10, q = 2, so f = 1–2 is the first
    // band, 3–4 the second, 5–6 the third, 7–9 the last and 10 all free; with n = 3, q = 0, so f =
    // 1 or 2 falls straight into the last band.
    const int q = n / 4;
    const int setText = vivid ? WinWhite : WinBlack;
    // With nothing free, the pair is the same for both colour sets.
    if (f == 0)
        return {WinBlack, WinWhite};
    if (f <= q)
        return {vivid ? 255 : 12632319, setText};
    if (f <= 2 * q)
        return {vivid ? 33023 : 12640511, setText};
    if (f <= 3 * q)
        return {vivid ? 65535 : 12648447, WinBlack};
    // Reached only when f is above three quarters, since 3q is always below a positive n.
    if (f == n)
        return {WinWhite, WinBlack};
    return {vivid ? 65280 : 12648384, WinBlack};
}

void drawAvailableLabels(BoardModel &m, const AvailabilityTables &t, const AvailabilityLooks &looks,
                         int Jour_Nb, int PasH, int PasV) {
    // Erasing first leaves only the cells drawn here among the booking labels.
    m.eraseBookings();
    BoardLabel &model = m.Lab[0];
    model.Tag.clear();
    model.ToolTipText.clear();
    model.BorderStyle = looks.border ? 1 : 0;
    model.Alignment = 2;
    model.Height = PasV;
    model.Width = PasH;
    model.ForeColor = WinBlack;
    // The template is copied after the shared settings are made, so every appended cell inherits
    // them.
    const BoardLabel templ = model;
    // Cells are drawn only for days that are both visible and present in the tables.
    const int days = std::min(Jour_Nb, t.nbDays());

    const auto cell = [&](int row, int day, int f, int n) {
        const int index = m.Nb_Lab;
        // The first cell reuses label 0 itself, and each later cell appends a copy of the
        // template.
        if (index > 0)
            m.Lab.append(templ);
        BoardLabel &l = m.Lab[index];
        l.Visible = true;
        l.Caption = QString::number(f);
        const CellColors c = availabilityColors(f, n, looks.vivid);
        l.BackColor = c.back;
        l.ForeColor = c.fore;
        l.Top = m.Grid_Top + row * PasV;
        l.Left = m.Grid_Left + day * PasH;
        m.toFront(index);
        ++m.Nb_Lab;
    };
    const auto name = [&](int row) -> BoardLabel * {
        // A row beyond the name labels gets a null name, yet its cells are still drawn.
        return row < m.Res_Lib.size() ? &m.Res_Lib[row] : nullptr;
    };

    int k = 0;
    int total = 0;
    for (int c = 0; c <= 5; ++c) {
        const int n = t.Avail_Count(c);
        // A category without counted resources gets no row, so k counts only the rows shown.
        if (n == 0)
            continue;
        total += n;
        if (BoardLabel *l = name(k)) {
            l->Caption = looks.names[size_t(c)];
            l->BackColor = looks.colors[size_t(c)];
            l->ForeColor =
                BoardOptions::textColor(OptionId::Resource_ColorLibelle, looks.textFlags, c);
        }
        for (int j = 0; j < days; ++j)
            cell(k, j, t.Avail_Free(j, c), n);
        ++k;
    }
    for (int j = 0; j < days; ++j) {
        int sum = 0;
        for (int c = 0; c <= 5; ++c)
            sum += t.Avail_Free(j, c);
        // The total row sits at k + 1, leaving row k as an empty gap. Its cells are coloured
        // against the total of all counted resources.
        cell(k + 1, j, sum, total);
    }
    // Names from row k on are cleared, including row k + 1, which then receives the total caption.
    for (int i = k; i < m.Res_Lib.size(); ++i) {
        m.Res_Lib[i].Caption.clear();
        m.Res_Lib[i].BackColor = EmptyNameColor;
    }
    if (BoardLabel *l = name(k + 1)) {
        l->Caption = looks.togetherCaption;
        l->BackColor = WinBlack;
        l->ForeColor = WinWhite;
    }
}

} // namespace qdl
