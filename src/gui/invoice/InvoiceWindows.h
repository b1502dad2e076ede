#pragma once
// The invoice windows opened by name: the two page-header editors, opened by the options
// window's heading buttons.
namespace qdl {

class WindowOpeners;

void registerInvoiceWindows(WindowOpeners &openers);

} // namespace qdl
