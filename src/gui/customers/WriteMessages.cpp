/*
 * Turns the status of a plan write into the message for the user, and checks before a write
 * whether this station may write at all.
 */
#include "gui/customers/WriteMessages.h"

#include "core/customers/PlanWriting.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"

namespace qdl {

bool checkStationWrites(const Global_State &g) {
    // The check and its message go together: a refusal is said here, so callers only test the
    // returned flag.
    const DbStatus st = stationMayWrite(g);
    reportWriteFailure(g, st);
    return st.ok();
}

void reportWriteFailure(const Global_State &g, const DbStatus &status) {
    switch (status.error) {
    case DbError::None:
        return;
    case DbError::NotOpen:
        msgBox(960, g.Id_Lg, MsgIcon::Critical);
        return;
    case DbError::ReadOnly:
        msgBox(961, g.Id_Lg, MsgIcon::Critical);
        return;
    // A busy plan is a warning, not an error, so it shows the exclamation icon.
    case DbError::Busy:
        msgBox(963, g.Id_Lg, MsgIcon::Exclamation);
        return;
    // Any other refusal shows string 962 with the reason `reasonText` gives for this status.
    default:
        msgBox(962, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
               reasonText(status, g.Id_Lg));
        return;
    }
}

} // namespace qdl
