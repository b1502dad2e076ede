/*
 * Proposes an origin date from the plan's bookings and stores the chosen one in the options file.
 * Global_State's FirstUse and WanNi are then refreshed from what the file reads back.
 */
#include "core/board/OriginDate.h"

#include "core/platform/db/Recordset.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/IniDates.h"
#include "core/state/GlobalState.h"

#include <algorithm>

namespace qdl {

DbRead<QDate> SearchFirstDate(const ConnectionPtr &connection, const QDate &today) {
    DbRead<QDate> first;
    const RecordsetPtr rows = Recordset::openSql(
        connection, QStringLiteral("SELECT Date_Deb FROM Reservation WHERE Date_Deb < ?1"), {today},
        &first.status);
    if (!rows)
        return first;
    // Only starts before today are returned, and the minimum starts at today, so an empty result
    // proposes today.
    first.value = today;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        const QDate start = rows->value(0).toDate();
        if (start.isValid() && start < first.value)
            first.value = start;
    }
    return first;
}

bool storeOriginDate(Global_State &g, const QDate &date, const QDate &today) {
    if (!date.isValid())
        return false;
    const QString Remember = QStringLiteral("Remember");
    if (!Ini_Write(Remember, QStringLiteral("FirstUse"), toIniDate(date), g.PathIni))
        return false;
    // The state takes the value read back, so a date that does not survive the two-digit year
    // still changes FirstUse while the answer is false.
    const QDate read =
        iniDate(Ini_Read(Remember, QStringLiteral("FirstUse"), QString(), g.PathIni), today);
    if (!read.isValid())
        return false;
    g.FirstUse = read;
    // An origin 10 days before today gives WanNi 10.
    g.WanNi = int(std::max<qint64>(0, read.daysTo(today)));
    return read == date;
}

} // namespace qdl
