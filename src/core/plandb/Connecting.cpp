#include "core/plandb/Connecting.h"

#include "core/plandb/StoredQueries.h"
#include "core/state/GlobalState.h"

namespace qdl {

void Connect_DB(Global_State &g, const QString &path, ConnectionPtr &connection,
                CatalogPtr &catalog, const QString &mode, DbStatus *status) {
    connection.reset();
    catalog.reset();
    DbStatus st;
    ConnectionPtr c = Connection::open(path, connectModeFromLetter(mode), &st);
    if (status)
        *status = st;
    if (!c) {
        g.Flg_OkCl = false;
        return;
    }
    connection = c;
    catalog = planCatalog(c);
    g.Flg_OkCl = true;
}

} // namespace qdl
