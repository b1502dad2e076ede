/*
 * Builds the group-5 plan as BookingsPlan rows and invoice lines, then reads it back on the plan's
 * station connection through Load_Users and Load_PossibleUsers. A failed read gives an empty list
 * and a warning, so the test's own checks report the failure.
 */
#include "GroupPlan.h"

namespace qdltest {

using namespace qdl;

GroupPlan::GroupPlan(const QString &refused) {
    if (!refused.isEmpty())
        plan.refuseRows(refused);
    head = plan.addRow("", "2026-03-10", "2026-03-20", "Tours", 50, "3", "L", 5);
    part2 = plan.addRow("Room 3", "2026-03-14", "2026-03-20", "Split", 52, "2", "C", 5);
    whole = plan.addRow("Room 1", "2026-03-10", "2026-03-20", "Tours_1", 51, "0", "C", 5);
    part1 = plan.addRow("Room 2", "2026-03-10", "2026-03-14", "Split", 52, "1", "C", 5);
    // Invoices 50, 51 and 52 each get two lines, typed "0" and "1", so lines() reads 2 for each
    // until a test changes them.
    for (int number : {50, 51, 52}) {
        plan.addInvoice(number, QStringLiteral("0"));
        plan.addInvoice(number, QStringLiteral("1"));
    }
}

QList<GroupMember> GroupPlan::members() {
    QList<GroupMember> list;
    if (!Load_Users(plan.station, 5, &list))
        qWarning("the members cannot be read");
    return list;
}

QList<Current_Booking> GroupPlan::candidates() {
    QList<Current_Booking> list;
    if (!Load_PossibleUsers(plan.station, QDate(2026, 3, 10), QDate(2026, 3, 20), &list))
        qWarning("the candidates cannot be read");
    return list;
}

void GroupPlan::addStrayParts() {
    lone = plan.addRow("Room 4", "2026-03-15", "2026-03-20", "Lone", {}, "2", "C", 5);
    half = plan.addRow("Room 5", "2026-03-10", "2026-03-12", "Half", {}, "1", "C", 5);
    // Written without the "C" and 5 the other rows pass, so it keeps addRow's defaults and stays
    // out of group 5, while its part 1 above is in the group.
    halfOutside = plan.addRow("Room 5", "2026-03-12", "2026-03-20", "Half", {}, "2");
}

int GroupPlan::lines(int number) {
    return plan.invoiceLines(number);
}

} // namespace qdltest
