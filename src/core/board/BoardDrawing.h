#pragma once
// Filling the board's records for the visible window: the header rows with the bands behind the
// bookings and the day colours, the resource rows, and the booking labels read from the open
// plan. The board widget calls these and paints what they leave in its model.
#include "core/board/BoardModel.h"
#include "core/board/BoardOptions.h"
#include "core/board/DayColors.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qdl {

struct Global_State;

// The header rows for the days from index `D` on the board whose day 0 is `FirstDate`: the day
// and month captions, the month colours, then the bands: the event days and the past days
// (counted from `today`), the week-ends and the periods.
void drawHeaderRows(BoardModel &m, const BoardOptions &opt, const QDate &FirstDate, int D,
                    const QDate &today);
// The week-end bands, each in the standard colour of its day label's column (a day's colour
// mark stays on its label).
void drawWeekends(BoardModel &m, const BoardOptions &opt);
// The bands of the three periods that recur every year.
void drawPeriods(BoardModel &m, const BoardOptions &opt, const QDate &FirstDate, int D);

// Every day label in the standard colours of its column: the first pair on even columns, the
// second on odd ones. The labels then show no marks.
void restoreDayColors(BoardModel &m, const BoardOptions &opt);
// Day label `index` in the colours of day colour `code`: its pair for a colour, the standard
// colours of its column for the standard colour; another code leaves the label as it is.
void colourDay(BoardModel &m, int index, int code, const BoardOptions &opt);
// The day labels of the marks `marks` of the window that begins on `DD`: the labels then show
// the marks of that window.
void colourDays(BoardModel &m, const QList<DayMark> &marks, const QDate &DD,
                const BoardOptions &opt);

// The header rows of the window of `g` (`FirstDate`, `D`); with a plan open also the day colours
// it holds for the window, whose first and last dates go into `DD` and `DF`. The status of the
// marks' read: a plan busy at another station leaves the day labels with the marks they show of
// these same days, and with none on other days; a plan whose marks cannot be read for another
// reason shows the standard colours.
DbStatus drawHeaderRows(Global_State &g, BoardModel &m, const BoardOptions &opt,
                        const QDate &today);

// Every resource row empty and light blue; the text colours stay.
void eraseResourceRows(BoardModel &m);

// The last first row the board's vertical scroll bar takes for `Nb_Res` resources on `Nam_Nb`
// rows: the one that shows the last resource on the last row, or the first when all fit.
int lastFirstRow(int Nb_Res, int Nam_Nb);

// Which rows a drawing of the resource rows shows from `r`: the board's, whose first row is the
// vertical scroll bar's value, or a printed page's, which may begin past the bar's last value.
enum class RowsFor { Board, Page };

// The resource rows from the open plan's resource list, from position `r` on: names and
// category colours, the rows past the last resource empty; `Nb_Res` counts the resources. For
// the board, a first row `r` past the last one the resources now leave (some were deleted)
// comes back to it first, so that the last resource shows on the last row. A plan without
// resources leaves every row empty and `r` as it is. A failure, saying why, when the list
// cannot be read (the rows and `r` are then left as they are) or holds a row without a name or
// a category.
DbStatus fillResourceRows(Global_State &g, BoardModel &m, const BoardOptions &opt, RowsFor rows);

// Whether the plan's resources (their names, order, categories and count), read again, differ
// from those the resource rows were last drawn from; also true when the rows were drawn from
// none. The status of the read: nothing is told when it was refused.
DbRead<bool> resourcesChangedSinceDrawn(Global_State &g, const BoardModel &m);

// The booking labels of the window: the bookings of the stored query of the visible days and
// rows (`RS`, kept in the state), one label per row in its order, placed, coloured and captioned,
// the shorter of two overlapping stays marked. A row that cannot be drawn as stored is drawn
// corrected and reported (see Report_Booking_Error). Leaves `Nb_Lab` and `I_L` on the labels
// drawn, `DD_L` and `DF_L` on the last one's shown dates. A plan busy at another station leaves
// the labels and `RS` as they are (see keepOnlyTheWindow). Any other failure, saying why, when
// the query cannot run or a row holds a colour out of range or no dates: the labels drawn so far
// stay.
DbStatus fillBookingLabels(Global_State &g, BoardModel &m, const BoardOptions &opt,
                           bool &notesFailureSaid);

// After a drawing whose read the plan refused because another station holds it: what the
// controls show of the window of `g` (its days from `D`, its rows from `r`) stays as it was
// read before, and what they show of another window goes: the day labels of other days take
// the standard colours, the names of other rows are emptied, and the booking labels of another
// window are removed with `RS`. `DD` and `DF` are set to the window.
void keepOnlyTheWindow(Global_State &g, BoardModel &m, const BoardOptions &opt);

// Whether the booking labels show the bookings of the window of `g` (its days `DD` to `DF` and
// the names of its rows) as a drawing read them: not when the plan refused the drawing's read.
bool labelsShowTheWindow(const Global_State &g, const BoardModel &m);

} // namespace qdl
