#pragma once
// The accounts and result groups of the open plan as the financial results read them: the rows
// of the three account tables in name order (one reading per drawing, print, export or notes
// block), the result groups, and the members of one group with their signs.
#include "core/finance/ResultFigures.h"
#include "core/platform/db/Connection.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <array>
#include <utility>

namespace qdl {

// The three kinds of account in the order the results list them: services (table Designation),
// modifiers (Modification), payments (Payment). The view letters "S", "M", "P".
enum class AccountKind { Services = 0, Modifiers = 1, Payments = 2 };

// The table (and name column) of a kind.
QString accountTableOf(AccountKind kind);

// A member of a result group: the account's name as the group stores it (`hasAccount` false
// for a Null name) and its sign ("-" counts the account negatively).
struct ResultMember {
    QString account;
    bool hasAccount = true;
    QString sign;
    bool negative() const { return sign == QLatin1String("-"); }
};

// The rows of the three account tables, each in name order, read at one moment.
class ResultAccounts {
public:
    const QList<AccountCounters> &of(AccountKind kind) const { return kinds_[int(kind)]; }
    QList<AccountCounters> &of(AccountKind kind) { return kinds_[int(kind)]; }

    // The account look-up of the results: the first service, else modifier, else payment in
    // name order whose name is `name` exactly (letter case and blanks count); nullptr when none
    // bears it. Call index() after filling the lists.
    const AccountCounters *find(const QString &name) const;
    void index();

private:
    std::array<QList<AccountCounters>, 3> kinds_;
    QHash<QString, std::pair<int, qsizetype>> byName_; // kind and row of each name's first account
};

// Reads the three account tables (stored queries DesignationSort, ModificationSort,
// PaymentSort).
[[nodiscard]] DbStatus readResultAccounts(const ConnectionPtr &connection, ResultAccounts &out);

// The names of the result groups (ResultGroupSort), in name order.
[[nodiscard]] DbStatus readResultGroups(const ConnectionPtr &connection, QStringList &out);

// The members of the result group `group` (ResultAccountSort, the name bound as its parameter),
// by account name.
[[nodiscard]] DbStatus readGroupMembers(const ConnectionPtr &connection, const QString &group,
                                        QList<ResultMember> &out);

// Every result group with its members, in the order of the two stored queries.
struct ResultGroup {
    QString name;
    QList<ResultMember> members;
};
[[nodiscard]] DbStatus readResultGroupMembers(const ConnectionPtr &connection,
                                              QList<ResultGroup> &out);

// The accounts and every result group, read together (the exports, the notes block, the print of
// every group).
struct ResultsData {
    ResultAccounts accounts;
    QList<ResultGroup> groups;
};
[[nodiscard]] DbStatus readResultsData(const ConnectionPtr &connection, ResultsData &out);

// Writes 0 into every Null Day, Month and Year of the table of `kind` (the not-posted counters
// stay as they are), as drawing a view of the accounts does. Only a station that may write the
// plan writes; for another it is no error and nothing changes.
[[nodiscard]] DbStatus repairPostedCounters(const ConnectionPtr &connection, AccountKind kind);

} // namespace qdl
