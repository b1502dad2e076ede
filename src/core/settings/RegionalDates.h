#pragma once
// Dates as the user types them: in the system's short date format. A format with a two-digit
// year also takes the year typed with four digits (the program shows four where it has the room),
// and reads two digits in the window around today that the program uses for every two-digit year.
#include "core/platform/Clock.h"

#include <QDate>
#include <QString>

namespace qdl {

// The date `text` stands for in `shortDateFormat` (Qt pattern letters); null when it is none.
QDate readRegionalDate(const QString &text, const QString &shortDateFormat,
                       QDate today = qdl::today());

} // namespace qdl
