// The account look-up by name, the duplicate checks of the account editors and the totals the
// financial results read, on real plans.
#include "TestMain.h"

#include "InvoicePlan.h"
#include "core/accounts/VerifyAccount.h"

using namespace qdl;
using namespace qdltest;

namespace {

// Services Breakfast, Dinner, Room 12, Wine; modifiers Discount, Tax; payments Card, Cash,
// Wine. Inserted out of order so that the list order is the plan's sorting, not the table's.
void someAccounts(InvoicePlan &plan) {
    // Services go in as Wine, Room 12, breakfast, Dinner, so their rowids follow that order while
    // every expected position in findAccount follows the names: Breakfast 1, Dinner 2, Room 12 3,
    // Wine 4.
    for (const char *s : {"Wine", "Room 12", "breakfast", "Dinner"})
        plan.account("Designation", s);
    // Renaming after the insert keeps the row's rowid but stores the capitalised text, which the
    // exact-case WHERE clauses of rowIdOf and of the totals updates must match.
    plan.exec("UPDATE Designation SET Designation = 'Breakfast' WHERE Designation = 'breakfast'");
    // Modifiers list as Discount 1, Tax 2 and payments as Card 1, Cash 2, Wine 3; Wine also exists
    // as a service, which findAccount and totals use to check which kind is read.
    for (const char *m : {"Tax", "Discount"})
        plan.account("Modification", m);
    for (const char *p : {"Wine", "Cash", "Card"})
        plan.account("Payment", p);
}

// Reads the rowid of the row whose name column, named like its table, equals name exactly: COLLATE
// BINARY makes the comparison case-sensitive, so callers must pass the stored spelling.
qint64 rowIdOf(InvoicePlan &plan, const QString &table, const QString &name) {
    return plan
        .scalar(
            QStringLiteral("SELECT rowid FROM %1 WHERE %1 = ? COLLATE BINARY").arg(quoted(table)),
            {name})
        .toLongLong();
}

} // namespace

