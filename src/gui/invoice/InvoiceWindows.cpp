/*
 * Registers the openers of the two page-header editors under the names of the options window's
 * heading buttons.
 */
#include "gui/invoice/InvoiceWindows.h"

#include "gui/invoice/InvoiceHead.h"
#include "gui/invoice/InvoiceHeader.h"
#include "gui/platform/WindowOpeners.h"

namespace qdl {

void registerInvoiceWindows(WindowOpeners &openers) {
    openers.add(QStringLiteral("CdHeaderText"), &InvoiceHeader::CdHeaderText_Click);
    openers.add(QStringLiteral("CdHeaderImage"), &InvoiceHead::CdHeaderImage_Click);
}

} // namespace qdl
