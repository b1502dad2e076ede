/*
 * Clears the account counters, either by hand or from the automatic run, and computes the values
 * of the `Reset` setting. countersOf names the columns. ResetRecordSet sets them to 0 in the three
 * account tables through writeInOneTransaction. automaticReset runs beforeReset and then the reset
 * that dueReset picks, both in one transaction.
 */
#include "core/finance/CounterResets.h"

#include "core/finance/ResultAccounts.h"
#include "core/plandb/PlanWrites.h"
#include "core/settings/IniDates.h"

namespace qdl {

QStringList countersOf(ResetKind kind) {
    QStringList list{QStringLiteral("Day"), QStringLiteral("Day_NC")};
    if (kind != ResetKind::Day)
        list << QStringLiteral("Month") << QStringLiteral("Month_NC");
    if (kind == ResetKind::Year)
        list << QStringLiteral("Year") << QStringLiteral("Year_NC");
    return list;
}

DbStatus ResetRecordSet(const ConnectionPtr &connection, ResetKind kind) {
    QStringList sets;
    // The SET clause is built once and used for each table. For example, Month sets the four day
    // and month columns to 0.
    for (const QString &column : countersOf(kind))
        sets << quoted(column) + QStringLiteral(" = 0");
    return writeInOneTransaction(connection, [&]() -> DbStatus {
        for (const AccountKind k :
             {AccountKind::Service, AccountKind::Modifier, AccountKind::Payment}) {
            // There is no WHERE clause, so every row of the table is cleared. The first failing
            // UPDATE ends the loop and its status is returned.
            const QString sql = QStringLiteral("UPDATE %1 SET %2")
                                    .arg(quoted(accountTable(k)), sets.join(QStringLiteral(", ")));
            if (DbStatus st = connection->execute(sql); !st)
                return st;
        }
        return DbStatus::success();
    });
}

std::optional<ResetKind> dueReset(QDate lastClose, QDate today) {
    if (!lastClose.isValid() || lastClose == today)
        return std::nullopt;
    // The year is tested first, so 31 December to 1 January gives Year even though month and day
    // differ too. 3 to 5 March of one year gives Day.
    if (lastClose.year() != today.year())
        return ResetKind::Year;
    if (lastClose.month() != today.month())
        return ResetKind::Month;
    return ResetKind::Day;
}

DbStatus automaticReset(const ConnectionPtr &connection, QDate lastClose, QDate today,
                        const std::function<bool()> &beforeReset) {
    return writeInOneTransaction(connection, [&]() -> DbStatus {
        // beforeReset runs first so that the figures it notes are the ones from before they are
        // cleared.
        if (!beforeReset())
            return DbStatus::failure(DbError::Sql, QStringLiteral("The results were not noted."));
        if (const std::optional<ResetKind> kind = dueReset(lastClose, today))
            return ResetRecordSet(connection, *kind); // a step of this transaction
        return DbStatus::success();
    });
}

QString defaultResetValue(QDate today) {
    return QStringLiteral("31") + toIniDateDdmmyy(today);
}

QString resetValueOnExit(QChar mode, QChar period, const QString &stored, QDate today) {
    const QString fallback = defaultResetValue(today);
    // Example: mode '2' selected, no period button, stored "2". The period then comes from the
    // default, giving "21" followed by today as ddmmyy.
    if (mode.isNull())
        mode = stored.size() >= 1 ? stored.at(0) : fallback.at(0);
    if (period.isNull())
        period = stored.size() >= 2 ? stored.at(1) : fallback.at(1);
    return QString(mode) + period + toIniDateDdmmyy(today);
}

} // namespace qdl
