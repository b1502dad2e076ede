#pragma once
// The colour marks of single days, kept in table DayColor of the plan (one row per marked
// day): 1 red, 2 blue, 3 green, 4 yellow; no row means the standard colours of the header.
#include "core/platform/db/Connection.h"

#include <QDate>
#include <QList>
#include <optional>

namespace qdl {

struct Global_State;

enum DayColorCode { DayStandard = 0, DayRed = 1, DayBlue = 2, DayGreen = 3, DayYellow = 4 };

// The back and text colours of a marked day header (Windows colour values); nothing for the
// standard colours and for a code the program does not know.
struct DayColorPair {
    int back = 0;
    int fore = 0;
    bool operator==(const DayColorPair &) const = default;
};
std::optional<DayColorPair> dayColorPair(int code);

// Stores the mark `code` of `day` in the open plan: code 0 removes the day's mark, codes 1 to
// 4 set it (changing the first row of that day, or adding one). One transaction: a failure
// leaves the table as it was. Nothing is written, and the answer says why, when no plan is
// open, at a consulting station or on a plan opened read-only.
DbStatus storeDayColor(const Global_State &g, const QDate &day, int code);

// The marks of the days `from` to `to`, in day order.
struct DayMark {
    QDate day;
    int code = 0;
    bool operator==(const DayMark &) const = default;
};
DbRead<QList<DayMark>> dayMarks(const ConnectionPtr &connection, const QDate &from,
                                const QDate &to);

} // namespace qdl
