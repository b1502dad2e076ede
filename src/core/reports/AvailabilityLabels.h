#pragma once
// The availability view of the board as label records: one row per category that has
// resources, one cell per visible day holding the number of its resources free that night,
// coloured by how full the category is, then an empty row and the total row "Together".
#include "core/board/BoardModel.h"
#include "core/reports/AvailabilityTables.h"

#include <array>

namespace qdl {

struct Global_State;

struct AvailabilityLooks {
    bool border = true; // AvailableBorder: a single-line border on every cell
    bool vivid = true;  // AvailableColor: the vivid colour set, else the pastel one
    std::array<QString, 6> names;
    std::array<int, 6> colors{};
    QString textFlags;       // ColorLibelle: "N" black text on the category colour
    QString togetherCaption; // the name of the total row
};

// The looks of the state's options, in its language.
AvailabilityLooks availabilityLooks(const Global_State &g);

struct CellColors {
    int back = 0;
    int fore = 0;
    bool operator==(const CellColors &) const = default;
};
// The colours of a cell with `f` free of `n` resources (a negative count is taken as full).
CellColors availabilityColors(int f, int n, bool vivid);

// Replaces the booking labels and the names of the board's rows by the view of `tables` over
// `Jour_Nb` days. A row past the board's visible rows gets its cells but no name.
void drawAvailableLabels(BoardModel &m, const AvailabilityTables &tables,
                         const AvailabilityLooks &looks, int Jour_Nb, int PasH, int PasV);

} // namespace qdl
