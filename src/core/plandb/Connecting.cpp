/*
 * Opens a plan in the mode its letter names and binds a catalogue to it, filling both outputs only
 * when the open succeeds.
 */
#include "core/plandb/Connecting.h"

#include "core/plandb/StoredQueries.h"

namespace qdl {

DbStatus Connect_DB(const QString &path, ConnectionPtr &connection, CatalogPtr &catalog,
                    const QString &mode) {
    // Cleared first, so a failed open leaves no earlier connection or catalogue behind.
    connection.reset();
    catalog.reset();
    DbStatus st;
    ConnectionPtr c = Connection::open(path, connectModeFromLetter(mode), &st);
    if (!c)
        return st;
    connection = c;
    catalog = planCatalog(c);
    return DbStatus::success();
}

} // namespace qdl
