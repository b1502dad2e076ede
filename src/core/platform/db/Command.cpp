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
    c->usesToday_ = q.usesToday;
    return c;
}

CommandPtr Command::fromSql(const ConnectionPtr &connection, const QString &sql, int paramCount) {
    CommandPtr c(new Command);
    c->connection_ = connection;
    c->sql_ = sql;
    c->params_ = QVariantList(std::max(0, paramCount));
    return c;
}

QVariant Command::parameter(int index) const {
    return index >= 0 && index < params_.size() ? params_.at(index) : QVariant();
}

void Command::setParameter(int index, const QVariant &value) {
    if (index >= 0 && index < params_.size())
        params_[index] = value;
}

bool Command::setParameter(const QString &paramName, const QVariant &value) {
    for (int i = 0; i < paramNames_.size(); ++i) {
        if (paramNames_.at(i).compare(paramName, Qt::CaseInsensitive) == 0) {
            params_[i] = value;
            return true;
        }
    }
    return false;
}

QVariantList Command::boundValues() const {
    QVariantList values = params_;
    if (usesToday_)
        values.append(today());
    return values;
}

DbStatus Command::execute(int *rowsAffected) {
    const ConnectionPtr c = connection();
    if (!c || !c->isOpen()) {
        if (rowsAffected)
            *rowsAffected = 0;
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    }
    return c->execute(sql_, boundValues(), rowsAffected);
}

RecordsetPtr Command::open(DbStatus *status) {
    return Recordset::openCommand(shared_from_this(), status);
}

} // namespace qdl
