#pragma once
// The rules of the options window that need no window: the values of its label rows and colour
// lists as the options file keeps them, the tests it makes of typed numbers and dates, and the
// layout row its Restore buttons take.
#include "core/platform/NumberEntry.h"
#include "core/platform/RegionalNumber.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace qdl {

// The colours of a colour list ("65280\16576\...\"), `count` of them: each item's leading
// decimal number, rounded to a whole number (0 for an item without one). Nothing when the list
// holds fewer items than `count` or a number that is no colour (below 0 or above 16777215).
std::optional<QList<int>> colourListItems(const QString &value, int count);
// `colours` as a colour list.
QString colourList(const QList<int> &colours);

// The text colour of item `index` of a letter row: "N" black (0), anything else, a missing
// letter included, white (16777215).
int letterRowColour(const QString &row, int index);
// The letter row of text colours: "N" for black, "O" for any other.
QString letterRow(const QList<int> &foreColours);

// Whether a typed text is a number as the regional symbols read it (core/platform/
// RegionalNumber.h): blanks around it, a sign, grouped digits, decimals, an exponent; an empty
// text is not.
bool isLocaleNumber(const QString &text, const NumberSymbols &symbols);

// How a text typed into the last invoice number stands: a number from 0 as the regional symbols
// read it, decimals included (so that a decimal symbol typed stays in sight and Save refuses the
// number with its message, never keeps the digits run together), a text on its way to one, or
// refused (a letter, a sign, the empty text), which the zone does not keep.
NumberEntry lastInvoiceEntry(const QString &text, const NumberSymbols &symbols);

// A whole number of the text (blanks around it allowed) when it lies within `min` to `max`.
std::optional<qint64> wholeNumberIn(const QString &text, qint64 min, qint64 max);

// The date form of the window's date fields: the system's short date format, with a four-digit
// year where the format has a two-digit one.
QString dateFieldFormat(const QString &shortDateFormat);

// The layout row (string 115 to 120) that the Restore buttons of the board sizes take: the width
// compared for equality with 800 and 1024, large fonts ("L") or small.
int restoreLayoutId(const QString &fontClass, int screenWidth);

// The numbers of a layout row ("40\0\200\...\"), from number 0; at most 17.
QList<int> layoutRowNumbers(const QString &row);

} // namespace qdl
