/*
 * Converts between the invoice editor's texts and values. The options and regional symbols are
 * gathered once into an InvoiceFormats, which every reader and writer takes. Amounts are parsed as
 * Currency, falling back to the number reading for forms the direct parse rejects. They are
 * written either in general form or with the pattern that NbDecimal chooses. amountCellRule and
 * sumText combine reading, the OnlyIfDecExist test, rounding and writing, and they raise the
 * caller's DecExist flag.
 */
#include "core/invoice/InvoiceFormats.h"

#include "core/accounts/AccountKinds.h"
#include "core/platform/RegionalNumber.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/RegionalDates.h"
#include "core/strings/LeadingNumber.h"

#include <QLocale>
#include <cmath>

namespace qdl {

namespace {

// A payment's "- 100" as "-100".
QString withoutBlankAfterMinus(const QString &text) {
    QString t = text.trimmed();
    if (t.startsWith(QLatin1Char('-')))
        t = QLatin1Char('-') + t.mid(1).trimmed();
    return t;
}

} // namespace

InvoiceFormats InvoiceFormats::ofStation(int nbDecimal, bool onlyIfDecExist) {
    const NumberSymbols symbols = NumberSymbols::ofStation();
    InvoiceFormats f;
    f.NbDecimal = nbDecimal;
    f.OnlyIfDecExist = onlyIfDecExist;
    f.decimalSymbol = symbols.decimal;
    f.groupSymbol = symbols.group;
    f.shortDateFormat = SystemInfo::current().regional().shortDateFormat;
    return f;
}

InvoiceFormats InvoiceFormats::ofOptions(const QString &iniPath) {
    const QString company = QStringLiteral("Company");
    QString decimals = Ini_Read(company, QStringLiteral("NbDecimal"), QString(), iniPath);
    if (decimals.isEmpty())
        decimals = QStringLiteral("2");
    const QString onlyIf = Ini_Read(company, QStringLiteral("OnlyIfDecExist"), QString(), iniPath);
    // An NbDecimal of "3x" gives 3. OnlyIfDecExist is off only when it is set to something other
    // than "O".
    return ofStation(int(leadingNumber(decimals)),
                     onlyIf.isEmpty() || onlyIf == QLatin1String("O"));
}

std::optional<double> readNumber(const QString &text, const InvoiceFormats &f) {
    const std::optional<double> value =
        regionalNumber(withoutBlankAfterMinus(text), NumberSymbols{f.decimalSymbol, f.groupSymbol});
    if (!value || std::fabs(*value) > 1e15)
        return std::nullopt;
    return value;
}

std::optional<Currency> readAmount(const QString &text, const InvoiceFormats &f) {
    std::optional<Currency> value =
        Currency::parse(withoutBlankAfterMinus(text), f.decimalSymbol, f.groupSymbol);
    if (!value) {
        // Exponents and other forms the plain reading does not take.
        const std::optional<double> number = readNumber(text, f);
        if (!number)
            return std::nullopt;
        // The fallback reads the original text, which readNumber cleans itself, and the resulting
        // double must still convert to Currency.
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
    // Dates in year-month-day form are accepted whatever the station's short form is.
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
    // The value is written with fifteen significant digits in the C locale, then the point becomes
    // the regional symbol: 1234.5 with a comma symbol gives "1234,5".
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
    // Rounding covers NbDecimal up to 4, but patternText only covers up to 2, so with 3 or 4 the
    // rounded value is written in general form. The value is rounded in place, so the caller's
    // Currency keeps the rounded amount.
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
    // Under OnlyIfDecExist, a whole amount keeps the typed text, group symbols and all, and does
    // not set DecExist.
    if (f.OnlyIfDecExist && isWhole(*value))
        return cell;
    DecExist = true;
    if (f.NbDecimal < 0 || f.NbDecimal > 2)
        return cell; // no pattern applies: the amount keeps its text
    return roundedPatternText(*value, f);
}

QString sumText(Currency &value, const InvoiceFormats &f, bool &DecExist, bool zeroIsPlain) {
    QString text = wholePatternText(value, f);
    // A zero returns "0" before the OnlyIfDecExist test, so it neither sets DecExist nor takes the
    // pattern.
    if (zeroIsPlain && value.isZero())
        return QStringLiteral("0");
    if (f.OnlyIfDecExist && isWhole(value))
        return text;
    DecExist = true;
    // Unlike in amountCellRule, an NbDecimal outside 0 to 2 still reaches this point, and the
    // value falls back to general text after rounding.
    return roundedPatternText(value, f);
}

} // namespace qdl
