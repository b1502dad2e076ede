#include "core/platform/NumberEntry.h"

namespace qdl {

NumberEntry numberEntryOf(const QString &text, const std::function<bool(const QString &)> &isNumber,
                          QChar group) {
    if (isNumber(text))
        return NumberEntry::Number;
    if (text.trimmed().isEmpty())
        return NumberEntry::Unfinished;
    // A text that digits typed after it make a number is the start of one: a sign, a decimal
    // symbol and an exponent's letter want one digit, a group symbol the three of its group.
    QString completed = text;
    for (int digits = 1; digits <= 3; ++digits) {
        completed += QLatin1Char('0');
        if (isNumber(completed))
            return NumberEntry::Unfinished;
    }
    // A group symbol first (after blanks and a sign) waits for the digit in front of it; so does
    // a first group of zeros ("0,5", "0,500"), which no grouped number starts with.
    qsizetype first = 0;
    while (first < text.size() && text.at(first).isSpace() && !isGroupSymbol(text.at(first), group))
        ++first;
    if (first < text.size() &&
        (text.at(first) == QLatin1Char('-') || text.at(first) == QLatin1Char('+')))
        ++first;
    if (first < text.size() &&
        (isGroupSymbol(text.at(first), group) || text.at(first) == QLatin1Char('0'))) {
        QString withDigit = text;
        withDigit.insert(first, QLatin1Char('1'));
        if (numberEntryOf(withDigit, isNumber, group) != NumberEntry::Refused)
            return NumberEntry::Unfinished;
    }
    return NumberEntry::Refused;
}

} // namespace qdl
