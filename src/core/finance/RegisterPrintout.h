#pragma once
// The printed invoice registers as lines at character columns (core/platform/PrintedLine.h):
// the register by period (a period line, then one section or the four sections of the range
// All) and the lists of posted invoices. Titles in Arial, rows in Courier New 10: resource at
// column 5, number at 20, customer at 35, date at 60, the amount right-aligned in 15 characters
// from column 75; a cell that runs past the next one's column sends the rest of the row to the
// next line, and nothing is cut.
#include "core/finance/InvoiceRegister.h"
#include "core/platform/PrintedLine.h"

#include <QList>
#include <array>

namespace qdl {

// The five printed cells of a row: resource, number, customer, date, amount.
using PrintedRow = std::array<QString, 5>;

// One section of the register by period: its heading, the titles that change with the kind of
// list, its rows, and the total under them (none: the section had no record and ends after its
// titles).
struct RegisterSection {
    QString heading;
    QString numberTitle;
    QString dateTitle;
    QString amountTitle;
    QList<PrintedRow> rows;
    std::optional<QString> total;
};

// The texts of a section of mode `mode` ("PdCs", "PdIv", "PtCs", "PtIv", "All"): in the range
// All the posted sections take string 634 "And" as date title.
RegisterSection registerSectionTexts(const QString &mode, bool rangeAll, int lg);

// The printed cells of a list line as the list shows it.
PrintedRow printedRowOf(const RegisterLine &line);
// The printed cells of a record in the range All: the resource only in the sections of
// invoices of bookings, the number with a blank before it when not negative and one after it.
PrintedRow allRangeRowOf(const RegisterRecord &record, const RegisterFormat &format);

// The register by period: `fromDate` and `toDate` are the long dates of the begin of the
// accounting period and of today.
QList<PrintedLine> registerPrintout(const QString &fromDate, const QString &toDate,
                                    const QList<RegisterSection> &sections, int lg);

// A list of posted invoices under today's long date: `rows` are the printed lines.
QList<PrintedLine> postedListPrintout(const QString &todayDate, const QList<PrintedRow> &rows,
                                      int lg);

// The rows a print of the selection takes from a list of `count` lines whose first visible
// line is `topRow` (1 the first): up to 24 from it. First and last, 1 the first.
std::pair<int, int> postedListSelection(int count, int topRow);

} // namespace qdl
