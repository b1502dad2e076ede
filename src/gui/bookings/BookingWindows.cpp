#include "gui/bookings/BookingWindows.h"

#include "gui/bookings/DatePickers.h"
#include "gui/bookings/Trous.h"
#include "gui/platform/DateAsker.h"
#include "gui/platform/WindowOpeners.h"

namespace qdl {

void registerBookingWindows(WindowOpeners &openers) {
    // The windows below the booking dialogs ask their dates through the program's picker.
    installDateAsker([](Global_State &g, const QDate &initial, QWidget *parent) {
        return pickDate(g, initial, {}, parent);
    });
    openers.add(QStringLiteral("M_Trous"),
                [](OpenerContext &c) { (void)openFreeResourceSearch(c.g, c.window); });
}

} // namespace qdl
