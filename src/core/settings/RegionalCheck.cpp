/*
 * Judges the system's short date format and its decimal and thousand symbols against the accepted
 * forms.
 */
#include "core/settings/RegionalCheck.h"

namespace qdl {

RegionalVerdict judgeRegionalSettings(const RegionalFacts &facts) {
    RegionalVerdict v;
    const QString &date = facts.shortDateFormat;
    // These are substring tests: "dddd" contains "ddd", and any run of five or more y's is
    // refused.
    v.dateAccepted = !date.contains(QLatin1String("ddd")) &&
                     !date.contains(QLatin1String("MMMM")) &&
                     !date.contains(QLatin1String("yyyyy"));
    const QString &dec = facts.decimalSymbol;
    v.decimalAccepted = dec == QLatin1String(".") || dec == QLatin1String(",");
    const QString &th = facts.thousandSymbol;
    const bool allowed = th.isEmpty() || th == QLatin1String(",") || th == QLatin1String(".") ||
                         (th.size() == 1 && isRegionalBlank(th.front()));
    // Tested first, so "," as both symbols gets 574 although "," is allowed.
    if (v.decimalAccepted && th == dec) {
        v.thousandAccepted = false;
        v.thousandMessage = 574;
    } else if (!allowed) {
        v.thousandAccepted = false;
        v.thousandMessage = 577;
    }
    return v;
}

} // namespace qdl
