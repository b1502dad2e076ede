/*
 * Reads the NbDecimal option into a decimal count held to 0..2, writes a Currency at that count
 * with the regional decimal and thousand symbols, and totals or counts register lines by invoice
 * number so that the several lines of one invoice count once.
 */
#include "core/finance/RegisterAmounts.h"

#include <QSet>
#include <cmath>

namespace qdl {

DecimalCount decimalCountOf(const QString &nbDecimal) {
    const QString text = nbDecimal.trimmed();
    if (text.isEmpty())
        return {};
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return {2, false};
    // The range is checked after rounding, so "-0.4" rounds to -0.0, which is not below 0, and
    // gives 0 decimals as valid, while "2.6" rounds to 3 and gives 2 as not valid.
    const double whole = std::nearbyint(value); // halves to even, as the option was always read
    if (whole < 0)
        return {0, false};
    if (whole > 2)
        return {2, false};
    return {int(whole), true};
}

QString SetTotalDecimal(Currency value, int decimals, const RegionalFacts &regional) {
    const int places = decimals < 0 ? 0 : (decimals > 2 ? 2 : decimals);
    // Only the first character of each regional symbol is used; an empty decimal symbol falls back
    // to '.', and an empty thousand symbol gives a null QChar.
    const QChar decimal =
        regional.decimalSymbol.isEmpty() ? QLatin1Char('.') : regional.decimalSymbol.at(0);
    const QChar group = regional.thousandSymbol.isEmpty() ? QChar() : regional.thousandSymbol.at(0);
    return value.toString(places, decimal, group, Rounding::HalfEven);
}

Currency CumulTotal(const QList<RegisterLine> &lines) {
    Currency total;
    QSet<qint64> counted;
    counted.reserve(lines.size());
    for (const RegisterLine &line : lines) {
        // The first non-empty line of a number decides that invoice's share. A later line with the
        // same number adds nothing even if its amount differs, and a first line with no amount
        // still marks its number as counted.
        if (line.isEmpty() || counted.contains(line.invoiceNb))
            continue;
        counted.insert(line.invoiceNb);
        if (line.amount)
            total += *line.amount;
    }
    return total;
}

int invoiceCount(const QList<RegisterLine> &lines) {
    QSet<qint64> numbers;
    numbers.reserve(lines.size());
    for (const RegisterLine &line : lines)
        if (!line.isEmpty())
            numbers.insert(line.invoiceNb);
    return int(numbers.size());
}

} // namespace qdl
