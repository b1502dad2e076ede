/*
 * Holds the board's drawn controls as label, line and shape records and works out their geometry.
 * buildFrame lays out every header, row, grid line and band from a ScreenFrame. The hit tests map
 * a twip point to the control and element under it. The drag-and-drop helpers turn that point into
 * a grid cell, a target row and a booking's new dates. Each array-valued control keeps element 0
 * as a template that later elements copy, so each array is rebuilt by resizing it to 1 and
 * appending copies.
 */
#include "core/board/BoardModel.h"

#include <algorithm>
#include <cmath>

namespace qdl {

namespace {
constexpr int ResourceBlue = 0xFFC0C0; // the resource-name labels as designed
constexpr int DayPink = 0xFFC0FF;      // the day labels as designed
constexpr int MonthPurple = 0xC000C0;  // the month labels as designed
constexpr int EventGrey = 15263976;
constexpr int CarrierBlue = 16711680;
constexpr int InfoJourWidth = 2055;
constexpr int InfoJourHeight = 1905;
constexpr int InfoJourThreshold = 20; // from this label on the box opens to the left
constexpr int GapWidth = 705;
constexpr int GapIndent = 105;
constexpr int CarrierHeight = 270;
constexpr int MarkerHeight = 270;

BoardLabel label(int back, int fore, int alignment, int border, bool visible) {
    BoardLabel l;
    l.BackColor = back;
    l.ForeColor = fore;
    l.Alignment = alignment;
    l.BorderStyle = border;
    l.Visible = visible;
    return l;
}

bool contains(const TwipRect &r, TwipPoint p) {
    return p.x >= r.Left && p.x < r.Left + r.Width && p.y >= r.Top && p.y < r.Top + r.Height;
}

TwipRect rectOf(const BoardLabel &l) {
    return {l.Left, l.Top, l.Width, l.Height};
}
} // namespace

int wholeTwips(double value) {
    // For example, 2.5 gives 2 and 3.5 gives 4. Results outside the 16-bit range are clamped to
    // its ends.
    const double r = std::nearbyint(value); // the default rounding mode rounds halves to even
    return int(std::clamp(r, -32768.0, 32767.0));
}

TwipRect infoJourRect(const BoardLabel &day, int index, int PasH, int PasV) {
    // Days before InfoJourThreshold open the box one column to the right of the day. Later days
    // open it InfoJourWidth to the left, so it ends at the day's left edge. In both cases the box
    // starts one PasV below the day label's top.
    const int left = index < InfoJourThreshold ? day.Left + PasH : day.Left - InfoJourWidth;
    return {left, day.Top + PasV, InfoJourWidth, InfoJourHeight};
}

BoardLine dayLineAt(const BoardLabel &day, int firstRowTop, int PasH, int PasV, int Nam_Nb) {
    BoardLine line;
    // The line runs through the middle of the day column, with PasH / 2 taken by integer division,
    // and down Nam_Nb rows from the first row's top.
    line.X1 = line.X2 = day.Left + PasH / 2;
    line.Y1 = firstRowTop;
    line.Y2 = firstRowTop + PasV * Nam_Nb;
    line.Visible = true;
    return line;
}

int labelIndexAt(const QList<BoardLabel> &labels, TwipPoint p) {
    int best = -1;
    for (int i = 0; i < labels.size(); ++i) {
        const BoardLabel &l = labels[i];
        // Among the visible labels that contain p, the greatest ZOrder wins. The >= lets a later
        // label with an equal ZOrder win. The bounds are half-open, so a point on a right or
        // bottom edge is outside.
        if (l.Visible && contains(rectOf(l), p) && (best < 0 || l.ZOrder >= labels[best].ZOrder))
            best = i;
    }
    return best;
}

ControlRef controlAt(const BoardControlsView &c, TwipPoint p) {
    // A window width or height of 0 or less leaves that side unbounded.
    if (p.x < 0 || p.y < 0 || (c.windowWidth > 0 && p.x >= c.windowWidth) ||
        (c.windowHeight > 0 && p.y >= c.windowHeight))
        return {};
    // The scroll bars and the Today button are tested before any label array. The arrays are then
    // tested in this order: resource names, bookings, days, months. A point over none of them
    // belongs to the form.
    if (contains(c.HScroll, p))
        return {BoardControl::HScroll, -1};
    if (contains(c.VScroll, p))
        return {BoardControl::VScroll, -1};
    if (contains(c.Today, p))
        return {BoardControl::Today, -1};
    const std::pair<BoardControl, const QList<BoardLabel> *> arrays[] = {
        {BoardControl::Res_Lib, c.Res_Lib},
        {BoardControl::Lab, c.Lab},
        {BoardControl::Jour, c.Jour},
        {BoardControl::Mois, c.Mois}};
    for (const auto &[kind, labels] : arrays) {
        // A null array pointer counts as no hit.
        const int i = labels ? labelIndexAt(*labels, p) : -1;
        if (i >= 0)
            return {kind, i};
    }
    return {BoardControl::Form, -1};
}

BoardModel::BoardModel() {
    // Each array starts with one template element in its designed colours, alignment and border.
    Mois.append(label(MonthPurple, WinWhite, 2, 0, true));
    Jour.append(label(DayPink, WinBlack, 2, 1, true));
    Res_Lib.append(label(ResourceBlue, WinBlack, 0, 1, true));
    Lab.append(label(WinWhite, WinBlack, 1, 0, false));
    BoardLine v;
    v.Visible = true;
    Line_V.append(v);
    BoardLine h = v;
    h.BorderStyle = 3;
    Line_H.append(h);
    MonthLine.Visible = true;
    Rectangle.Visible = true;
    Event1.BackColor = Event2.BackColor = EventGrey;
    HachPast.Hatched = true;
    WkEnd.append(BoardShape());
    InfoJour = label(WinWhite, WinBlack, 0, 1, false);
    InfoJour.Width = InfoJourWidth;
    InfoJour.Height = InfoJourHeight;
    Trou = label(WinBlack, WinWhite, 0, 0, false);
    Trou.Width = GapWidth;
    LabDragDrop = label(CarrierBlue, WinWhite, 0, 0, false);
    LabDragDrop.Height = CarrierHeight;
    Repere = label(WinBlack, WinWhite, 0, 0, false);
    Repere.Height = MarkerHeight;
}

void BoardModel::buildFrame(const ScreenFrame &f) {
    Frame = f;
    const FrameGeometry geo = frameGeometry(f);
    Grid_Left = geo.Grid_Left;
    Grid_Top = geo.Grid_Top;
    Grid_Right = geo.Grid_Right;
    Grid_Bottom = geo.Grid_Bottom;
    Today = geo.today;
    HScroll = geo.hScroll;
    VScroll = geo.vScroll;
    Rectangle.Left = geo.rectangle.Left;
    Rectangle.Top = geo.rectangle.Top;
    Rectangle.Width = geo.rectangle.Width;
    Rectangle.Height = geo.rectangle.Height;
    Rectangle.Visible = true;

    // The positions all change, so the bookings and everything recorded about the drawn plan are
    // dropped.
    eraseBookings();
    forgetThePlan();
    for (QList<BoardLabel> *array : {&Mois, &Jour, &Res_Lib}) {
        array->resize(1);
        (*array)[0].Caption.clear();
    }
    // The resource template goes back to its designed colour before the rows are copied from it.
    Res_Lib[0].BackColor = ResourceBlue;
    Line_V.resize(1);
    Line_H.resize(1);

    // Templates, then one element per day column and per row, each a copy of its template.
    const auto sizeTemplate = [](BoardLabel &t, double fontSize, int left, int top, int width,
                                 int height) {
        t.FontSize = fontSize;
        t.Left = left;
        t.Top = top;
        t.Width = width;
        t.Height = height;
    };
    sizeTemplate(Mois[0], f.Mois_FontSize, Grid_Left, f.Frame_Top, f.PasH, f.Mois_H);
    sizeTemplate(Jour[0], f.Jour_FontSize, Grid_Left, f.Frame_Top + f.Mois_H, f.PasH, f.Jour_H);
    sizeTemplate(Res_Lib[0], f.Res_FontSize, f.Frame_Left, Grid_Top, f.Nam_W, f.PasV);
    // Each column copies the template, so font, top and height match, and only Left is set per
    // column. A Jour_Nb of 1 or less keeps only the template.
    for (int k = 1; k < f.Jour_Nb; ++k) {
        Mois.append(Mois[0]);
        Jour.append(Jour[0]);
        Mois[k].Left = Jour[k].Left = geo.colLeft(k, f.PasH);
    }
    for (int i = 1; i < f.Nam_Nb; ++i) {
        Res_Lib.append(Res_Lib[0]);
        Res_Lib[i].Top = Grid_Top + i * f.PasV;
    }
    MonthLine = {Grid_Left, f.Frame_Top, Grid_Right, f.Frame_Top, 1, true};
    Lab[0].Height = f.Lab_E;
    Lab[0].FontSize = f.Lab_FontSize;

    // The inner lines; the outline closes the last column and the last row.
    for (int k = 0; k <= f.Jour_Nb - 2; ++k) {
        if (k > 0)
            Line_V.append(Line_V[0]);
        BoardLine &l = Line_V[k];
        l.X1 = l.X2 = geo.colLeft(k + 1, f.PasH);
        l.Y1 = Grid_Top;
        l.Y2 = Grid_Bottom;
    }
    // The row lines copy the dotted template, at each boundary between rows below the first.
    for (int i = 0; i <= f.Nam_Nb - 2; ++i) {
        if (i > 0)
            Line_H.append(Line_H[0]);
        BoardLine &l = Line_H[i];
        l.Y1 = l.Y2 = Grid_Top + (i + 1) * f.PasV;
        l.X1 = Grid_Left;
        l.X2 = Grid_Right;
    }

    Lbl_PrintDate.Left = f.Frame_Left;
    Lbl_PrintDate.Width = f.Nam_W;
    // A height already set is kept; otherwise the month row's height is used. Either way, the
    // label sits directly above the grid.
    if (Lbl_PrintDate.Height == 0)
        Lbl_PrintDate.Height = f.Mois_H;
    Lbl_PrintDate.Top = Grid_Top - Lbl_PrintDate.Height;
}

void BoardModel::eraseBookings() {
    Lab.resize(1);
    BoardLabel &l = Lab[0];
    l.Visible = false;
    l.Tag.clear();
    l.TagStart = l.TagEnd = QDate();
    l.Caption.clear();
    l.ToolTipText.clear();
    Nb_Lab = 0;
    zTop = 0;
    // With labelsShow reset, labelsShowTheWindow is false until the next complete booking drawing.
    labelsShow.reset();
}

void BoardModel::forgetThePlan() {
    marksFrom = QDate();
    namesFrom = -1;
    resourcesDrawn.reset();
    labelsShow.reset();
}

void BoardModel::toFront(int index) {
    // Each call raises zTop, so the label last brought forward has the largest ZOrder.
    // eraseBookings sets the count back to 0.
    if (index >= 0 && index < Lab.size())
        Lab[index].ZOrder = ++zTop;
}

ControlRef BoardModel::controlAt(TwipPoint p) const {
    return qdl::controlAt(controls(), p);
}

BoardControlsView BoardModel::controls() const {
    return {&Mois, &Jour, &Res_Lib, &Lab, HScroll, VScroll, Today, windowWidth, windowHeight};
}

TwipRect BoardModel::controlRect(ControlRef c) const {
    const auto element = [&](const QList<BoardLabel> &labels) {
        // An out-of-range index gives an empty rectangle.
        return c.index >= 0 && c.index < labels.size() ? rectOf(labels[c.index]) : TwipRect();
    };
    switch (c.kind) {
    case BoardControl::None:
        return {};
    case BoardControl::Form:
        return {0, 0, windowWidth, windowHeight};
    case BoardControl::Mois:
        return element(Mois);
    case BoardControl::Jour:
        return element(Jour);
    case BoardControl::Res_Lib:
        return element(Res_Lib);
    case BoardControl::Lab:
        return element(Lab);
    case BoardControl::HScroll:
        return HScroll;
    case BoardControl::VScroll:
        return VScroll;
    case BoardControl::Today:
        // Today, and any kind not listed, falls through to the Today button's rectangle.
        break;
    }
    return Today;
}

TwipPoint BoardModel::toLocal(ControlRef c, TwipPoint p) const {
    const TwipRect r = controlRect(c);
    return {p.x - r.Left, p.y - r.Top};
}

bool BoardModel::takesDrop(ControlRef c) {
    switch (c.kind) {
    case BoardControl::Form:
    case BoardControl::Lab:
    case BoardControl::Jour:
    case BoardControl::Mois:
    case BoardControl::HScroll:
        return true;
    default:
        return false;
    }
}

std::optional<GridCell> BoardModel::cellAt(double x, double y) const {
    // The bounds are strict, so a point on a grid edge is in no cell.
    if (!(x > Grid_Left && x < Grid_Right && y > Grid_Top && y < Grid_Bottom))
        return std::nullopt;
    if (Frame.PasV <= 0 || Frame.PasH <= 0)
        return std::nullopt;
    // A position a fraction of a twip from the far edge rounds onto it: it stays in the last
    // row or column.
    const int row = std::min(wholeTwips(y - Grid_Top) / Frame.PasV, Frame.Nam_Nb - 1);
    // For example, with PasV 240 and Nam_Nb 10, y - Grid_Top of 2399.7 rounds to 2400. That gives
    // row 10, which min turns into row 9.
    const int day = std::min(wholeTwips(x - Grid_Left) / Frame.PasH, Frame.Jour_Nb - 1);
    return GridCell{row, day};
}

TwipPoint BoardModel::dropPoint(ControlRef target, double x, double y) const {
    const auto headerDrop = [&](const QList<BoardLabel> &labels) {
        const BoardLabel &l = labels.value(target.index);
        // A drop on a header lands in the middle of its column, on the label's bottom edge. An
        // out-of-range index reads a default label.
        return TwipPoint{l.Left + Frame.PasH / 2, l.Top + l.Height};
    };
    switch (target.kind) {
    case BoardControl::Jour:
        return headerDrop(Jour);
    case BoardControl::Mois:
        return headerDrop(Mois);
    case BoardControl::HScroll:
        // A drop on the scroll bar is lifted one row height above the point, so it lands on the
        // grid above the bar.
        return {wholeTwips(HScroll.Left + x), wholeTwips(HScroll.Top + y - Frame.PasV)};
    default:
        break;
    }
    const TwipRect r = controlRect(target);
    return {wholeTwips(r.Left + x), wholeTwips(r.Top + y)};
}

int BoardModel::dropRow(int Y_F, int Nb_Res, int r) const {
    if (Frame.PasV <= 0)
        return -1;
    // The - 1 puts a point exactly on a row boundary in the row above. For example, with Grid_Top
    // 0 and PasV 240, Y_F 240 gives row 0 and Y_F 241 gives row 1.
    int row = (Y_F - Grid_Top - 1) / Frame.PasV; // toward zero
    row = std::max(row, 0);
    // The row may not pass the last resource shown from first row r. For example, Nb_Res 12 and r
    // 8 allow at most row 3. When r is at or past Nb_Res this gives a negative row, which returns
    // -1.
    row = std::min(row, Nb_Res - r - 1);
    row = std::min(row, Frame.Nam_Nb - 1);
    return row >= 0 && row < Res_Lib.size() ? row : -1;
}

std::optional<DropMove> BoardModel::dropMove(int X_D, TwipPoint F, const DraggedBooking &booking,
                                             bool lockDate, int Nb_Res, int r) const {
    const int row = dropRow(F.y, Nb_Res, r);
    if (row < 0)
        return std::nullopt;
    DropMove move;
    move.row = row;
    move.Res_L = Res_Lib[row].Caption;
    move.DD_L = booking.DD_S;
    move.DF_L = booking.DF_S;
    // A split part ("1" or "2") keeps its dates and changes only its row.
    const bool splitPart =
        booking.Split_L == QLatin1String("1") || booking.Split_L == QLatin1String("2");
    if (!lockDate && !splitPart && Frame.PasH > 0) {
        // For example, with PasH 300, a move of -450 twips gives a shift of -1, not -2. The length
        // is kept, so the end moves with the start.
        const int shift = (F.x - X_D) / Frame.PasH; // toward zero
        const qint64 length = booking.DD_S.daysTo(booking.DF_S);
        move.DD_L = booking.DD_S.addDays(shift);
        move.DF_L = move.DD_L.addDays(length);
    }
    return move;
}

void BoardModel::showDayInfo(int index, const QString &text, bool box) {
    if (index < 0 || index >= Jour.size())
        return;
    const BoardLabel &day = Jour[index];
    if (box) {
        const TwipRect r = infoJourRect(day, index, Frame.PasH, Frame.PasV);
        InfoJour.Caption = text;
        InfoJour.Left = r.Left;
        InfoJour.Top = r.Top;
        InfoJour.Visible = true;
    }
    // The day line is drawn even when no box is asked for.
    DayLine = dayLineAt(day, Res_Lib[0].Top, Frame.PasH, Frame.PasV, Frame.Nam_Nb);
}

void BoardModel::hideDayInfo() {
    DayLine.Visible = false;
    InfoJour.Visible = false;
}

void BoardModel::showGap(const GridCell &cell, const QString &caption) {
    // The gap label sits at the bottom of its row, Lab_E high, with its top at the row's bottom
    // minus Lab_E.
    Trou.Top = Grid_Top + cell.row * Frame.PasV + (Frame.PasV - Frame.Lab_E);
    Trou.Height = Frame.Lab_E;
    Trou.Left = Grid_Left + cell.day * Frame.PasH + GapIndent;
    Trou.Caption = caption;
    Trou.Visible = true;
}

void BoardModel::takeCarrier(int index) {
    if (index < 0 || index >= Lab.size())
        return;
    const BoardLabel &l = Lab[index];
    // The carrier takes the label's position and width and keeps its own height.
    LabDragDrop.Width = l.Width;
    LabDragDrop.Top = l.Top;
    LabDragDrop.Left = l.Left;
}

} // namespace qdl
