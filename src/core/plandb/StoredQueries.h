#pragma once
// The plan's stored queries and the catalogue of an open plan: the plan's table descriptions
// and its 69 queries handed to the database layer.
#include "core/platform/db/Catalog.h"
#include "core/platform/db/Command.h"
#include "core/platform/db/StoredQuery.h"

namespace qdl {

// All 69 stored queries in creation order.
const QList<StoredQuery> &storedQueries();

// The query of that name (compared without case); nullptr when there is none.
const StoredQuery *findStoredQuery(const QString &name);

// The plan's tables and queries, for the catalogue.
const CatalogSchema &planSchema();

// The catalogue of an open plan.
CatalogPtr planCatalog(const ConnectionPtr &connection);

// A command on the plan's stored query `name` (compared without case); null with UnknownQuery
// when there is none. It runs once each of its parameters has a value.
[[nodiscard]] CommandPtr planQuery(const ConnectionPtr &connection, const QString &name,
                                   DbStatus *status = nullptr);

} // namespace qdl
