#include "gui/invoice/InvoicePrinting.h"

#include "core/platform/Messages.h"
#include "core/platform/ini/Ini_File.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
#include "gui/invoice/ReportPainter.h"
#include "gui/invoice/VerifyA4.h"
#include "gui/platform/CommonDialogs.h"
#include "gui/platform/ModalRunner.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace qdl {

namespace {

const QString company = QStringLiteral("Company");

// Ends Flg_PrintBusy on every path.
struct BusyFlag {
    explicit BusyFlag(bool &flag) : flag_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = false; }
    bool &flag_;
};

} // namespace

bool printWritesPlan(const Global_State &g) {
    return g.DB_Open && g.Cnt_DB && g.Cnt_DB->isOpen() && !g.Cnt_DB->readOnly() &&
           g.Param_Update != QLatin1String("N");
}

QSize paperTwips(const QPrinter &printer) {
    const QSizeF points = printer.pageLayout().fullRect(QPageLayout::Point).size();
    return QSize(qRound(points.width() * 20), qRound(points.height() * 20));
}

InvoicePrinting::InvoicePrinting(Global_State &state, QWidget *window, bool *skipActivate)
    : g(state), window_(window), skipActivate_(skipActivate) {}

PrintOutcome InvoicePrinting::CdPreView_Click(const Inputs &inputs) {
    Flg_Preview = true;
    return PrintInvoice(inputs());
}

PrintOutcome InvoicePrinting::cdPrint_Click(const Store &store, const Inputs &inputs) {
    if (Flg_PrintBusy)
        return PrintOutcome::Busy;
    const BusyFlag busy(Flg_PrintBusy);
    if (printWritesPlan(g) && !store())
        return PrintOutcome::NotStored;
    Flg_Preview = false;
    return PrintInvoice(inputs());
}

bool InvoicePrinting::paperQuestion(const QPrinter &printer, bool havePrinter) {
    QString V = Ini_Read(company, QStringLiteral("VrfA4"), QString(), g.PathIni);
    if (V.isEmpty()) {
        V = QStringLiteral("O");
        Ini_Write(company, QStringLiteral("VrfA4"), V, g.PathIni);
    }
    if (V != QLatin1String("O") || !havePrinter ||
        printer.pageLayout().pageSize().id() == QPageSize::A4)
        return true;
    Flg_SkipActivate = true;
    if (skipActivate_)
        *skipActivate_ = true;
    VerifyA4 question(g, window_);
    runModal(question);
    return g.Flg_OkCl;
}

bool InvoicePrinting::showPreview(QPrinter &printer) {
    QPrintPreviewDialog preview(&printer, window_);
    preview.setObjectName(QStringLiteral("InvoicePreview"));
    preview.setWindowTitle(layout_.report.caption);
    preview.setSizeGripEnabled(true);
    preview.resize(1000, 720);
    bool painted = true;
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [this, &painted](QPrinter *target) {
                         painted = printReport(*target, layout_.pages) && painted;
                     });
    runModal(preview);
    return painted;
}

PrintOutcome InvoicePrinting::PrintInvoice(const InvoicePrintInputs &in) {
    QPrinter printer(QPrinter::HighResolution);
    bool havePrinter = true;
    if (Flg_Preview) {
        havePrinter = CommonDialogs::current().defaultPrinter(printer);
    } else if (!paperPrinter(window_, printer)) {
        // Without a system printer the print box offers the printers there are and the PDF
        // output, as every other printout does; the paper question is then for the one chosen.
        return PrintOutcome::Cancelled;
    }
    if (!havePrinter) {
        // A preview needs no printer: it shows the invoice on A4, and its own print button
        // offers the printers there are and the PDF output.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
    }
    if (!paperQuestion(printer, havePrinter))
        return PrintOutcome::Declined;

    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setDocName(productName());
    layout_ = layOutInvoice(g.Cnt_DB, printWritesPlan(g), in, paperTwips(printer));
    if (!layout_.ok()) {
        // The print writes only its work table: a plan that refused it, busy at another station
        // too, is a print (or a preview) that failed, said with the plan's reason.
        const QString why =
            layout_.error.isEmpty() ? reasonText(layout_.dataStatus, g.Id_Lg) : layout_.error;
        msgBox(Flg_Preview ? 896 : 991, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
               why);
        return PrintOutcome::Failed;
    }
    if (Flg_Preview) {
        if (!showPreview(printer)) {
            msgBox(895, g.Id_Lg, MsgIcon::Critical);
            return PrintOutcome::Failed;
        }
        return PrintOutcome::Previewed;
    }
    if (!printReport(printer, layout_.pages)) {
        msgBox(895, g.Id_Lg, MsgIcon::Critical);
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}

} // namespace qdl
