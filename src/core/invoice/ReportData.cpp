/*
 * Turns the editor's grid rows into printed report lines and the data source the report design
 * binds to, and can rewrite the plan's work table `Report` with those lines. reportDataOf first
 * filters each row and fills a ReportLine with its cell texts already in printed form. It then
 * builds the source: one flat row per line, or, when grouping, two parents, each with its lines as
 * children and a rounded total. writeReportTable replaces the table's rows inside one transaction.
 * BuildReportData runs reportDataOf and writes the table only when asked.
 */
#include "core/invoice/ReportData.h"

#include "core/platform/db/Transaction.h"
#include "core/settings/RegionalDates.h"
#include "core/strings/ResText.h"

#include <QDate>

namespace qdl {

std::optional<Currency> AmountStyle::amountOf(const QString &text) const {
    return readAmount(text, formats);
}

QString AmountStyle::formatted(const Currency &amount) const {
    // patternText yields nothing when NbDecimal has no pattern, and the whole-number form is used
    // then; value_or's argument is computed on every call, even when it is not used.
    return patternText(amount, formats).value_or(wholePatternText(amount, formats));
}

QString AmountStyle::withSymbol(const QString &text) const {
    return SymbolBefore ? Symbol + text : text + Symbol;
}

namespace {

// A date cell keeps its date whole, however long the station's date form, and loses what may
// follow it; a cell that holds no date keeps its first ten characters.
QString dateCell(const QString &cell, const QString &format) {
    // Tries the longest prefix first and shortens it one character at a time, so the longest date
    // ending in a non-blank that readRegionalDate accepts wins. A cell of ten characters or fewer
    // skips the loop and is kept whole by left(10).
    for (qsizetype n = cell.size(); n > 10; --n)
        if (!cell.at(n - 1).isSpace() && readRegionalDate(cell.left(n), format).isValid())
            return cell.left(n);
    return cell.left(10);
}

} // namespace

ReportData reportDataOf(const InvoiceLines &grid, const QString &PrintGroups,
                        const AmountStyle &style, int Id_Lg) {
    ReportData data;
    // Any value other than "N", including an empty one, prints by groups.
    data.grouped = PrintGroups != QLatin1String("N");
    // Zero and unreadable amounts print as nothing.
    const auto isNothing = [&](const QString &c) {
        const std::optional<Currency> v = style.amountOf(c);
        return !v || v->isZero();
    };
    const auto amountText = [&](const QString &c) {
        return isNothing(c) ? QString() : style.withSymbol(c);
    };

    for (const InvoiceLine &row : grid) {
        const QString T = row[7];
        // A row whose column 8 is "N" is never printed, in either mode.
        if (row[8] == QLatin1String("N"))
            continue;
        // When grouping, rows of kinds "5" and "6" are dropped. Plain printing keeps them.
        if (data.grouped && (T == QLatin1String("5") || T == QLatin1String("6")))
            continue;
        ReportLine line;
        // Only kind "3" goes into group 2; every other kind printed goes into group 1.
        line.Group = T == QLatin1String("3") ? 2 : 1;
        if (T == QLatin1String("2"))
            data.Flg_Modifiers = true;
        const QString C1 = row[1], C2 = row[2], C3 = row[3];
        const QString C4 = row[4], C5 = row[5];
        line.Lib = row[0];
        // The rate shows with " %" unless it reads as zero or does not read as an amount.
        const QString rate = isNothing(C2) ? QString() : C2 + QStringLiteral(" %");
        const QString &dateForm = style.formats.shortDateFormat;
        if (T == QLatin1String("1")) {
            line.FromFixed = dateCell(C1, dateForm);
            line.ToRate = dateCell(C2, dateForm);
        } else if (T == QLatin1String("3")) {
            line.FromFixed = dateCell(C1, dateForm);
            line.ToRate = rate;
        } else {
            line.FromFixed = isNothing(C1) ? QString() : C1;
            line.ToRate = rate;
        }
        line.QuantityAmount = isNothing(C3) ? QString() : C3;
        // Kind "4" puts no amounts in the price columns. Each non-empty amount joins the label, so
        // "Total", 10 and 0 gives "Total  =  " followed by 10 with its symbol.
        if (T == QLatin1String("4")) {
            // Modifier totals: the amounts join the label.
            for (const QString &amount : {amountText(C4), amountText(C5)})
                if (!amount.isEmpty())
                    line.Lib += QStringLiteral("  =  ") + amount;
        } else {
            line.UPriceIncluded = amountText(C4);
            // When grouping, the raw cell is kept here and the child row below gets the formatted
            // text. The work table therefore holds the editor's text.
            line.PriceNotIncluded = data.grouped ? C5 : amountText(C5);
            if (row.storedAmounts)
                line.storedPrice = row.storedAmounts->at(1);
        }
        data.lines.append(line);
    }

    const auto rowOf = [](const ReportLine &l) {
        return ReportRow{{QStringLiteral("Lib"), l.Lib},
                         {QStringLiteral("FromFixed"), l.FromFixed},
                         {QStringLiteral("ToRate"), l.ToRate},
                         {QStringLiteral("QuantityAmount"), l.QuantityAmount},
                         {QStringLiteral("UPriceIncluded"), l.UPriceIncluded},
                         {QStringLiteral("PriceNotIncluded"), l.PriceNotIncluded}};
    };
    data.source.grouped = data.grouped;
    if (!data.grouped) {
        data.source.rows.reserve(data.lines.size());
        for (const ReportLine &l : data.lines)
            data.source.rows.append(rowOf(l));
        return data;
    }
    // With no lines, no parent is made at all. Otherwise both groups get a parent, even one with
    // no lines and a zero total.
    if (data.lines.isEmpty())
        return data;
    for (int g = 1; g <= 2; ++g) {
        ReportParent parent;
        Currency sum;
        // A group's lines print in the order of the invoice.
        for (auto it = data.lines.cbegin(); it != data.lines.cend(); ++it) {
            if (it->Group != g)
                continue;
            ReportRow child = rowOf(*it);
            if (!it->PriceNotIncluded.isEmpty()) {
                // A non-empty cell that does not read as an amount counts as zero, so it prints as
                // a formatted zero and adds nothing.
                const Currency v = style.amountOf(it->PriceNotIncluded).value_or(Currency());
                child[QStringLiteral("PriceNotIncluded")] = style.withSymbol(style.formatted(v));
                // A restored line adds its stored amount rather than the figure its cell shows.
                sum += it->storedPrice.value_or(v);
            }
            parent.children.append(child);
        }
        // The sum is rounded once, after all lines are added. With halves to even at two decimals,
        // 0.125 gives 0.12. A NbDecimal outside 0..2 leaves the sum unrounded.
        if (const int n = style.formats.NbDecimal; n >= 0 && n <= 2)
            sum = sum.rounded(n, Rounding::HalfEven);
        parent.fields[QStringLiteral("PID")] = QString::number(g);
        // The group name is resource 764 or 765, shifted by the language offset.
        parent.fields[QStringLiteral("Group")] = Res_Text(763 + g + Id_Lg);
        parent.fields[QStringLiteral("TotalGroup")] = style.withSymbol(style.formatted(sum));
        data.source.parents.append(parent);
    }
    return data;
}

DbStatus writeReportTable(const ConnectionPtr &connection, const QList<ReportLine> &lines) {
    if (!connection || !connection->isOpen())
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("no plan is open"));
    Transaction transaction(connection);
    if (!transaction.status())
        return transaction.status();
    DbStatus st = connection->execute(QStringLiteral("DELETE FROM Report"));
    if (!st)
        return st;
    // Many rows a statement, so that a long invoice is written quickly.
    constexpr int rowsPerStatement = 100;
    // Lines go in batches of up to 100 rows a statement. For example, 250 lines give statements of
    // 100, 100 and 50 rows, each row binding seven parameters.
    for (qsizetype first = 0; first < lines.size(); first += rowsPerStatement) {
        const qsizetype count = std::min<qsizetype>(rowsPerStatement, lines.size() - first);
        QString sql = QStringLiteral("INSERT INTO Report (\"Group\", Lib, FromFixed, ToRate, "
                                     "QuantityAmount, UPriceIncluded, PriceNotIncluded) VALUES ");
        QVariantList params;
        params.reserve(count * 7);
        for (qsizetype i = 0; i < count; ++i) {
            const ReportLine &l = lines.at(first + i);
            sql += i ? QStringLiteral(", (?, ?, ?, ?, ?, ?, ?)")
                     : QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
            // Texts are cut to the column widths here, so longer texts reach only the data source
            // whole.
            params << l.Group << l.Lib.left(50) << l.FromFixed.left(10) << l.ToRate.left(10)
                   << l.QuantityAmount.left(20) << l.UPriceIncluded.left(20)
                   << l.PriceNotIncluded.left(20);
        }
        st = connection->execute(sql, params);
        // A failed insert returns before commit, leaving the transaction uncommitted. The DELETE
        // above is then not committed either.
        if (!st)
            return st;
    }
    return transaction.commit();
}

ReportBuild BuildReportData(const ConnectionPtr &connection, bool writeWorkTable,
                            const InvoiceLines &grid, const QString &PrintGroups,
                            const AmountStyle &style, int Id_Lg) {
    ReportBuild build;
    build.data = reportDataOf(grid, PrintGroups, style, Id_Lg);
    // With writeWorkTable false, status keeps its default-constructed value.
    if (writeWorkTable)
        build.status = writeReportTable(connection, build.data.lines);
    return build;
}

} // namespace qdl
