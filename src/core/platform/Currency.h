#pragma once
// Money as the plan and every window hold it: a signed 64-bit count of ten-thousandths, from
// -922,337,203,685,477.5808 to 922,337,203,685,477.5807. Prices, invoice lines, totals, account
// counters, registers and results are all of this type from the plan to the printout, so that a
// sum of amounts is exact and an invoice paid in full has a balance of exactly 0. The plan
// stores amounts in REAL columns: `fromVariant` takes them back to the nearest ten-thousandth.
#include <QChar>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <compare>
#include <limits>
#include <optional>

namespace qdl {

// How a value halfway between two results is rounded.
enum class Rounding {
    HalfAwayFromZero, // 2.5 -> 3, -2.5 -> -3 (the rule of formatted amounts)
    HalfEven,         // 2.5 -> 2, 3.5 -> 4 (the banker's rule)
};

class Currency {
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromUnits(qint64 units) {
        Currency c;
        c.m_units = units;
        return c;
    }
    // A whole number of currency units (no range check beyond what `qint64` holds).
    static constexpr Currency fromWhole(qint64 whole) { return fromUnits(whole * Scale); }
    static Currency max() { return fromUnits(std::numeric_limits<qint64>::max()); }
    static Currency min() { return fromUnits(std::numeric_limits<qint64>::min()); }

    // The nearest ten-thousandth (halves away from zero); nothing for NaN, infinities and values
    // outside the range.
    static std::optional<Currency> fromDouble(double value);
    // A value read from the plan: Null or an empty text counts as 0; a number or a text in the
    // C locale's form is converted; anything else, or a value outside the range, counts as 0 and
    // sets `*ok` false when given.
    static Currency fromVariant(const QVariant &value, bool *ok = nullptr);
    // A typed amount, read as core/platform/RegionalNumber.h reads numbers with these symbols
    // (`groupSeparator` null: none), without an exponent. Decimals beyond the fourth are rounded
    // (halves away from zero). Nothing for an empty text, any other text, or a value outside the
    // range.
    static std::optional<Currency> parse(QStringView text,
                                         QChar decimalSeparator = QLatin1Char('.'),
                                         QChar groupSeparator = QChar());

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / double(Scale); }
    // For binding into a REAL column.
    QVariant toVariant() const { return toDouble(); }

    constexpr bool isZero() const { return m_units == 0; }
    constexpr bool isNegative() const { return m_units < 0; }
    Currency abs() const { return fromUnits(m_units < 0 ? -m_units : m_units); }

    // Rounded to `decimals` places (0 to 4).
    Currency rounded(int decimals, Rounding rule = Rounding::HalfAwayFromZero) const;

    // The amount rounded to `decimals` places (0 to 4) and written with exactly that many
    // decimals after `decimalSeparator`; the whole part grouped by threes with `groupSeparator`
    // when it is not null. A minus sign before a negative amount that is not 0 once rounded.
    QString toString(int decimals, QChar decimalSeparator = QLatin1Char('.'),
                     QChar groupSeparator = QChar(),
                     Rounding rule = Rounding::HalfAwayFromZero) const;
    // The shortest form: no trailing zero decimals, no separator for a whole amount.
    QString toShortString(QChar decimalSeparator = QLatin1Char('.')) const;

    // Exact products and quotients, rounded once to the nearest ten-thousandth; nothing when
    // the result leaves the range (or for a division by zero).
    std::optional<Currency> times(Currency factor,
                                  Rounding rule = Rounding::HalfAwayFromZero) const;
    std::optional<Currency> dividedBy(Currency divisor,
                                      Rounding rule = Rounding::HalfAwayFromZero) const;
    // Sums that can leave the range.
    std::optional<Currency> checkedPlus(Currency other) const;

    constexpr Currency operator-() const { return fromUnits(-m_units); }
    constexpr Currency operator+(Currency o) const { return fromUnits(m_units + o.m_units); }
    constexpr Currency operator-(Currency o) const { return fromUnits(m_units - o.m_units); }
    constexpr Currency &operator+=(Currency o) {
        m_units += o.m_units;
        return *this;
    }
    constexpr Currency &operator-=(Currency o) {
        m_units -= o.m_units;
        return *this;
    }
    constexpr bool operator==(const Currency &) const = default;
    constexpr auto operator<=>(const Currency &) const = default;

private:
    qint64 m_units = 0;
};

} // namespace qdl
