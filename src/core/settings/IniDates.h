#pragma once
// Dates as the options file stores them: "yymmdd" (and "ddmmyy" inside the results-reset value
// `Reset`). A two-digit year is read in the hundred years around today, from 70 years before
// to 29 years after today's year, so that the stored values keep working past 2029; the stored
// format itself does not change.
#include "core/platform/Clock.h"

#include <QDate>
#include <QString>

namespace qdl {

// The full year of the two-digit year `yy` (0 to 99) in the window around `today`.
int fullYear(int yy, QDate today = qdl::today());

// The date of a year, month and day where a month or day beyond its range (0 and negative
// numbers included) carries over into the neighbouring months or years, as the options' readers
// have always built dates: month 13 is January of the next year, day 0 the last day of the
// previous month. A year of 0 to 99 is read in the window around `today`. Null when the
// result lies outside the years 100 to 9999.
QDate dateSerial(int year, int month, int day, QDate today = qdl::today());

// A "yymmdd" value: year from characters 1-2, month from 3-4, day from 5-6, each the leading
// number of its characters (an empty or non-numeric part counts 0, as the older readers did).
QDate iniDate(const QString &yymmdd, QDate today = qdl::today());

// A "ddmmyy" value (the date inside `Reset`).
QDate iniDateDdmmyy(const QString &ddmmyy, QDate today = qdl::today());

// `date` as "yymmdd" and as "ddmmyy".
QString toIniDate(QDate date);
QString toIniDateDdmmyy(QDate date);

} // namespace qdl
