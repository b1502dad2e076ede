#pragma once
// The price and tax calculator: a price without tax P, a rate R in percent and a price with tax
// T, one of which the user keeps fixed, and the tax amount X = T - P. Every edit of a zone
// recomputes one of the other two and the tax amount, the amounts written with the number of
// decimals of the amounts (the option NbDecimal) and the rate with two decimals whatever that
// number (a rate of 5.5 % stays 5.5 % where amounts are whole), digits grouped, and read back
// from that text when a later step uses it. Amounts and the rate are held in the money type.
#include "core/platform/Currency.h"

#include <QString>
#include <optional>

namespace qdl {

enum class TaxZone { WithoutTax, Rate, WithTax };

struct TaxForm {
    QString WithoutTax = QStringLiteral("0");
    QString Rate = QStringLiteral("0");
    QString WithTax = QStringLiteral("0");
    QString Taxes = QStringLiteral("0");
    TaxZone fixed = TaxZone::Rate; // the value kept
};

class TaxCalculator {
public:
    // `NbDecimal` as the options file holds it: empty counts as 2, a text that is no whole
    // number from 0 to 2 counts as 2 as well. The separators are the regional ones.
    TaxCalculator(const QString &NbDecimal, QChar decimalSeparator, QChar groupSeparator);

    int decimals() const { return decimals_; }

    // `value` as the calculator writes amounts ("#,###,##0.00" for 2 decimals), rounded with
    // halves away from zero.
    QString Format_Amount(Currency value) const;
    // `value` as the calculator writes a rate: two decimals, rounded with halves away from zero.
    QString Format_Rate(Currency value) const;
    // The number a zone's text stands for; nothing when it is none.
    std::optional<Currency> valueOf(const QString &text) const;

    // The zone `edited` changed: recomputes the others in `form`. A zone that is not a number
    // (the edited one or one it needs) recomputes nothing; a rate of -100 or less recomputes no
    // price without tax; a price without tax of 0 recomputes no rate; a result beyond the range
    // of amounts is not written. The tax amount follows in every case that reads both prices.
    void changed(TaxForm &form, TaxZone edited) const;
    // The zone `left` lost the focus: its number is written in its format (the amounts' or the
    // rate's), and the change that this writing is follows. A zone that is not a number takes
    // back `lastNumber`, the last number it showed, from which the other zones were computed, so
    // that they never stand beside a text that looks like a number they were not computed from
    // ("5.5" where "." groups digits); false then, as for a refused text.
    bool leftZone(TaxForm &form, TaxZone left, const QString &lastNumber) const;

private:
    QString &zone(TaxForm &form, TaxZone z) const;
    // The text of `value` in zone `z`.
    QString format(TaxZone z, Currency value) const;
    int decimals_ = 2;
    QChar decimal_;
    QChar group_;
};

} // namespace qdl
