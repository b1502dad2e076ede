#pragma once
// Presses on a month calendar as the user makes them: on a day of the month it shows, or on
// the navigation cells until it shows the day's month and then on the day.
#include "gui/bookings/clsCalendar.h"

#include <QPoint>

namespace qdltest {

// The pixel at the middle of the cell of `date` (a day of the calendar's month).
QPoint dayPoint(const qdl::clsCalendar &c, const QDate &date);
// The pixel at the middle of a box of the title row.
QPoint titlePoint(const qdl::clsCalendar &c, qdl::CalendarTitleCell which);

// A press of `button` on `date`, which must be in the month the calendar shows.
void clickDay(qdl::clsCalendar &c, const QDate &date, Qt::MouseButton button = Qt::LeftButton);

// Presses the one-month cells until the calendar shows the month of `date` (each press selects
// a date and raises DateClicked, as it does for the user), then presses `date`. False when the
// month cannot be reached within the calendar's limits.
bool pickDay(qdl::clsCalendar &c, const QDate &date);

} // namespace qdltest
