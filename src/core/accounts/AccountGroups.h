#pragma once
// The accounting groups and the invoicing groups of the plan (table AccountGroup): a group is
// the rows of one name and of one kind, the kind following from the rows' sign (" " an
// invoicing group, any other an accounting group). Every group has one row of its own without
// an account, and one row per account, which holds the account's name as it was when added.
//
// Every function works on the groups of one kind only: a group of the other kind with the same
// name is never read nor written. Group and account names compare exactly (letter case and
// blanks count), though the plan's columns compare without case. Each write checks for itself
// that the plan is open for changes and runs in one transaction.
#include "core/platform/PrintedLine.h"
#include "core/platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qdl {

enum class GroupKind { Accounting, Invoicing };

// The sign of a new group's own row and of an account added to a group of `kind`.
QString groupSign(GroupKind kind);

// The names of the groups of `kind`, in name order without case (names that differ in case only
// are two groups).
[[nodiscard]] DbStatus readGroups(const ConnectionPtr &connection, GroupKind kind,
                                  QStringList &groups);

// One account of a group: its row's identity, the account's name and its sign.
struct GroupAccount {
    qint64 rowId = -1;
    QString Account;
    QString Sign;
};

// The accounts of the group `group` of `kind` (its own row left out), by account name.
[[nodiscard]] DbStatus readGroupAccounts(const ConnectionPtr &connection, GroupKind kind,
                                         const QString &group, QList<GroupAccount> &accounts);

enum class GroupOutcome {
    Written,
    Duplicate, // the name stands among the groups of the kind already, or the account in the group
    Gone,      // the group, or the account row, is no longer there: nothing written
};

constexpr int GroupNameLength = 50;

// Creates the group `name` (its own row). An empty name (Constraint), one over 50 characters
// (TextTooLong) and one that StoredValues refuses (blanks only, a control character; with its
// message) are refused, and so is a new name in renameGroup.
[[nodiscard]] DbStatus addGroup(const ConnectionPtr &connection, GroupKind kind,
                                const QString &name, GroupOutcome &outcome);
// Gives every row of the group `oldName` the name `newName`.
[[nodiscard]] DbStatus renameGroup(const ConnectionPtr &connection, GroupKind kind,
                                   const QString &oldName, const QString &newName,
                                   GroupOutcome &outcome);
// Deletes every row of the group.
[[nodiscard]] DbStatus deleteGroup(const ConnectionPtr &connection, GroupKind kind,
                                   const QString &name, GroupOutcome &outcome);
// Adds `account` to the group with the kind's sign, unless the group lists it already. An account
// name holding a control character (as an older plan may hold one) is refused with the message
// of StoredValues.
[[nodiscard]] DbStatus addGroupAccount(const ConnectionPtr &connection, GroupKind kind,
                                       const QString &group, const QString &account,
                                       GroupOutcome &outcome);
// Removes the account row `row` (as read), or changes its sign ("+" becomes "-", any other
// "+"; accounting groups only), while it still holds what it was read with.
[[nodiscard]] DbStatus removeGroupAccount(const ConnectionPtr &connection, GroupKind kind,
                                          const QString &group, const GroupAccount &row,
                                          GroupOutcome &outcome);
[[nodiscard]] DbStatus changeGroupSign(const ConnectionPtr &connection, const QString &group,
                                       const GroupAccount &row, GroupOutcome &outcome);

// The printed list of the groups of `kind` in the language of offset `Id_Lg`: two empty lines,
// the rule (130 "-") and the heading, then per group one line per account (the group's name at
// column 10 on its first line only, the sign at 45, the account at 47), an empty line and the
// rule. Nothing is looked up in the account tables.
[[nodiscard]] DbStatus groupsPrintout(const ConnectionPtr &connection, GroupKind kind, int Id_Lg,
                                      QList<PrintedLine> &lines);

} // namespace qdl
