/*
 * Formats amounts with the configured decimals and rates with two, and reads zone texts back with
 * the regional separators. changed picks one of three recomputations from the edited zone and the
 * fixed one; each reads its operands from the form's texts, writes its result formatted, and then
 * updates Taxes. leftZone restores or reformats the zone it leaves, then runs changed.
 */
#include "core/accounts/TaxCalculator.h"

namespace qdl {

namespace {

const Currency hundred = Currency::fromWhole(100);
const int rateDecimals = 2;

} // namespace

TaxCalculator::TaxCalculator(const QString &NbDecimal, QChar decimalSeparator, QChar groupSeparator)
    : decimal_(decimalSeparator), group_(groupSeparator) {
    bool ok = false;
    const int n = NbDecimal.trimmed().toInt(&ok);
    // Examples: " 1 " gives 1, "3" gives 2, "x" gives 2.
    decimals_ = ok && n >= 0 && n <= 2 ? n : 2;
}

QString TaxCalculator::Format_Amount(Currency value) const {
    return value.toString(decimals_, decimal_, group_);
}

QString TaxCalculator::Format_Rate(Currency value) const {
    return value.toString(rateDecimals, decimal_, group_);
}

QString TaxCalculator::format(TaxZone z, Currency value) const {
    return z == TaxZone::Rate ? Format_Rate(value) : Format_Amount(value);
}

std::optional<Currency> TaxCalculator::valueOf(const QString &text) const {
    return Currency::parse(text, decimal_, group_);
}

QString &TaxCalculator::zone(TaxForm &form, TaxZone z) const {
    switch (z) {
    case TaxZone::WithoutTax:
        return form.WithoutTax;
    case TaxZone::Rate:
        return form.Rate;
    case TaxZone::WithTax:
        break;
    }
    return form.WithTax;
}

void TaxCalculator::changed(TaxForm &form, TaxZone edited) const {
    // When the edited text is no number, the other zones are left untouched.
    if (!valueOf(zone(form, edited)))
        return;
    // Each operand is read from its zone when it is used, as the zone shows it then.
    const auto P = [&] { return valueOf(form.WithoutTax); };
    const auto R = [&] { return valueOf(form.Rate); };
    const auto T = [&] { return valueOf(form.WithTax); };
    const auto write = [&](TaxZone z, const std::optional<Currency> &value) {
        if (value)
            zone(form, z) = format(z, *value);
    };
    const auto taxes = [&] {
        const std::optional<Currency> p = P(), t = T();
        if (p && t) {
            // Taxes is written only when both prices read and T - P stays within range; otherwise
            // it keeps its old text.
            if (const std::optional<Currency> x = t->checkedPlus(-*p))
                form.Taxes = Format_Amount(*x);
        }
    };
    // T = P x (100 + R) / 100
    const auto withTax = [&] {
        const std::optional<Currency> p = P(), r = R();
        if (!p || !r)
            return;
        // Example: P 100.00 and R 5.5 give a factor of 105.5, a product of 10550 and T = 105.50.
        const std::optional<Currency> factor = hundred.checkedPlus(*r);
        const std::optional<Currency> product = factor ? p->times(*factor) : std::nullopt;
        write(TaxZone::WithTax, product ? product->dividedBy(hundred) : std::nullopt);
        taxes();
    };
    // R = (T - P) / P x 100, when P is not 0
    const auto rate = [&] {
        const std::optional<Currency> p = P(), t = T();
        if (!p || !t)
            return;
        // With P at 0 the rate is left alone, but Taxes is still updated from T and P.
        if (!p->isZero()) {
            const std::optional<Currency> difference = t->checkedPlus(-*p);
            const std::optional<Currency> scaled =
                difference ? difference->times(hundred) : std::nullopt;
            write(TaxZone::Rate, scaled ? scaled->dividedBy(*p) : std::nullopt);
        }
        taxes();
    };
    // P = T x 100 / (R + 100), for a rate above -100
    const auto withoutTax = [&] {
        const std::optional<Currency> t = T(), r = R();
        if (!t || !r)
            return;
        const std::optional<Currency> divisor = r->checkedPlus(hundred);
        // A positive divisor means a rate above -100. Example: T 105.50 and R 5.5 give 10550 /
        // 105.5 = 100.00.
        if (divisor && divisor->units() > 0) {
            const std::optional<Currency> product = t->times(hundred);
            write(TaxZone::WithoutTax, product ? product->dividedBy(*divisor) : std::nullopt);
        }
        taxes();
    };
    // Editing P recomputes R when T is fixed, else T; editing R recomputes P when T is fixed, else
    // T; editing T recomputes R when P is fixed, else P.
    switch (edited) {
    case TaxZone::WithoutTax:
        form.fixed == TaxZone::WithTax ? rate() : withTax();
        return;
    case TaxZone::Rate:
        form.fixed == TaxZone::WithTax ? withoutTax() : withTax();
        return;
    case TaxZone::WithTax:
        form.fixed == TaxZone::WithoutTax ? rate() : withoutTax();
        return;
    }
}

bool TaxCalculator::leftZone(TaxForm &form, TaxZone left, const QString &lastNumber) const {
    QString &text = zone(form, left);
    // Whether the typed text was a number is taken before restoring, so the return value speaks of
    // what the user left.
    const bool number = valueOf(text).has_value();
    if (!number)
        text = lastNumber;
    if (const std::optional<Currency> value = valueOf(text)) {
        // The text is reformatted before changed runs, so the others are computed from the shown
        // value: a rate "5.555" becomes "5.56" and is then used as 5.56.
        text = format(left, *value);
        changed(form, left);
    }
    return number;
}

} // namespace qdl
