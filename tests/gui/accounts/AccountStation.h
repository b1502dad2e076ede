#pragma once
// A station with a plan of accounts open, for the account windows: services, modifiers,
// payments and invoice lines written by the test, and the windows' seams.
#include "StationFixture.h"

namespace qdltest {

struct AccountStation : StationFixture {
    explicit AccountStation(qdl::ConnectMode mode = qdl::ConnectMode::Update) {
        withPlan(QStringLiteral("accounts.qdl"), Make::TablesAndViews);
        openStation(mode);
    }
    void service(const QString &name, double price = 0) {
        exec(QStringLiteral("INSERT INTO Designation (Designation, UnitPrice) VALUES (?, ?)"),
             {name, price});
    }
    void modifier(const QString &name, double fixed, double rate, bool included, bool addUp,
                  bool printed) {
        exec(QStringLiteral("INSERT INTO Modification (Modification, Fixed, Rate, Included, "
                            "AddUp, Printed) VALUES (?, ?, ?, ?, ?, ?)"),
             {name, fixed, rate, included, addUp, printed});
    }
    void payment(const QString &name) {
        exec(QStringLiteral("INSERT INTO Payment (Payment) VALUES (?)"), {name});
    }
    void line(int number, const QString &typ, const QString &lib) {
        exec(QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, AddUp, Printed) "
                            "VALUES (?, ?, ?, 'N', 'N')"),
             {number, typ, lib});
    }
    // The names of a kind's table in name order, joined by "|".
    QString names(const QString &table) {
        return scalar(QStringLiteral("SELECT group_concat(n, '|') FROM (SELECT %1 AS n FROM %1 "
                                     "ORDER BY %1 COLLATE NAMES)")
                          .arg(table))
            .toString();
    }
    QString labels(int number) {
        return scalar(QStringLiteral("SELECT group_concat(Lib, '|') FROM (SELECT Lib FROM "
                                     "Invoice WHERE InvoiceNb = ? ORDER BY rowid)"),
                      {number})
            .toString();
    }
};

} // namespace qdltest
