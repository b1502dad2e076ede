#pragma once
// Connecting to a plan file in a shared-use mode: "C" consult (read only), "U" update, "E"
// exclusive. The caller requests the mode in the lock file first (SharedUse.h).
#include "core/platform/db/Catalog.h"
#include "core/platform/db/Connection.h"

namespace qdl {

// Opens `path` in `mode` into `connection`, and a catalogue of the plan bound to it into
// `catalog`. No message: the caller reports. On failure both are left empty and the status says
// why.
DbStatus Connect_DB(const QString &path, ConnectionPtr &connection, CatalogPtr &catalog,
                    const QString &mode);

} // namespace qdl
