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

int GroupPlan::lines(int number) {
    return plan.scalar(QStringLiteral("SELECT count(*) FROM Invoice WHERE InvoiceNb = ?"), {number})
        .toInt();
}

} // namespace qdltest
