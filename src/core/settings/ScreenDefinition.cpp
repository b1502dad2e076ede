/*
 * Copies the screen's pixel size and font class into the global state, where large fonts map to
 * "L" and all others to "S".
 */
#include "core/settings/ScreenDefinition.h"

#include "core/platform/SystemInfo.h"
#include "core/state/GlobalState.h"

namespace qdl {

void measureScreen(Global_State &g) {
    const ScreenFacts screen = SystemInfo::current().screen();
    g.Ecran_H = screen.width;
    g.Ecran_V = screen.height;
    g.Ecran_F = screen.largeFonts ? QStringLiteral("L") : QStringLiteral("S");
}

} // namespace qdl
