#include "gui/accounts/AccountWindows.h"

#include "core/state/GlobalState.h"
#include "gui/accounts/Accounts.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/WindowOpeners.h"

namespace qdl {

void openAccountsWindow(Global_State &g, QWidget *parent) {
    if (!g.DB_Open)
        return;
    Accounts window(g, parent);
    runModal(window);
}

void openGroupWindow(Global_State &, QWidget *, GroupWindowKind) {}

void openComputeTax(Global_State &, QWidget *) {}

void registerAccountWindows(WindowOpeners &openers) {
    openers.add(QStringLiteral("M_Accounts"),
                [](OpenerContext &c) { openAccountsWindow(c.g, c.window); });
}

} // namespace qdl
