#pragma once
// The board's origin date: day index 0 of the board, kept as `FirstUse` ("yymmdd") in section
// `Remember` of the options file, so that it is the same for every plan the user opens. The
// options window shows it, proposes one from the bookings of the open plan, and stores it.
#include "core/platform/db/Connection.h"

#include <QDate>
#include <QString>

namespace qdl {

struct Global_State;

// The proposed origin date: the earliest start of a booking of the plan (any row of table
// Reservation: single bookings, group members and group heads) when it lies before `today`,
// and `today` otherwise. A row without a start date is passed over. A plan that refuses the read
// (or no plan open) gives no date: its `value` stands for nothing.
DbRead<QDate> SearchFirstDate(const ConnectionPtr &connection, const QDate &today);

// Stores `date` as the origin date: written as "yymmdd", read back into `FirstUse`, and today's
// index `WanNi` computed again (0 for an origin in the future, where the board then opens).
// False when the options file cannot be written or the date does not read back the same (a
// year outside the hundred years the two-digit year can name).
bool storeOriginDate(Global_State &g, const QDate &date, const QDate &today);

} // namespace qdl
