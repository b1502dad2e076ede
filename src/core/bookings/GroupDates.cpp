/*
 * Compares a group member's start and end with its group head's period, as readGroupHead reads it,
 * and on Yes hands the head's dates back to the window. splitDayInside tests whether a split day
 * leaves each part of a split booking at least one day.
 */
#include "core/bookings/GroupDates.h"

#include "core/bookings/GroupOpening.h"
#include "core/settings/OptionKeys.h"

namespace qdl {

GroupDatesCheck Check_GroupDates(const ConnectionPtr &plan, int groupNb,
                                 const QString &checkGroupDate, QDate start, QDate end) {
    GroupDatesCheck check;
    if (groupNb == 0 || !flagOn(OptionId::Remember_CheckGroupDate, checkGroupDate))
        return check;
    Current_Booking head;
    bool found = false;
    const DbStatus status = readGroupHead(plan, groupNb, &head, &found);
    if (!status) {
        check.outcome = BookingOutcome::fromStatus(status);
        return check;
    }
    if (!found)
        return check; // no head: nothing to compare with
    check.groupStart = head.DD_L;
    check.groupEnd = head.DF_L;
    if (!check.groupStart.isValid() || !check.groupEnd.isValid())
        return check;
    check.ask = start != check.groupStart || end != check.groupEnd;
    return check;
}

GroupDatesAnswer groupDatesTaken(const GroupDatesCheck &check) {
    return {check.groupStart, check.groupEnd, true};
}

// Example: start on the 1st, split on the 2nd and end on the 3rd give daysTo values of 1 and 1, so
// the result is true. A split on the start day gives 0, so the result is false.
bool splitDayInside(QDate splitDay, QDate start, QDate end) {
    return start.isValid() && end.isValid() && start.daysTo(splitDay) >= 1 &&
           splitDay.daysTo(end) >= 1;
}

} // namespace qdl
