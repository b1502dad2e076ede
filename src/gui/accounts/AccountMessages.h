#pragma once
// The messages of the account and group writes: a station that may not write, an account
// changed or removed elsewhere meanwhile, and a write that the plan refused (which leaves the
// plan as it was).
#include "core/platform/db/DbStatus.h"

namespace qdl {

struct Global_State;

// Whether this station may write the open plan (a plan is open and the station updates it).
bool stationWritesAccounts(const Global_State &g);

// True when this station may write the open plan; otherwise says why and returns false.
bool checkAccountWrites(const Global_State &g);

// Says why a write was refused; nothing when `status` is a success.
void reportAccountWriteFailure(const Global_State &g, const DbStatus &status);

} // namespace qdl
