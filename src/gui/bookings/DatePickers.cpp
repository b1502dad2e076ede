/*
 * Runs the date pickers modally as local windows and turns their Flg_OkCl outcome into an optional
 * result. Each picker is built on today, then prepare applies the caller's limits and initial
 * date, and runModal shows it. The dates are read after the picker has closed.
 */
#include "gui/bookings/DatePickers.h"

#include "core/state/GlobalState.h"
#include "gui/bookings/Calendrier.h"
#include "gui/bookings/Calendriers.h"
#include "gui/bookings/clsCalendar.h"
#include "gui/platform/ModalRunner.h"

namespace qdl {

namespace {
// Limits are applied before the date, and each null value is skipped, so the calendar keeps what
// its Form_Load gave it; a null initial date leaves today or the week-later end.
void prepare(clsCalendar &calendar, const QDate &date, const DateLimits &limits) {
    if (limits.from.isValid())
        calendar.SetDateFrom(limits.from);
    if (limits.to.isValid())
        calendar.SetDateTo(limits.to);
    if (date.isValid())
        calendar.SetDate(date);
}
} // namespace

std::optional<QDate> pickDate(Global_State &g, const QDate &initial, const DateLimits &limits,
                              QWidget *parent) {
    Calendrier picker(g, parent);
    prepare(*picker.CalF, initial, limits);
    runModal(picker);
    if (!g.Flg_OkCl)
        return std::nullopt;
    return picker.CalF->GetDate();
}

std::optional<DatePeriod> pickPeriod(Global_State &g, const DatePeriod &initial,
                                     const DateLimits &limits, QWidget *parent) {
    Calendriers picker(g, parent);
    prepare(*picker.CalF, initial.from, limits);
    prepare(*picker.CalT, initial.to, limits);
    runModal(picker);
    if (!g.Flg_OkCl)
        return std::nullopt;
    return DatePeriod{picker.CalF->GetDate(), picker.CalT->GetDate()};
}

} // namespace qdl
