/*
 * Carries the invoice registers' requests to the invoice editor. A default link sits in a slot,
 * and current() and install() reach the link in force through it. open turns a register line's
 * opening into an InvoiceRequest, adds the line's read invoice and write callback, and hands it to
 * openInvoiceEditor.
 */
#include "gui/finance/InvoiceEditorLink.h"

#include "core/platform/SeamSlot.h"
#include "gui/invoice/Invoice.h"
#include "gui/invoice/InvoiceOpening.h"
#include "gui/platform/WindowOpeners.h"

namespace qdl {

namespace {
InvoiceEditorLink real;
SeamSlot<InvoiceEditorLink> slot(real);
} // namespace

QWidget *InvoiceEditorLink::openEditor() const {
    return Invoice::openEditor();
}

InvoiceRequest invoiceRequestOf(const InvoiceOpening &opening) {
    InvoiceRequest r;
    r.InvNb = opening.InvNb;
    r.Nom = opening.Nom;
    r.Remark = opening.Remark;
    // A Nothing opening keeps the request's default named value and is then opened as a cash sale.
    if (opening.kind != InvoiceOpening::Kind::Nothing)
        r.named = opening.named;
    switch (opening.kind) {
    case InvoiceOpening::Kind::Nothing:
    case InvoiceOpening::Kind::CashSale:
        r.kind = InvoiceRequest::Kind::CashSale;
        return r;
    case InvoiceOpening::Kind::Group:
        r.kind = InvoiceRequest::Kind::Group;
        // QString::toInt gives 0 when the group number is not numeric text.
        r.GrpNb = opening.GrpNb.toInt();
        r.GrpDtFrom = opening.groupFrom;
        r.GrpDtTo = opening.groupTo;
        return r;
    case InvoiceOpening::Kind::Split:
        r.DtFromS = opening.second.from;
        r.DtToS = opening.second.to;
        r.DaysS = QString::number(opening.second.days);
        r.ResourceS = opening.second.resource;
        // A split fills the second stay here, then falls through to fill the first stay like a
        // single booking, but keeps kind Split.
        [[fallthrough]];
    case InvoiceOpening::Kind::Single:
        r.kind = opening.kind == InvoiceOpening::Kind::Split ? InvoiceRequest::Kind::Split
                                                             : InvoiceRequest::Kind::Booking;
        r.DtFrom = opening.first.from;
        r.DtTo = opening.first.to;
        r.Days = QString::number(opening.first.days);
        r.Resource = opening.first.resource;
        return r;
    }
    // Reached only by kind values outside the listed cases, since each case returns.
    return r;
}

void InvoiceEditorLink::open(OpenerContext &c, const InvoiceOpening &opening,
                             const LineEditing &editing, bool modal, QWidget *parent) {
    InvoiceRequest request = invoiceRequestOf(opening);
    request.modeless = !modal;
    // Only modal openings get the number-changed flag and a parent; a modeless editor gets
    // neither.
    request.registerChanged = modal ? editing.numberChanged : nullptr;
    request.read = editing.read;
    request.written = editing.written;
    openInvoiceEditor(c.g, request, modal ? parent : nullptr);
}

void InvoiceEditorLink::cashSale(OpenerContext &c) {
    M_CashSale_Click(c);
}

InvoiceEditorLink &InvoiceEditorLink::current() {
    return slot.current();
}

InvoiceEditorLink *InvoiceEditorLink::install(InvoiceEditorLink *link) {
    return slot.install(link);
}

} // namespace qdl
