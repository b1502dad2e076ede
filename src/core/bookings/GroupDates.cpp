#include "core/bookings/GroupDates.h"

#include "core/plandb/StoredQueries.h"
#include "core/platform/db/Recordset.h"
#include "core/settings/OptionKeys.h"

namespace qdl {

GroupDatesCheck Check_GroupDates(const ConnectionPtr &plan, int groupNb,
                                 const QString &checkGroupDate, QDate start, QDate end) {
    GroupDatesCheck check;
    if (groupNb == 0 || !flagOn(OptionId::Remember_CheckGroupDate, checkGroupDate))
        return check;
    DbStatus status;
    const CommandPtr query = planQuery(plan, QStringLiteral("RQ_GroupResponsible"), &status);
    if (!query) {
        check.outcome = BookingOutcome::fromStatus(status);
        return check;
    }
    query->setParameter(0, groupNb);
    const RecordsetPtr head = query->open(&status);
    if (!head) {
        check.outcome = BookingOutcome::fromStatus(status);
        return check;
    }
    head->moveFirst();
    if (head->eof())
        return check; // no head: nothing to compare with
    check.groupStart = head->value(QStringLiteral("Date_Deb")).toDate();
    check.groupEnd = head->value(QStringLiteral("Date_Fin")).toDate();
    if (!check.groupStart.isValid() || !check.groupEnd.isValid())
        return check;
    check.ask = start != check.groupStart || end != check.groupEnd;
    return check;
}

GroupDatesAnswer groupDatesTaken(const GroupDatesCheck &check) {
    return {check.groupStart, check.groupEnd, true};
}

} // namespace qdl
