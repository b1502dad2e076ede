#pragma once
// The five alarm lists: departures and arrivals of the coming days, two events at a set distance
// from today, and the overstays (bookings ended without a posted invoice). They are worked out
// once when the alarm window opens, from one today taken then, and kept as snapshots of the rows
// that the window's search, its remark write-back and the printout use while it stays open.
#include "core/platform/db/Catalog.h"
#include "core/platform/db/DbStatus.h"
#include "core/state/GlobalState.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>

namespace qdl {

// The alarm kinds; the number is the index of the kind's list, check box and print letter.
enum Alarm_Kind : int { Leaving = 0, Arrival = 1, Event1 = 2, Event2 = 3, Overstay = 4 };
constexpr int AlarmKindCount = 5;
constexpr int DatedAlarmKinds = 4; // Leaving to Event 2: the kinds with a day count

// Whether the overstay kind is shown: [Alarm] Extension neither empty nor "N".
bool overStayShown(const QString &extension);

// The print ticks of [Alarm] Printing ("OONNN" when empty): kind i is ticked when letter i + 1
// is "O" (a missing letter clears it); and the five letters of the ticks.
std::array<bool, AlarmKindCount> alarmPrintTicks(const QString &printing);
QString alarmPrintLetters(const std::array<bool, AlarmKindCount> &ticks);

// The title string id of a kind ("Leaving", "Arrival", "Event 1", "Event 2", "Extension ?").
int alarmTitleId(int kind);
// The day label of a dated kind for its count as written, in language offset `lg`: for Leaving
// and Arrival "the very day" or "in the <count> days"; for the events "Not set" or "in <count>
// days".
QString alarmDayLabel(int kind, const QString &count, int lg);

// Whether a booking on `resource` goes into the reports: its name does not end with "*".
bool isReportedResource(const QString &resource);

struct AlarmState {
    QDate today;                                       // taken once at the opening
    std::array<QString, DatedAlarmKinds> Alarm_NbDays; // the day counts as stored
    std::array<QDate, DatedAlarmKinds> Alarm_Dates;    // today plus each count
    bool overStay = false;                             // the overstay kind is shown
    QList<Current_Booking> RS_Alarm;                   // RQ_Alarm's rows, each with its identity
    QList<Current_Booking> RS_OverStay;                // OverStayUnion's rows (only when shown)
    // Each list's lines: the index of the line's row in its recordset (RS_OverStay for the
    // overstay kind, RS_Alarm for the others), in the list's order, and the line's text as the
    // opening read it. A row read again later leaves the lines as they are.
    std::array<QList<int>, AlarmKindCount> lines;
    std::array<QStringList, AlarmKindCount> texts;
    // The identities of the rows whose booking was found deleted at another station since the
    // opening: nothing can be written to them any more.
    QSet<qint64> goneRows;

    // The rows a kind's lines come from.
    const QList<Current_Booking> &recordset(int kind) const {
        return kind == Overstay ? RS_OverStay : RS_Alarm;
    }
    // Whether dated kind `kind` takes `row` ("*" resources are never taken).
    bool takes(int kind, const Current_Booking &row) const;
    // The text of line `line` of list `kind`: its row's resource as read at the opening.
    QString lineText(int kind, int line) const;
    // The row of the booking behind a selected line, found as the window finds it: the kind's
    // rows walked from the first with a counter from -1 raised at each row the kind took at the
    // opening (its lines), up to the first whose counter is at least `lineNb` and whose line
    // reads `lineText`. -1 when the walk ends without one.
    int searchRow(int kind, int lineNb, const QString &lineText) const;
    // Puts the row as it now stands in the plan in the place of every snapshot row of the same
    // identity (after the window wrote it, or read it again), so that later writes and the
    // printout see it; the lines stay those of the opening.
    void replaceRow(const Current_Booking &now);
};

// The state of an opening on `today` with the counts `nbDays` (limit dates set, no rows).
AlarmState alarmStateOn(QDate today, const std::array<QString, DatedAlarmKinds> &nbDays,
                        bool overStay);

// Reads RQ_Alarm with the state's today and limit dates (and OverStayUnion when the overstay
// kind is shown) from the plan's catalogue, and fills the five lists.
DbStatus readAlarms(const Catalog &catalog, AlarmState &state);

} // namespace qdl
