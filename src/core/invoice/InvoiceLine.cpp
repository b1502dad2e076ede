/*
 * Models an invoice line as nine text cells: the label in cell 0, five value cells, then AddUp,
 * the type and Printed in cells 6 to 8. These lines are converted to and from table rows and
 * tab-separated text. Types 1, 2 and 3 carry money, while the generated lines take type 4 for
 * modifier totals, 5 for totals, 6 for subtotals and 9 for voided lines. The builders run typed
 * texts through amountCellRule. The sum functions read amounts back through lineAmount, which
 * prefers the stored amounts kept by a line read from a row. PutDecimale and RemoveDecimale
 * rewrite every amount cell at once.
 */
#include "core/invoice/InvoiceLine.h"

#include "core/strings/ResText.h"

#include <QVariantMap>
#include <algorithm>

namespace qdl {

bool InvoiceLine::carriesMoney() const {
    const QString &t = Typ();
    return t == QLatin1String("1") || t == QLatin1String("2") || t == QLatin1String("3");
}

QString InvoiceLine::text() const {
    QStringList parts;
    for (const QString &c : cells)
        parts << c;
    return parts.join(QLatin1Char('\t'));
}

// At most nine tab-separated parts are taken: missing ones stay empty and extra ones are dropped.
// storedAmounts does not travel in the text, so a line rebuilt from text reads its amounts from
// cells 4 and 5.
InvoiceLine InvoiceLine::fromText(const QString &text) {
    InvoiceLine line;
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (int i = 0; i < 9 && i < parts.size(); ++i)
        line[i] = parts.at(i);
    return line;
}

QStringList lineRowColumns() {
    return {QStringLiteral("Typ"),
            QStringLiteral("Lib"),
            QStringLiteral("From"),
            QStringLiteral("To"),
            QStringLiteral("Fixed"),
            QStringLiteral("Rate"),
            QStringLiteral("QuantityAmount"),
            QStringLiteral("UPriceIncluded"),
            QStringLiteral("PriceNotIncluded"),
            QStringLiteral("AddUp"),
            QStringLiteral("Printed")};
}

namespace {

QVariant dateOrNull(const QString &cell, const InvoiceFormats &f) {
    const std::optional<QDate> d = readDate(cell, f);
    return d ? QVariant(*d) : QVariant();
}

QVariant numberOrZero(const QString &cell, const InvoiceFormats &f) {
    const std::optional<double> n = readNumber(cell, f);
    return n ? *n : 0.0;
}

// A stored number back as a cell: empty for 0.
QString cellOfNumber(const QVariant &value, const InvoiceFormats &f) {
    const Currency c = Currency::fromVariant(value);
    return c.isZero() ? QString() : generalText(c, f);
}

// Cell 4 or 5 of a money line: its stored amount through the amount rule (0 shown).
QString cellOfAmount(Currency value, const InvoiceFormats &f, bool &DecExist) {
    return amountCellRule(generalText(value, f), f, DecExist);
}

} // namespace

Currency lineAmount(const InvoiceLine &line, int cell, const InvoiceFormats &f) {
    if (line.storedAmounts)
        return line.storedAmounts->at(cell == 4 ? 0 : 1);
    return readAmount(line[cell], f).value_or(Currency());
}

QVariantList lineRowValues(const InvoiceLine &line, const InvoiceFormats &f) {
    const QString &typ = line.Typ();
    QString label = line[0];
    QVariant from, to;
    // Dates default to Null and numbers to 0, so a column that a type does not use is stored as
    // Null or 0.
    QVariant fixed = 0.0, rate = 0.0, quantity = 0.0, included = 0.0, price = 0.0;
    if (line.carriesMoney()) {
        const bool service = typ == QLatin1String("1");
        // Cells 1 and 2 mean different things by type: type 1 holds two dates, type 2 a fixed
        // value and a rate, and type 3 a date and a rate.
        if (service || typ == QLatin1String("3"))
            from = dateOrNull(line[1], f);
        else
            fixed = numberOrZero(line[1], f);
        if (service)
            to = dateOrNull(line[2], f);
        else
            rate = numberOrZero(line[2], f);
        quantity = numberOrZero(line[3], f);
        included = lineAmount(line, 4, f).toVariant();
        price = lineAmount(line, 5, f).toVariant();
    } else if (label.size() > MaxLabelLength) {
        label.truncate(MaxLabelLength); // a generated text names no account
    }
    return {typ, label, from, to, fixed, rate, quantity, included, price, line[6], line[8]};
}

InvoiceLine lineOfRow(const QVariantMap &row, const InvoiceFormats &f, bool &DecExist) {
    InvoiceLine line;
    line[0] = row.value(QStringLiteral("Lib")).toString();
    line[6] = row.value(QStringLiteral("AddUp")).toString();
    line[7] = row.value(QStringLiteral("Typ")).toString();
    line[8] = row.value(QStringLiteral("Printed")).toString();
    // This is a text comparison: types "4", "5", "6" and "9" keep only their label, AddUp, type
    // and Printed.
    if (line[7] > QLatin1String("3"))
        return line;
    const QString &typ = line[7];
    const auto date = [&](const char *column) {
        const QDate d = row.value(QLatin1String(column)).toDate();
        return d.isValid() ? dateText(d, f) : QString();
    };
    const bool service = typ == QLatin1String("1");
    if (service || typ == QLatin1String("3"))
        line[1] = date("From");
    else if (typ == QLatin1String("2"))
        line[1] = cellOfNumber(row.value(QStringLiteral("Fixed")), f);
    if (service)
        line[2] = date("To");
    else if (typ == QLatin1String("2") || typ == QLatin1String("3"))
        line[2] = cellOfNumber(row.value(QStringLiteral("Rate")), f);
    line[3] = cellOfNumber(row.value(QStringLiteral("QuantityAmount")), f);
    const Currency included = Currency::fromVariant(row.value(QStringLiteral("UPriceIncluded")));
    const Currency price = Currency::fromVariant(row.value(QStringLiteral("PriceNotIncluded")));
    line[4] = cellOfAmount(included, f, DecExist);
    line[5] = cellOfAmount(price, f, DecExist);
    // The stored values are kept beside the display text, so lineAmount sums them instead of the
    // rounded cells.
    line.storedAmounts = {included, price};
    return line;
}

InvoiceLine serviceLine(const QString &Designation, const QString &Debut, const QString &Fin,
                        const QString &Quantity, const QString &UnitPrice, const QString &Price,
                        const InvoiceFormats &f, bool &DecExist) {
    InvoiceLine line;
    line[0] = Designation;
    line[1] = Debut;
    line[2] = Fin;
    line[3] = Quantity;
    line[4] = amountCellRule(UnitPrice, f, DecExist);
    line[5] = amountCellRule(Price, f, DecExist);
    line[7] = QStringLiteral("1");
    return line;
}

InvoiceLine modifierLine(const QString &Modification, const QString &Fixed, const QString &Rate,
                         const QString &Amount, const QString &Included, const QString &NotIncluded,
                         const QString &AddUp, const QString &Printed, const InvoiceFormats &f,
                         bool &DecExist) {
    InvoiceLine line;
    // The four-character prefix marks modifier labels. modifierTotalLines drops its first three
    // characters, so "  # Discount" is totalled as " Discount".
    line[0] = QStringLiteral("  # ") + Modification;
    line[1] = Fixed;
    line[2] = Rate;
    line[3] = Amount;
    line[4] = amountCellRule(Included, f, DecExist);
    line[5] = amountCellRule(NotIncluded, f, DecExist);
    line[6] = AddUp;
    line[7] = QStringLiteral("2");
    line[8] = Printed;
    return line;
}

std::optional<InvoiceLine> paymentLine(const QString &Payment, const QString &DtPaid,
                                       const QString &Paid, const InvoiceFormats &f,
                                       bool &DecExist) {
    const std::optional<Currency> paid = readAmount(Paid, f);
    if (!paid)
        return std::nullopt;
    InvoiceLine line;
    line[0] = Payment;
    line[1] = DtPaid;
    // A positive payment is stored as a negative amount: "100" becomes "- 100". The amount rule
    // then keeps that as typed when it is whole under OnlyIfDecExist, or otherwise writes
    // "-100.00" with two decimals and a point symbol. A text that is no amount gives no line.
    line[5] = amountCellRule(paid->isNegative() ? Paid : QStringLiteral("- ") + Paid, f, DecExist);
    line[7] = QStringLiteral("3");
    return line;
}

namespace {

InvoiceLine labelLine(const QString &label, const char *typ) {
    InvoiceLine line;
    line[0] = label;
    line[7] = QLatin1String(typ);
    return line;
}

} // namespace

InvoiceLine totalLine(const QString &totalText, int lg) {
    return labelLine(Res_Text(504 + lg) + QStringLiteral(" = [") + totalText + QLatin1Char(']'),
                     "5");
}

InvoiceLine subtotalLine(const QString &subtotalText, int lg) {
    return labelLine(Res_Text(520 + lg) + QStringLiteral(" = [") + subtotalText + QLatin1Char(']'),
                     "6");
}

InvoiceLine voidedLine(const InvoiceLine &line, int lg) {
    InvoiceLine v = line;
    // The voided line keeps its label and price as text inside the new label, loses cells 1 to 5
    // and its stored amounts, and takes type 9, so no sum counts it.
    v[0] = Res_Text(621 + lg) + QStringLiteral("[ ") + line[0] + QStringLiteral(" = ") + line[5] +
           QLatin1Char(']');
    for (int i = 1; i <= 5; ++i)
        v[i].clear();
    v.storedAmounts.reset();
    v[7] = QStringLiteral("9");
    return v;
}

Currency invoiceTotal(const InvoiceLines &lines, const InvoiceFormats &f) {
    Currency total;
    for (const InvoiceLine &line : lines)
        if (line.carriesMoney() && !line[5].isEmpty())
            total += lineAmount(line, 5, f);
    return total;
}

Currency subtotalAmount(const InvoiceLines &lines, const InvoiceFormats &f) {
    Currency s;
    for (const InvoiceLine &line : lines) {
        // Each subtotal line restarts the sum, so the result covers only the money lines after the
        // last subtotal: 50, 30, subtotal, 20 gives 20.
        if (line.Typ() == QLatin1String("6"))
            s = Currency();
        else if (line.carriesMoney() && !line[5].isEmpty())
            s += lineAmount(line, 5, f);
    }
    return s;
}

Currency paymentsAmount(const InvoiceLines &lines, const InvoiceFormats &f) {
    Currency s;
    for (const InvoiceLine &line : lines)
        if (line.Typ() == QLatin1String("3") && !line[5].isEmpty())
            s += lineAmount(line, 5, f);
    // Payments are stored negative, and the absolute value of their sum is returned, so payments
    // of -100 and -50 give 150.
    return s.abs();
}

InvoiceLines modifierTotalLines(const InvoiceLines &lines, const InvoiceFormats &f, bool &DecExist,
                                int lg) {
    struct Entry {
        QString label;
        Currency included;
        Currency notIncluded;
    };
    QList<Entry> entries;
    for (const InvoiceLine &line : lines) {
        // Every line flagged Y in AddUp is summed, whatever its type, grouped by its exact label
        // in order of first appearance.
        if (line[6] != QLatin1String("Y"))
            continue;
        auto it = std::find_if(entries.begin(), entries.end(),
                               [&](const Entry &e) { return e.label == line[0]; });
        if (it == entries.end()) {
            entries.append({line[0], {}, {}});
            it = entries.end() - 1;
        }
        it->included += lineAmount(line, 4, f);
        it->notIncluded += lineAmount(line, 5, f);
    }
    InvoiceLines out;
    for (Entry &e : entries) {
        const QString in = sumText(e.included, f, DecExist, false);
        const QString notIn = sumText(e.notIncluded, f, DecExist, false);
        // sumText rounds both sums in place first, so an entry whose sums round to zero is left
        // out. The label shows one bracket when only one sum is non-zero, and both, included
        // first, otherwise.
        if (e.included.isZero() && e.notIncluded.isZero())
            continue;
        QString label = Res_Text(504 + lg) + e.label.mid(3) + QStringLiteral(" = [");
        if (e.notIncluded.isZero())
            label += in + QLatin1Char(']');
        else if (e.included.isZero())
            label += notIn + QLatin1Char(']');
        else
            label += in + QStringLiteral("][") + notIn + QLatin1Char(']');
        out << labelLine(label, "4");
    }
    return out;
}

void PutDecimale(InvoiceLines &lines, const InvoiceFormats &f) {
    for (InvoiceLine &line : lines)
        for (int c : {4, 5})
            if (const std::optional<Currency> a = readAmount(line[c], f))
                if (const std::optional<QString> t = patternText(*a, f))
                    line[c] = *t;
}

void RemoveDecimale(InvoiceLines &lines, const InvoiceFormats &f, bool &DecExist) {
    if (f.NbDecimal == 0 || !f.OnlyIfDecExist)
        return;
    // A first pass looks for any amount with a fraction. One is enough to keep every cell and set
    // DecExist, so cells are rewritten only when all amounts are whole.
    for (const InvoiceLine &line : lines)
        for (int c : {4, 5})
            if (const std::optional<Currency> a = readAmount(line[c], f);
                a && a->units() % Currency::Scale != 0) {
                DecExist = true;
                return;
            }
    DecExist = false;
    for (InvoiceLine &line : lines)
        for (int c : {4, 5})
            if (const std::optional<Currency> a = readAmount(line[c], f))
                line[c] = wholePatternText(*a, f);
}

} // namespace qdl
