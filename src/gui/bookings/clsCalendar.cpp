/*
 * Draws one month into a bound picture box and turns left presses on it into a new selected date.
 * setPictureBox sizes and colours the box and routes its mouse-down here. SetDate, or an accepted
 * press, rebuilds the day collection for the selected month, marks the selected day and repaints
 * each cell the calendar model lays out. The limits from SetDateFrom and SetDateTo are used only
 * when calendarClick interprets a press.
 */
#include "gui/bookings/clsCalendar.h"

#include "core/state/GlobalState.h"
#include "gui/platform/PictureBox.h"

#include <cmath>

namespace qdl {

namespace {
// Each cell is first painted white over its whole box, then its fill is drawn inset by this ring
// on every side: a 400-twip box gets a 340-twip fill.
constexpr int Ring = 30; // the white ring inside a box's outline, in twips
}

clsCalendar::clsCalendar(const Global_State &g, QObject *parent)
    : QObject(parent), geometry_(calendarGeometry(g.Ecran_H, g.Ecran_F)),
      dayInitials_(calendarDayInitials(g.Id_Lg)), monthNames_(calendarMonthNames(g.Id_Lg)) {}

void clsCalendar::setPictureBox(PictureBox *box) {
    // The old box's signals to this calendar are cut, so presses on it no longer select dates
    // here.
    if (container_)
        disconnect(container_, nullptr, this, nullptr);
    container_ = box;
    if (!box)
        return;
    box->setBackColor(scheme_.background);
    box->setSizeTwips(geometry_.width(), geometry_.height());
    connect(box, &PictureBox::mouseDown, this, &clsCalendar::CalendarContainer_MouseDown);
}

PictureBox *clsCalendar::CalendarContainer() const {
    return container_.data();
}

void clsCalendar::SetType(int type) {
    // An unknown type gives no scheme, so the current one stays; the bound box is repainted with
    // the background either way.
    if (const std::optional<CalendarScheme> scheme = calendarScheme(type))
        scheme_ = *scheme;
    if (container_)
        container_->setBackColor(scheme_.background);
}

void clsCalendar::SetDateFrom(const QDate &date) {
    from_ = date;
}

void clsCalendar::SetDateTo(const QDate &date) {
    to_ = date;
}

void clsCalendar::SetDate(const QDate &date) {
    // An invalid date is ignored: the selection and the drawing stay as they were.
    if (!date.isValid())
        return;
    selected_ = date;
    Draw_Calendar();
}

void clsCalendar::Fill_Days() {
    // The collection holds only the selected month, days 1 to month.days, keyed by FormatKey.
    days_.Clear();
    const CalendarMonth month = calendarMonth(selected_);
    for (int day = 1; day <= month.days; ++day)
        days_.Add(QDate(selected_.year(), selected_.month(), day));
}

void clsCalendar::Select_Date() {
    // The day is found by its key; when it is absent, nothing is marked.
    if (clsDayInfo *day = days_.Item(FormatKey(selected_)))
        day->setSelected(true);
}

void clsCalendar::Draw_Calendar() {
    Fill_Days();
    Select_Date();
    // The days are rebuilt and marked even without a box, so days() stays current.
    PictureBox *box = container_;
    if (!box)
        return;
    box->Cls();
    const QList<CalendarCell> cells =
        calendarCells(geometry_, scheme_, dayInitials_, monthNames_, days_, selected_);
    for (const CalendarCell &c : cells) {
        const CalendarBox &r = c.box;
        box->fillRect(r.x, r.y, r.w, r.h, 0xFFFFFF);
        box->fillRect(r.x + Ring, r.y + Ring, r.w - 2 * Ring, r.h - 2 * Ring, c.fill);
        box->outlineRect(r.x, r.y, r.w, r.h, c.outline);
        if (c.text.isEmpty())
            continue;
        const int tw = box->textWidth(c.text, c.bold);
        const int th = box->textHeight(c.text, c.bold);
        // Text is centred and rounded down: a 400-twip cell with 250-twip text starts 75 twips in.
        box->printText(r.x + int(std::floor((r.w - tw) / 2.0)),
                       r.y + int(std::floor((r.h - th) / 2.0)), c.text, c.textColor, c.bold);
    }
}

void clsCalendar::CalendarContainer_MouseDown(Qt::MouseButton button, double x, double y) {
    // Other buttons, and presses before any date is selected, are ignored.
    if (button != Qt::LeftButton || !selected_.isValid())
        return;
    previous_ = selected_;
    const std::optional<QDate> chosen = calendarClick(geometry_, selected_, from_, to_, x, y);
    // When the press maps to no date, the selection is unchanged and no signal is sent.
    if (!chosen) {
        selected_ = previous_;
        return;
    }
    selected_ = *chosen;
    // The new month is redrawn before DateClicked, so receivers already see it drawn.
    Draw_Calendar();
    Q_EMIT DateClicked(selected_);
}

} // namespace qdl
