/*
 * Builds the printed registers as lists of PrintedLine. Small helpers make Arial title lines and
 * Courier rules and rows at fixed character columns. registerSectionTexts picks a section's
 * resource strings by mode, and the two row functions turn list lines or records into the five
 * printed cells. registerPrintout and postedListPrintout lay out the heading, titles, rows and
 * totals in order, and postedListSelection bounds the rows a print of the selection takes.
 */
#include "core/finance/RegisterPrintout.h"

#include "core/strings/ResText.h"

namespace qdl {

namespace {

const QString Arial = QStringLiteral("Arial");
const QString Courier = QStringLiteral("Courier New");
constexpr int LongRule = 150;
constexpr int ShortRule = 15;
constexpr int AmountEnd = 89; // the amount field of a row: columns 75 to 89

PrintedLine line(const QString &font, int size, bool bold,
                 QList<std::pair<int, QString>> cells = {}) {
    PrintedLine l;
    l.fontName = font;
    l.fontSize = size;
    l.bold = bold;
    l.cells = std::move(cells);
    return l;
}

// A rule is a run of `width` dashes in Courier 10 starting at `column`, so its printed width
// matches the row cells it stands under.
PrintedLine rule(int width, int column = 1) {
    return line(Courier, 10, false, {{column, QString(width, QLatin1Char('-'))}});
}

// The titles stand over the columns of the rows: Arial titles placed at the columns of the
// Courier rows below them (the printed layout gave them Arial columns that only met the rows'
// columns with Arial's narrower characters), the amount title right-aligned over the amounts.
PrintedLine titleRow(const QString &numberTitle, const QString &dateTitle,
                     const QString &amountTitle, int lg) {
    PrintedLine l = line(Arial, 10, true,
                         {{5, Res_Text(334 + lg)},
                          {20, numberTitle},
                          {35, Res_Text(276 + lg)},
                          {60, dateTitle},
                          {rightAlignedColumn(AmountEnd, 15, amountTitle), amountTitle}});
    l.columnFontName = Courier;
    l.columnFontSize = 10;
    return l;
}

PrintedLine rowLine(const PrintedRow &row) {
    return line(Courier, 10, false,
                {{5, row[0]},
                 {20, row[1]},
                 {35, row[2]},
                 {60, row[3]},
                 {rightAlignedColumn(AmountEnd, 15, row[4]), row[4]}});
}

} // namespace

RegisterSection registerSectionTexts(const QString &mode, bool rangeAll, int lg) {
    RegisterSection s;
    const bool posted = isPostedMode(mode);
    // Any mode other than the four named ones, "All" included, keeps 643.
    int heading = 643;
    if (mode == QLatin1String("PdCs"))
        heading = 639;
    else if (mode == QLatin1String("PdIv"))
        heading = 640;
    else if (mode == QLatin1String("PtCs"))
        heading = 641;
    else if (mode == QLatin1String("PtIv"))
        heading = 642;
    // Mode "All" has no heading of its own: its option's caption, without its mnemonic.
    s.heading = withoutMnemonic(Res_Text(heading + lg));
    // Only the posted modes look at `rangeAll`: a not-posted section always takes 608 as date
    // title, whatever the range.
    s.numberTitle = Res_Text((posted ? 508 : 701) + lg);
    s.dateTitle = Res_Text((posted ? (rangeAll ? 634 : 607) : 608) + lg);
    s.amountTitle = Res_Text((posted ? 624 : 606) + lg);
    return s;
}

PrintedRow printedRowOf(const RegisterLine &line) {
    return {line.cell(ColResource), line.cell(ColNumber), line.cell(ColCustomer),
            line.cell(ColDate), line.cell(ColAmount)};
}

PrintedRow allRangeRowOf(const RegisterRecord &record, const RegisterFormat &format) {
    // Customer, date and amount come from registerLineOf, so they are formatted and rounded
    // exactly as in the list; only the number and resource are rebuilt here.
    const RegisterLine shown = registerLineOf(record, format);
    // For example, number 42 gives " 42 " and -3 gives "-3 ".
    const QString number = (record.invoiceNb < 0 ? QString() : QStringLiteral(" ")) +
                           QString::number(record.invoiceNb) + QLatin1Char(' ');
    // The resource is blank in the cash-sale layout and for a Null resource, so cash-sale rows
    // leave column 5 empty.
    const QString resource = format.cashSaleLayout || !record.resource.isValid()
                                 ? QString()
                                 : record.resource.toString();
    return {resource, number, shown.cell(ColCustomer), shown.cell(ColDate), shown.cell(ColAmount)};
}

QList<PrintedLine> registerPrintout(const QString &fromDate, const QString &toDate,
                                    const QList<RegisterSection> &sections, int lg) {
    QList<PrintedLine> out;
    // The period line puts string 296 with the begin date, then 19 blanks, then string 369 with
    // today's date, all in one Arial 12 bold cell at column 2.
    out << line(Arial, 12, true,
                {{2, Res_Text(296 + lg) + QStringLiteral(" : ") + fromDate + QString(19, u' ') +
                         Res_Text(369 + lg) + QStringLiteral(" : ") + toDate}});
    out << line(Courier, 10, false) << rule(LongRule);
    bool afterTotal = false;
    for (const RegisterSection &section : sections) {
        // The first section, and any section after one that had no total, gets three blank lines
        // before its heading; a section that follows a printed total gets two.
        for (int i = afterTotal ? 2 : 3; i > 0; --i)
            out << line(Arial, 12, true);
        out << line(Arial, 12, true, {{4, section.heading}});
        out << titleRow(section.numberTitle, section.dateTitle, section.amountTitle, lg);
        out << rule(LongRule);
        afterTotal = bool(section.total);
        // A section without a total prints none of its rows, even if `rows` holds some, and ends
        // at the rule under its titles.
        if (!section.total)
            continue;
        for (const PrintedRow &row : section.rows)
            out << rowLine(row);
        // A 15-dash rule from column 75 underlines the amount field, and the total is then
        // right-aligned to end at column 89 like the amounts above it.
        out << rule(ShortRule, 75);
        out << line(Courier, 10, false,
                    {{rightAlignedColumn(AmountEnd, 15, *section.total), *section.total}});
    }
    return out;
}

QList<PrintedLine> postedListPrintout(const QString &todayDate, const QList<PrintedRow> &rows,
                                      int lg) {
    QList<PrintedLine> out;
    out << line(Arial, 12, true, {{2, todayDate}});
    out << line(Courier, 10, false) << rule(LongRule);
    out << line(Arial, 12, true) << line(Arial, 12, true);
    // The posted lists always use strings 508, 467 and 437 as titles, unlike the register sections
    // whose titles change with the mode.
    out << titleRow(Res_Text(508 + lg), Res_Text(467 + lg), Res_Text(437 + lg), lg);
    out << rule(LongRule);
    for (const PrintedRow &row : rows)
        out << rowLine(row);
    return out;
}

std::pair<int, int> postedListSelection(int count, int topRow) {
    // The top row is clamped to 1..count and the last row is first + 23 capped at count, so at
    // most 24 rows are taken. With count 50 and topRow 10 this gives 10..33, and with count 30 it
    // gives 10..30. With count 0, last is 0.
    const int first = topRow < 1 ? 1 : (topRow > count ? count : topRow);
    const int last = first + 23 < count ? first + 23 : count;
    return {first, last};
}

} // namespace qdl
