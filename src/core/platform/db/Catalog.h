#pragma once
// The catalogue of an open database: its tables with their columns and properties (read from
// the file, with the properties the schema description adds, such as whether the empty text is
// intended), the views present in the file, and the program's stored queries of that schema,
// taken as views (parameterless row queries) or procedures (all others). A command taken from
// here always runs the program's own text of the query, never SQL stored in the file.
#include "core/platform/db/ColumnInfo.h"
#include "core/platform/db/Connection.h"
#include "core/platform/db/StoredQuery.h"

#include <QStringList>
#include <optional>

namespace qdl {

class Catalog {
public:
    // `schema` lives as long as the program (a format's static description); without one the
    // catalogue knows the file's own tables and views only.
    explicit Catalog(const ConnectionPtr &connection, const CatalogSchema *schema = nullptr)
        : connection_(connection), schema_(schema) {}
    ConnectionPtr connection() const { return connection_.lock(); }

    // The tables of the file, in the order they were made.
    QStringList tables(DbStatus *status) const;
    // A table with its columns in order; nothing when the file has no such table.
    std::optional<TableInfo> table(const QString &name, DbStatus *status) const;
    // The views the file holds (for outside tools; the program does not run them).
    QStringList views(DbStatus *status) const;
    // The program's stored queries listed as views / as procedures, in creation order.
    QStringList viewQueries() const;
    QStringList procedures() const;

    // A command on the stored query `name`, taken from the views or from the procedures: null
    // with UnknownQuery when the query is not listed there.
    [[nodiscard]] CommandPtr view(const QString &name, DbStatus *status = nullptr) const;
    [[nodiscard]] CommandPtr procedure(const QString &name, DbStatus *status = nullptr) const;

private:
    // view() (asView) or procedure().
    CommandPtr listedQuery(const QString &name, bool asView, DbStatus *status) const;

    std::weak_ptr<Connection> connection_;
    const CatalogSchema *schema_ = nullptr;
};

} // namespace qdl
