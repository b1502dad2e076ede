#pragma once
// Connecting to a plan file in a shared-use mode: "C" consult (read only), "U" update, "E"
// exclusive. The caller requests the mode in the lock file first.
#include "core/platform/db/Catalog.h"
#include "core/platform/db/Connection.h"

namespace qdl {

struct Global_State;

// Opens `path` in `mode` into `connection` and a catalogue bound to it into `catalog`. Result in
// Flg_OkCl; no message (the caller reports). On failure both are left empty and the reason is in
// `status` when given.
void Connect_DB(Global_State &g, const QString &path, ConnectionPtr &connection,
                CatalogPtr &catalog, const QString &mode, DbStatus *status = nullptr);

} // namespace qdl
