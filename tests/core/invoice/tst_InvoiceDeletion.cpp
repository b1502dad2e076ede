// Deleting a stored invoice on a real plan: every row of the number goes, its lines leave their
// accounts' totals (not-posted for a waiting number, posted for a final one), in one
// transaction of its own or as a step of the caller's, and a failure changes nothing.
#include "TestMain.h"

#include "InvoicePlan.h"
#include "core/invoice/AccountTotals.h"
#include "core/invoice/InvoiceDeletion.h"
#include "core/platform/db/Transaction.h"

using namespace qdl;
using namespace qdltest;

namespace {

// Accounts at 100 and one invoice of every line type under `number`: a service of 100, a
// modifier of 8 carried as its included amount, a payment of -100, and the header, modifier
// totals, total, subtotal and voided rows that carry no amount.
void everyLineType(InvoicePlan &plan, int number) {
    plan.account("Designation", "Room 12", 100);
    plan.account("Modification", "Breakfast", 100);
    plan.account("Payment", "Cash", 100);
    plan.line(number, "0", "Guest", 0, 8);
    plan.line(number, "1", "Room 12 [100.00]", 100, 100);
    plan.line(number, "2", "  # Breakfast [8.00]", 8, 0);
    plan.line(number, "4", "Modifiers", 0, 0);
    plan.line(number, "5", "Total", 0, 0);
    plan.line(number, "6", "Subtotal", 0, 0);
    plan.line(number, "9", "*VOID* Room 12", 0, 0);
    plan.line(number, "3", "Cash", 0, -100);
}

} // namespace

