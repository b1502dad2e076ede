/*
 * Computes the figures of the day header box. dayStatistics reads every resource through
 * RQ_Resource and the window's bookings through RQ_Reservation, then hands both lists to countDay,
 * which counts without the database. dayStatisticsText turns the figures into the box's lines.
 * Rooms and "*" resources are told apart only by the name test of isRoom.
 */
#include "core/board/DayStatistics.h"

#include "core/plandb/StoredQueries.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/Recordset.h"
#include "core/strings/ResText.h"

namespace qdl {

bool isRoom(const QString &resource) {
    return !resource.endsWith(QLatin1Char('*'));
}

DayStatistics countDay(const QStringList &resources, const QList<DayBooking> &bookings,
                       const QDate &day) {
    DayStatistics s;
    // Free starts as the number of rooms; bookings then take rooms away from it.
    for (const QString &name : resources)
        if (isRoom(name))
            ++s.free;
    s.anyBooking = !bookings.isEmpty();
    for (const DayBooking &b : bookings) {
        if (!isRoom(b.Resource)) {
            --s.free;
        } else if (b.Date_fin < day || b.Date_deb > day) {
            // does not touch the day
        } else if (b.Date_fin == day) {
            ++s.released;
            s.leaving += b.HowMany;
        } else if (b.Date_deb == day) {
            ++s.allotted;
            s.arriving += b.HowMany;
        } else {
            // Only a booking running strictly through the day takes a room. For example, rooms A
            // and B with one booking on A from the day before to the day after give free 1,
            // occupied 1.
            --s.free;
            ++s.occupied;
            s.present += b.HowMany;
        }
    }
    return s;
}

DbRead<DayStatistics> dayStatistics(const ConnectionPtr &connection, const QDate &day,
                                    const QDate &DD, const QDate &DF,
                                    const QStringList &visibleRows) {
    DbRead<DayStatistics> read;
    if (!connection || !connection->isOpen()) {
        read.status = DbStatus::failure(DbError::NotOpen, QStringLiteral("no planning is open"));
        return read;
    }

    QStringList resources;
    const CommandPtr qr = planQuery(connection, QStringLiteral("RQ_Resource"), &read.status);
    // The open is tried only when the query was had; either failure leaves its reason in
    // read.status.
    const RecordsetPtr rr = qr ? qr->open(&read.status) : nullptr;
    if (!rr)
        return read;
    const int name = rr->fieldIndex(QStringLiteral("Resource"));
    for (rr->moveFirst(); !rr->eof(); rr->moveNext())
        resources.append(rr->value(name).toString());

    // The board's own query of the window, with the same parameters as its drawing.
    const CommandPtr qd = planQuery(connection, QStringLiteral("RQ_Reservation"), &read.status);
    if (!qd)
        return read;
    qd->setParameter(0, DD);
    qd->setParameter(1, DF);
    // The query takes 42 parameters: the two window dates, then 40 row names. visibleRows.value(i)
    // gives an empty QString past the end of the list, so a shorter list fills the rest.
    for (int i = 0; i < 40; ++i)
        qd->setParameter(i + 2, visibleRows.value(i));
    const RecordsetPtr rs = qd->open(&read.status);
    if (!rs)
        return read;
    QList<DayBooking> bookings;
    const int fResource = rs->fieldIndex(QStringLiteral("Resource"));
    const int fDeb = rs->fieldIndex(QStringLiteral("Date_deb"));
    const int fFin = rs->fieldIndex(QStringLiteral("Date_fin"));
    const int fHowMany = rs->fieldIndex(QStringLiteral("HowMany"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        bookings.append({rs->value(fResource).toString(), rs->value(fDeb).toDate(),
                         rs->value(fFin).toDate(), rs->value(fHowMany).toInt()});
    // The value is set only after both reads succeeded.
    read.value = countDay(resources, bookings, day);
    return read;
}

QString dayStatisticsText(const DayStatistics &s, int Id_Lg) {
    // Forty dashes separate the three groups of figures.
    const QString rule(40, QLatin1Char('-'));
    const auto line = [&](int id, int figure) {
        // The text id of each line is shifted by the language offset, and the figure follows the
        // text directly.
        return Res_Text(id + Id_Lg) + QString::number(figure);
    };
    const QStringList lines{line(820, s.free),     line(821, s.occupied), rule,
                            line(822, s.released), line(823, s.allotted), rule,
                            line(824, s.present),  line(825, s.leaving),  line(826, s.arriving)};
    return lines.join(QStringLiteral("\r\n"));
}

} // namespace qdl
