#pragma once
// A station for the invoice registers: a new plan opened for update, with its catalogue, and
// the header rows and bookings of invoices as the invoice editor stores them.
#include "StationFixture.h"

#include "core/plandb/StoredQueries.h"

namespace qdltest {

struct RegisterPlan : StationFixture {
    explicit RegisterPlan(QDate today = QDate(2026, 12, 11)) : StationFixture(today) {
        withOptionsFile();
        withPlan(QStringLiteral("Registers.qdl"));
        openStation();
        g.Cat_DB = qdl::planCatalog(g.Cnt_DB);
        g.BgAcPeriod = QDate(2026, 12, 1);
    }

    // The header row of an invoice: posted when `from` is given, a cash sale when `cashSale`.
    bool header(int number, const QString &lib, const QString &from, double amount,
                bool cashSale = false, double fixed = 0, const QString &to = QString()) {
        const bool posted = !from.isEmpty();
        return exec(QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, \"From\", \"To\", "
                                   "Fixed, UPriceIncluded, PriceNotIncluded, AddUp, Printed) "
                                   "VALUES (?, '0', ?, ?, ?, ?, ?, ?, ?, 'N')"),
                    {number, lib, posted ? QVariant(from) : QVariant(),
                     to.isEmpty() ? QVariant() : QVariant(to), fixed, posted ? amount : 0.0, amount,
                     cashSale ? QStringLiteral("Y") : QStringLiteral("N")});
    }
    // A booking that carries invoice `number`.
    bool booking(int number, const QString &resource, const QString &from, const QString &to,
                 const QString &split = QStringLiteral("0"), int groupNb = 0,
                 const QString &remark = QString()) {
        return exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                   "Blocage, Couleur, Nom, HowMany, Remarque, Split, GroupId, "
                                   "GroupNb, InvNb) VALUES (?, ?, ?, 0, 1, 'Guest', 1, ?, ?, ?, "
                                   "?, ?)"),
                    {resource, from, to, remark, split,
                     split == QLatin1String("3") ? QStringLiteral("L") : QStringLiteral("C"),
                     groupNb, number});
    }
    // Cash sales of one customer, "Walk-in" (a name a counter gives every sale), beside posted
    // invoices 10 (9 December) and 11 to 13 (2 to 4 December) of the period: posted 14 (10
    // December, 45.125: more decimals than a list shows) and 15 (9 December, 30), whose numbers
    // a renumbering of the period swaps; waiting -5 (last saved 3 December, 0) and -6 (saved
    // today, 20).
    void walkInSales() {
        header(14, QStringLiteral("Walk-in"), QStringLiteral("2026-12-10"), 45.125, true);
        header(15, QStringLiteral("Walk-in"), QStringLiteral("2026-12-09"), 30, true);
        header(-5, QStringLiteral("Walk-in"), {}, 0, true, 0, QStringLiteral("2026-12-03"));
        header(-6, QStringLiteral("Walk-in"), {}, 20, true, 0, QStringLiteral("2026-12-11"));
        exec(QStringLiteral("UPDATE DataBaseInfo SET MaxInvNb = 15, MaxWaitNb = -6"));
    }
    // A small register: pending and posted cash sales and invoices of bookings, a split
    // booking, a group and an invoice posted as unpaid.
    void someInvoices() {
        header(-1, QStringLiteral("Cash a"), {}, 20, true, 0, QStringLiteral("2026-12-03"));
        header(-2, QStringLiteral("Wait"), {}, 150, false, 0, QStringLiteral("2026-12-20"));
        booking(-2, QStringLiteral("Room 1"), QStringLiteral("2026-12-18"),
                QStringLiteral("2026-12-20"));
        header(3, QStringLiteral("Cash b"), QStringLiteral("2026-12-02"), 12.5, true);
        header(4, QStringLiteral("Smith"), QStringLiteral("2026-12-05"), 300);
        booking(4, QStringLiteral("Room 2"), QStringLiteral("2026-12-01"),
                QStringLiteral("2026-12-03"), QStringLiteral("1"), 0, QStringLiteral("first"));
        booking(4, QStringLiteral("Room 3*"), QStringLiteral("2026-12-03"),
                QStringLiteral("2026-12-05"), QStringLiteral("2"), 0, QStringLiteral("second"));
        header(5, QStringLiteral("Group co"), QStringLiteral("2026-12-06"), 1000, false, 1);
        booking(5, QStringLiteral("Room 4"), QStringLiteral("2026-12-04"),
                QStringLiteral("2026-12-06"), QStringLiteral("3"), 7);
        header(2, QStringLiteral("Old"), QStringLiteral("2026-11-20"), 99);
        booking(2, QStringLiteral("Room 1"), QStringLiteral("2026-11-18"),
                QStringLiteral("2026-11-20"));
    }
};

} // namespace qdltest
