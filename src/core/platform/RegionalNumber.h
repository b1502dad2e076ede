#pragma once
// How a number typed with the regional symbols is read, the one reading of every number zone:
// blanks around it, a sign, the whole part, the decimal symbol and its decimals, an exponent.
// A group symbol stands only where it groups three digits of the whole part ("1,250",
// "12,500.5"): one to three digits before the first, not all zeros, exactly three after each.
// So "0,500" is no number: a first group of zeros groups nothing, and the text most likely
// meant a half typed with the other decimal symbol, never 500. Where the decimal
// symbol is "," and "." is not the group symbol, a "." can mean nothing but the decimal symbol
// and is read as one ("12.50" is twelve and a half under French formats).
#include <QChar>
#include <QString>
#include <QStringView>
#include <optional>

namespace qdl {

struct NumberSymbols {
    QChar decimal = QLatin1Char('.');
    QChar group; // null: none

    // The first characters of the station's regional symbols ("." when it has no decimal one).
    static NumberSymbols ofStation();

    // Whether `c` stands for the decimal symbol: the symbol itself, or the "." it takes.
    bool isDecimal(QChar c) const;
    // Whether a typed "." enters the decimal symbol: the decimal symbol is "," and "." is not
    // the group symbol.
    bool pointIsDecimal() const;
};

// Whether `c`, met in a number, is the group symbol `group`: the symbol itself, or any blank when
// the symbol is a blank.
bool isGroupSymbol(QChar c, QChar group);

// `text` in the C form: its sign, the digits of the whole part without group symbols, "." and the
// decimals, "e" and the exponent ("-1234.5", "1e3"). Nothing when it is no number: no digit, a
// character that has no place in a number, a group symbol out of its place.
std::optional<QString> plainNumberText(QStringView text, const NumberSymbols &symbols);
// The number `text` stands for, as a double; nothing when it is no number or beyond the doubles.
std::optional<double> regionalNumber(QStringView text, const NumberSymbols &symbols);

} // namespace qdl
