// The account totals kept by the invoice lines: which account a line label names, which three
// counters change, and in which direction.
#include "TestMain.h"

#include "InvoicePlan.h"
#include "core/invoice/AccountTotals.h"

using namespace qdl;
using namespace qdltest;

class AccountTotals : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the line type, label, amount, mode and posted flag, then the account to read
    // and its counters afterwards. Counters read as posted day/month/year, then nc, then
    // not-posted day/month/year. Every account starts at 10.
    void lineFindsItsAccount_data() {
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("lib");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("posted");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("after");

        // N counts as not posted, so only the nc counters move: 10 + 45 = 55.
        QTest::newRow("service, waiting") << "1"
                                          << "Room 12 [45.00]" << 45.0 << "A"
                                          << "N"
                                          << "Designation"
                                          << "Room 12"
                                          << "10/10/10 nc 55/55/55";
        // O is posted, so the first three counters move instead.
        QTest::newRow("service, posted") << "1"
                                         << "Room 12 [45.00]" << 45.0 << "A"
                                         << "O"
                                         << "Designation"
                                         << "Room 12"
                                         << "55/55/55 nc 10/10/10";
        // The amount argument of 8 is added, not the 5.00 in the bracket: 10 + 8 = 18. The name is
        // taken between the "  # " prefix and the bracket.
        QTest::newRow("modifier") << "2"
                                  << "  # Breakfast [5.00 10%]" << 8.0 << "A"
                                  << "N"
                                  << "Modification"
                                  << "Breakfast"
                                  << "10/10/10 nc 18/18/18";
        // For a payment, mode A adds the negated amount: 10 − (−40) = 50.
        QTest::newRow("payment added") << "3"
                                       << "Cash" << -40.0 << "A"
                                       << "O"
                                       << "Payment"
                                       << "Cash"
                                       << "50/50/50 nc 10/10/10";
        // Mode S adds the amount as given: 10 + (−40) = −30.
        QTest::newRow("payment taken away") << "3"
                                            << "Cash" << -40.0 << "S"
                                            << "O"
                                            << "Payment"
                                            << "Cash"
                                            << "-30/-30/-30 nc 10/10/10";
        // Mode X behaves as S: 10 − 4 = 6.
        QTest::newRow("any other mode takes away") << "1"
                                                   << "Room 12" << 4.0 << "X"
                                                   << "N"
                                                   << "Designation"
                                                   << "Room 12"
                                                   << "10/10/10 nc 6/6/6";
        // Y is not O, so the nc counters move: 10 + 4 = 14.
        QTest::newRow("any other flag is not posted") << "1"
                                                      << "Room 12" << 4.0 << "A"
                                                      << "Y"
                                                      << "Designation"
                                                      << "Room 12"
                                                      << "10/10/10 nc 14/14/14";
        // With no bracket, the whole label is the name.
        QTest::newRow("label without bracket is the name") << "1"
                                                           << "Room 12" << 1.0 << "A"
                                                           << "N"
                                                           << "Designation"
                                                           << "Room 12"
                                                           << "10/10/10 nc 11/11/11";
        // Matching is case sensitive; the call still succeeds and changes nothing.
        QTest::newRow("other letter case matches nothing") << "1"
                                                           << "ROOM 12 [45.00]" << 45.0 << "A"
                                                           << "N"
                                                           << "Designation"
                                                           << "Room 12"
                                                           << "10/10/10 nc 10/10/10";
        // The trailing blank stays in the name, so Cash is not found.
        QTest::newRow("trailing blank matches nothing") << "3"
                                                        << "Cash " << 5.0 << "A"
                                                        << "N"
                                                        << "Payment"
                                                        << "Cash"
                                                        << "10/10/10 nc 10/10/10";
        // A type 2 label without the "  # " prefix finds no modifier.
        QTest::newRow("modifier name needs its prefix") << "2"
                                                        << "Breakfast [5.00]" << 5.0 << "A"
                                                        << "N"
                                                        << "Modification"
                                                        << "Breakfast"
                                                        << "10/10/10 nc 10/10/10";
        // Among the types tried, only 1, 2 and 3 reach an account.
        for (const char *typ : {"4", "5", "6", "9", "0"})
            QTest::addRow("type %s changes nothing", typ) << typ << "Room 12" << 5.0 << "A"
                                                          << "N"
                                                          << "Designation"
                                                          << "Room 12"
                                                          << "10/10/10 nc 10/10/10";
    }
    // The body sets one account at 10 in each table, plus Room 1, then checks the row's account
    // and that Room 1 never moved.
    void lineFindsItsAccount() {
        QFETCH(QString, typ);
        QFETCH(QString, lib);
        QFETCH(double, amount);
        QFETCH(QString, mode);
        QFETCH(QString, posted);
        QFETCH(QString, table);
        QFETCH(QString, name);
        QFETCH(QString, after);
        InvoicePlan plan;
        plan.account("Designation", "Room 12", 10);
        plan.account("Designation", "Room 1", 10); // a name that starts the same is not it
        plan.account("Modification", "Breakfast", 10);
        plan.account("Payment", "Cash", 10);
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const DbStatus st =
            AddInAccount(plan.station, typ, lib, *Currency::fromDouble(amount), mode, posted);
        QVERIFY2(st.ok(), qPrintable(st.message));
        QCOMPARE(plan.counters(table, name), after);
        // Room 1 starts like Room 12, yet no row touches it.
        QCOMPARE(plan.counters("Designation", "Room 1"), QString("10/10/10 nc 10/10/10"));
    }

    // The month and not-posted counters start as NULL. Adding 7 posted gives 1+7, 0+7 and 2+7, so
    // 8/7/9, while the untouched nc counters stay NULL.
    void counterWithoutValueCountsAsZero() {
        InvoicePlan plan;
        plan.exec("INSERT INTO Payment (Payment, Day, Month, Year, Day_NC, Month_NC, Year_NC) "
                  "VALUES ('Card', 1, NULL, 2, NULL, NULL, NULL)");
        QVERIFY(AddInAccount(plan.station, "3", "Card", Currency::fromWhole(7), "A", "O").ok());
        QCOMPARE(plan.counters("Payment", "Card"), QString("8/7/9 nc null/null/null"));
    }

    // There is no floor at zero: 3 − 9 = −6.
    void takenAwayBelowZeroStaysThere() {
        InvoicePlan plan;
        plan.account("Designation", "Room 12", 3);
        QVERIFY(
            AddInAccount(plan.station, "1", "Room 12 [9]", Currency::fromWhole(9), "S", "N").ok());
        QCOMPARE(plan.counters("Designation", "Room 12"), QString("3/3/3 nc -6/-6/-6"));
    }

    void sumsAreExactAmounts() {
        // Ten additions of 0.1 make 1 exactly, as a sum of amounts must.
        InvoicePlan plan;
        plan.account("Designation", "Room 12", 0);
        for (int i = 0; i < 10; ++i)
            QVERIFY(AddInAccount(plan.station, "1", "Room 12", *Currency::parse(u"0.1"), "A", "O")
                        .ok());
        QCOMPARE(plan.scalar("SELECT Day FROM Designation").toDouble(), 1.0);
    }

    // Adding 9e14 to 9e14 goes past what the counter accepts, so the call fails and Day_NC keeps
    // its old value.
    void sumBeyondTheRangeChangesNothing() {
        InvoicePlan plan;
        plan.account("Designation", "Room 12", 9e14);
        const DbStatus st = AddInAccount(plan.station, "1", "Room 12",
                                         Currency::fromWhole(900000000000000), "A", "N");
        QVERIFY(!st.ok());
        QCOMPARE(plan.scalar("SELECT Day_NC FROM Designation").toDouble(), 9e14);
    }

    // A consulting connection is refused as read only, and a null connection fails too; the
    // counters stay at 3.
    void consultingStationWritesNothing() {
        InvoicePlan plan;
        plan.account("Designation", "Room 12", 3);
        const ConnectionPtr consult = Connection::open(plan.plan, ConnectMode::Consult);
        const DbStatus st = AddInAccount(consult, "1", "Room 12", Currency::fromWhole(9), "A", "N");
        QCOMPARE(st.error, DbError::ReadOnly);
        QVERIFY(!AddInAccount(nullptr, "1", "Room 12", Currency::fromWhole(9), "A", "N").ok());
        QCOMPARE(plan.counters("Designation", "Room 12"), QString("3/3/3 nc 3/3/3"));
    }
};

QDL_TEST(AccountTotals)
#include "tst_AccountTotals.moc"
