/*
 * Names the stored queries and headings of the history periods, reads a period's bookings in list
 * order, and finds a booking again from a line. historyRank gives a line's rank among the
 * identical customer-and-arrival lines directly above it, and historySearch turns such a rank back
 * into an index in a list.
 */
#include "core/reports/HistoryLists.h"

#include "core/bookings/BookingRecord.h"

namespace qdl {

QString historyQueryName(HistoryPeriod period, bool byDate) {
    // Indexed by the enum's order All, Past, In, Futur: the In period by date gives
    // RQ_Review_D_Present.
    static const char *const names[] = {"All", "Past", "Present", "Futur"};
    return QStringLiteral("RQ_Review_%1_%2")
        .arg(byDate ? QLatin1Char('D') : QLatin1Char('N'))
        .arg(QLatin1String(names[int(period)]));
}

int historyHeadingId(HistoryPeriod period) {
    // String ids in the same enum order as the query names.
    static constexpr int ids[] = {757, 316, 302, 298};
    return ids[int(period)];
}

DbStatus readHistory(const Catalog &catalog, HistoryPeriod period, bool byDate,
                     QList<Current_Booking> *rows) {
    // Cleared first, so a failed lookup of the query leaves an empty list.
    rows->clear();
    DbStatus status;
    const CommandPtr query = catalog.view(historyQueryName(period, byDate), &status);
    if (!query)
        return status;
    return readBookings(query, rows);
}

bool sameHistoryCustomer(const QString &a, const QString &b) {
    return a == b;
}

int historyRank(const QList<Current_Booking> &rows, int row) {
    if (row < 0 || row >= rows.size())
        return 1;
    const Current_Booking &line = rows.at(row);
    int rank = 1;
    for (int above = row - 1; above >= 0; --above) {
        const Current_Booking &other = rows.at(above);
        // Only lines directly above count: the first differing line stops the walk.
        if (!sameHistoryCustomer(other.Nom_L, line.Nom_L) || other.DD_L != line.DD_L)
            break;
        ++rank;
    }
    return rank;
}

int historySearch(const QList<Current_Booking> &rows, const QString &name, QDate arrival,
                  int rank) {
    // Matches are counted across the whole list, so rank 2 returns the second matching row even
    // when other rows stand between the two.
    int counter = 1;
    for (int i = 0; i < rows.size(); ++i) {
        const Current_Booking &row = rows.at(i);
        if (!sameHistoryCustomer(row.Nom_L, name) || row.DD_L != arrival)
            continue;
        if (counter == rank)
            return i;
        ++counter;
    }
    return -1;
}

} // namespace qdl
