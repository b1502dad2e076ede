/*
 * Reads the account tables and result groups of the plan through stored queries. openQuery
 * prepares a named query, binds positional parameters and opens it. readResultAccounts walks the
 * three sort queries into the per-kind lists, then reads the account directory. The group readers
 * fill names and then each group's members, and readResultsData chains both steps, stopping at the
 * first failing status. memberFigures answers from the directory read together with the accounts,
 * and repairPostedCounters writes zeros into Null posted counters.
 */
#include "core/finance/ResultAccounts.h"

#include "core/plandb/PlanWrites.h"
#include "core/plandb/StoredQueries.h"
#include "core/platform/db/Recordset.h"

namespace qdl {

namespace {

// Entry k is read into the list of AccountKind(k), with its name taken from
// accountTable(AccountKind(k)), so this order must follow the enum.
const char *const SortQueries[3] = {"DesignationSort", "ModificationSort", "PaymentSort"};

Currency counter(const Recordset &rs, const char *name, bool *wasNull = nullptr) {
    const QVariant v = rs.value(QLatin1String(name));
    // The flag is only ever set, never cleared, so one flag passed for Day, Month and Year ends
    // true if any of the three was Null.
    if (wasNull && !v.isValid())
        *wasNull = true;
    return Currency::fromVariant(v);
}

RecordsetPtr openQuery(const ConnectionPtr &connection, const QString &name,
                       const QVariantList &params, DbStatus &st) {
    // On failure the result is null and `st` carries the status set by planQuery or by open.
    CommandPtr command = planQuery(connection, name, &st);
    if (!command)
        return nullptr;
    for (int i = 0; i < params.size(); ++i)
        command->setParameter(i, params.at(i));
    return command->open(&st);
}

} // namespace

std::optional<Figures> ResultAccounts::memberFigures(const ResultMember &member,
                                                     FigureChoice choice) const {
    if (!member.hasAccount)
        return std::nullopt;
    // The cast needs each FigureChoice value to match the TotalsMode value with the same number.
    const AccountAmounts a = directory.totals(member.account, TotalsMode(int(choice)));
    if (!a.found)
        return std::nullopt;
    const Figures f{a.Tot_Day, a.Tot_Month, a.Tot_Year};
    return member.negative() ? f.negated() : f;
}

DbStatus readResultAccounts(const ConnectionPtr &connection, ResultAccounts &out) {
    // The reset means a failure part-way leaves only the kinds read before the failing query
    // filled in.
    out = ResultAccounts();
    for (int k = 0; k < 3; ++k) {
        DbStatus st;
        const RecordsetPtr rs = openQuery(connection, QLatin1String(SortQueries[k]), {}, st);
        if (!rs)
            return st;
        const QString nameColumn = accountTable(AccountKind(k));
        QList<AccountCounters> &list = out.of(AccountKind(k));
        list.reserve(rs->recordCount());
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            AccountCounters a;
            const QVariant name = rs->value(nameColumn);
            // A Null name sets hasName false and leaves `name` as an empty string, which keeps it
            // apart from a stored empty name.
            a.hasName = name.isValid();
            a.name = name.toString();
            a.Day = counter(*rs, "Day", &a.postedNull);
            a.Month = counter(*rs, "Month", &a.postedNull);
            a.Year = counter(*rs, "Year", &a.postedNull);
            a.Day_NC = counter(*rs, "Day_NC");
            a.Month_NC = counter(*rs, "Month_NC");
            a.Year_NC = counter(*rs, "Year_NC");
            list.append(a);
        }
    }
    // The directory is read after all three lists, and its status becomes the result, so a failing
    // directory read still leaves the lists filled.
    DbRead<AccountDirectory> directory = AccountDirectory::read(connection);
    out.directory = std::move(directory.value);
    return directory.status;
}

DbStatus readResultGroups(const ConnectionPtr &connection, QStringList &out) {
    out.clear();
    DbStatus st;
    const RecordsetPtr rs = openQuery(connection, QStringLiteral("ResultGroupSort"), {}, st);
    if (!rs)
        return st;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        out.append(rs->value(QStringLiteral("Group")).toString());
    return DbStatus::success();
}

DbStatus readGroupMembers(const ConnectionPtr &connection, const QString &group,
                          QList<ResultMember> &out) {
    out.clear();
    DbStatus st;
    // The group's name is bound as the query's only parameter, at position 0.
    const RecordsetPtr rs = openQuery(connection, QStringLiteral("ResultAccountSort"), {group}, st);
    if (!rs)
        return st;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        ResultMember m;
        const QVariant account = rs->value(QStringLiteral("Account"));
        m.hasAccount = account.isValid();
        m.account = account.toString();
        m.sign = rs->value(QStringLiteral("Sign")).toString();
        out.append(m);
    }
    return DbStatus::success();
}

DbStatus readResultGroupMembers(const ConnectionPtr &connection, QList<ResultGroup> &out) {
    out.clear();
    QStringList names;
    // Group names are read first, then one member query runs per group. On the first failure the
    // groups already appended stay in `out`.
    if (DbStatus st = readResultGroups(connection, names); !st)
        return st;
    for (const QString &name : names) {
        ResultGroup group{name, {}};
        if (DbStatus st = readGroupMembers(connection, name, group.members); !st)
            return st;
        out.append(group);
    }
    return DbStatus::success();
}

DbStatus readResultsData(const ConnectionPtr &connection, ResultsData &out) {
    if (DbStatus st = readResultAccounts(connection, out.accounts); !st)
        return st;
    return readResultGroupMembers(connection, out.groups);
}

DbStatus repairPostedCounters(const ConnectionPtr &connection, AccountKind kind) {
    if (!planWritable(connection))
        return DbStatus::success();
    // The table name is quoted because it is spliced into the SQL text. coalesce keeps the values
    // already present, so a row with Day 5, Month Null and Year 3 becomes 5, 0, 3, and the WHERE
    // clause touches only rows that hold a Null.
    const QString t = quoted(accountTable(kind));
    return connection->execute(
        QStringLiteral("UPDATE %1 SET Day = coalesce(Day, 0), Month = coalesce(Month, 0), "
                       "Year = coalesce(Year, 0) "
                       "WHERE Day IS NULL OR Month IS NULL OR Year IS NULL")
            .arg(t));
}

} // namespace qdl
