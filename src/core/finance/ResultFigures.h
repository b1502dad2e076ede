#pragma once
// The figures of the financial results: the six running totals of an account (posted and not
// posted, for the day, the month and the year), the three figures that a choice of the window
// shows of them, and the one number format of every figure the results show, print or write.
#include "core/platform/Currency.h"

#include <QString>

namespace qdl {

// Which totals a figure is: the window's buttons optNC, optC and optAll, and the mode of the
// account look-up (1, 2, 3).
enum class FigureChoice { NotPosted = 1, Posted = 2, Together = 3 };

// Day, month and year figures of one account or one sum.
struct Figures {
    Currency day;
    Currency month;
    Currency year;

    Figures negated() const { return {-day, -month, -year}; }
    Figures &operator+=(const Figures &o) {
        day += o.day;
        month += o.month;
        year += o.year;
        return *this;
    }
    bool operator==(const Figures &) const = default;
};

// One row of Designation, Modification or Payment: the account's name and its six counters
// (a counter without a value counts 0; `postedNull` tells that Day, Month or Year had none).
struct AccountCounters {
    QString name;
    bool hasName = true; // false: the name column is Null
    Currency Day, Month, Year, Day_NC, Month_NC, Year_NC;
    bool postedNull = false;
};

// The three figures of `account` for `choice`; Together is the sum of the two counters.
Figures figuresOf(const AccountCounters &account, FigureChoice choice);

// The number of decimals of the amounts from the option NbDecimal: "2" when empty, otherwise
// the number the text starts with (the program's reading of numbers kept as texts), rounded to
// a whole number with a half going to the even number.
int decimalCount(const QString &NbDecimal);

// An amount as the results write it: 0, 1 or 2 decimals ("######0", "######0.0",
// "######0.00"), no thousands separator, `decimalSymbol` between the whole part and the
// decimals, a "-" before an amount that is negative once rounded. An amount exactly halfway
// between two results is rounded away from zero (2.345 -> 2.35, -2.345 -> -2.35). Any other
// number of decimals gives an empty text.
QString SetDecimal(Currency value, int NbDec, QChar decimalSymbol);

// The same with the system's decimal symbol.
QString SetDecimal(Currency value, int NbDec);

// `value` rounded as SetDecimal writes it (unchanged for another number of decimals).
Currency shownAmount(Currency value, int NbDec);

} // namespace qdl
