#include "core/platform/db/Catalog.h"

#include "core/platform/db/Command.h"
#include "core/platform/db/Recordset.h"

namespace qdl {

namespace {

DbStatus notOpen() {
    return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
}

// Lists the names of one schema type ("table" or "view") in creation order (rowid) and leaves out
// SQLite's own objects. A failed open leaves the list empty and puts its status in *status.
QStringList names(const ConnectionPtr &c, const QString &type, DbStatus *status) {
    QStringList list;
    if (!c || !c->isOpen()) {
        if (status)
            *status = notOpen();
        return list;
    }
    DbStatus st;
    const RecordsetPtr r = Recordset::openSql(
        c,
        QStringLiteral("SELECT name FROM main.sqlite_schema WHERE type = ? AND name NOT LIKE "
                       "'sqlite_%' ORDER BY rowid"),
        {type}, &st);
    if (r)
        for (r->moveFirst(); !r->eof(); r->moveNext())
            list << r->value(0).toString();
    if (status)
        *status = st;
    return list;
}

// A column default as the file states it ('text', a number, NULL).
QVariant parseDefault(const QVariant &text, ColumnType type) {
    // A column with no default gives an invalid variant, and so does a stated NULL.
    if (!text.isValid())
        return QVariant();
    QString t = text.toString().trimmed();
    // Strips every layer of enclosing parentheses, so "((0))" becomes "0".
    while (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')')))
        t = t.mid(1, t.size() - 2).trimmed();
    if (t.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QVariant();
    // A quoted text loses its outer quotes and each doubled quote becomes one: 'it''s' gives it's.
    if (t.size() >= 2 && t.startsWith(QLatin1Char('\'')) && t.endsWith(QLatin1Char('\'')))
        return t.mid(1, t.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    bool ok = false;
    // For YesNo any integer becomes a bool: "-1" gives true and "0" gives false.
    if (type == ColumnType::YesNo) {
        const int n = t.toInt(&ok);
        if (ok)
            return QVariant(n != 0);
    }
    // Integers become double for Single and Double columns and int otherwise, so "5" in a Double
    // column gives 5.0.
    if (const qlonglong n = t.toLongLong(&ok); ok) {
        if (type == ColumnType::Single || type == ColumnType::Double)
            return QVariant(double(n));
        return QVariant(int(n));
    }
    // A decimal number comes next; anything else, such as an expression, stays text.
    if (const double d = t.toDouble(&ok); ok)
        return QVariant(d);
    return t;
}

} // namespace

// A linear search that ignores case, where the first match wins. The pointer points into tables
// and stays valid only while tables is unchanged.
const TableInfo *CatalogSchema::table(const QString &name) const {
    for (const TableInfo &t : tables)
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

const StoredQuery *CatalogSchema::query(const QString &name) const {
    for (const StoredQuery &q : queries)
        if (q.name.compare(name, Qt::CaseInsensitive) == 0)
            return &q;
    return nullptr;
}

QStringList Catalog::tables(DbStatus *status) const {
    return names(connection(), QStringLiteral("table"), status);
}

QStringList Catalog::views(DbStatus *status) const {
    return names(connection(), QStringLiteral("view"), status);
}

std::optional<TableInfo> Catalog::table(const QString &name, DbStatus *status) const {
    const ConnectionPtr c = connection();
    DbStatus st;
    QString found;
    // The loop keeps the last name that matches when case is ignored, so later queries use the
    // file's own spelling.
    for (const QString &t : tables(&st))
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            found = t;
    // A failed listing passes on its own status, and a successful listing without the name becomes
    // UnknownQuery.
    if (!st || found.isEmpty()) {
        if (status)
            *status = st ? DbStatus::failure(DbError::UnknownQuery,
                                             QStringLiteral("The plan has no table %1.").arg(name))
                         : st;
        return std::nullopt;
    }
    const RecordsetPtr r =
        Recordset::openSql(c,
                           QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM "
                                          "pragma_table_info(?, 'main') ORDER BY cid"),
                           {found}, &st);
    if (!r) {
        if (status)
            *status = st;
        return std::nullopt;
    }
    TableInfo info;
    info.name = found;
    // When there is a described schema, it adds what the file cannot state: allowEmpty, and
    // whether a YesNo default is real.
    const TableInfo *described = schema_ ? schema_->table(found) : nullptr;
    for (r->moveFirst(); !r->eof(); r->moveNext()) {
        ColumnInfo col;
        col.name = r->value(0).toString();
        col.type = columnTypeFromDecl(r->value(1).toString(), &col.size);
        // notnull is 1 for NOT NULL columns, so 0 means nullable.
        col.nullable = r->value(2).toInt() == 0;
        col.defaultValue = parseDefault(r->value(3), col.type);
        const ColumnInfo *d = described ? described->column(col.name) : nullptr;
        if (d) {
            col.allowEmpty = d->allowEmpty;
            // A Yes/No column without a default of its own stores 0 when a row leaves it unset;
            // that is a storage rule, not the column's default.
            if (d->type == ColumnType::YesNo && !d->defaultValue.isValid())
                col.defaultValue = QVariant();
        }
        info.columns.append(col);
    }
    if (status)
        *status = DbStatus::success();
    return info;
}

QStringList Catalog::viewQueries() const {
    // Lists come only from the described schema, in its order, and are empty without one.
    QStringList list;
    if (schema_)
        for (const StoredQuery &q : schema_->queries)
            if (q.isView)
                list << q.name;
    return list;
}

QStringList Catalog::procedures() const {
    QStringList list;
    if (schema_)
        for (const StoredQuery &q : schema_->queries)
            if (!q.isView)
                list << q.name;
    return list;
}

CommandPtr Catalog::view(const QString &name, DbStatus *status) const {
    return listedQuery(name, true, status);
}

CommandPtr Catalog::procedure(const QString &name, DbStatus *status) const {
    return listedQuery(name, false, status);
}

// Views and procedures are both stored queries, told apart by isView, so asking for a view by a
// procedure's name fails with UnknownQuery. The name is checked before the connection, so an
// unknown name reports UnknownQuery even when no plan is open.
CommandPtr Catalog::listedQuery(const QString &name, bool asView, DbStatus *status) const {
    const StoredQuery *q = schema_ ? schema_->query(name) : nullptr;
    if (!q || q->isView != asView) {
        if (status)
            *status = DbStatus::failure(DbError::UnknownQuery,
                                        (asView ? QStringLiteral("There is no view %1.")
                                                : QStringLiteral("There is no procedure %1."))
                                            .arg(name));
        return nullptr;
    }
    const ConnectionPtr c = connection();
    if (!c || !c->isOpen()) {
        if (status)
            *status = notOpen();
        return nullptr;
    }
    if (status)
        *status = DbStatus::success();
    return Command::fromQuery(c, *q);
}

} // namespace qdl
