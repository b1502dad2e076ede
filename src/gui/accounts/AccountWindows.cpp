/*
 * Opens the account catalogue, the two group windows and the tax calculator modally, and registers
 * each under its menu entry name. The catalogue and group windows need an open plan; the
 * calculator does not. After the catalogue or the invoicing groups window closes, the invoicing
 * groups menu entry is shown or hidden again from the current parameters. The accounting groups
 * entry leaves it as it is.
 */
#include "gui/accounts/AccountWindows.h"

#include "core/state/GlobalState.h"
#include "gui/accounts/AccountingGroups.h"
#include "gui/accounts/Accounts.h"
#include "gui/accounts/ComputeTax.h"
#include "gui/accounts/InvoicingGroups.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/WindowOpeners.h"

#include <QAction>
#include <QWidget>

namespace qdl {

namespace {

// The main window's invoicing groups entry: shown while groups are used and not locked.
void applyInvoicingGroupsEntry(const OpenerContext &c) {
    // Without a main window there is no menu entry to update.
    if (!c.window)
        return;
    // Example: UseGroups "O" with LockGroups "N" shows the entry; LockGroups "O" hides it whatever
    // UseGroups says, and so does UseGroups "N".
    if (auto *entry = c.window->findChild<QAction *>(QStringLiteral("M_InvoicingGroups")))
        entry->setVisible(c.g.Param_UseGroups != QLatin1String("N") &&
                          c.g.Param_LockGroups != QLatin1String("O"));
}

} // namespace

void openAccountsWindow(Global_State &g, QWidget *parent) {
    if (!g.DB_Open)
        return;
    Accounts window(g, parent);
    runModal(window);
}

std::optional<DbStatus> openGroupWindow(Global_State &g, QWidget *parent, GroupKind kind) {
    if (!g.DB_Open)
        return std::nullopt;
    // Any kind other than Accounting opens the invoicing groups.
    if (kind == GroupKind::Accounting) {
        AccountingGroups window(g, parent);
        runModal(window);
        // The answer is read while the window still exists, before it goes out of scope, and is
        // handed back so the caller can tell whether a busy plan was already reported.
        return window.planAnswer();
    }
    InvoicingGroups window(g, parent);
    runModal(window);
    return window.planAnswer();
}

// Unlike the other openers, this one needs no open plan.
void openComputeTax(Global_State &g, QWidget *parent) {
    ComputeTax window(g, parent);
    runModal(window);
}

void registerAccountWindows(WindowOpeners &openers) {
    openers.add(QStringLiteral("M_Accounts"), [](OpenerContext &c) {
        openAccountsWindow(c.g, c.window);
        applyInvoicingGroupsEntry(c); // the lock may have changed in a group window
    });
    openers.add(QStringLiteral("M_AccountingGroups"),
                [](OpenerContext &c) { openGroupWindow(c.g, c.window, GroupKind::Accounting); });
    openers.add(QStringLiteral("M_InvoicingGroups"), [](OpenerContext &c) {
        openGroupWindow(c.g, c.window, GroupKind::Invoicing);
        applyInvoicingGroupsEntry(c);
    });
    openers.add(QStringLiteral("M_Taxes"), [](OpenerContext &c) { openComputeTax(c.g, c.window); });
}

} // namespace qdl
