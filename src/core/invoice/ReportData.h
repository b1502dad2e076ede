#pragma once
// The report data of an invoice print: the editor's lines turned into printed lines, each cell
// already in its printed form, written to the plan's work table `Report` and, for printing by
// groups, gathered into the grouped set (one parent per group, services then payments, with the
// group's name and total, and its lines as children).
#include "core/invoice/InvoiceFormats.h"
#include "core/invoice/InvoiceLine.h"
#include "core/invoice/ReportLayout.h"
#include "core/platform/Currency.h"
#include "core/platform/db/Connection.h"

#include <QStringList>

namespace qdl {

// How the editor writes amounts: its copies of the options Symbol and SymbolBefore, and its
// formats (NbDecimal, OnlyIfDecExist and the regional symbols its cells are written with).
struct AmountStyle {
    QString Symbol;
    bool SymbolBefore = false;
    InvoiceFormats formats;

    // A cell's amount: nothing for an empty cell or a text that does not read as an amount
    // (such a cell counts as 0 where a value is needed).
    std::optional<Currency> amountOf(const QString &cell) const;
    // `amount` written with the pattern of NbDecimal ("#,###,##0" when NbDecimal is no pattern's).
    QString formatted(const Currency &amount) const;
    // `text` with the symbol before or after it (no blank between).
    QString withSymbol(const QString &text) const;
};

// One printed line, as the work table `Report` holds it (whole texts; the table cuts them).
struct ReportLine {
    int Group = 1; // 2 for a payment line, 1 for every other line
    QString Lib;
    QString FromFixed;
    QString ToRate;
    QString QuantityAmount;
    QString UPriceIncluded;
    QString PriceNotIncluded;
    // The amount the plan holds for a line read back and left as it is, which its cell shows in
    // this station's format: the group totals add it rather than the cell's rounded figure.
    std::optional<Currency> storedPrice;
};

struct ReportData {
    bool grouped = false;       // PrintGroups other than "N"
    QList<ReportLine> lines;    // the printed lines, in the editor's order
    bool Flg_Modifiers = false; // a printed line is a modifier line
    ReportSource source;        // what the design is bound to
};

// The report data of the editor's lines `grid`. `PrintGroups` "N" prints plain; any other value by
// groups (a value other than "O" counts as "O"). Group names are strings 764 and 765 at the
// language offset `Id_Lg`; a group's total adds its lines' amounts as the editor's totals do (a
// restored line's stored amount) and is rounded once, halves to even, to the station's decimals.
// Pure: reads and writes nothing.
ReportData reportDataOf(const InvoiceLines &grid, const QString &PrintGroups,
                        const AmountStyle &style, int Id_Lg);

// Rewrites the work table `Report` with `lines` in one transaction: every old row goes, then one
// row per line in order, each text cut to its column's width (Lib 50, FromFixed and ToRate 10,
// the other three 20). On failure the table is as it was and the status says why.
[[nodiscard]] DbStatus writeReportTable(const ConnectionPtr &connection,
                                        const QList<ReportLine> &lines);

struct ReportBuild {
    DbStatus status;
    ReportData data;
};

// BuildReportData: the report data of `grid` (reportDataOf), and the work table rewritten with
// its lines when `writeWorkTable` is true (a station that consults the plan, or a plan opened
// read-only, builds the data without writing). The report reads the data built here, whole,
// whatever the table's widths.
ReportBuild BuildReportData(const ConnectionPtr &connection, bool writeWorkTable,
                            const InvoiceLines &grid, const QString &PrintGroups,
                            const AmountStyle &style, int Id_Lg);

} // namespace qdl
