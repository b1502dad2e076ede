#pragma once
// The messages of the customer, agent and black-list writes: a station that may not write, and
// a write that the plan refused (which leaves the plan as it was).
#include "core/platform/db/DbStatus.h"

namespace qdl {

struct Global_State;

// True when this station may write the open plan; otherwise says why and returns false.
bool checkStationWrites(const Global_State &g);

// Says why a write was refused; nothing when `status` is a success.
void reportWriteFailure(const Global_State &g, const DbStatus &status);

} // namespace qdl
