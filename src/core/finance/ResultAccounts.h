#pragma once
// The accounts and result groups of the open plan as the financial results read them: the rows
// of the three account tables in name order (one reading per drawing, print, export or notes
// block), the result groups, and the members of one group with their signs.
#include "core/accounts/VerifyAccount.h"
#include "core/finance/ResultFigures.h"
#include "core/platform/db/Connection.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <array>
#include <optional>

namespace qdl {

// A member of a result group: the account's name as the group stores it (`hasAccount` false
// for a Null name) and its sign ("-" counts the account negatively).
struct ResultMember {
    QString account;
    bool hasAccount = true;
    QString sign;
    bool negative() const { return sign == QLatin1String("-"); }
};

// The rows of the three account tables, each in name order (services, modifiers, payments),
// and the account look-up, read at one moment.
class ResultAccounts {
public:
    const QList<AccountCounters> &of(AccountKind kind) const { return kinds_[int(kind)]; }
    QList<AccountCounters> &of(AccountKind kind) { return kinds_[int(kind)]; }

    // The figures of a group's member through the account look-up (Get_AccountTotals: the first
    // service, else modifier, else payment whose name is the member's exactly), negated for the
    // sign "-"; nothing when no account bears the name or the name is Null.
    std::optional<Figures> memberFigures(const ResultMember &member, FigureChoice choice) const;

    AccountDirectory directory;

private:
    std::array<QList<AccountCounters>, 3> kinds_;
};

// Reads the three account tables (stored queries DesignationSort, ModificationSort,
// PaymentSort) and the look-up's reading of them.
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
