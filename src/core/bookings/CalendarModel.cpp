/*
 * Turns the month calendar into plain values. calendarGeometry sizes the cells for a screen, and
 * CalendarGeometry places every box from those sizes. calendarHit maps a point back onto a box,
 * and calendarClick combines that hit with calendarMove or calendarCellDate to give the new
 * selected date. calendarCells lists every box to draw for a month, coloured from a CalendarScheme
 * and marked from the day collection. Nothing keeps state between calls; only the string functions
 * read beyond their arguments, through Res_Text.
 */
#include "core/bookings/CalendarModel.h"

#include "core/strings/ResText.h"

#include <cmath>

namespace qdl {

namespace {
constexpr int White = 0xFFFFFF;
constexpr int Black = 0x000000;
constexpr int TitleGrey = 0x5F5F5F;

// A position taken to the nearest whole twip, halves to the even neighbour.
long long wholeTwips(double value) {
    return std::llround(std::nearbyint(value));
}
} // namespace

CalendarBox CalendarGeometry::dayCell(int k) const {
    // Cells run left to right, then down: k = 10 gives row 1, column 3, at L + 3(W + G), T + (H +
    // G).
    const int row = k / 7;
    const int column = k % 7;
    return {L + column * (W + G), T + row * (H + G), W, H};
}

CalendarBox CalendarGeometry::dayNameCell(int column) const {
    return {L + column * (W + G), T - H - G, W, H};
}

CalendarBox CalendarGeometry::titleCell(CalendarTitleCell cell) const {
    switch (cell) {
    case CalendarTitleCell::BackSix:
        return {L, G, W, H};
    case CalendarTitleCell::BackOne:
        return {L + W + G, G, W, H};
    // The title box fills the span from BackOne's right edge to ForwardOne's left edge, 3W + 4G
    // wide; the whole row lies one gap below the top.
    case CalendarTitleCell::Title:
        return {L + 2 * W + G, G, 3 * W + 4 * G, H};
    case CalendarTitleCell::ForwardOne:
        return {L + 5 * (W + G), G, W, H};
    case CalendarTitleCell::ForwardSix:
        // ForwardSix, like any value outside the enumeration, ends at the return below, so every
        // call yields a box.
        break;
    }
    return {L + 6 * (W + G), G, W, H};
}

CalendarGeometry calendarGeometry(int screenWidth, const QString &fontClass, int twipsPerPixelX,
                                  int twipsPerPixelY) {
    // Any other screen width or font class keeps these default pixel sizes.
    int w = 22, h = 16, gap = 5;
    if (screenWidth == 800 && fontClass == QLatin1String("L")) {
        w = 25;
        h = 19;
        gap = 7;
    } else if (screenWidth == 800 && fontClass == QLatin1String("S")) {
        w = 21;
        h = 16;
        gap = 5;
    } else if (screenWidth == 1024 && fontClass == QLatin1String("L")) {
        w = 27;
        h = 20;
        gap = 6;
    }
    CalendarGeometry g;
    // Example: 800 pixels with "L" at 15 twips per pixel gives W = 375, H = 285, G = 105, L = 105
    // and T = 885. The gap uses the vertical factor, also along x.
    g.W = w * twipsPerPixelX;
    g.H = h * twipsPerPixelY;
    g.G = gap * twipsPerPixelY;
    g.L = g.G;
    g.T = 3 * g.G + 2 * g.H;
    return g;
}

CalendarHit calendarHit(const CalendarGeometry &g, double x, double y) {
    const double dx = x - g.L;
    const double dy = y - g.T;
    CalendarHit hit;
    if (dy > 0) {
        if (dx < 0)
            return hit;
        // Integer division makes each cell's band include the gap after it. With the 800 "L"
        // geometry, dx = 1000 and dy = 500 give column 1000 / 480 = 2 and row 500 / 390 = 1, so
        // cell 9; a row above 5 or a column above 6 hits nothing.
        const long long row = wholeTwips(dy) / (g.H + g.G);
        const long long column = wholeTwips(dx) / (g.W + g.G);
        if (row <= 5 && column <= 6) {
            hit.kind = CalendarHitKind::Day;
            hit.cell = int(7 * row + column);
        }
        return hit;
    }
    if (dy > -(g.H + 2 * g.G))
        return hit; // the weekday row and the gaps around it
    // Above the weekday row only x decides; the title box and the gaps between navigation boxes
    // hit nothing. BackSix has no left bound.
    if (dx < g.W)
        hit.kind = CalendarHitKind::BackSix;
    else if (dx > g.W + g.G && dx < 2 * g.W + g.G)
        hit.kind = CalendarHitKind::BackOne;
    else if (dx > 5 * g.W + 5 * g.G && dx < 6 * g.W + 5 * g.G)
        hit.kind = CalendarHitKind::ForwardOne;
    else if (dx > 6 * g.W + 6 * g.G && dx < 7 * g.W + 6 * g.G)
        hit.kind = CalendarHitKind::ForwardSix;
    return hit;
}

CalendarMonth calendarMonth(const QDate &anyDayOfMonth) {
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday); the modulo maps Sunday to 0, so a month
    // starting on a Wednesday has offset 3.
    return {first.dayOfWeek() % 7, first.daysInMonth()};
}

QDate calendarCellDate(const QDate &shownMonth, int cell) {
    if (!shownMonth.isValid())
        return QDate();
    const CalendarMonth month = calendarMonth(shownMonth);
    // With offset 3, cell 3 is day 1, while cell 2 gives day 0 and so a null date.
    const int day = cell - month.offset + 1;
    if (day < 1 || day > month.days)
        return QDate();
    return QDate(shownMonth.year(), shownMonth.month(), day);
}

