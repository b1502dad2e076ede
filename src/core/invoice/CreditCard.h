#pragma once
// Checking a credit-card number as typed: the Luhn check of its digits and the card issuer by
// the number of digits and the leading ones. Plain functions of text; they keep nothing and fail
// on no text (any text that gives no usable number answers as an invalid one).
#include <QString>

namespace qdl {

namespace CreditCard {

// The digits of `text`, in their order.
QString DigitsOnly(const QString &text);
// The digit at 1-based `position` of the digit text `digits`; 0 past the end (or before it).
int DigitAt(const QString &digits, int position);
// The sum of the decimal digits of `value` (0 for a negative value).
int DigitSum(int value);
// The Luhn check of the 13 to 16 digits of `text` (padded to 16 with leading zeros); false for
// fewer or more digits and for zeros only.
bool CardIsValid(const QString &text);
// The issuer of a valid number: "MasterCard", "Visa", "American Express", "Diners Club",
// "Discover" or "Other bank"; the empty text for an invalid number.
QString CardType(const QString &text);

} // namespace CreditCard

} // namespace qdl
