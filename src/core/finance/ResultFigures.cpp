/*
 * Turns an account's six counters into the three figures a choice shows, reads the decimals
 * option, and writes and rounds amounts in the one way the results use. SetDecimal and shownAmount
 * accept the same 0 to 2 decimals, so a sum of shownAmount values agrees with the texts SetDecimal
 * writes for each part.
 */
#include "core/finance/ResultFigures.h"

#include "core/platform/SystemInfo.h"
#include "core/strings/LeadingNumber.h"

#include <cmath>

namespace qdl {

Figures figuresOf(const AccountCounters &a, FigureChoice choice) {
    switch (choice) {
    case FigureChoice::NotPosted:
        return {a.Day_NC, a.Month_NC, a.Year_NC};
    case FigureChoice::Posted:
        return {a.Day, a.Month, a.Year};
    case FigureChoice::Together:
        break;
    }
    // Together comes here from the break: the not-posted and posted counters are added per period.
    // An enum value outside the three also ends here.
    return {a.Day_NC + a.Day, a.Month_NC + a.Month, a.Year_NC + a.Year};
}

int decimalCount(const QString &NbDecimal) {
    const QString text = NbDecimal.isEmpty() ? QStringLiteral("2") : NbDecimal;
    const double value = leadingNumber(text);
    // A text that gives no finite number, or one beyond a million, gives -1, which SetDecimal and
    // shownAmount both treat as out of range.
    if (!std::isfinite(value) || std::fabs(value) > 1e6)
        return -1;
    // For example "2.5" gives 2 and "3.5" gives 4.
    return int(std::nearbyint(value)); // the default rounding mode: a half to the even number
}

QString SetDecimal(Currency value, int NbDec, QChar decimalSymbol) {
    if (NbDec < 0 || NbDec > 2)
        return QString();
    return value.toString(NbDec, decimalSymbol, QChar(), Rounding::HalfAwayFromZero);
}

QString SetDecimal(Currency value, int NbDec) {
    const QString symbol = SystemInfo::current().regional().decimalSymbol;
    // An empty regional decimal symbol falls back to '.'.
    return SetDecimal(value, NbDec, symbol.isEmpty() ? QLatin1Char('.') : symbol.at(0));
}

Currency shownAmount(Currency value, int NbDec) {
    if (NbDec < 0 || NbDec > 2)
        return value;
    return value.rounded(NbDec, Rounding::HalfAwayFromZero);
}

} // namespace qdl
