/*
 * Registers four entries by name with the openers table. The booking results and the availability
 * view each have their own opener, while the two publishing entries run the same SendAvailaility
 * call and differ only in the target name.
 */
#include "gui/reports/ResultWindows.h"

#include "gui/platform/WindowOpeners.h"
#include "gui/reports/AvailabilityView.h"
#include "gui/reports/Publishing.h"
#include "gui/reports/Result.h"

namespace qdl {

void registerResultWindows(WindowOpeners &openers) {
    openers.add(QStringLiteral("M_BookingResult"), &Result::M_BookingResult_Click);
    openers.add(QStringLiteral("M_Availability"), &M_Availability_Click);
    // The lambda takes the state, board and window from the opener's context when the entry is
    // chosen.
    openers.add(QStringLiteral("M_Ombrelastica"), [](OpenerContext &c) {
        SendAvailaility(c.g, QStringLiteral("Ombrelastica"), c.board, c.window);
    });
    openers.add(QStringLiteral("M_AvailabilityOnline"), [](OpenerContext &c) {
        SendAvailaility(c.g, QStringLiteral("AvailabilityOnline"), c.board, c.window);
    });
}

} // namespace qdl
