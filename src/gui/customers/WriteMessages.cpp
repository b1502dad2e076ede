#include "gui/customers/WriteMessages.h"

#include "core/customers/PlanWriting.h"
#include "core/state/GlobalState.h"
#include "gui/platform/WriteFailure.h"

namespace qdl {

bool checkStationWrites(const Global_State &g) {
    const DbStatus st = stationMayWrite(g);
    reportWriteFailure(g, st);
    return st.ok();
}

void reportWriteFailure(const Global_State &g, const DbStatus &status) {
    reportPlanWriteFailure(status, g.Id_Lg);
}

} // namespace qdl
