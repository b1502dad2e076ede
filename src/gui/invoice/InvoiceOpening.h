#pragma once
// Opening the invoice editor, the one way for every caller (the booking dialogs, the group
// editor, the registers, the cash-sale menu): the window is loaded, the request's values go into
// its controls, and it is shown (modally, or beside the others for `request.modeless`). One
// editor is open at a time: a second opening brings the open one to the front unchanged and
// says so (string 989).
#include "gui/invoice/InvoiceRequest.h"

class QWidget;

namespace qdl {

struct Global_State;
class Invoice;
class WindowOpeners;
struct OpenerContext;

// Opens the editor on `request`. For a modal opening it returns when the editor has closed
// (nullptr); for a modeless one it returns the editor shown. Nothing (nullptr) when another
// editor is open, or when the plan refused the editor's loading (said once, nothing shown).
Invoice *openInvoiceEditor(Global_State &g, const InvoiceRequest &request, QWidget *parent);

// The cash-sale menu entry: a new invoice named string 611, without a booking frame.
void M_CashSale_Click(OpenerContext &c);

// The invoice area's windows in the openers' table.
void registerInvoiceWindows(WindowOpeners &openers);

} // namespace qdl
