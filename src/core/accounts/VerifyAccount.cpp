/*
 * Answers questions about accounts by name. AccountDirectory::read loads the three kinds in
 * lookupOrder, keeping for each name only its first place (upper-cased key) and its first counters
 * (exact key); find and totals answer from those two hashes. Find_Account and Get_AccountTotals
 * read a fresh directory on every call. The duplicate checks read the kind's list through
 * readAccounts and compare upper-cased names.
 */
#include "core/accounts/VerifyAccount.h"

#include "core/platform/db/Recordset.h"

#include <utility>

namespace qdl {

namespace {

// This order decides which kind wins when two kinds carry the same name.
constexpr AccountKind lookupOrder[] = {AccountKind::Service, AccountKind::Modifier,
                                       AccountKind::Payment};

// A counter of the plan as an amount: Null counts as 0; a value beyond the range fails.
bool counterAmount(const QVariant &value, Currency &amount) {
    // `ok` is cleared by fromVariant when the value does not fit an amount.
    bool ok = true;
    amount = Currency::fromVariant(value, &ok);
    return ok;
}

DbStatus beyondRange(const QString &name) {
    return DbStatus::failure(
        DbError::Constraint,
        QStringLiteral("The totals of the account \"%1\" are beyond the range of amounts.")
            .arg(name));
}

} // namespace

DbRead<AccountDirectory> AccountDirectory::read(const ConnectionPtr &connection) {
    AccountDirectory d;
    DbStatus st;
    for (const AccountKind kind : lookupOrder) {
        const QString t = quoted(accountTable(kind));
        // The table's quoted name is also used as its name column. Rows are sorted by the NAMES
        // collation, then by rowid, so equal names keep a fixed order.
        const QString sql =
            QStringLiteral("SELECT rowid, %1, Day, Month, Year, Day_NC, Month_NC, Year_NC "
                           "FROM %1 ORDER BY %1 COLLATE NAMES, rowid")
                .arg(t);
        const RecordsetPtr rows = Recordset::openSql(connection, sql, {}, &st);
        // A failing open empties everything read so far and skips the later kinds; `st` carries
        // the failure out.
        if (!rows) {
            d = AccountDirectory();
            break;
        }
        // `row` advances for every record, skipped ones included, so Acc_Row is the position in
        // the list.
        int row = 1;
        for (rows->moveFirst(); !rows->eof(); rows->moveNext(), ++row) {
            const QVariant name = rows->value(1);
            // A Null name in the plan is skipped, so it is never found.
            if (!name.isValid())
                continue;
            const QString text = name.toString();
            const QString upper = text.toUpper();
            // Example: a service "Tea" and a modifier "TEA" both upper-case to "TEA"; the service
            // is read first and keeps the place.
            if (!d.places_.contains(upper))
                d.places_.insert(
                    upper,
                    AccountPlace{
                        true, accountKindLetter(kind), row, rows->value(0).toLongLong(), {}});
            // Counters are keyed by the exact name, so "Tea" and "TEA" each keep their own.
            if (!d.counters_.contains(text))
                d.counters_.insert(text, Counters{rows->value(2), rows->value(3), rows->value(4),
                                                  rows->value(5), rows->value(6), rows->value(7)});
        }
    }
    return {std::move(d), st};
}

AccountPlace AccountDirectory::find(const QString &Acc_Name) const {
    // Only a null QString is refused here; an empty but non-null name is looked up like any other.
    if (Acc_Name.isNull())
        return {};
    return places_.value(Acc_Name.toUpper());
}

AccountAmounts AccountDirectory::totals(const QString &Acc_Name, TotalsMode Tot_Mode) const {
    AccountAmounts a;
    if (Acc_Name.isNull())
        return a;
    const auto it = counters_.constFind(Acc_Name);
    if (it == counters_.constEnd())
        return a;
    const QVariant *posted[] = {&it->Day, &it->Month, &it->Year};
    const QVariant *waiting[] = {&it->Day_NC, &it->Month_NC, &it->Year_NC};
    Currency *results[] = {&a.Tot_Day, &a.Tot_Month, &a.Tot_Year};
    for (int i = 0; i < 3; ++i) {
        Currency p, w;
        // One counter beyond range fails the whole answer: found is false and all three totals are
        // zero.
        if (!counterAmount(*posted[i], p) || !counterAmount(*waiting[i], w)) {
            a.status = beyondRange(Acc_Name);
            return AccountAmounts{false, {}, {}, {}, a.status};
        }
        switch (Tot_Mode) {
        case TotalsMode::NotPosted:
            *results[i] = w;
            break;
        case TotalsMode::Posted:
            *results[i] = p;
            break;
        case TotalsMode::Together: {
            // Together adds the posted and waiting totals, and a sum beyond range also fails the
            // answer.
            const std::optional<Currency> sum = p.checkedPlus(w);
            if (!sum)
                return AccountAmounts{false, {}, {}, {}, beyondRange(Acc_Name)};
            *results[i] = *sum;
            break;
        }
        }
    }
    a.found = true;
    return a;
}

AccountPlace Find_Account(const ConnectionPtr &connection, const QString &Acc_Name) {
    const DbRead<AccountDirectory> d = AccountDirectory::read(connection);
    // A failing read gives a place with Acc_Row 0 and rowId -1, carrying the read's status.
    if (!d.ok())
        return AccountPlace{false, {}, 0, -1, d.status};
    return d.value.find(Acc_Name);
}

AccountAmounts Get_AccountTotals(const ConnectionPtr &connection, const QString &Acc_Name,
                                 TotalsMode Tot_Mode) {
    const DbRead<AccountDirectory> d = AccountDirectory::read(connection);
    if (!d.ok())
        return AccountAmounts{false, {}, {}, {}, d.status};
    return d.value.totals(Acc_Name, Tot_Mode);
}

NameCheck verifyAccountName(const ConnectionPtr &connection, AccountKind kind,
                            const QString &Acc_Name, qint64 AccountRow) {
    QList<AccountEntry> accounts;
    // The read comes first, so a Null name passes as unique only when the plan can be read.
    if (DbStatus st = readAccounts(connection, kind, accounts); !st)
        return NameCheck{false, st};
    if (Acc_Name.isNull())
        return {};
    const QString upper = Acc_Name.toUpper();
    for (const AccountEntry &a : accounts) {
        if (a.row.rowId != AccountRow && !a.name.isNull() && a.name.toUpper() == upper)
            return NameCheck{false, {}};
    }
    return {};
}

NameCheck Verify_Designation(const ConnectionPtr &connection, const QString &Acc_Name,
                             qint64 AccountRow) {
    // Each of the three checks fixes one kind and shares the comparison of verifyAccountName.
    return verifyAccountName(connection, AccountKind::Service, Acc_Name, AccountRow);
}

NameCheck Verify_Modification(const ConnectionPtr &connection, const QString &Acc_Name,
                              qint64 AccountRow) {
    return verifyAccountName(connection, AccountKind::Modifier, Acc_Name, AccountRow);
}

NameCheck Verify_Payment(const ConnectionPtr &connection, const QString &Acc_Name,
                         qint64 AccountRow) {
    return verifyAccountName(connection, AccountKind::Payment, Acc_Name, AccountRow);
}

} // namespace qdl
