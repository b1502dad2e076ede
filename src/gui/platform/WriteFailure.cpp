/*
 * Picks the message in order: first the status's own message, then a fixed one for each error
 * kind.
 */
#include "gui/platform/WriteFailure.h"

#include "core/strings/MsgBox.h"

namespace qdl {

void reportPlanWriteFailure(const DbStatus &status, int Id_Lg) {
    // A refused status with its own message id shows that message with its insert, whatever its
    // error kind.
    if (!status.ok() && status.messageId != 0) {
        msgBox(status.messageId, Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok,
               status.insert);
        return;
    }
    switch (status.error) {
    case DbError::None:
        return;
    case DbError::NotOpen:
        msgBox(960, Id_Lg, MsgIcon::Critical);
        return;
    case DbError::ReadOnly:
        msgBox(961, Id_Lg, MsgIcon::Critical);
        return;
    default:
        msgBoxRefusedWrite(962, Id_Lg, MsgIcon::Critical, status);
        return;
    }
}

} // namespace qdl
