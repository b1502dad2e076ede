/*
 * Works out, for each night from today, how many counted resources of each category are free and
 * which single resources are free. SetAvailabilityTables reads the result resources, prepares
 * RQ_Free for the span, reads its bookings through openFreeDays and passes both to build. Flg_OkCl
 * tells whether tables were built. build starts with every counted resource free on every day,
 * then takes away each booking's nights.
 */
#include "core/reports/AvailabilityTables.h"

#include "core/plandb/StoredQueries.h"
#include "core/platform/Clock.h"
#include "core/state/GlobalState.h"

#include <QHash>

namespace qdl {

void AvailabilityTables::reset(int nbDays, int nbResources) {
    nbDays_ = std::max(0, nbDays);
    nbResources_ = std::max(0, nbResources);
    count_ = {};
    // There is one extra day row, because the booking loop can reach d equal to nbDays_.
    free_.assign(size_t(nbDays_ + 1), {});
    // Each flag row has a stride of nbResources_ + 1.
    flags_.assign(size_t(nbDays_ + 1) * size_t(nbResources_ + 1), 0);
}

bool AvailabilityTables::build(const QList<RowResource> &resources,
                               const QList<FreeBooking> &bookings, QDate today, int nbDays) {
    reset(nbDays, int(resources.size()));
    // With no resources the tables stay empty and false is returned.
    if (resources.isEmpty())
        return false;
    const auto inView = [](int c) { return c >= 0 && c < Categories; };
    for (const RowResource &r : resources)
        if (countedResource(r.Resource) && inView(r.Color) && r.Color <= 5)
            ++count_[size_t(r.Color)];
    for (int d = 0; d < nbDays_; ++d) {
        for (int c = 0; c <= 5; ++c)
            free_[size_t(d)][size_t(c)] = count_[size_t(c)];
        for (int r = 0; r < nbResources_; ++r)
            flags_[size_t(d) * size_t(nbResources_ + 1) + size_t(r)] = 1;
    }

    // Each name to its first resource, case counting.
    QHash<QString, int> indexOf;
    // Inserting from last to first lets the first resource of a repeated name win, because a later
    // insert overwrites.
    for (int r = nbResources_ - 1; r >= 0; --r)
        indexOf.insert(resources[r].Resource, r);
    for (const FreeBooking &b : bookings) {
        if (!countedResource(b.Resource) || !b.Date_Deb.isValid() || !b.Date_Fin.isValid())
            continue;
        const auto found = indexOf.constFind(b.Resource);
        if (found == indexOf.cend())
            continue;
        const int r = *found;
        const int c = resources[r].Color;
        // s is the start's offset from today and n the number of nights; the day of departure
        // stays free. Example: s = 2 and n = 5 take days 2 to 6, while s = −3 and n = 5 take only
        // days 0 and 1.
        const qint64 s = today.daysTo(b.Date_Deb);
        const qint64 n = b.Date_Deb.daysTo(b.Date_Fin);
        for (qint64 d = std::max<qint64>(s, 0); d <= s + n - 1; ++d) {
            if (d > nbDays_)
                break;
            // The free count drops only for categories 0 to 5, but the resource's flag is cleared
            // whatever its colour.
            if (c >= 0 && c <= 5)
                free_[size_t(d)][size_t(c)] -= 1;
            flags_[size_t(d) * size_t(nbResources_ + 1) + size_t(r)] = 0;
        }
    }
    return true;
}

namespace {
// The rows of RQ_Free with its parameters, their resource and day numbers (openDaysOf). The
// tables do not depend on the rows' order: when the query has its usual shape, its rows are
// read without it and without the columns nobody reads, which halves the reading.
RecordsetPtr openFreeDays(const ConnectionPtr &connection, const CommandPtr &query,
                          DbStatus *status) {
    static const QString head = QStringLiteral("SELECT Reservation.* FROM Reservation WHERE ");
    const QString sql = query->sql();
    const qsizetype order = sql.lastIndexOf(QLatin1String(" ORDER BY "));
    // When the SQL does not start with this head or has no ORDER BY, the query is opened exactly
    // as prepared.
    if (!sql.startsWith(head) || order < 0)
        return openDaysOf(connection, query, QStringLiteral("Resource"), status);
    // The WHERE text up to the last ORDER BY is kept, and the three columns come in the order the
    // reader expects: resource, start, end.
    const QString rows = QStringLiteral("SELECT Resource, Date_Deb, Date_Fin FROM Reservation "
                                        "WHERE ") +
                         sql.mid(head.size(), order - head.size());
    const CommandPtr unordered = Command::fromSql(connection, rows, query->parameterCount());
    // The parameters are copied by position, so the rebuilt query sees the same span.
    for (int i = 0; i < query->parameterCount(); ++i)
        unordered->setParameter(i, query->parameter(i));
    return openDaysOf(connection, unordered, QStringLiteral("Resource"), status);
}
} // namespace

DbRead<QList<RowResource>> SetAvailabilityTables(Global_State &g, int NbDays,
                                                 AvailabilityTables &tables) {
    // Cleared first, so every early return leaves it false.
    g.Flg_OkCl = false;
    DbRead<QList<RowResource>> read = readResultResources(g);
    if (!read.ok())
        return read;
    QList<FreeBooking> bookings;
    const QDate first = today();
    // The query the opening of the plan prepared, or one of the station's own.
    if (!g.QF && g.Cnt_DB)
        g.QF = planQuery(g.Cnt_DB, QStringLiteral("RQ_Free"), &read.status);
    if (!read.value.isEmpty() && g.QF && NbDays > 0) {
        g.QF->setParameter(0, first);
        // The span runs from today to NbDays − 1 days later, both ends included.
        g.QF->setParameter(1, first.addDays(NbDays - 1));
        if (const RecordsetPtr rs = openFreeDays(g.Cnt_DB, g.QF, &read.status)) {
            bookings.reserve(rs->recordCount());
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                bookings.append(
                    {rs->value(0).toString(), dayOf(rs->value(1)), dayOf(rs->value(2))});
        }
    }
    // The bookings refused: the resources alone stand for nothing.
    if (!read.ok()) {
        read.value.clear();
        return read;
    }
    // build returns false with no resources, so Flg_OkCl is true only when the tables hold data.
    g.Flg_OkCl = tables.build(read.value, bookings, first, NbDays);
    return read;
}

} // namespace qdl
