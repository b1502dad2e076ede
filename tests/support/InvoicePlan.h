#pragma once
// A station for the invoice and account tests: a plan of tables and views with accounts and
// stored invoices, and the station's own connection to it in update mode.
#include "PlanDump.h"
#include "StationFixture.h"

namespace qdltest {

struct InvoicePlan : StationFixture {
    explicit InvoicePlan(QDate today = QDate(2026, 12, 11)) : StationFixture(today) {
        withPlan(QStringLiteral("board.qdl"), Make::TablesAndViews);
        station = openConnection();
    }
    qdl::ConnectionPtr station; // the station's connection

    // An account of `table` whose six counters all start at `start`.
    void account(const QString &table, const QString &name, double start = 0) {
        exec(QStringLiteral("INSERT INTO %1 (%1, Day, Month, Year, Day_NC, Month_NC, Year_NC) "
                            "VALUES (?1, ?2, ?2, ?2, ?2, ?2, ?2)")
                 .arg(qdl::quoted(table)),
             {name, start});
    }
    // A stored invoice row.
    void line(int number, const QString &typ, const QString &lib, double uPriceIncluded,
              double priceNotIncluded) {
        exec(QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, UPriceIncluded, "
                            "PriceNotIncluded, AddUp, Printed) VALUES (?, ?, ?, ?, ?, 'N', 'N')"),
             {number, typ, lib, uPriceIncluded, priceNotIncluded});
    }
    int rowsOf(int number) const {
        return scalar(QStringLiteral("SELECT count(*) FROM Invoice WHERE InvoiceNb = ?"), {number})
            .toInt();
    }
    QString counters(const QString &table, const QString &name) {
        return accountCounters(connection(), table, name);
    }
    // An empty account table rebuilt with one more rule, as another program may have left it:
    // its counters may not go below zero. A write that breaks the rule fails where it happens,
    // half-way through whatever wrote before it.
    void countersNeverBelowZero(const QString &table) {
        QString sql =
            scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {table})
                .toString();
        sql.insert(sql.lastIndexOf(QLatin1Char(')')),
                   QStringLiteral(", CHECK (coalesce(Day, 0) >= 0 AND coalesce(Day_NC, 0) >= 0)"));
        exec(QStringLiteral("DROP TABLE %1").arg(qdl::quoted(table)));
        exec(sql);
    }
};

} // namespace qdltest
