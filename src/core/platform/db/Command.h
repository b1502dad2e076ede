#pragma once
// A statement of the program with parameters by position (0 first), usually one of the stored
// queries of the program's catalogue. Recordsets opened on it run it again with the current
// parameter values at every Requery.
#include "core/platform/db/Connection.h"
#include "core/platform/db/StoredQuery.h"

#include <QStringList>

namespace qdl {

class Command : public std::enable_shared_from_this<Command> {
public:
    // A command on a stored query of the program; its parameters start as Null.
    static CommandPtr fromQuery(const ConnectionPtr &connection, const StoredQuery &query);
    // A command on a text of the program with `paramCount` positional parameters.
    static CommandPtr fromSql(const ConnectionPtr &connection, const QString &sql,
                              int paramCount = 0);

    QString name() const { return name_; } // the stored query's name; empty for a plain text
    QString sql() const { return sql_; }
    ConnectionPtr connection() const { return connection_.lock(); }

    int parameterCount() const { return int(params_.size()); }
    QStringList parameterNames() const { return paramNames_; }
    QVariant parameter(int index) const;
    void setParameter(int index, const QVariant &value); // ignored out of range
    // By the name of the stored query's parameter (without case); false when there is none.
    bool setParameter(const QString &paramName, const QVariant &value);

    // Runs an action query; `rowsAffected` receives the rows written.
    DbStatus execute(int *rowsAffected = nullptr);
    // Opens a recordset on this command (null when it fails; see `status`).
    RecordsetPtr open(DbStatus *status = nullptr);

    // The values bound when the command runs: the parameters, then today for a query that
    // uses the program's today.
    QVariantList boundValues() const;

private:
    Command() = default;
    std::weak_ptr<Connection> connection_;
    QString name_;
    QString sql_;
    QStringList paramNames_;
    QVariantList params_;
    bool usesToday_ = false;
};

} // namespace qdl
