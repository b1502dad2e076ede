#pragma once
// How the invoice editor reads and writes the texts of its zones and line cells: amounts,
// numbers and dates with the station's regional symbols, and the amount patterns of the option
// `NbDecimal` ("#,###,##0", "#,###,##0.0", "#,###,##0.00"). Amounts are read into the money
// type, never into a binary floating type.
#include "core/platform/Currency.h"

#include <QDate>
#include <QString>
#include <optional>

namespace qdl {

struct InvoiceFormats {
    int NbDecimal = 2;          // decimals of the amounts; a pattern only for 0, 1 and 2
    bool OnlyIfDecExist = true; // whole amounts keep their text while none has decimals
    QChar decimalSymbol = QLatin1Char('.');
    QChar groupSymbol = QLatin1Char(',');
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy"); // Qt pattern letters

    // The station's regional symbols and date form with these two options.
    static InvoiceFormats ofStation(int nbDecimal, bool onlyIfDecExist);
    // The station's formats with the two options as the invoice editor takes them from section
    // Company of the options file `iniPath`: NbDecimal's leading number (empty counts as "2"),
    // OnlyIfDecExist true when empty or "O". Nothing is written.
    static InvoiceFormats ofOptions(const QString &iniPath);
};

// The largest amount a zone or a cell takes (ten thousand million): far enough inside the money
// type's range that the sums of a whole invoice cannot leave it.
inline constexpr qint64 MaxInvoiceAmount = 10'000'000'000LL;

// A cell or zone read as an amount: blanks around it, a sign (a minus may be followed by blanks,
// as in a payment's "- 100"), group symbols where they group three digits of the whole part, the
// regional decimal symbol, an exponent (core/platform/RegionalNumber.h). Nothing for an empty text,
// any other text, or an amount beyond MaxInvoiceAmount.
std::optional<Currency> readAmount(const QString &text, const InvoiceFormats &f);
// The same as a plain number (quantities, rates); nothing beyond 1e15.
std::optional<double> readNumber(const QString &text, const InvoiceFormats &f);
inline bool isNumber(const QString &text, const InvoiceFormats &f) {
    return readNumber(text, f).has_value();
}
// A date in the station's short form (or as yyyy-MM-dd); nothing otherwise.
std::optional<QDate> readDate(const QString &text, const InvoiceFormats &f);
QString dateText(const QDate &date, const InvoiceFormats &f);

// A number in its general form: no group symbol, no trailing zeros, the regional decimal symbol.
QString generalText(Currency value, const InvoiceFormats &f);
QString generalText(double value, const InvoiceFormats &f);

// The amount written with the pattern of NbDecimal (halves away from zero); nothing when
// NbDecimal is not 0, 1 or 2.
std::optional<QString> patternText(Currency value, const InvoiceFormats &f);
// The amount with the whole-number pattern "#,###,##0".
QString wholePatternText(Currency value, const InvoiceFormats &f);

// The amount rule of a line's cells 4 and 5: a text that is no amount stays; a whole amount
// stays as typed under OnlyIfDecExist; any other amount is rounded to NbDecimal decimals (halves
// to even), written with its pattern, and sets `DecExist`.
QString amountCellRule(const QString &cell, const InvoiceFormats &f, bool &DecExist);

// The text of a total, a subtotal or a modifier sum: "#,###,##0" of the value; unless the value
// is whole under OnlyIfDecExist, rounded to NbDecimal decimals (halves to even), written with
// its pattern, and `DecExist` set. `zeroIsPlain`: a value of exactly 0 is the text "0".
QString sumText(Currency &value, const InvoiceFormats &f, bool &DecExist, bool zeroIsPlain);

} // namespace qdl
