#include "core/settings/OptionValues.h"

#include <cmath>

namespace qdl {

std::optional<QStringList> splitIniList(const QString &value, int count) {
    QStringList items;
    qsizetype start = 0;
    for (int k = 0; k < count; ++k) {
        const qsizetype end = value.indexOf(QLatin1Char('\\'), start);
        if (end < 0)
            return std::nullopt;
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
        if (items.size() == capacity)
            return std::nullopt;
        items.append(item);
        item.clear();
    }
    return items;
}

double leadingNumber(const QString &text) {
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    QString number;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        number.append(text.at(i++));
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            number.append(c);
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number.append(c);
            point = true;
        } else {
            break;
        }
    }
    if (!digits)
        return 0;
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0;
}

std::optional<int> roundedInt(double value, int min, int max) {
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::nearbyint(value); // the default rounding sends halves to even
    if (rounded < min || rounded > max)
        return std::nullopt;
    return int(rounded);
}

} // namespace qdl
