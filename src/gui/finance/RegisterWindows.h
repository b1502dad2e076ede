#pragma once
// The invoice registers in the main window's Invoicing menu: the register by period
// (M_InvoicePeriod) and the lists of invoices posted as paid (M_Paid) and as unpaid (M_Unpaid).
namespace qdl {

class WindowOpeners;
void registerInvoiceRegisterWindows(WindowOpeners &openers);

} // namespace qdl
