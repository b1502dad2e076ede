#pragma once
// The regional formats the program works with: dates are written and read with the system's
// short date format, amounts with its decimal and thousand symbols. Only formats inside a few
// rules are accepted.
#include "core/platform/SystemInfo.h"

namespace qdl {

struct RegionalVerdict {
    bool dateAccepted = true;     // no "ddd", "MMMM" or "yyyyy" in the short date format
    bool decimalAccepted = true;  // exactly "." or ","
    bool thousandAccepted = true; // ",", ".", a blank (the space, the no-break space or the
                                  // narrow one that stands for it) or nothing, and not the
                                  // decimal symbol when that one is accepted
    // The string id that explains a refused thousand symbol: 574 when it equals the accepted
    // decimal symbol, 577 when it is not one of the allowed symbols; 0 when accepted.
    int thousandMessage = 0;

    bool accepted() const { return dateAccepted && decimalAccepted && thousandAccepted; }
};

RegionalVerdict judgeRegionalSettings(const RegionalFacts &facts);

} // namespace qdl