QDate calendarMove(const QDate &selected, int months, const QDate &from, const QDate &to) {
    // addMonths keeps the day when the target month has it, else takes that month's last day. A
    // backward move is held only at `from`, a forward one only at `to`; an invalid limit holds
    // nothing.
    const QDate candidate = selected.addMonths(months);
    if (months < 0)
        return from.isValid() && candidate < from ? from : candidate;
    return to.isValid() && candidate > to ? to : candidate;
}

std::optional<QDate> calendarClick(const CalendarGeometry &geometry, const QDate &selected,
                                   const QDate &from, const QDate &to, double x, double y) {
    const CalendarHit hit = calendarHit(geometry, x, y);
    switch (hit.kind) {
    case CalendarHitKind::Nothing:
        return std::nullopt;
    case CalendarHitKind::BackSix:
        return calendarMove(selected, -6, from, to);
    case CalendarHitKind::BackOne:
        return calendarMove(selected, -1, from, to);
    case CalendarHitKind::ForwardOne:
        return calendarMove(selected, 1, from, to);
    case CalendarHitKind::ForwardSix:
        return calendarMove(selected, 6, from, to);
    case CalendarHitKind::Day:
        break;
    }
    const QDate day = calendarCellDate(selected, hit.cell);
    if (!day.isValid() || day < from || day > to)
        return std::nullopt;
    return day;
}

std::optional<CalendarScheme> calendarScheme(int type) {
    switch (type) {
    case 1:
        return CalendarScheme{0xFFD8CC, 0xA00000, 0x0000FF, true};
    case 2:
        return CalendarScheme{0xC0E0FF, 0x037AAD, 0xFF0000, true};
    case 3:
        return CalendarScheme{0xFFD7FF, 0x0000C1, 0x0000FF, true};
    default:
        return std::nullopt;
    }
}

QString calendarDayInitials(int Id_Lg) {
    return Res_Text(403 + Id_Lg).left(7);
}

QStringList calendarMonthNames(int Id_Lg) {
    // Example: a text "a\b\" splits into "a", "b" and an empty piece; dropping the last leaves two
    // names.
    QStringList names = Res_Text(404 + Id_Lg).split(QLatin1Char('\\'));
    names.removeLast(); // the text after the last "\"
    return names;
}

QString calendarTitle(const QDate &date, const QStringList &monthNames) {
    // value() gives an empty name for a month the list lacks; the year is zero-padded, so 987
    // shows as "0987".
    return monthNames.value(date.month() - 1) + QLatin1Char(' ') +
           QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
}

QList<CalendarCell> calendarCells(const CalendarGeometry &geometry, const CalendarScheme &scheme,
                                  const QString &dayInitials, const QStringList &monthNames,
                                  const clsDayInfoCol &days, const QDate &shownMonth) {
    // Without a type every colour of the scheme is black.
    const auto colour = [&](int value) { return scheme.typed ? value : Black; };
    const int B = scheme.background;
    const int D = scheme.dark;
    const int S = scheme.selection;

    QList<CalendarCell> cells;
    // Five title boxes, seven weekday cells and 42 day cells in this fixed order, which is why day
    // cell k sits at index 12 + k below.
    cells.reserve(5 + 7 + 42);
    const auto title = [&](CalendarTitleCell which, const QString &text) {
        const bool nav = which != CalendarTitleCell::Title;
        CalendarCell c;
        c.box = geometry.titleCell(which);
        c.text = text;
        c.fill = nav ? colour(B) : colour(TitleGrey);
        c.outline = colour(D);
        c.textColor = nav ? Black : colour(White);
        c.bold = nav && scheme.typed;
        cells.append(c);
    };
    title(CalendarTitleCell::BackSix, QStringLiteral("<<"));
    title(CalendarTitleCell::BackOne, QStringLiteral("<"));
    title(CalendarTitleCell::Title, calendarTitle(shownMonth, monthNames));
    title(CalendarTitleCell::ForwardOne, QStringLiteral(">"));
    title(CalendarTitleCell::ForwardSix, QStringLiteral(">>"));

    for (int column = 0; column < 7; ++column)
        cells.append({geometry.dayNameCell(column), dayInitials.mid(column, 1), colour(B),
                      colour(D), Black, false});

    const CalendarMonth month = calendarMonth(shownMonth);
    // Grid cells without a day take the background colour for fill and outline alike, so they show
    // no border.
    const CalendarCell empty{{}, QString(), colour(B), colour(B), Black, false};
    for (int k = 0; k < 42; ++k) {
        CalendarCell c = empty;
        c.box = geometry.dayCell(k);
        cells.append(c);
    }
    // The collection is indexed from 1. Each day goes to the cell its day number gives in the
    // shown month's layout; a position outside the 42 cells is skipped.
    for (int i = 1; i <= days.Count(); ++i) {
        const clsDayInfo &day = *days.Item(i);
        const int k = month.offset + day.DateTime().day() - 1;
        if (k < 0 || k >= 42)
            continue;
        CalendarCell &c = cells[12 + k];
        c.text = QString::number(day.DateTime().day());
        c.bold = day.Bold();
        if (day.Selected()) {
            // A selected day is filled black even in a typed scheme, with the selection colour as
            // outline.
            c.fill = Black;
            c.outline = colour(S);
            c.textColor = colour(White);
        } else {
            c.fill = colour(White);
            c.outline = colour(D);
            c.textColor = Black;
        }
    }
    return cells;
}

} // namespace qdl