// Each slot that reads accounts builds its own InvoicePlan, so no case sees rows or counters left
// by another; each _data slot feeds its rows to the slot of the same name through QFETCH.
class VerifyAccount : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Acc_Kind is S, M or P for service, modifier or payment, and Acc_Row is the 1-based place of
    // the account within its kind in name order, not its rowid.
    void findAccount_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("row");
        QTest::newRow("third service") << "Room 12" << true << "S" << 3;
        QTest::newRow("first service") << "Breakfast" << true << "S" << 1;
        QTest::newRow("first modifier after services") << "Discount" << true << "M" << 1;
        QTest::newRow("second payment") << "Cash" << true << "P" << 2;
        // Wine is both the fourth service and the third payment; the service is the one returned.
        QTest::newRow("service before payment of the same name") << "Wine" << true << "S" << 4;
        // Case is ignored, so this row and the next match the stored Breakfast and Room 12 rows.
        QTest::newRow("letter case ignored") << "breakfast" << true << "S" << 1;
        QTest::newRow("upper case") << "ROOM 12" << true << "S" << 3;
        // Blanks are not trimmed: a name with an extra space at either end is a different name.
        QTest::newRow("trailing blank counts") << "Breakfast " << false << "" << 0;
        QTest::newRow("leading blank counts") << " Cash" << false << "" << 0;
        QTest::newRow("unknown") << "Lunch" << false << "" << 0;
        // Empty and null names are ordinary misses: status stays ok and found is false.
        QTest::newRow("empty") << "" << false << "" << 0;
        QTest::newRow("null") << QString() << false << "" << 0;
    }
    void findAccount() {
        QFETCH(QString, name);
        QFETCH(bool, found);
        QFETCH(QString, kind);
        QFETCH(int, row);
        InvoicePlan plan;
        someAccounts(plan);
        const AccountPlace place = Find_Account(plan.station, name);
        // A miss is a result, not an error, so status must be ok in every row.
        QVERIFY2(place.status.ok(), qPrintable(place.status.message));
        QCOMPARE(place.found, found);
        // Kind, row and rowId are checked only when found; a miss promises nothing about them.
        if (!found)
            return;
        QCOMPARE(place.Acc_Kind, kind);
        QCOMPARE(place.Acc_Row, row);
        const QString table = kind == "S"   ? "Designation"
                              : kind == "M" ? "Modification"
                                            : "Payment";
        // rowIdOf matches exact case, so the case-varied inputs are mapped back to their stored
        // spelling before the rowid is looked up.
        QCOMPARE(place.rowId, rowIdOf(plan, table,
                                      name.toUpper() == "BREAKFAST" ? "Breakfast"
                                      : name.toUpper() == "ROOM 12" ? "Room 12"
                                                                    : name));
    }

    // With no accounts every lookup misses, and a row of -1, meaning a name being added, finds
    // every name unique for each kind.
    void emptyPlanFindsNothing() {
        InvoicePlan plan;
        QVERIFY(!Find_Account(plan.station, "Cash").found);
        QVERIFY(!Get_AccountTotals(plan.station, "Cash", TotalsMode::Together).found);
        for (AccountKind kind : {AccountKind::Service, AccountKind::Modifier, AccountKind::Payment})
            QVERIFY(verifyAccountName(plan.station, kind, "Cash", -1).unique);
    }

    void seesAnotherStationsChange() {
        InvoicePlan plan;
        someAccounts(plan);
        QVERIFY(!Find_Account(plan.station, "Lunch").found);
        // The second connection writes Lunch after plan.station has already looked it up and
        // missed; the next lookup on plan.station must still see it.
        const ConnectionPtr other = plan.openConnection();
        QVERIFY(other->execute("INSERT INTO Designation (Designation) VALUES ('Lunch')").ok());
        const AccountPlace place = Find_Account(plan.station, "Lunch");
        QVERIFY(place.found);
        // Lunch sorts between Dinner and Room 12, giving Breakfast 1, Dinner 2, Lunch 3.
        QCOMPARE(place.Acc_Row, 3);
    }

    void failingPlanSaysSo() {
        // With no station every call reports NotOpen, and the name check answers not unique, so a
        // failed check cannot pass as a free name.
        const AccountPlace place = Find_Account(nullptr, "Cash");
        QVERIFY(!place.found);
        QCOMPARE(place.status.error, DbError::NotOpen);
        const NameCheck check = Verify_Payment(nullptr, "Cash", -1);
        QVERIFY(!check.unique);
        QCOMPARE(check.status.error, DbError::NotOpen);
        QCOMPARE(Get_AccountTotals(nullptr, "Cash", TotalsMode::Posted).status.error,
                 DbError::NotOpen);
    }

    // Within one kind names clash regardless of case but not of blanks; names of the other kinds
    // never clash; the edited account's own row is left out of the comparison.
    void duplicateCheck_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("edited"); // the account being changed; empty while adding
        QTest::addColumn<bool>("unique");
        // Kinds are held as int in the data table and cast back to AccountKind in duplicateCheck.
        const int S = int(AccountKind::Service), M = int(AccountKind::Modifier),
                  P = int(AccountKind::Payment);
        QTest::newRow("add a new name") << S << "Lunch"
                                        << "" << true;
        QTest::newRow("add in another case") << S << "BREAKFAST"
                                             << "" << false;
        QTest::newRow("add the same name") << S << "Dinner"
                                           << "" << false;
        // The trailing blank makes this a different name from Dinner.
        QTest::newRow("add with a blank more") << S << "Dinner "
                                               << "" << true;
        QTest::newRow("add the name of a payment") << S << "Cash"
                                                   << "" << true;
        QTest::newRow("add the name of a modifier") << S << "Tax"
                                                    << "" << true;
        // While Breakfast is edited its own row is excluded, so keeping the name or changing only
        // its case is allowed, but lower-case dinner still clashes with the other row.
        QTest::newRow("keep its own name") << S << "Breakfast"
                                           << "Breakfast" << true;
        QTest::newRow("change only its case") << S << "BREAKFAST"
                                              << "Breakfast" << true;
        QTest::newRow("take another's name") << S << "dinner"
                                             << "Breakfast" << false;
        QTest::newRow("modifier add in another case") << M << "tax"
                                                      << "" << false;
        QTest::newRow("modifier keeps its case change") << M << "TAX"
                                                        << "Tax" << true;
        // Tax may become Wine because Wine is a service and a payment, never a modifier.
        QTest::newRow("modifier takes a service's name") << M << "Wine"
                                                         << "Tax" << true;
        QTest::newRow("payment add in another case") << P << "CARD"
                                                     << "" << false;
        QTest::newRow("payment takes another's name") << P << "Card"
                                                      << "Cash" << false;
        QTest::newRow("payment keeps its name") << P << "Cash"
                                                << "Cash" << true;
    }
    void duplicateCheck() {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QFETCH(QString, edited);
        QFETCH(bool, unique);
        InvoicePlan plan;
        someAccounts(plan);
        const AccountKind k = AccountKind(kind);
        // -1 marks an add; when editing, the account's rowid is looked up by its stored name in
        // the table accountTable gives for the kind.
        const qint64 row = edited.isEmpty() ? -1 : rowIdOf(plan, accountTable(k), edited);
        NameCheck check;
        // Each kind has its own check function, all taking the station, the new name and the
        // edited row.
        switch (k) {
        case AccountKind::Service:
            check = Verify_Designation(plan.station, name, row);
            break;
        case AccountKind::Modifier:
            check = Verify_Modification(plan.station, name, row);
            break;
        case AccountKind::Payment:
            check = Verify_Payment(plan.station, name, row);
            break;
        }
        // A duplicate is reported through unique, not as an error, so status must be ok in every
        // row.
        QVERIFY2(check.status.ok(), qPrintable(check.status.message));
        QCOMPARE(check.unique, unique);
    }

    // Mode 1 reads the not-posted counters (the _NC columns), mode 2 the posted ones, mode 3 their
    // sum; amounts are the day, month and year totals joined with a slash.
    void totals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("amounts"); // day/month/year
        QTest::newRow("not posted") << "Breakfast" << 1 << true << "7.25/1/0";
        QTest::newRow("posted") << "Breakfast" << 2 << true << "12.5/100/0.0001";
        // 19.75 = 12.5 + 7.25 and 101 = 100 + 1; the year stays 0.0001 because the not-posted year
        // counter is untouched and reads as 0.
        QTest::newRow("together") << "Breakfast" << 3 << true << "19.75/101/0.0001";
        // Unlike Find_Account, the totals match the name with its exact case and blanks.
        QTest::newRow("other case not found") << "breakfast" << 3 << false << "";
        QTest::newRow("trailing blank not found") << "Breakfast " << 3 << false << "";
        // Posted counters of 3 show the service Wine is read; the payment Wine keeps untouched
        // counters.
        QTest::newRow("service before payment") << "Wine" << 2 << true << "3/3/3";
        QTest::newRow("payment") << "Card" << 3 << true << "-40/-40/-40";
        // Tax's posted counters are NULL and its not-posted day is 5: NULL adds as 0, giving
        // 5/0/0.
        QTest::newRow("null counters count as 0") << "Tax" << 3 << true << "5/0/0";
        // Discount's counters are never set and read as 0.
        QTest::newRow("modifier") << "Discount" << 1 << true << "0/0/0";
    }
    void totals() {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(bool, found);
        QFETCH(QString, amounts);
        InvoicePlan plan;
        someAccounts(plan);
        plan.exec("UPDATE Designation SET Day = 12.5, Day_NC = 7.25, Month = 100, Month_NC = 1, "
                  "Year = 0.0001 WHERE Designation = 'Breakfast'");
        plan.exec("UPDATE Designation SET Day = 3, Month = 3, Year = 3 WHERE Designation = 'Wine'");
        plan.exec("UPDATE Payment SET Day = -20, Month = -20, Year = -20, Day_NC = -20, "
                  "Month_NC = -20, Year_NC = -20 WHERE Payment = 'Card'");
        plan.exec("UPDATE Modification SET Day = NULL, Month = NULL, Year = NULL, Day_NC = 5, "
                  "Month_NC = NULL, Year_NC = NULL WHERE Modification = 'Tax'");
        const AccountAmounts a = Get_AccountTotals(plan.station, name, TotalsMode(mode));
        QVERIFY2(a.status.ok(), qPrintable(a.status.message));
        QCOMPARE(a.found, found);
        // Compared as short strings, so 12.5 and 0 show without trailing zeros and 0.0001 keeps
        // its fourth decimal.
        if (found)
            QCOMPARE(QStringList({a.Tot_Day.toShortString(), a.Tot_Month.toShortString(),
                                  a.Tot_Year.toShortString()})
                         .join('/'),
                     amounts);
    }

    void totalsBeyondTheRangeFail() {
        InvoicePlan plan;
        plan.account("Payment", "Card");
        // Each counter alone is accepted, so Posted succeeds; Together needs 5e14 + 5e14 = 1e15,
        // for which Get_AccountTotals answers with a failing status and found false.
        plan.exec("UPDATE Payment SET Day = 5e14, Day_NC = 5e14");
        QVERIFY(Get_AccountTotals(plan.station, "Card", TotalsMode::Posted).found);
        const AccountAmounts a = Get_AccountTotals(plan.station, "Card", TotalsMode::Together);
        QVERIFY(!a.found);
        QVERIFY(!a.status.ok());
    }

    void directoryAnswersAsTheSingleLookups() {
        InvoicePlan plan;
        someAccounts(plan);
        // The directory is read once; its find must give the same answer as a fresh Find_Account
        // for hits, a case variant, a miss and a name with a trailing blank.
        const DbRead<AccountDirectory> d = AccountDirectory::read(plan.station);
        QVERIFY(d.ok());
        for (const char *name : {"Breakfast", "wine", "Card", "Tax", "Lunch", "Cash "}) {
            const AccountPlace a = d.value.find(name), b = Find_Account(plan.station, name);
            QCOMPARE(a.found, b.found);
            QCOMPARE(a.Acc_Kind, b.Acc_Kind);
            QCOMPARE(a.Acc_Row, b.Acc_Row);
            QCOMPARE(a.rowId, b.rowId);
        }
    }

    void listsInNameOrderWithTheirIdentity() {
        InvoicePlan plan;
        someAccounts(plan);
        // alpha is lower case yet must list before Discount and Tax, so the order ignores case; in
        // binary order the capitals would come first.
        plan.exec("INSERT INTO Modification (Modification, Fixed, Rate, Included, AddUp, Printed) "
                  "VALUES ('alpha', 2.5, -10, 0, 1, 0)");
        QList<AccountEntry> list;
        // The Modification columns come back typed: Fixed and Rate as Currency, the 0/1 flags as
        // bools.
        QVERIFY(readAccounts(plan.station, AccountKind::Modifier, list).ok());
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].name, QString("alpha"));
        QCOMPARE(list[0].Fixed, *Currency::parse(u"2.5"));
        QCOMPARE(list[0].Rate, Currency::fromWhole(-10));
        QVERIFY(!list[0].Included);
        QVERIFY(list[0].AddUp);
        QVERIFY(!list[0].Printed);
        // row.rowId is the table rowid, the same value duplicateCheck passes as the edited row.
        QCOMPARE(list[0].row.rowId, rowIdOf(plan, "Modification", "alpha"));
        QCOMPARE(list[1].name, QString("Discount"));
        QCOMPARE(list[2].name, QString("Tax"));
        // Reading into the same list again must replace its contents: exactly the four services
        // remain.
        QVERIFY(readAccounts(plan.station, AccountKind::Service, list).ok());
        QStringList names;
        for (const AccountEntry &a : list)
            names << a.name;
        QCOMPARE(names, QStringList({"Breakfast", "Dinner", "Room 12", "Wine"}));
    }
};

QDL_TEST(VerifyAccount)
#include "tst_VerifyAccount.moc"
