/*
 * Opens the invoice editor for each kind of request and registers the invoice area's window
 * openers. openInvoiceEditor refuses while another editor is open, creates the editor, and drops
 * it if its loading failed. It then has fill copy the request into the controls. A modal editor is
 * run and deleted here, while a modeless one is left to delete itself when closed.
 */
#include "gui/invoice/InvoiceOpening.h"

#include "core/invoice/InvoiceFormats.h"
#include "core/invoice/InvoiceStorage.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/invoice/Invoice.h"
#include "gui/invoice/InvoiceHead.h"
#include "gui/invoice/InvoiceHeader.h"
#include "gui/invoice/VerifyCreditCard.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/WindowOpeners.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

namespace qdl {

namespace {

void fill(Invoice &w, const InvoiceRequest &r) {
    // The date formats are read once and used for every date text below.
    const InvoiceFormats f = w.formats();
    // The whole request is kept on the window for later use, not only the values shown here.
    w.request = r;
    w.Nom->setText(r.Nom);
    if (r.nameBack.isValid()) {
        QPalette p = w.Nom->palette();
        p.setColor(QPalette::Base, r.nameBack);
        // The colours change only when a background is given. A missing text colour then falls
        // back to black, so both are set together.
        p.setColor(QPalette::Text, r.nameFore.isValid() ? r.nameFore : QColor(Qt::black));
        w.Nom->setPalette(p);
    }
    // A booking's dialog may hand over the 0 of an older plan: no invoice yet.
    w.InvNb->setText(r.row ? invoiceNumberOfBooking(r.InvNb) : r.InvNb);
    // Split shows the second row's fields and then falls through to Booking, which fills the first
    // row as well. Group shows the member list and the group's fields, and CashSale hides the
    // booking frame.
    switch (r.kind) {
    case InvoiceRequest::Kind::CashSale:
        w.frBooking->hide();
        break;
    case InvoiceRequest::Kind::Group:
        w.Customer->show();
        w.LbUsers->show();
        w.GrpNb->setText(QString::number(r.GrpNb));
        w.GrpDtFrom->setText(dateText(r.GrpDtFrom, f));
        w.GrpDtTo->setText(dateText(r.GrpDtTo, f));
        break;
    case InvoiceRequest::Kind::Split:
        w.DtFromS->setText(dateText(r.DtFromS, f));
        w.DtToS->setText(dateText(r.DtToS, f));
        w.DaysS->setText(r.DaysS);
        w.ResourceS->setText(resourceWithoutStar(r.ResourceS));
        w.lblTip->hide();
        for (QWidget *z : QList<QWidget *>{w.DtFromS, w.DtToS, w.DaysS, w.ResourceS})
            z->show();
        [[fallthrough]];
    case InvoiceRequest::Kind::Booking:
        w.Remark->setPlainText(r.Remark);
        w.DtFrom->setText(dateText(r.DtFrom, f));
        w.DtTo->setText(dateText(r.DtTo, f));
        w.Days->setText(r.Days);
        w.Resource->setText(resourceWithoutStar(r.Resource));
        break;
    }
}

} // namespace

Invoice *openInvoiceEditor(Global_State &g, const InvoiceRequest &request, QWidget *parent) {
    // A non-null result is the editor already open, which is brought to the front while the
    // request is ignored.
    if (Invoice *open = Invoice::openEditor()) {
        open->raise();
        open->activateWindow();
        msgBox(InvoiceMessage::AlreadyOpen, g.Id_Lg, MsgIcon::Information);
        return nullptr;
    }
    auto *w = new Invoice(g, parent);
    // A plan that refused the loading's read was said busy once: nothing more is read or shown.
    if (!w->loaded()) {
        delete w;
        return nullptr;
    }
    fill(*w, request);
    // With WA_DeleteOnClose, Qt deletes a modeless editor when it closes, so the pointer returned
    // stays valid only while the window is open.
    if (request.modeless) {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    }
    runModal(*w);
    delete w;
    return nullptr;
}

void M_CashSale_Click(OpenerContext &c) {
    InvoiceRequest r;
    r.kind = InvoiceRequest::Kind::CashSale;
    // The name is looked up by base number 611 offset by the language index.
    r.Nom = Res_Text(611 + c.g.Id_Lg);
    openInvoiceEditor(c.g, r, c.window);
}

void registerInvoiceWindows(WindowOpeners &openers) {
    // Each opener is stored under the name by which it is later opened.
    openers.add(QStringLiteral("M_CashSale"), &M_CashSale_Click);
    openers.add(QStringLiteral("M_CreditCard"), &VerifyCreditCard::M_CreditCard_Click);
    // The options window's heading buttons.
    openers.add(QStringLiteral("CdHeaderText"), &InvoiceHeader::CdHeaderText_Click);
    openers.add(QStringLiteral("CdHeaderImage"), &InvoiceHead::CdHeaderImage_Click);
}

} // namespace qdl
