#pragma once
// The message of a write that the plan refused: no plan open, a consulting station, a plan busy
// at another station, a value the writer refused (its own message), or any other refusal (with
// its reason). The write left the plan as it was.
#include "core/platform/db/DbStatus.h"

namespace qdl {

// Says why a write was refused in the language of offset `Id_Lg`; nothing for a success.
void reportPlanWriteFailure(const DbStatus &status, int Id_Lg);

} // namespace qdl
