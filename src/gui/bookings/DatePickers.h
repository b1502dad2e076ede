#pragma once
// Asking the user for a date or a period through the date pickers, for any window that needs
// one: the picker is shown modally, and the answer is the date (or period) chosen with OK, or
// nothing when the user cancelled or closed the picker. `Flg_OkCl` carries the same outcome.
#include <QDate>
#include <optional>

class QWidget;

namespace qdl {

struct Global_State;

// The first and the last date a calendar accepts from a click; a null date keeps the
// calendar's own limit (1 January 2000 and 1 January 2050).
struct DateLimits {
    QDate from;
    QDate to;
};

struct DatePeriod {
    QDate from;
    QDate to;
};

// The one-date picker opened on `initial` (today when null).
std::optional<QDate> pickDate(Global_State &g, const QDate &initial, const DateLimits &limits = {},
                              QWidget *parent = nullptr);

// The period picker opened on `initial` (today and a week later for a null date), both its
// calendars held to `limits`; its OK is refused while the start lies after the end.
std::optional<DatePeriod> pickPeriod(Global_State &g, const DatePeriod &initial,
                                     const DateLimits &limits = {}, QWidget *parent = nullptr);

} // namespace qdl
