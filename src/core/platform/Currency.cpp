/*
 * Does every intermediate step of Currency in 128-bit integers, so that products, scaled parses
 * and sums cannot overflow before inRange checks that the result fits a qint64. roundedQuotient is
 * the single rounding step shared by parse, rounded, toString, times and dividedBy; the Rounding
 * rule only matters for exact halves. Text first passes through plainNumberText, so the parse loop
 * only meets a sign, digits and '.'.
 */
#include "core/platform/Currency.h"

#include "core/platform/RegionalNumber.h"

#include <cmath>

namespace qdl {

namespace {

using Wide = __int128;

constexpr Wide kMin = std::numeric_limits<qint64>::min();
constexpr Wide kMax = std::numeric_limits<qint64>::max();

// numerator / denominator (denominator > 0) rounded to a whole number by `rule`.
Wide roundedQuotient(Wide numerator, Wide denominator, Rounding rule) {
    // C++ division truncates toward zero, so the quotient moves away from zero when twice the
    // remainder exceeds the denominator. At exactly half, HalfEven moves only an odd quotient:
    // 25/10 stays 2, while -35/10 gives -3 and then -4.
    Wide quotient = numerator / denominator;
    Wide remainder = numerator % denominator;
    if (remainder == 0)
        return quotient;
    const bool negative = numerator < 0;
    const Wide twice = (remainder < 0 ? -remainder : remainder) * 2;
    bool away = twice > denominator;
    if (twice == denominator)
        away = rule == Rounding::HalfAwayFromZero || (quotient % 2 != 0);
    if (away)
        quotient += negative ? -1 : 1;
    return quotient;
}

std::optional<Currency> inRange(Wide units) {
    if (units < kMin || units > kMax)
        return std::nullopt;
    return Currency::fromUnits(qint64(units));
}

qint64 pow10(int n) {
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

std::optional<Currency> Currency::fromDouble(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    // For example, 1.23456 becomes 12345.6 and then 12346 units, because std::round rounds halves
    // away from zero.
    const double scaled = std::round(value * double(Scale));
    // 2^63 as a double; anything at or past it does not fit.
    if (scaled >= 9223372036854775808.0 || scaled < -9223372036854775808.0)
        return std::nullopt;
    return fromUnits(qint64(scaled));
}

Currency Currency::fromVariant(const QVariant &value, bool *ok) {
    if (ok)
        *ok = true;
    // Null counts as 0 with `*ok` left true.
    if (value.isNull())
        return Currency();
    std::optional<Currency> c;
    switch (value.typeId()) {
    case QMetaType::QString: {
        const QString text = value.toString();
        if (text.trimmed().isEmpty())
            return Currency();
        c = parse(text);
        if (!c) {
            bool numeric = false;
            const double d = text.toDouble(&numeric);
            if (numeric)
                c = fromDouble(d);
        }
        break;
    }
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        // The multiplication by Scale happens in 128 bits, so a very large integer is reported as
        // not ok instead of wrapping.
        c = inRange(Wide(value.toLongLong()) * Scale);
        break;
    default: {
        bool numeric = false;
        const double d = value.toDouble(&numeric);
        if (numeric)
            c = fromDouble(d);
    }
    }
    // Any failure gives 0 with `*ok` false.
    if (!c) {
        if (ok)
            *ok = false;
        return Currency();
    }
    return *c;
}

std::optional<Currency> Currency::parse(QStringView text, QChar decimalSeparator,
                                        QChar groupSeparator) {
    const std::optional<QString> plain =
        plainNumberText(text, NumberSymbols{decimalSeparator, groupSeparator});
    if (!plain)
        return std::nullopt;
    const QStringView t = *plain;
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    Wide whole = 0;
    Wide fraction = 0; // the decimals as a whole number of `fractionDigits` places
    int fractionDigits = 0;
    int digits = 0;
    bool inFraction = false;
    for (; i < t.size(); ++i) {
        const QChar ch = t[i];
        if (ch.isDigit()) {
            const int d = ch.unicode() - '0';
            ++digits;
            if (inFraction) {
                // Decimals past the thirtieth are ignored, which keeps `fraction` well inside 128
                // bits.
                if (fractionDigits < 30) {
                    fraction = fraction * 10 + d;
                    ++fractionDigits;
                }
            } else {
                whole = whole * 10 + d;
                // The whole part is checked after each digit, so it cannot overflow; if whole *
                // Scale still leaves the range, inRange catches it.
                if (whole > kMax)
                    return std::nullopt;
            }
        } else if (ch == QLatin1Char('.')) {
            inFraction = true;
        } else {
            return std::nullopt; // an exponent
        }
    }
    // A text of only a sign or '.' has no digits.
    if (digits == 0)
        return std::nullopt;
    Wide units = whole * Scale;
    // For example, "12.5" gives 12 * 10000 + 5 * 1000 = 125000 units.
    if (fractionDigits <= 4) {
        units += fraction * pow10(4 - fractionDigits);
    } else {
        Wide divisor = 1;
        for (int k = 4; k < fractionDigits; ++k)
            divisor *= 10;
        // For example, "0.00005" gives 5 / 10, an exact half, which rounds up to 1 unit.
        units += roundedQuotient(fraction, divisor, Rounding::HalfAwayFromZero);
    }
    // The sign is applied last, so the most negative amount parses even though its magnitude
    // exceeds kMax.
    return inRange(negative ? -units : units);
}

Currency Currency::rounded(int decimals, Rounding rule) const {
    decimals = qBound(0, decimals, 4);
    // For example, with decimals 2 the step is 100, so 12345 units (1.2345) rounds to 123 and back
    // to 12300.
    const qint64 step = pow10(4 - decimals);
    const Wide q = roundedQuotient(m_units, step, rule) * step;
    // A result that rounds past the range leaves the amount unchanged.
    return inRange(q).value_or(*this);
}

QString Currency::toString(int decimals, QChar decimalSeparator, QChar groupSeparator,
                           Rounding rule) const {
    decimals = qBound(0, decimals, 4);
    const qint64 step = pow10(4 - decimals);
    Wide q = roundedQuotient(m_units, step, rule); // in units of 10^-decimals
    // The sign is taken after rounding, so -4 units at 2 decimals rounds to 0 and prints "0.00"
    // with no minus.
    const bool negative = q < 0;
    if (negative)
        q = -q;
    const Wide unit = pow10(decimals);
    const Wide whole = q / unit;
    const Wide frac = q % unit;

    QString wholeText;
    {
        Wide w = whole;
        int count = 0;
        // The do-while writes "0" for zero, and a separator goes before every third digit from the
        // right: 1234567 becomes "1,234,567".
        do {
            if (count > 0 && count % 3 == 0 && !groupSeparator.isNull())
                wholeText.prepend(groupSeparator);
            wholeText.prepend(QChar(char16_t('0' + int(w % 10))));
            w /= 10;
            ++count;
        } while (w > 0);
    }
    QString out = negative ? QStringLiteral("-") + wholeText : wholeText;
    if (decimals > 0) {
        QString fracText = QString::number(qint64(frac));
        // Leading zeros are restored here, so a fraction of 5 at 2 decimals prints as "05".
        fracText = fracText.rightJustified(decimals, QLatin1Char('0'));
        out += decimalSeparator + fracText;
    }
    return out;
}

QString Currency::toShortString(QChar decimalSeparator) const {
    QString text = toString(4, decimalSeparator);
    // Otherwise the fraction is not zero, so chopping stops at a digit and never leaves a bare
    // separator: 12500 units gives "1.2500" and then "1.25".
    if (m_units % Scale == 0)
        return toString(0, decimalSeparator);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

std::optional<Currency> Currency::times(Currency factor, Rounding rule) const {
    // The product carries a scale of 10^8, so one division by Scale brings it back: 2.5 × 0.1 is
    // 25000 × 1000 / 10000 = 2500 units.
    const Wide product = Wide(m_units) * Wide(factor.m_units);
    return inRange(roundedQuotient(product, Scale, rule));
}

std::optional<Currency> Currency::dividedBy(Currency divisor, Rounding rule) const {
    if (divisor.m_units == 0)
        return std::nullopt;
    // The numerator is scaled up so that the quotient stays in ten-thousandths: 1 / 3 is 10^8 /
    // 30000, which gives 3333 units.
    Wide numerator = Wide(m_units) * Scale;
    Wide denominator = divisor.m_units;
    // roundedQuotient needs a positive denominator, so both signs are flipped together.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    return inRange(roundedQuotient(numerator, denominator, rule));
}

std::optional<Currency> Currency::checkedPlus(Currency other) const {
    return inRange(Wide(m_units) + Wide(other.m_units));
}

} // namespace qdl
