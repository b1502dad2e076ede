// Deleting many invoices at once on a real plan: the same plan as deleting them one by one
// (rows and account totals), in one transaction, a failure changing nothing.
#include "TestMain.h"

#include "InvoicePlan.h"
#include "core/invoice/InvoiceBatch.h"
#include "core/invoice/InvoiceDeletion.h"

using namespace qdl;
using namespace qdltest;

namespace {

// Accounts of every kind, a name that differs only by its letter case, and invoices posted and
// waiting whose lines share accounts, carry labels with and without their bracket, and carry
// their amount in either price column.
void manyInvoices(InvoicePlan &plan) {
    plan.account("Designation", "Room 12", 1000);
    plan.account("Designation", "room 12", 1000);
    plan.account("Modification", "Breakfast", 1000);
    plan.account("Payment", "Cash", 1000);
    plan.account("Payment", "Card", 1000);
    for (int number : {3, -4, 5, -6, 7}) {
        plan.line(number, "0", "Guest", 0, 8);
        plan.line(number, "1", "Room 12 [100.00]", 100, 100);
        plan.line(number, "1", "room 12", 0, 40.5);
        plan.line(number, "1", "Room 12", 12.25, 0);
        plan.line(number, "2", "  # Breakfast [8.00]", 8, 0);
        plan.line(number, "5", "Total", 0, 0);
        plan.line(number, "9", "*VOID* Room 12", 0, 0);
        plan.line(number, "3", number % 2 ? "Cash" : "Card", 0, -160.75);
    }
}

} // namespace

class InvoiceBatch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void asDeletingThemOneByOne() {
        const QList<qint64> numbers{3, -4, -6, 7, 99};
        InvoicePlan batch, single;
        manyInvoices(batch);
        manyInvoices(single);
        QVERIFY(deleteInvoices(batch.station, numbers).ok());
        for (qint64 n : numbers)
            QVERIFY(DeleteInvoice(single.station, n).ok());
        QCOMPARE(planDump(batch.connection()), planDump(single.connection()));
        QCOMPARE(batch.rowsOf(5), 8);
        QCOMPARE(batch.rowsOf(3), 0);
        QCOMPARE(batch.counters("Payment", "Card"), QString("1000/1000/1000 nc 678.5/678.5/678.5"));
        QVERIFY(!batch.station->inTransaction());
    }

    void nothingToDelete() {
        InvoicePlan plan;
        manyInvoices(plan);
        const QString before = planDump(plan.connection());
        QVERIFY(deleteInvoices(plan.station, {}).ok());
        QVERIFY(deleteInvoices(plan.station, {1, 2}).ok());
        QCOMPARE(planDump(plan.connection()), before);
    }

    void failureHalfWayChangesNothing() {
        InvoicePlan plan;
        plan.countersNeverBelowZero("Payment");
        plan.account("Designation", "Room 12", 100);
        plan.account("Payment", "Cash", 10);
        plan.line(4, "1", "Room 12 [100.00]", 100, 100);
        plan.line(4, "3", "Cash", 0, -40);
        plan.line(5, "1", "Room 12 [100.00]", 100, 100);
        const QString before = planDump(plan.connection());
        QVERIFY(!deleteInvoices(plan.station, {4, 5}).ok());
        QCOMPARE(planDump(plan.connection()), before);
        QVERIFY(!plan.station->inTransaction());
    }

    void consultingStationDeletesNothing() {
        InvoicePlan plan;
        manyInvoices(plan);
        const ConnectionPtr consult = Connection::open(plan.plan, ConnectMode::Consult);
        QCOMPARE(deleteInvoices(consult, {3}).error, DbError::ReadOnly);
        QCOMPARE(plan.rowsOf(3), 8);
    }
};

QDL_TEST(InvoiceBatch)
#include "tst_InvoiceBatch.moc"
