#pragma once
// Amounts of the invoice registers: the number of decimals the option NbDecimal gives, an amount
// rounded to it (a half going to the even digit) and written with the system's separators, and
// the total of a list in which every invoice counts once.
#include "core/finance/RegisterLine.h"
#include "core/platform/SystemInfo.h"

#include <QList>

namespace qdl {

// The decimals of the registers read from the text of NbDecimal: an empty text gives 2; a
// number is rounded to a whole one and held to 0..2. `valid` is false (and the count 2) for a
// text that is not a number, and false for a number outside 0..2, so that the window can say so.
struct DecimalCount {
    int decimals = 2;
    bool valid = true;
};
DecimalCount decimalCountOf(const QString &nbDecimal);

// The amount rounded to `decimals` (held to 0..2), halves to the even digit, written as
// "#,###,##0", "#,###,##0.0" or "#,###,##0.00" with the separators of `regional`.
QString SetTotalDecimal(Currency value, int decimals, const RegionalFacts &regional);

// The sum of the amounts of `lines` as they show them, each invoice counted once: the lines of
// one invoice (the two parts of a split booking, a group's bookings) carry the same number and
// the same amount. Lines without amount count 0.
Currency CumulTotal(const QList<RegisterLine> &lines);

// The number of distinct invoices among `lines`.
int invoiceCount(const QList<RegisterLine> &lines);

} // namespace qdl
