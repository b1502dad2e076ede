#pragma once
// The guard that keeps a number box of the account editors numeric: the box keeps a last valid
// value, taken when it gets the focus. While a number is typed the box holds the texts it passes
// through (a sign, a trailing decimal symbol ...: core/platform/NumberEntry.h); a text that no
// number starts with is replaced at once by that value, and a text that is still no number when
// the box loses the focus, the empty one included. Numbers are read with the regional decimal
// separator and written back in their shortest form with it.
#include "core/platform/Currency.h"

#include <QString>
#include <optional>

namespace qdl {

class NumericGuard {
public:
    // `decimalSeparator` and `groupSeparator` are the regional ones.
    explicit NumericGuard(QChar decimalSeparator = QLatin1Char('.'),
                          QChar groupSeparator = QChar());

    // Whether `text` is a number as core/platform/RegionalNumber.h reads one (blanks around it,
    // a sign, grouped digits, decimals, an exponent), whether or not it fits an amount.
    bool isNumeric(const QString &text) const;
    // The amount `text` stands for, rounded to four decimals; nothing when it is not a number
    // or lies beyond the range of amounts.
    std::optional<Currency> amountOf(const QString &text) const;

    // The box got the focus: a numeric text that fits an amount becomes the last valid value;
    // any other text (a number beyond the range included) leaves it as it was.
    void gotFocus(const QString &text);
    // The text changed: the text to put in its place, or nothing to leave it.
    std::optional<QString> changed(const QString &text) const;
    // Whether `text` may stand while the box has the focus: a number, or the start of one.
    bool mayStand(const QString &text) const;
    // The box lost the focus: the text to put in its place, or nothing to leave it.
    std::optional<QString> lostFocus(const QString &text) const;

    Currency lastValid() const { return lastValid_; }
    void setLastValid(Currency value) { lastValid_ = value; }
    QString lastValidText() const;
    // `value` as the guard writes numbers.
    QString textOf(Currency value) const { return value.toShortString(decimal_); }
    // What the box holds as an amount: its text's, or the last valid value when the text is
    // none (empty, not a number, beyond the range).
    Currency value(const QString &text) const;

private:
    // The number `text` stands for, in or beyond the range of amounts.
    std::optional<double> numberOf(const QString &text) const;

    QChar decimal_;
    QChar group_;
    Currency lastValid_;
};

} // namespace qdl
