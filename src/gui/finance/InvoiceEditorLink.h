#pragma once
// How the invoice registers reach the invoice editor `Invoice`: whether one is open (one editor
// at a time, whoever opened it), opening it on a register line, and a new cash sale. Tests put a
// stand-in in force (ScopedOverride) to see what a register hands over.
#include "core/finance/InvoiceOpening.h"
#include "gui/invoice/InvoiceRequest.h"

#include <functional>

class QWidget;

namespace qdl {

struct Global_State;
struct OpenerContext;

// What a register hands to the editor besides the line's opening.
struct LineEditing {
    // The stored invoice, read as the line named it (StoredInvoice::asNamed).
    StoredInvoice read;
    // Told after each write of the editor: the number now (empty: deleted), and what the line
    // names of the invoice as stored (the customer, a cash sale's header).
    std::function<void(const QString &number, const NamedInvoice &stored)> written;
    // Set when the editor changes the number of an invoice of bookings (modal openings only).
    bool *numberChanged = nullptr;
};

class InvoiceEditorLink {
public:
    virtual ~InvoiceEditorLink() = default;

    // The invoice editor open now (shown or hidden), or null.
    virtual QWidget *openEditor() const;
    // Creates the editor on `opening` and the invoice `editing.read`, and shows it: modally
    // (returns when it is closed) or modeless (returns at once), owned by `parent`.
    virtual void open(OpenerContext &c, const InvoiceOpening &opening, const LineEditing &editing,
                      bool modal, QWidget *parent);
    // A new cash sale in the editor, modally: the menu entry M_CashSale.
    virtual void cashSale(OpenerContext &c);

    static InvoiceEditorLink &current();
    static InvoiceEditorLink *install(InvoiceEditorLink *link);
};

// The editor's request for a register line: its kind, number, customer and booking zones; the
// number goes to every booking that carried the previous one.
InvoiceRequest invoiceRequestOf(const InvoiceOpening &opening);

} // namespace qdl
