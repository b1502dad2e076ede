#pragma once
// What every writer of the plan shares: the test it makes for itself before it writes (a plan is
// open on this connection, and not for reading only: a consulting station never writes), one
// transaction for its writes, and the files beside the plan put back when its commit fails.
#include "core/platform/db/Connection.h"

#include <functional>
#include <initializer_list>

namespace qdl {

class FormerFile;

// Ok when `connection` is open for changes; NotOpen or ReadOnly with a clear text otherwise.
[[nodiscard]] DbStatus planWritable(const ConnectionPtr &connection);

// Runs `writes` as one transaction on `connection`, after planWritable (or as one step of the
// caller's transaction when one is open): what they wrote stays when they succeed and the
// commit does; otherwise all of it is rolled back and the failure returned.
[[nodiscard]] DbStatus writeInOneTransaction(const ConnectionPtr &connection,
                                             const std::function<DbStatus()> &writes);

// After a write that `why` refused once files beside the plan had taken the place of `former`:
// each former file put back. One that cannot be put back is said in place of `why`, which tells
// that nothing changed: FileNotPutBack with the file's name and the system's reason for its "|"
// (and in the log).
[[nodiscard]] DbStatus putBackFormerFiles(std::initializer_list<const FormerFile *> former,
                                          const DbStatus &why);

} // namespace qdl
