#pragma once
// A statement of the program with parameters by position (0 first), usually one of the stored
// queries of the program's catalogue. It runs only once every parameter has a value. Recordsets
// opened on it run it again with the current parameter values at every Requery.
#include "core/platform/db/Connection.h"
#include "core/platform/db/StoredQuery.h"

#include <QStringList>
#include <vector>

namespace qdl {

class Command : public std::enable_shared_from_this<Command> {
public:
    // A command on a stored query of the program; none of its parameters has a value yet.
    [[nodiscard]] static CommandPtr fromQuery(const ConnectionPtr &connection,
                                              const StoredQuery &query);
    // A command on a text of the program with `paramCount` positional parameters.
    [[nodiscard]] static CommandPtr fromSql(const ConnectionPtr &connection, const QString &sql,
                                            int paramCount = 0);

    QString name() const { return name_; } // the stored query's name; empty for a plain text
    QString sql() const { return sql_; }
    ConnectionPtr connection() const { return connection_.lock(); }

    int parameterCount() const { return int(params_.size()); }
    QStringList parameterNames() const { return paramNames_; }
    QVariant parameter(int index) const;
    // Gives a parameter its value (Null is a value too), by position (0 first) or by the name of
    // the stored query's parameter (without case). The values stay for every later run. A value
    // for a parameter the command does not have makes its runs fail with Parameters, as does a
    // parameter left without a value.
    void setParameter(int index, const QVariant &value);
    void setParameter(const QString &paramName, const QVariant &value);

    // Runs an action query; `rowsAffected` receives the rows written.
    DbStatus execute(int *rowsAffected = nullptr);
    // Opens a recordset on this command (null when it fails; see `status`).
    [[nodiscard]] RecordsetPtr open(DbStatus *status);

    // The values bound when the command runs: the parameters, then today for a query that uses
    // the program's today. Parameters when a value is missing or was given for a parameter the
    // command does not have.
    DbStatus boundValues(QVariantList *values) const;

private:
    Command() = default;
    // `st` with the query's name in front of the text of a Parameters failure.
    DbStatus named(DbStatus st) const;

    std::weak_ptr<Connection> connection_;
    QString name_;
    QString sql_;
    QStringList paramNames_;
    QVariantList params_;
    std::vector<bool> given_; // which parameters have a value
    QString stray_;           // the first parameter given a value that the command does not have
    bool usesToday_ = false;
};

} // namespace qdl
