#include "gui/finance/InvoiceEditorLink.h"

#include "core/platform/SeamSlot.h"
#include "gui/platform/WindowOpeners.h"

#include <QApplication>
#include <QWidget>

namespace qdl {

namespace {
InvoiceEditorLink real;
SeamSlot<InvoiceEditorLink> slot(real);
} // namespace

QWidget *InvoiceEditorLink::openEditor() const {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("Invoice"))
            return w;
    return nullptr;
}

void InvoiceEditorLink::open(OpenerContext &c, const InvoiceOpening &opening, bool modal,
                             QWidget *parent) {
    // The editor's own opener, by its entry name, until the editor takes a register line.
    Q_UNUSED(opening);
    Q_UNUSED(modal);
    Q_UNUSED(parent);
    if (c.open)
        c.open(QStringLiteral("Invoice"));
}

void InvoiceEditorLink::cashSale(OpenerContext &c) {
    if (c.open)
        c.open(QStringLiteral("M_CashSale"));
}

InvoiceEditorLink &InvoiceEditorLink::current() {
    return slot.current();
}

InvoiceEditorLink *InvoiceEditorLink::install(InvoiceEditorLink *link) {
    return slot.install(link);
}

} // namespace qdl
