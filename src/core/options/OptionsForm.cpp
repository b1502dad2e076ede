/*
 * Converts the options window's values between the text the options file keeps and the numbers the
 * window edits. It covers backslash-terminated colour and layout lists, letter rows of text
 * colours, typed numbers checked against the regional symbols, date formats and the layout row the
 * Restore buttons take. Every function stands alone, with no shared state.
 */
#include "core/options/OptionsForm.h"

#include "core/settings/OptionValues.h"

#include <cmath>

namespace qdl {

std::optional<QList<int>> colourListItems(const QString &value, int count) {
    const std::optional<QStringList> items = splitIniList(value, count);
    if (!items)
        return std::nullopt;
    QList<int> colours;
    for (const QString &item : *items) {
        // The rounding comes before the range test: "16777215.4" is kept as 16777215, and "-0.4"
        // rounds to minus zero, which is not below 0 and becomes 0.
        const double number = std::round(leadingNumber(item));
        if (number < 0 || number > 16777215)
            return std::nullopt;
        colours << int(number);
    }
    return colours;
}

// Every item, the last included, is followed by a backslash: {255, 0} gives "255\0\". An empty
// list gives empty text.
QString colourList(const QList<int> &colours) {
    QString text;
    for (int c : colours)
        text += QString::number(c) + QLatin1Char('\\');
    return text;
}

int letterRowColour(const QString &row, int index) {
    return index < row.size() && row.at(index) == QLatin1Char('N') ? 0 : 16777215;
}

QString letterRow(const QList<int> &foreColours) {
    QString row;
    // Every non-zero colour becomes "O", so red is read back by letterRowColour as white.
    for (int c : foreColours)
        row += c == 0 ? QLatin1Char('N') : QLatin1Char('O');
    return row;
}

bool isLocaleNumber(const QString &text, const NumberSymbols &symbols) {
    return regionalNumber(text, symbols).has_value();
}

NumberEntry lastInvoiceEntry(const QString &text, const NumberSymbols &symbols) {
    if (text.trimmed().isEmpty())
        return NumberEntry::Refused;
    const auto fromZero = [&](const QString &t) {
        const std::optional<double> n = regionalNumber(t, symbols);
        // The sign test refuses "-0" even though it reads as 0.
        return n && *n >= 0 && !t.trimmed().startsWith(QLatin1Char('-'));
    };
    return numberEntryOf(text, fromZero, symbols.group);
}

std::optional<qint64> wholeNumberIn(const QString &text, qint64 min, qint64 max) {
    bool ok = false;
    // toLongLong takes plain digits only, so "1.0" or a grouped "1,000" is refused.
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok || n < min || n > max)
        return std::nullopt;
    return n;
}

QString dateFieldFormat(const QString &shortDateFormat) {
    QString format = shortDateFormat;
    // "dd.MM.yy" becomes "dd.MM.yyyy"; a format that already holds "yyyy" is kept as it is.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

int restoreLayoutId(const QString &fontClass, int screenWidth) {
    const bool large = fontClass == QLatin1String("L");
    if (screenWidth == 800)
        return large ? 115 : 116;
    if (screenWidth == 1024)
        return large ? 117 : 118;
    // Any other width, such as 1280, takes 119 or 120; any font class but "L" counts as small.
    return large ? 119 : 120;
}

QList<int> layoutRowNumbers(const QString &row) {
    QList<int> numbers;
    QString current;
    // An item counts only when a backslash ends it, so "40\0\200" gives {40, 0}. A non-numeric
    // item gives 0, and items past the 17th are skipped.
    for (const QChar ch : row) {
        if (ch == QLatin1Char('\\')) {
            if (numbers.size() < 17)
                numbers << current.toInt();
            current.clear();
        } else {
            current += ch;
        }
    }
    return numbers;
}

} // namespace qdl
