#pragma once
// The test every writer of the plan makes for itself before it writes: a plan is open on this
// connection, and not for reading only (a consulting station never writes).
#include "core/platform/db/Connection.h"

#include <functional>

namespace qdl {

// Ok when `connection` is open for changes; NotOpen or ReadOnly with a clear text otherwise.
[[nodiscard]] DbStatus planWritable(const ConnectionPtr &connection);

// Runs `writes` as one transaction on `connection`, after planWritable (or as one step of the
// caller's transaction when one is open): what they wrote stays when they succeed and the
// commit does; otherwise all of it is rolled back and the failure returned.
[[nodiscard]] DbStatus writeInOneTransaction(const ConnectionPtr &connection,
                                             const std::function<DbStatus()> &writes);

} // namespace qdl
