/*
 * Turns a date or a title box of a calendar into a point in its container and presses there with
 * QTest, so tests reach dates through the user's mouse path. pickDay steps with the one-month
 * title boxes until the right month shows, then presses the day.
 */
#include "CalendarClicks.h"

#include "gui/platform/PictureBox.h"

#include <QTest>

namespace qdltest {

using namespace qdl;

QPoint dayPoint(const clsCalendar &c, const QDate &date) {
    // The cell counts from the first cell of the month's grid: with an offset of 2, day 10 is cell
    // 2 + 10 - 1 = 11.
    const int cell = calendarMonth(date).offset + date.day() - 1;
    const CalendarBox b = c.geometry().dayCell(cell);
    return QPoint((b.x + b.w / 2) / 15, (b.y + b.h / 2) / 15);
}

QPoint titlePoint(const clsCalendar &c, CalendarTitleCell which) {
    const CalendarBox b = c.geometry().titleCell(which);
    return QPoint((b.x + b.w / 2) / 15, (b.y + b.h / 2) / 15);
}

void clickDay(clsCalendar &c, const QDate &date, Qt::MouseButton button) {
    QTest::mouseClick(c.CalendarContainer(), button, {}, dayPoint(c, date));
}

bool pickDay(clsCalendar &c, const QDate &date) {
    const auto month = [](const QDate &d) { return d.year() * 12 + d.month(); };
    // Months are compared as year * 12 + month (March 2026 gives 24315), so the direction holds
    // across years. The guard caps the presses at 1200.
    for (int guard = 0; guard < 1200 && month(c.GetDate()) != month(date); ++guard) {
        const QDate before = c.GetDate();
        QTest::mouseClick(c.CalendarContainer(), Qt::LeftButton, {},
                          titlePoint(c, month(before) < month(date) ? CalendarTitleCell::ForwardOne
                                                                    : CalendarTitleCell::BackOne));
        // A press that leaves the date unchanged means no further step in that direction, so the
        // loop stops instead of running out the guard.
        if (c.GetDate() == before)
            return false; // held at the calendar's limit
    }
    if (month(c.GetDate()) != month(date))
        return false;
    clickDay(c, date);
    return c.GetDate() == date;
}

} // namespace qdltest
