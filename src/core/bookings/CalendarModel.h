#pragma once
// The month calendar's computations: the size of its cells on the station's screen, where each
// cell lies, what lies under a point, the moves of the navigation cells within the selectable
// dates, the day a click selects, the colour schemes and what is drawn for a month. All
// positions are twips from the top-left corner of the calendar's picture box.
#include "core/bookings/clsDayInfoCol.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qdl {

struct CalendarBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const CalendarBox &) const = default;
};

// The five boxes of the title row, left to right.
enum class CalendarTitleCell { BackSix, BackOne, Title, ForwardOne, ForwardSix };

struct CalendarGeometry {
    int W = 0; // cell width
    int H = 0; // cell height
    int G = 0; // gap between cells
    int L = 0; // left origin of the cells (G)
    int T = 0; // top of the day grid (2H + 3G)

    int width() const { return L + 7 * W + 8 * G; }
    int height() const { return T + 6 * H + 7 * G; }
    CalendarBox dayCell(int k) const; // 0 to 41, six rows of seven, Sunday first
    CalendarBox dayNameCell(int column) const;
    CalendarBox titleCell(CalendarTitleCell cell) const;
};

// The cell sizes for a screen `screenWidth` pixels wide with the font class `fontClass` ("S"
// or "L"), converted at the screen's twips per pixel.
CalendarGeometry calendarGeometry(int screenWidth, const QString &fontClass,
                                  int twipsPerPixelX = 15, int twipsPerPixelY = 15);

// What lies under a point.
enum class CalendarHitKind { Nothing, Day, BackSix, BackOne, ForwardOne, ForwardSix };
struct CalendarHit {
    CalendarHitKind kind = CalendarHitKind::Nothing;
    int cell = -1; // the day-grid cell, for Day
    bool operator==(const CalendarHit &) const = default;
};
CalendarHit calendarHit(const CalendarGeometry &geometry, double x, double y);

// The weekday of a month's first day (Sunday 0 to Saturday 6) and the number of its days.
struct CalendarMonth {
    int offset = 0;
    int days = 0;
};
CalendarMonth calendarMonth(const QDate &anyDayOfMonth);

// The day of `shownMonth` in day-grid cell `cell`; null for a cell before the first or after
// the last day.
QDate calendarCellDate(const QDate &shownMonth, int cell);

// The date a navigation cell selects: `selected` moved by `months` calendar months (the last
// day of a shorter month), held within the selectable dates `from` to `to`.
QDate calendarMove(const QDate &selected, int months, const QDate &from, const QDate &to);

// The selected date after a left press at (x, y), or nothing when the press has no effect (a
// gap, the weekday row, the title box, an empty cell, a day outside `from` to `to`). A
// navigation cell always selects a date, also when the date stays at its limit.
std::optional<QDate> calendarClick(const CalendarGeometry &geometry, const QDate &selected,
                                   const QDate &from, const QDate &to, double x, double y);

// The colour scheme of a calendar type (1, 2 or 3): background B, dark colour D and selection
// colour S, Windows colour values. A calendar without a type draws every colour as 0 and no
// navigation text in bold.
struct CalendarScheme {
    int background = 0;
    int dark = 0;
    int selection = 0;
    bool typed = false;
};
std::optional<CalendarScheme> calendarScheme(int type);

// One box as drawn: filled white, its inner part (30 twips inside) filled with `fill`, outlined
// with `outline`, and its text centred in `textColor`.
struct CalendarCell {
    CalendarBox box;
    QString text;
    int fill = 0;
    int outline = 0;
    int textColor = 0;
    bool bold = false;
};

// The weekday initials (seven characters, Sunday first) and the twelve month names (January
// first) of the string table in the language at offset `Id_Lg`.
QString calendarDayInitials(int Id_Lg);
QStringList calendarMonthNames(int Id_Lg);

// The title of the month of `date`: its name, a blank and the four-digit year.
QString calendarTitle(const QDate &date, const QStringList &monthNames);

// Everything drawn for the month of `shownMonth`, in drawing order: the five title-row boxes,
// the seven weekday cells and the 42 day-grid cells. `days` holds the month's days, each drawn
// in the selected-day colours when it is selected and in bold when it says so.
QList<CalendarCell> calendarCells(const CalendarGeometry &geometry, const CalendarScheme &scheme,
                                  const QString &dayInitials, const QStringList &monthNames,
                                  const clsDayInfoCol &days, const QDate &shownMonth);

} // namespace qdl
