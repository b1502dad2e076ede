#pragma once
// A plan with group 5 for the group editor's tests: its head and its members, from 10 to 20
// March, written in an order that is not the members' list order.
#include "BookingsPlan.h"

#include "core/bookings/GroupMembers.h"

namespace qdltest {

struct GroupPlan {
    // `refused`: a condition that every row must meet (BookingsPlan::refuseRows), set before any
    // row is written, so that a write fails half-way.
    explicit GroupPlan(const QString &refused = QString());

    BookingsPlan plan;
    qint64 head = -1;  // "Tours", invoice 50
    qint64 part2 = -1; // "Split", part 2 on Room 3 from 14 to 20 March, invoice 52
    qint64 whole = -1; // "Tours_1" on Room 1 from 10 to 20 March, invoice 51
    qint64 part1 = -1; // "Split", part 1 on Room 2 from 10 to 14 March, invoice 52

    qdl::Current_Booking headRow() { return plan.read(head); }
    // The member list as the editor loads it.
    QList<qdl::GroupMember> members();
    // The bookings that may join, for the group's period.
    QList<qdl::Current_Booking> candidates();
    // Parts the group holds without their other part: "Lone", a part 2 on Room 4 from 15 to 20
    // March whose part 1 is nowhere, and "Half", a part 1 on Room 5 from 10 to 12 March whose
    // part 2 (to 20 March) is outside the group.
    void addStrayParts();
    qint64 lone = -1;
    qint64 half = -1;
    qint64 halfOutside = -1;
    // The stored lines of invoice `number`.
    int lines(int number);
};

} // namespace qdltest
