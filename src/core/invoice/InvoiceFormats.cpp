#include "core/invoice/InvoiceFormats.h"

#include "core/accounts/AccountKinds.h"
#include "core/platform/SystemInfo.h"
#include "core/settings/RegionalDates.h"

#include <QLocale>
#include <cmath>

namespace qdl {

namespace {

QChar firstOr(const QString &text, QChar fallback) {
    return text.isEmpty() ? fallback : text.at(0);
}

// The text in the C form: blanks after a leading minus and group symbols between digits taken
// out, the regional decimal symbol made a point. Empty when a character has no place in a number.
QString plainNumberText(const QString &text, const InvoiceFormats &f) {
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('-')))
        t = QLatin1Char('-') + t.mid(1).trimmed();
    QString out;
    out.reserve(t.size());
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (isGroupSymbol(c, f.groupSymbol) && f.groupSymbol != f.decimalSymbol && i > 0 &&
            t.at(i - 1).isDigit() && i + 1 < t.size() && t.at(i + 1).isDigit())
            continue;
        if (c == f.decimalSymbol)
            out += QLatin1Char('.');
        else if (c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('+') ||
                 c == QLatin1Char('e') || c == QLatin1Char('E'))
            out += c;
        else
            return QString();
    }
    return out;
}

} // namespace

InvoiceFormats InvoiceFormats::ofStation(int nbDecimal, bool onlyIfDecExist) {
    const RegionalFacts r = SystemInfo::current().regional();
    InvoiceFormats f;
    f.NbDecimal = nbDecimal;
    f.OnlyIfDecExist = onlyIfDecExist;
    f.decimalSymbol = firstOr(r.decimalSymbol, QLatin1Char('.'));
    f.groupSymbol = firstOr(r.thousandSymbol, QChar());
    f.shortDateFormat = r.shortDateFormat;
    return f;
}

std::optional<double> readNumber(const QString &text, const InvoiceFormats &f) {
    const QString plain = plainNumberText(text, f);
    if (plain.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > 1e15)
        return std::nullopt;
    return value;
}

std::optional<Currency> readAmount(const QString &text, const InvoiceFormats &f) {
    const QString plain = plainNumberText(text, f);
    if (plain.isEmpty())
        return std::nullopt;
    std::optional<Currency> value = Currency::parse(plain);
    if (!value) {
        // Exponents and other forms the plain reading does not take.
        const std::optional<double> number = readNumber(text, f);
        if (!number)
            return std::nullopt;
        value = Currency::fromDouble(*number);
        if (!value)
            return std::nullopt;
    }
    if (value->abs() > Currency::fromWhole(MaxInvoiceAmount))
        return std::nullopt;
    return value;
}

std::optional<QDate> readDate(const QString &text, const InvoiceFormats &f) {
    QDate d = readRegionalDate(text, f.shortDateFormat);
    if (!d.isValid())
        d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

QString dateText(const QDate &date, const InvoiceFormats &f) {
    return date.isValid() ? date.toString(f.shortDateFormat) : QString();
}

QString generalText(Currency value, const InvoiceFormats &f) {
    return generalNumberText(value, f.decimalSymbol);
}

QString generalText(double value, const InvoiceFormats &f) {
    QString t = QLocale::c().toString(value, 'g', 15);
    if (f.decimalSymbol != QLatin1Char('.'))
        t.replace(QLatin1Char('.'), f.decimalSymbol);
    return t;
}

std::optional<QString> patternText(Currency value, const InvoiceFormats &f) {
    if (f.NbDecimal < 0 || f.NbDecimal > 2)
        return std::nullopt;
    return value.toString(f.NbDecimal, f.decimalSymbol, f.groupSymbol);
}

QString wholePatternText(Currency value, const InvoiceFormats &f) {
    return value.toString(0, f.decimalSymbol, f.groupSymbol);
}

namespace {

bool isWhole(Currency value) {
    return value.units() % Currency::Scale == 0;
}

// Rounded to NbDecimal decimals (halves to even) and written with its pattern; a value of an
// odd NbDecimal keeps all its decimals.
QString roundedPatternText(Currency &value, const InvoiceFormats &f) {
    if (f.NbDecimal >= 0 && f.NbDecimal <= 4)
        value = value.rounded(f.NbDecimal, Rounding::HalfEven);
    if (const std::optional<QString> t = patternText(value, f))
        return *t;
    return generalText(value, f);
}

} // namespace

QString amountCellRule(const QString &cell, const InvoiceFormats &f, bool &DecExist) {
    std::optional<Currency> value = readAmount(cell, f);
    if (!value)
        return cell;
    if (f.OnlyIfDecExist && isWhole(*value))
        return cell;
    DecExist = true;
    if (f.NbDecimal < 0 || f.NbDecimal > 2)
        return cell; // no pattern applies: the amount keeps its text
    return roundedPatternText(*value, f);
}

QString sumText(Currency &value, const InvoiceFormats &f, bool &DecExist, bool zeroIsPlain) {
    QString text = wholePatternText(value, f);
    if (zeroIsPlain && value.isZero())
        return QStringLiteral("0");
    if (f.OnlyIfDecExist && isWhole(value))
        return text;
    DecExist = true;
    return roundedPatternText(value, f);
}

} // namespace qdl
