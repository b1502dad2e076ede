#include "core/platform/RegionalNumber.h"

#include "core/platform/SystemInfo.h"

#include <cmath>

namespace qdl {

namespace {

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool isSign(QChar c) {
    return c == QLatin1Char('-') || c == QLatin1Char('+');
}

} // namespace

NumberSymbols NumberSymbols::ofStation() {
    const RegionalFacts r = SystemInfo::current().regional();
    NumberSymbols s;
    if (!r.decimalSymbol.isEmpty())
        s.decimal = r.decimalSymbol.front();
    if (!r.thousandSymbol.isEmpty())
        s.group = r.thousandSymbol.front();
    return s;
}

bool NumberSymbols::pointIsDecimal() const {
    return decimal == QLatin1Char(',') && group != QLatin1Char('.');
}

bool NumberSymbols::isDecimal(QChar c) const {
    return c == decimal || (c == QLatin1Char('.') && pointIsDecimal());
}

bool isGroupSymbol(QChar c, QChar group) {
    return !group.isNull() && (c == group || (isRegionalBlank(group) && isRegionalBlank(c)));
}

std::optional<QString> plainNumberText(QStringView text, const NumberSymbols &symbols) {
    const QStringView t = text.trimmed();
    // A group symbol equal to the decimal one is set aside, so that character only ever reads as
    // decimal.
    const QChar group = symbols.group == symbols.decimal ? QChar() : symbols.group;
    QString out;
    out.reserve(t.size());
    qsizetype i = 0;
    if (i < t.size() && isSign(t[i]))
        out += t[i++];
    // The whole part: the digits since the last group symbol are counted.
    int digits = 0;
    int run = 0;
    bool grouped = false;
    bool zeros = true; // no digit but 0 so far
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (isDigit(c)) {
            out += c;
            ++run;
            ++digits;
            if (c != QLatin1Char('0'))
                zeros = false;
        } else if (isGroupSymbol(c, group)) {
            // run counts the digits since the last group symbol. A leading or doubled symbol (run
            // 0), more than three digits before the first, a later group not of three, or a first
            // group of zeros is refused.
            if (run == 0 || run > 3 || (grouped && run != 3) || (!grouped && zeros))
                return std::nullopt;
            grouped = true;
            run = 0;
        } else {
            break;
        }
    }
    // The last group needs three digits too: "1,25" is refused, "1,250" kept.
    if (grouped && run != 3)
        return std::nullopt;
    if (i < t.size() && symbols.isDecimal(t[i])) {
        out += QLatin1Char('.');
        for (++i; i < t.size() && isDigit(t[i]); ++i) {
            out += t[i];
            ++digits;
        }
    }
    // digits counts both parts, so a lone sign or decimal symbol is refused while ".5" passes.
    if (digits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        out += QLatin1Char('e');
        ++i;
        if (i < t.size() && isSign(t[i]))
            out += t[i++];
        const qsizetype first = i;
        for (; i < t.size() && isDigit(t[i]); ++i)
            out += t[i];
        if (i == first)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    return out;
}

std::optional<double> regionalNumber(QStringView text, const NumberSymbols &symbols) {
    const std::optional<QString> plain = plainNumberText(text, symbols);
    if (!plain)
        return std::nullopt;
    bool ok = false;
    const double value = plain->toDouble(&ok);
    // A failed conversion or an infinite result, as from "1e999", gives nothing.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace qdl
