/*
 * Helpers that read option-file texts: splitting backslash-terminated lists, rounding into an int
 * range, and reading an alarm day count as whole days.
 */
#include "core/settings/OptionValues.h"

#include "core/platform/RegionalNumber.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace qdl {

std::optional<QStringList> splitIniList(const QString &value, int count) {
    QStringList items;
    qsizetype start = 0;
    for (int k = 0; k < count; ++k) {
        const qsizetype end = value.indexOf(QLatin1Char('\\'), start);
        if (end < 0)
            return std::nullopt;
        // With count 2, "a\b\c\" gives "a" and "b"; with count 4, nothing.
        items.append(value.mid(start, end - start));
        start = end + 1;
    }
    return items;
}

std::optional<QStringList> splitTextItems(const QString &text, int capacity) {
    QStringList items;
    QString item;
    for (const QChar c : text) {
        if (c != QLatin1Char('\\')) {
            item.append(c);
            continue;
        }
        // Checked before appending: capacity 3 takes "a\b\c\", but a fourth separator gives
        // nothing.
        if (items.size() == capacity)
            return std::nullopt;
        items.append(item);
        item.clear();
    }
    return items;
}

std::optional<int> roundedInt(double value, int min, int max) {
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // the default rounding sends halves to even
    // Compared as a double, so the int conversion only sees values in range.
    if (rounded < min || rounded > max)
        return std::nullopt;
    return int(rounded);
}

int alarmDayCount(const QString &count) {
    const double days = std::trunc(regionalNumber(count, NumberSymbols::ofStation()).value_or(0.0));
    // Clamping as a double keeps the int conversion defined.
    return int(std::clamp(days, double(INT_MIN), double(INT_MAX)));
}

} // namespace qdl
