#include "gui/options/OptionsWindows.h"

#include "core/settings/AccessCodes.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/settings/PassWord.h"

namespace qdl {

namespace {
void M_DefineOption_Click(OpenerContext &c) {
    if (!askAccessCode(c.g, AccessCodeKind::Options, c.window))
        return;
    // The options window opens here once it is part of the program.
}
} // namespace

void registerOptionsWindows(WindowOpeners &openers) {
    // The same window from the update bar and from the consult bar.
    openers.add(QStringLiteral("M_DefineOption"), &M_DefineOption_Click);
    openers.add(QStringLiteral("M_DefineOption_C"), &M_DefineOption_Click);
}

} // namespace qdl
