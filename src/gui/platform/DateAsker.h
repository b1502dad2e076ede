#pragma once
// Asking the user for one date, for the windows below the booking dialogs (the invoice editor):
// the program's one-date picker stands behind it once gui/bookings has put it in force
// (registerBookingWindows); until then, and for a picker closed or cancelled, no date.
#include <QDate>
#include <functional>
#include <optional>

class QWidget;

namespace qdl {

struct Global_State;

using DateAsker =
    std::function<std::optional<QDate>(Global_State &g, const QDate &initial, QWidget *parent)>;

// The date chosen with OK, starting on `initial` (today when null); nothing otherwise.
std::optional<QDate> askDate(Global_State &g, const QDate &initial, QWidget *parent);

// Puts `asker` in force and returns the one it replaces.
DateAsker installDateAsker(DateAsker asker);

} // namespace qdl