class InvoiceDeletion : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void numberOfEveryForm_data() {
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QVariant>("number");
        QTest::newRow("null") << QVariant() << QVariant();
        QTest::newRow("empty text") << QVariant(QString("")) << QVariant();
        QTest::newRow("number") << QVariant(-5) << QVariant(-5);
        QTest::newRow("text") << QVariant(QString("-5")) << QVariant(-5);
        QTest::newRow("text with blanks and more")
            << QVariant(QString("  17 (paid)")) << QVariant(17);
        QTest::newRow("text without a number") << QVariant(QString("abc")) << QVariant(0);
        QTest::newRow("decimal rounds to even") << QVariant(12.5) << QVariant(12);
        QTest::newRow("beyond 32 bits") << QVariant(QString("99999999999")) << QVariant();
    }
    void numberOfEveryForm() {
        QFETCH(QVariant, given);
        QFETCH(QVariant, number);
        const std::optional<int> n = invoiceNumberOf(given);
        QCOMPARE(n.has_value(), number.isValid());
        if (n)
            QCOMPARE(*n, number.toInt());
    }

    void waitingAndPostedTotals_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<QString>("room");
        QTest::addColumn<QString>("breakfast");
        QTest::newRow("waiting, as a number") << -5 << QVariant(-5) << "100/100/100 nc 0/0/0"
                                              << "100/100/100 nc 92/92/92";
        QTest::newRow("waiting, as a text")
            << -5 << QVariant(QString("-5")) << "100/100/100 nc 0/0/0"
            << "100/100/100 nc 92/92/92";
        QTest::newRow("posted, as a number") << 17 << QVariant(17) << "0/0/0 nc 100/100/100"
                                             << "92/92/92 nc 100/100/100";
        QTest::newRow("posted, as a text")
            << 17 << QVariant(QString("17")) << "0/0/0 nc 100/100/100"
            << "92/92/92 nc 100/100/100";
    }
    void waitingAndPostedTotals() {
        QFETCH(int, number);
        QFETCH(QVariant, given);
        QFETCH(QString, room);
        QFETCH(QString, breakfast);
        InvoicePlan plan;
        everyLineType(plan, number);
        plan.line(number + 1, "1", "Room 12 [100.00]", 100, 100); // another invoice stays
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));

        const DbStatus st = DeleteInvoice(plan.station, given);
        QVERIFY2(st.ok(), qPrintable(st.message));
        QCOMPARE(plan.rowsOf(number), 0);
        QCOMPARE(plan.rowsOf(number + 1), 1);
        QCOMPARE(plan.counters("Designation", "Room 12"), room);
        QCOMPARE(plan.counters("Modification", "Breakfast"), breakfast);
        // The payment of -100 leaves its account by its absolute value, like the room.
        QCOMPARE(plan.counters("Payment", "Cash"), room);
    }

    void nothingToDelete() {
        InvoicePlan plan;
        everyLineType(plan, -5);
        const QString before = planDump(plan.connection());
        for (const QVariant &given :
             {QVariant(), QVariant(QString("")), QVariant(-6), QVariant(QString("x"))})
            QVERIFY(DeleteInvoice(plan.station, given).ok());
        // Null and the empty text run nothing: not even a closed plan is an error.
        QVERIFY(DeleteInvoice(nullptr, QVariant()).ok());
        QCOMPARE(planDump(plan.connection()), before);
    }

    void lineWithoutItsAccountGoesWithoutTotals() {
        InvoicePlan plan;
        plan.account("Designation", "Room 12", 100);
        plan.line(-2, "0", "Guest", 0, 0);
        plan.line(-2, "1", "Room 99 [50.00]", 50, 50); // account renamed or deleted since
        plan.line(-2, "1", "Room 12 [50.00]", 50, 50);
        QVERIFY(DeleteInvoice(plan.station, -2).ok());
        QCOMPARE(plan.rowsOf(-2), 0);
        QCOMPARE(plan.counters("Designation", "Room 12"), QString("100/100/100 nc 50/50/50"));
    }

    void savedThenDeletedLeavesTotalsAsTheyWere() {
        // A save adds every line with AddInAccount; the deletion takes the same amounts out.
        InvoicePlan plan;
        everyLineType(plan, -9);
        plan.exec("DELETE FROM Invoice");
        struct Line {
            const char *typ, *lib;
            double upi, pni;
        };
        const Line lines[] = {{"1", "Room 12 [100.00]", 100, 100},
                              {"2", "  # Breakfast [8.00]", 8, 0},
                              {"3", "Cash", 0, -100}};
        for (const Line &l : lines) {
            plan.line(-9, l.typ, l.lib, l.upi, l.pni);
            const double amount = l.pni != 0 ? l.pni : l.upi;
            QVERIFY(
                AddInAccount(plan.station, l.typ, l.lib, *Currency::fromDouble(amount), "A", "N")
                    .ok());
        }
        QCOMPARE(plan.counters("Designation", "Room 12"), QString("100/100/100 nc 200/200/200"));
        QVERIFY(DeleteInvoice(plan.station, QString("-9")).ok());
        for (const char *table : {"Designation", "Modification", "Payment"})
            QCOMPARE(accountCounters(plan.connection(), table,
                                     table == QLatin1String("Designation")    ? "Room 12"
                                     : table == QLatin1String("Modification") ? "Breakfast"
                                                                              : "Cash"),
                     QString("100/100/100 nc 100/100/100"));
    }

    void failureHalfWayChangesNothing() {
        // The payment line cannot be taken out (its account may not go below zero) after the
        // service line already was.
        InvoicePlan plan;
        plan.countersNeverBelowZero("Payment");
        plan.account("Designation", "Room 12", 100);
        plan.account("Payment", "Cash", 10);
        plan.line(4, "0", "Guest", 0, 0);
        plan.line(4, "1", "Room 12 [100.00]", 100, 100);
        plan.line(4, "3", "Cash", 0, -40);
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const QString before = planDump(plan.connection());

        const DbStatus st = DeleteInvoice(plan.station, 4);
        QVERIFY(!st.ok());
        QCOMPARE(planDump(plan.connection()), before);
        QVERIFY(!plan.station->inTransaction());
    }

    void stepOfTheCallersTransaction() {
        InvoicePlan plan;
        everyLineType(plan, 17);
        const QString before = planDump(plan.connection());
        {
            // The caller's transaction keeps the deletion until it commits: here it does not.
            Transaction outer(plan.station);
            QVERIFY(outer.status().ok());
            QVERIFY(DeleteInvoice(plan.station, 17).ok());
            QVERIFY(plan.station->inTransaction());
            QCOMPARE(plan.station->scalar("SELECT count(*) FROM Invoice", {}, nullptr).toInt(), 0);
        }
        QCOMPARE(planDump(plan.connection()), before);
        {
            Transaction outer(plan.station);
            QVERIFY(DeleteInvoice(plan.station, 17).ok());
            QVERIFY(outer.commit().ok());
        }
        QCOMPARE(plan.rowsOf(17), 0);
    }

    void consultingStationDeletesNothing() {
        InvoicePlan plan;
        everyLineType(plan, -5);
        const QString before = planDump(plan.connection());
        const ConnectionPtr consult = Connection::open(plan.plan, ConnectMode::Consult);
        QCOMPARE(DeleteInvoice(consult, -5).error, DbError::ReadOnly);
        plan.station->close();
        QCOMPARE(DeleteInvoice(plan.station, -5).error, DbError::NotOpen);
        QCOMPARE(planDump(plan.connection()), before);
    }
};

QDL_TEST(InvoiceDeletion)
#include "tst_InvoiceDeletion.moc"
