#include "core/platform/NumberEntry.h"

namespace qdl {

NumberEntry numberEntryOf(const QString &text,
                          const std::function<bool(const QString &)> &isNumber) {
    if (isNumber(text))
        return NumberEntry::Number;
    // A text that a digit more makes a number is the start of one: a sign, a decimal or group
    // symbol and an exponent's letter all want a digit after them.
    if (text.trimmed().isEmpty() || isNumber(text + QLatin1Char('0')))
        return NumberEntry::Unfinished;
    return NumberEntry::Refused;
}

} // namespace qdl
