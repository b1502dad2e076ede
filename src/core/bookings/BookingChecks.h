#pragma once
// What a booking row may hold, checked before anything is written: the dialogs check their
// typed texts with these, and every writer checks the booking it is given.
#include "core/bookings/BookingOutcome.h"
#include "core/state/GlobalState.h"

#include <QString>
#include <optional>

namespace qdl {

constexpr int MaxPersons = 32767;   // the plan keeps persons in 16 bits
constexpr int MaxRequested = 32767; // resources asked for at once

// The number of persons a text box holds: a whole number from 0 to MaxPersons, blanks around
// it allowed; nothing otherwise.
std::optional<int> personsFromText(const QString &text);

// The number of resources asked for: a whole number from 1 to MaxRequested; nothing otherwise
// (a number below 1 would book every free resource of the category).
std::optional<int> requestedFromText(const QString &text);

// The invoice number a text stands for, read from its start as the program always has: leading
// blanks skipped, reading stops at the first character that cannot continue the number, a
// fraction rounds to the nearest whole number (halves to the even one), a text without a
// leading number is 0. Nothing when the number lies beyond 32 bits.
std::optional<qint32> invoiceNumberOf(const QString &text);

// The length of a text as the plan counts it against its column's limit (characters, not
// UTF-16 units).
int planTextLength(const QString &text);

// The greatest length of a text column of Reservation (Resource 12, Nom 25, Email 40,
// Remarque 250).
int bookingColumnSize(const QString &column);

// Whether `b` can be written as a booking row: what every writer of the plan checks
// (StoredValues: dates of the years 1 to 9999, texts without control characters, the invoice
// number empty or whole), the first day before the last (279), persons,
// colour, codes, group and invoice numbers in range, a resource unless it is a group head, and
// every text within its column. The outcome names the first fault found.
BookingOutcome checkBooking(const Current_Booking &b);

} // namespace qdl
