#include "core/accounts/NumericGuard.h"

#include "core/platform/NumberEntry.h"

#include <cmath>

namespace qdl {

NumericGuard::NumericGuard(QChar decimalSeparator, QChar groupSeparator)
    : decimal_(decimalSeparator), group_(groupSeparator) {}

bool NumericGuard::isNumeric(const QString &text) const {
    if (Currency::parse(text, decimal_, group_))
        return true;
    // Beyond the range of amounts, or with an exponent: the plain number form of C.
    QString t = text.trimmed();
    if (!group_.isNull() && group_ != decimal_)
        t.remove(group_);
    if (decimal_ != QLatin1Char('.')) {
        if (t.contains(QLatin1Char('.')))
            return false;
        t.replace(decimal_, QLatin1Char('.'));
    }
    for (const QChar c : t) {
        if (!c.isDigit() && !QStringLiteral("+-.eE").contains(c))
            return false; // no "inf", "nan" or hexadecimal
    }
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && std::isfinite(d);
}

std::optional<Currency> NumericGuard::amountOf(const QString &text) const {
    if (const std::optional<Currency> c = Currency::parse(text, decimal_, group_))
        return c;
    if (!isNumeric(text))
        return std::nullopt;
    QString t = text.trimmed();
    if (!group_.isNull() && group_ != decimal_)
        t.remove(group_);
    t.replace(decimal_, QLatin1Char('.'));
    return Currency::fromDouble(t.toDouble());
}

void NumericGuard::gotFocus(const QString &text) {
    if (const std::optional<Currency> c = amountOf(text))
        lastValid_ = *c;
}

bool NumericGuard::mayStand(const QString &text) const {
    return numberEntryOf(text, [this](const QString &t) { return isNumeric(t); }) !=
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
    return amountOf(text).value_or(lastValid_);
}

} // namespace qdl
