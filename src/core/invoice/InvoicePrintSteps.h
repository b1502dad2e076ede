#pragma once
// The layout steps of an invoice print, as functions over the loaded report and the editor's
// print inputs: the page header (text header, picture header or pre-printed paper), the
// identification block, the column heads, the lines per page, the page footer and the balance.
// The steps hand the running top offset `PrintTop` (twips) from one to the next.
#include "core/invoice/ReportData.h"

#include <QDate>
#include <array>
#include <functional>

namespace qdl {

// What the invoice editor hands to its print: its copies of the header options (read when it
// opened), the invoice's number, date, customer and booking frame as shown, its lines, and the
// options that shape the amounts.
struct InvoicePrintInputs {
    // Page header
    QString HeaderType = QStringLiteral("T"); // "T" text, "I" picture, "P" pre-printed paper
    std::array<QString, 7> IdText;            // lines 1 to 6 of the header, 7 of the footer
    std::array<bool, 7> IdIsBold{};
    QString IdAlign;       // "L" left, anything else centred
    bool IdBorder = false; // frame around the text header
    int NbIdLines = 0;     // the last of lines 1 to 6 that holds text
    int PictHeight = 0;    // picture header size (twips)
    int PictWidth = 0;
    int HeaderHeight = 0; // height reserved for the header (twips)
    QString LogoPath;     // the picture header's bitmap

    // Identification block
    QString InvNb; // as the editor shows it: empty, waiting (negative) or final
    QDate InvDate;
    QString Place;   // option Place as read when the editor opened
    QString Comment; // option Comment as the options file holds it now
    QString Nom;
    QString Resource, DtFrom, DtTo;    // the booking, or a split booking's first part
    QString ResourceS, DtFromS, DtToS; // a split booking's second part
    QString Remark;
    bool groupInvoice = false; // the editor's customer list is shown
    QString GrpDtFrom, GrpDtTo;
    QString groupHeadId; // GroupId of the group's head: "L" or "A"; empty when unread

    // Lines and amounts
    InvoiceLines grid; // the editor's lines
    AmountStyle style; // Symbol, SymbolBefore and the editor's formats
    // The editor's total routine run in print mode (the balance's text); when empty, the total
    // is computed here from the lines as that routine does.
    std::function<QString()> totalText;
    QString PrintGroups = QStringLiteral("O");
    int Id_Lg = 0;
};

// The total as the editor's total routine computes it while printing (nothing else changes):
// the balance of the service, modifier and payment lines, and its text.
struct InvoiceTotal {
    Currency InvTotal;
    QString InvTotalText;
};
InvoiceTotal invoiceTotalOf(const InvoiceLines &grid, const AmountStyle &style);

// The design an invoice prints with: "InvoiceRpt" when PrintGroups is "N", else "InvoiceRptGrp".
QString invoiceDesignName(const QString &PrintGroups);

// The report's page settings of every invoice print: portrait, top margin 1000, left margin 850.
void setInvoicePage(Report &report);

// Header step: shows the header elements of `HeaderType` and returns `PrintTop`, HeaderHeight
// (plus 200 when a picture header was shown). A picture file missing or unreadable prints as no
// picture.
int headerStep(Report &report, const InvoicePrintInputs &in);

// Identification step: number, place and date, customer, booking periods and the further lines
// (second booking part, general comment, the remark's bracketed comment), each further line
// adding 320 to `PrintTop` and to the frame.
void identificationStep(Report &report, const InvoicePrintInputs &in, int &PrintTop);

// Column-head step: the heads' captions, the band moved down by `PrintTop`, the modifier heads
// when `Flg_Modifiers`.
void columnHeadStep(Report &report, const InvoicePrintInputs &in, int PrintTop, bool Flg_Modifiers);

// Lines per page (the data's page size): (14840 - (page header + report footer [+ group
// footer])) \ Details, with the page header's grown height. At least 1.
int invoiceLinesPerPage(const Report &report, bool grouped);

// The estimated number of pages of `data` at `pageSize` lines a page: its lines, and for grouped
// printing one more per group footer.
int estimatedPages(const ReportData &data, int pageSize);

// Footer step: line 7 and, from two estimated pages on, the page numbers.
void footerStep(Report &report, const InvoicePrintInputs &in, int pageCount);

// Total step: "BALANCE" and the total with its symbol.
void totalStep(Report &report, const InvoicePrintInputs &in, const QString &InvTotalText);

// The number text of the identification block: empty for an empty InvNb; a final number with
// at least eight digits; a waiting number without its sign.
QString invoiceNumberText(const QString &InvNb);

// The customer comment of a remark: the text between its first "[" and its first "]"; nothing
// when either is missing or "]" comes first.
std::optional<QString> customerComment(const QString &Remark);

// A print laid out: the report after every step, its data and its pages.
struct InvoiceLayout {
    QString error;       // empty when laid out
    DbStatus dataStatus; // the work table's writing
    Report report;
    ReportData data;
    InvoiceTotal total;
    int PrintTop = 0;
    int pageSize = 0;
    int pageCount = 0; // the estimate the footer step used
    ReportPages pages;
    bool ok() const { return error.isEmpty() && dataStatus.ok(); }
};

// The print path from the design to the pages: loads a fresh instance of the design, sets the
// page, builds the report data (writing the work table when `writeWorkTable`), runs the header,
// identification and column-head steps, the lines per page, the footer and total steps, and
// lays the report out on `paper` (twips).
InvoiceLayout layOutInvoice(const ConnectionPtr &connection, bool writeWorkTable,
                            const InvoicePrintInputs &in, QSize paper = a4PaperTwips());

} // namespace qdl
