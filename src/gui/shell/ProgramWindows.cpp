/*
 * Fills one WindowOpeners registry with the openers of every area by calling each area's register
 * function in turn; the shell's own part adds only the connected-users window.
 */
#include "gui/shell/ProgramWindows.h"

#include "gui/board/ResourceRowActions.h"
#include "gui/bookings/BookingWindows.h"
#include "gui/customers/CustomerWindows.h"
#include "gui/finance/RegisterWindows.h"
#include "gui/invoice/InvoiceOpening.h"
#include "gui/options/OptionsWindows.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/shell/UsersList.h"

namespace qdl {

void registerProgramWindows(WindowOpeners &openers) {
    registerInvoiceWindows(openers);
    registerCustomerWindows(openers);
    registerBookingWindows(openers);
    registerBoardWindows(openers);
    registerOptionsWindows(openers);
    registerInvoiceRegisterWindows(openers);
    registerShellWindows(openers);
}

void registerShellWindows(WindowOpeners &openers) {
    // The key is the same text as the name of the M_Users menu entry.
    openers.add(QStringLiteral("M_Users"), &UsersList::M_Users_Click);
}

} // namespace qdl
