#pragma once
// The group date check of the windows that edit an existing group member (the booking editor
// and the split-booking editor): when the member's start or end differs from its group head's
// period, the window asks whether to put the group's dates in (GroupDateQuestion). The check
// writes nothing; the operation that ran it goes on with the dates the window then shows.
//
// A window runs it as:
//   const GroupDatesCheck check = Check_GroupDates(plan, GroupNb_L, Param_CheckGroupDate,
//                                                  start, end);
//   if (check.ask && msgBox(GroupDateQuestion, lg, Question, YesNo, No) == Yes) {
//       const GroupDatesAnswer a = groupDatesTaken(check);  // the dates to show
//       ... its start calendar a.start, end calendar a.end, day counts again, changed flag ...
//   }
#include "core/bookings/BookingOutcome.h"
#include "core/platform/db/Connection.h"

#include <QDate>

namespace qdl {

namespace GroupDatesMessage {
// "The dates of this booking don't correspond to the one of the group." and "Do you want to put
// the dates of the group ?": Yes / No, question icon, default No.
constexpr int GroupDateQuestion = 498;
} // namespace GroupDatesMessage

struct GroupDatesCheck {
    bool ask = false; // the question is to be asked
    QDate groupStart; // the group head's start and end, taken over on Yes
    QDate groupEnd;
    BookingOutcome outcome; // the head could not be read: nothing asked, and why
};

// Whether the member of group `groupNb` whose window shows `start` and `end` is to be asked. No
// question (and nothing read) for a booking outside any group (0) or with the check switched off
// (`checkGroupDate` "N"); none either when the dates equal the head's, or when the group has no
// head or the head has no start or end (the dates are taken as matching). The head is the one
// readGroupHead reads.
GroupDatesCheck Check_GroupDates(const ConnectionPtr &plan, int groupNb,
                                 const QString &checkGroupDate, QDate start, QDate end);

// What the window does after the answer Yes: its start and end become the group's, and it is
// marked changed. The answer No changes nothing.
struct GroupDatesAnswer {
    QDate start;
    QDate end;
    bool changed = true;
};
GroupDatesAnswer groupDatesTaken(const GroupDatesCheck &check);

// Whether a split booking could take the group's period `start` to `end` around its split day
// `splitDay`: each part keeps at least one day. When not, the split-booking editor does not ask
// (a Yes would always be refused by the day counts, and the question would come again at each
// try).
bool splitDayInside(QDate splitDay, QDate start, QDate end);

} // namespace qdl
