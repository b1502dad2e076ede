/*
 * Checks a card number with the Luhn checksum and names the card network by its length and leading
 * digits. Only non-digit characters are removed first. CardType names only numbers that
 * CardIsValid accepts, and gives an empty text otherwise.
 */
#include "core/invoice/CreditCard.h"

namespace qdl::CreditCard {

QString DigitsOnly(const QString &text) {
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    return digits;
}

int DigitAt(const QString &digits, int position) {
    // Positions count from 1. A position out of range or a non-digit character gives 0.
    if (position < 1 || position > digits.size())
        return 0;
    const QChar c = digits.at(position - 1);
    return c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0;
}

int DigitSum(int value) {
    int sum = 0;
    // For example 16 gives 1 + 6 = 7. Zero or a negative value gives 0.
    for (int v = value; v > 0; v /= 10)
        sum += v % 10;
    return sum;
}

bool CardIsValid(const QString &text) {
    const QString digits = DigitsOnly(text);
    if (digits.size() < 13 || digits.size() > 16)
        return false;
    bool allZero = true;
    for (const QChar c : digits)
        allZero = allZero && c == QLatin1Char('0');
    if (allZero)
        return false;
    // Leading zeros align positions from the right and add nothing to the total.
    const QString padded = digits.rightJustified(16, QLatin1Char('0'));
    int total = 0;
    for (int p = 16; p >= 1; --p) {
        // Position 16 (the last digit) has weight 1, position 15 weight 2, and so on alternately.
        // A doubled 8 gives 16, which counts as 7.
        const int weight = 2 - ((17 - p) % 2);
        total += DigitSum(DigitAt(padded, p) * weight);
    }
    return total % 10 == 0;
}

QString CardType(const QString &text) {
    if (!CardIsValid(text))
        return QString();
    const QString d = DigitsOnly(text);
    const int n = int(d.size());
    const auto lead = [&](int count) { return d.left(count).toInt(); };
    // Each test can overwrite the name. A valid number that matches none stays "Other bank".
    QString name = QStringLiteral("Other bank");
    if (n == 16 && lead(2) >= 51 && lead(2) <= 55)
        name = QStringLiteral("MasterCard");
    if (n >= 13 && n <= 16 && lead(1) == 4)
        name = QStringLiteral("Visa");
    if (n == 15 && (lead(2) == 34 || lead(2) == 37))
        name = QStringLiteral("American Express");
    if (n == 14 && (lead(2) == 36 || lead(2) == 38))
        name = QStringLiteral("Diners Club");
    if (n == 14 && lead(3) >= 300 && lead(3) <= 305)
        name = QStringLiteral("Diners Club");
    if (n == 16 && lead(4) == 6011)
        name = QStringLiteral("Discover");
    return name;
}

} // namespace qdl::CreditCard
