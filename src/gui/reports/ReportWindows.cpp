/*
 * Binds the alarm and booking-history menu names to the click handlers that open their windows.
 */
#include "gui/reports/ReportWindows.h"

#include "gui/platform/WindowOpeners.h"
#include "gui/reports/Alarm.h"
#include "gui/reports/Historique.h"

namespace qdl {

void registerReportsWindows(WindowOpeners &openers) {
    openers.add(QStringLiteral("M_Alarm"), &Alarm::M_Alarm_Click);
    openers.add(QStringLiteral("M_BookingHistory"), &Historique::M_BookingHistory_Click);
}

} // namespace qdl
