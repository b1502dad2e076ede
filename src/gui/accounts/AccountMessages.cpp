/*
 * Decides whether this station may write accounts and groups, and reports why a write was refused.
 * stationStatus checks the plan and the station; stationWritesAccounts only tests it, and
 * checkAccountWrites also reports the refusal.
 */
#include "gui/accounts/AccountMessages.h"

#include "core/plandb/PlanWrites.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "gui/platform/WriteFailure.h"

namespace qdl {

namespace {

// The checks run in order: a closed plan is reported before a consulting station, and the plan
// itself is asked only when both pass.
DbStatus stationStatus(const Global_State &g) {
    if (!g.DB_Open)
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    if (g.Param_Update == QLatin1String("N"))
        return DbStatus::failure(DbError::ReadOnly,
                                 QStringLiteral("This station consults the plan."));
    return planWritable(g.Cnt_DB);
}

} // namespace

bool stationWritesAccounts(const Global_State &g) {
    return stationStatus(g).ok();
}

bool checkAccountWrites(const Global_State &g) {
    const DbStatus st = stationStatus(g);
    reportAccountWriteFailure(g, st);
    return st.ok();
}

void reportAccountWriteFailure(const Global_State &g, const DbStatus &status) {
    // A changed or removed row gets message 912; any other status, a success as well, goes to
    // reportPlanWriteFailure.
    if (status.error == DbError::RowChanged)
        msgBox(912, g.Id_Lg, MsgIcon::Exclamation);
    else
        reportPlanWriteFailure(status, g.Id_Lg);
}

} // namespace qdl
