#pragma once
// The print path of the invoice editor: its preview and print buttons, the paper question, the
// report laid out from the editor's print inputs, and the output on screen or on the default
// printer (without one, on the printer chosen in the print box). The editor keeps one instance
// and hands it its inputs; everything the path needs of the editor is in InvoicePrintInputs and
// in the store it gives to cdPrint_Click.
#include "core/invoice/InvoicePrintSteps.h"

#include <QPageSize>
#include <functional>

class QPrinter;
class QWidget;

namespace qdl {

struct Global_State;

enum class PrintOutcome {
    Previewed, // the preview was shown and closed
    Printed,   // every page went to the default printer, or to the one chosen in the print box
    Declined,  // No to the paper question: nothing printed
    Cancelled, // no default printer, and the print box was cancelled: nothing printed
    Failed,    // the report data, the renderer or the printer failed: said so
    NotStored, // the invoice could not be stored first: said so, nothing printed
    Busy,      // a print is already at work
};

// Whether a print may write the plan (the work table, the invoice's store): a plan is open, for
// update, at a station that updates it.
bool printWritesPlan(const Global_State &g);

// The paper of `printer` in twips.
QSize paperTwips(const QPrinter &printer);

class InvoicePrinting {
public:
    // `skipActivate`: the window's own flag that the paper question sets as well.
    InvoicePrinting(Global_State &g, QWidget *window, bool *skipActivate = nullptr);

    bool Flg_Preview = false;      // the next PrintInvoice shows the preview
    bool Flg_PrintBusy = false;    // cdPrint is at work
    bool Flg_SkipActivate = false; // the paper question was shown: the editor's next activation
                                   // does nothing but clear it

    using Inputs = std::function<InvoicePrintInputs()>;
    // Stores the invoice through the editor's one-transaction save; false when it failed, which
    // leaves the plan as it was and has told the user why.
    using Store = std::function<bool()>;

    // Preview: stores nothing.
    PrintOutcome CdPreView_Click(const Inputs &inputs);
    // Print: at a station that writes the plan, stores the invoice first (nothing prints when
    // that fails); then prints on the default printer, or, without one, on the printer or PDF
    // file chosen in the print box (a Cancel there keeps what was stored). A click while a print
    // is at work does nothing. The inputs are read after the store, which may have given the
    // invoice its number.
    PrintOutcome cdPrint_Click(const Store &store, const Inputs &inputs);

    // The paper question, the layout and the output (preview or print, as Flg_Preview says).
    PrintOutcome PrintInvoice(const InvoicePrintInputs &in);

    // The report of the last print or preview, as laid out (tests and the preview read it).
    const InvoiceLayout &lastLayout() const { return layout_; }

private:
    bool paperQuestion(const QPrinter &printer, bool havePrinter);
    bool showPreview(QPrinter &printer);

    Global_State &g;
    QWidget *window_;
    bool *skipActivate_;
    InvoiceLayout layout_;
};

} // namespace qdl
