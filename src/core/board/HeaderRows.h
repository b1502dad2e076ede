#pragma once
// The board's two header rows (month and day) and the bands behind the bookings (week-ends,
// schedule periods, event days and past days), computed for a window of visible days.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace qdl {

// Texts of one visible day column.
struct HeaderColumn {
    QString dayText;   // weekday initial, CR LF, day of the month ("M\r\n5")
    QString monthText; // one character of the month name or its year, or empty
    int monthPair = 0; // the header colour pair (0 or 1) of the month label
};

// The header columns for `count` days from day index `firstIndex` of the board whose day 0 is
// `origin`. `monthNames`: twelve names, January first; `dayNames`: seven names, Sunday first.
// `back0`, `back1`: the back colour texts of the two standard pairs; a first of the month
// switches to pair 1 when the current back colour text is `back0`, to pair 0 otherwise.
QList<HeaderColumn> headerColumns(const QDate &origin, int firstIndex, int count,
                                  const QStringList &monthNames, const QStringList &dayNames,
                                  const QString &back0, const QString &back1);

// Columns (0-based within the window) whose day text begins with "S" or "D": the week-end
// days in English and French.
QList<int> weekendColumns(const QList<HeaderColumn> &columns);

// The column of an event day `days` after `today`, when it falls inside the window of `count`
// days from index `firstIndex`; nothing when `days` is 0 or the day is outside.
std::optional<int> eventColumn(const QDate &today, int days, const QDate &origin, int firstIndex,
                               int count);

// The number of hatched past columns: the days from the first visible date to today, at most
// 40; 0 when the window does not begin before today.
int pastColumns(const QDate &today, const QDate &origin, int firstIndex);

// The columns [first, last] of a schedule period that recurs every year from its stored year,
// inside the window; nothing when it does not show. A missing end or start takes the other
// date (a one-day period); both missing: nothing. A start after its end is read the other way
// round.
struct ColumnSpan {
    int first = 0, last = 0;
    bool operator==(const ColumnSpan &) const = default;
};
std::optional<ColumnSpan> periodColumns(QDate start, QDate end, const QDate &origin, int firstIndex,
                                        int count);

} // namespace qdl
