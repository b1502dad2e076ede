/*
 * Reads a box's text with the guard's regional separators, as a plain number or as an amount.
 * `lastValid_` is set by gotFocus (or setLastValid) and serves as the fallback. When a text must
 * be replaced, changed and lostFocus return lastValidText; value falls back to the same amount.
 */
#include "core/accounts/NumericGuard.h"

#include "core/platform/NumberEntry.h"
#include "core/platform/RegionalNumber.h"

#include <cmath>

namespace qdl {

NumericGuard::NumericGuard(QChar decimalSeparator, QChar groupSeparator)
    : decimal_(decimalSeparator), group_(groupSeparator) {}

std::optional<double> NumericGuard::numberOf(const QString &text) const {
    return regionalNumber(text, NumberSymbols{decimal_, group_});
}

bool NumericGuard::isNumeric(const QString &text) const {
    return numberOf(text).has_value();
}

std::optional<Currency> NumericGuard::amountOf(const QString &text) const {
    // The exact amount parse comes first; only when it fails is the text read as a regional number
    // (an exponent, for instance) and converted from a double.
    if (const std::optional<Currency> c = Currency::parse(text, decimal_, group_))
        return c;
    if (const std::optional<double> d = numberOf(text))
        return Currency::fromDouble(*d);
    return std::nullopt;
}

void NumericGuard::gotFocus(const QString &text) {
    if (const std::optional<Currency> c = amountOf(text))
        lastValid_ = *c;
}

bool NumericGuard::mayStand(const QString &text) const {
    // Any verdict of numberEntryOf other than Refused lets the text stand; isNumeric serves it as
    // the test for a complete number.
    return numberEntryOf(
               text, [this](const QString &t) { return isNumeric(t); }, group_) !=
           NumberEntry::Refused;
}

std::optional<QString> NumericGuard::changed(const QString &text) const {
    if (mayStand(text))
        return std::nullopt;
    return lastValidText();
}

std::optional<QString> NumericGuard::lostFocus(const QString &text) const {
    if (isNumeric(text))
        return std::nullopt;
    return lastValidText();
}

QString NumericGuard::lastValidText() const {
    return lastValid_.toShortString(decimal_);
}

Currency NumericGuard::value(const QString &text) const {
    // For example, an empty box with a last valid value of 12.5 gives 12.5.
    return amountOf(text).value_or(lastValid_);
}

} // namespace qdl
