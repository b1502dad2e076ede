/*
 * Builds commands from a stored query or a plain text and keeps the parameter values with a
 * per-position flag saying which were given. boundValues assembles the values for a run only when
 * every position has one and no value went to an unknown index or name. execute checks the
 * connection, binds, and hands the text and values to Connection::execute. open passes the command
 * itself to Recordset::openCommand. Both put the query's name in front of a Parameters failure
 * through named().
 */
#include "core/platform/db/Command.h"

#include "core/platform/Clock.h"
#include "core/platform/db/Recordset.h"

namespace qdl {

CommandPtr Command::fromQuery(const ConnectionPtr &connection, const StoredQuery &q) {
    CommandPtr c(new Command);
    c->connection_ = connection;
    c->name_ = q.name;
    c->sql_ = q.sql;
    c->paramNames_ = q.params;
    c->params_ = QVariantList(q.params.size());
    // All flags start false, so a run before every setParameter fails with Parameters.
    c->given_.assign(size_t(q.params.size()), false);
    c->usesToday_ = q.usesToday;
    return c;
}

CommandPtr Command::fromSql(const ConnectionPtr &connection, const QString &sql, int paramCount) {
    CommandPtr c(new Command);
    c->connection_ = connection;
    c->sql_ = sql;
    // A negative count is clamped to 0: a command without parameters.
    c->params_ = QVariantList(std::max(0, paramCount));
    c->given_.assign(size_t(c->params_.size()), false);
    return c;
}

QVariant Command::parameter(int index) const {
    // An index out of range reads as an invalid QVariant, the same as Null.
    return index >= 0 && index < params_.size() ? params_.at(index) : QVariant();
}

void Command::setParameter(int index, const QVariant &value) {
    if (index < 0 || index >= params_.size()) {
        // Only the first stray is kept: setParameter(5, x) on a two-parameter command and then
        // setParameter("y", z) leaves "5".
        if (stray_.isEmpty())
            stray_ = QString::number(index);
        return;
    }
    params_[index] = value;
    // The flag is set for any value, an invalid (Null) one too.
    given_[size_t(index)] = true;
}

void Command::setParameter(const QString &paramName, const QVariant &value) {
    // A command made by fromSql has no names, so any name given to it becomes a stray.
    for (int i = 0; i < paramNames_.size(); ++i) {
        if (paramNames_.at(i).compare(paramName, Qt::CaseInsensitive) == 0) {
            setParameter(i, value);
            return;
        }
    }
    if (stray_.isEmpty())
        stray_ = paramName;
}

DbStatus Command::boundValues(QVariantList *values) const {
    values->clear();
    // A stray is reported before a missing value, and no values are handed out in either case.
    if (!stray_.isEmpty())
        return DbStatus::failure(DbError::Parameters,
                                 QStringLiteral("a value was given for a parameter %1 that it "
                                                "does not have.")
                                     .arg(stray_));
    for (size_t i = 0; i < given_.size(); ++i)
        if (!given_[i])
            return DbStatus::failure(DbError::Parameters,
                                     QStringLiteral("no value was given for its parameter %1.")
                                         .arg(int(i) < paramNames_.size() ? paramNames_.at(int(i))
                                                                          : QString::number(i)));
    *values = params_;
    // Today's value goes last, after every parameter.
    if (usesToday_)
        values->append(today());
    return DbStatus::success();
}

DbStatus Command::named(DbStatus st) const {
    // Only Parameters failures are renamed, e.g. "The query X: no value was given for its
    // parameter P."
    if (st.error == DbError::Parameters)
        st.message = (name_.isEmpty() ? QStringLiteral("The statement")
                                      : QStringLiteral("The query ") + name_) +
                     QStringLiteral(": ") + st.message;
    return st;
}

DbStatus Command::execute(int *rowsAffected) {
    if (rowsAffected)
        *rowsAffected = 0;
    // The connection is held weakly, so a command that outlives its connection fails with NotOpen.
    const ConnectionPtr c = connection();
    if (!c || !c->isOpen())
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    QVariantList values;
    const DbStatus st = boundValues(&values);
    if (!st)
        return named(st);
    return named(c->execute(sql_, values, rowsAffected));
}

RecordsetPtr Command::open(DbStatus *status) {
    DbStatus st;
    // shared_from_this needs a shared owner; the private constructor and the factories make every
    // Command one.
    RecordsetPtr r = Recordset::openCommand(shared_from_this(), &st);
    if (status)
        *status = named(st);
    return r;
}

} // namespace qdl
