/*
 * Registers the three invoice register menu entries, each by name with the static function that
 * opens its window.
 */
#include "gui/finance/RegisterWindows.h"

#include "gui/finance/InvoiceControl.h"
#include "gui/finance/InvoiceHistory.h"
#include "gui/platform/WindowOpeners.h"

namespace qdl {

void registerInvoiceRegisterWindows(WindowOpeners &openers) {
    openers.add(QStringLiteral("M_InvoicePeriod"), &InvoiceControl::M_InvoicePeriod_Click);
    openers.add(QStringLiteral("M_Paid"), &InvoiceHistory::M_Paid_Click);
    openers.add(QStringLiteral("M_Unpaid"), &InvoiceHistory::M_Unpaid_Click);
}

} // namespace qdl
