#pragma once
// The occupancy of one day of the board, shown while the user holds a day header down: free,
// occupied, released and allotted rooms, and the customers present, leaving and arriving. The
// rooms are every resource of the plan whose name does not end with "*"; the bookings are
// those of the board's visible window (visible days and resource rows), as it draws them.
#include "core/platform/db/Connection.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qdl {

struct DayStatistics {
    int free = 0;
    int occupied = 0;
    int released = 0;
    int allotted = 0;
    int present = 0;
    int leaving = 0;
    int arriving = 0;
    bool anyBooking = false; // the window holds a booking: without one no box is shown
    bool operator==(const DayStatistics &) const = default;
};

// A booking as the statistics read it.
struct DayBooking {
    QString Resource;
    QDate Date_deb;
    QDate Date_fin;
    int HowMany = 0;
};

// Whether a resource is a room: its name does not end with "*".
bool isRoom(const QString &resource);

// The figures of `day` for the resources `resources` of the plan and the bookings `bookings`
// of the window. Each booking counts by the first rule that applies: on a "*" resource it
// lowers the free rooms whatever its dates; a booking that does not touch the day counts
// nothing; ending that day it is released and its persons leave; starting that day it is
// allotted and its persons arrive; running through the day it occupies a room and its persons
// are present.
DayStatistics countDay(const QStringList &resources, const QList<DayBooking> &bookings,
                       const QDate &day);

// The same read from the open plan: every resource, and the bookings of the window from `DD`
// to `DF` on the resources `visibleRows` (the names of the visible rows, empty below the last
// resource), as the board's query returns them. The figures stand for nothing when the plan
// refused the read.
DbRead<DayStatistics> dayStatistics(const ConnectionPtr &connection, const QDate &day,
                                    const QDate &DD, const QDate &DF,
                                    const QStringList &visibleRows);

// The nine lines of the box in the language at offset `Id_Lg`, joined by CR LF.
QString dayStatisticsText(const DayStatistics &figures, int Id_Lg);

} // namespace qdl
