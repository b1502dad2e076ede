#pragma once
// The booking history: the customer bookings (single bookings, split parts and group members;
// no group heads) of one period in one order, read from the plan's stored queries with the
// program's today, and the rule that finds the booking behind a line of the list.
#include "core/platform/db/Catalog.h"
#include "core/platform/db/DbStatus.h"
#include "core/state/GlobalState.h"

#include <QDate>
#include <QList>
#include <QString>

namespace qdl {

// Past: departure before today; in use: arrival on or before today and departure on or after
// it; future: arrival after today; all: every booking.
enum class HistoryPeriod { All, Past, In, Futur };

// The stored query of a period in date order (arrival, then customer) or in customer order
// (customer, then arrival).
QString historyQueryName(HistoryPeriod period, bool byDate);
// The string id of the period's heading in the printout ("ALL : ", "PAST USE : " ...).
int historyHeadingId(HistoryPeriod period);

// The bookings of the period in that order, each with its identity; line n of the list shows
// row n.
DbStatus readHistory(const Catalog &catalog, HistoryPeriod period, bool byDate,
                     QList<Current_Booking> *rows);

// Whether two lines show the same customer text: compared exactly, as the queries tell names
// apart (the program's order of names puts only identical names side by side), so that the
// lines of one customer and day stand together.
bool sameHistoryCustomer(const QString &a, const QString &b);

// The rank of line `row` (0 the first) among the lines of the same customer and arrival date
// that stand directly above it, itself included: 1 when the line above differs or there is none.
int historyRank(const QList<Current_Booking> &rows, int row);

// The booking of customer `name` arriving on `arrival` that is the `rank`-th such row from the
// first: its index, or -1 when there are fewer.
int historySearch(const QList<Current_Booking> &rows, const QString &name, QDate arrival, int rank);

} // namespace qdl
