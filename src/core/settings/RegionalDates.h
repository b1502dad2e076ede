#pragma once
// Dates as the user types them. Every zone that takes a typed date reads it here, in the order of
// day, month and year of the system's short date format: one or two digits for the day and the
// month (or the month's name), two or four for the year, separated by "/", ".", "-", blanks or
// the format's own separators; a day and month alone are a day of the current year. A two-digit
// year is read in the window around today that the program uses for every two-digit year, and
// the day is checked in the year that window gives.
#include "core/platform/Clock.h"

#include <QDate>
#include <QString>

namespace qdl {

// The date `text` stands for under `shortDateFormat` (Qt pattern letters); null when it is none.
QDate readRegionalDate(const QString &text, const QString &shortDateFormat,
                       QDate today = qdl::today());

} // namespace qdl
