// What the invoice editor offers for choosing its lines, on real plans: the invoicing groups by
// the options, the caption, and the entry texts of the three account lists, every account or a
// group's.
#include "TestMain.h"

#include "InvoicePlan.h"
#include "core/invoice/InvoiceAccountLists.h"

using namespace qdl;
using namespace qdltest;

namespace {

// Every test here starts from this plan: one name, Both, used as both a service and a payment, and
// group rows that differ from their account in letter case, name no account, or carry a sign other
// than a blank.
struct ListsPlan : InvoicePlan {
    ListsPlan() {
        exec("INSERT INTO Designation (Designation, UnitPrice) VALUES ('Room', 45.5)");
        exec("INSERT INTO Designation (Designation, UnitPrice) VALUES ('Bed', 0)");
        exec("INSERT INTO Designation (Designation, UnitPrice) VALUES ('Both', 3)");
        // The columns are Fixed, Rate, Included, AddUp and Printed; entries shows them in this
        // order, with 1 and 0 written as Y and N.
        exec("INSERT INTO Modification (Modification, Fixed, Rate, Included, AddUp, Printed) "
             "VALUES ('Tax', 0, 5.5, 1, 0, 1)");
        exec("INSERT INTO Modification (Modification, Fixed, Rate, Included, AddUp, Printed) "
             "VALUES ('Fee', 2, 0, 0, 1, 0)");
        exec("INSERT INTO Payment (Payment) VALUES ('Cash')");
        exec("INSERT INTO Payment (Payment) VALUES ('Both')");
        for (const char *row : {"B|room", "B|Cash", "B|Gone", "A|Tax", "A|Both"}) {
            const QStringList p = QString(row).split('|');
            exec("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES (?, ?, ' ')",
                 {p[0], p[1]});
        }
        // Group C's only row is signed +, and no case below offers C, so only rows signed with a
        // blank make a group.
        exec("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES ('C', 'Room', '+')");
    }
};

} // namespace

class InvoiceAccountLists_ : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void groupChoice_data() {
        QTest::addColumn<QString>("useGroups");
        QTest::addColumn<QString>("lockGroups");
        QTest::addColumn<QString>("locked");
        QTest::addColumn<bool>("noGroups");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<int>("caption");
        QTest::addColumn<bool>("red");
        QTest::addColumn<bool>("enabled");
        // With groups off, the list is empty even though the plan has groups; both refused cases
        // show a red caption and a disabled choice, which means all accounts are used.
        QTest::newRow("groups off") << "N"
                                    << "N"
                                    << "" << false << QStringList() << 758 << true << false;
        QTest::newRow("no group") << "O"
                                  << "N"
                                  << "" << true << QStringList() << 759 << true << false;
        QTest::newRow("every group")
            << "O"
            << "N"
            << "" << false << QStringList({"A", "B"}) << 748 << false << true;
        QTest::newRow("locked") << "O"
                                << "O"
                                << "B" << false << QStringList({"B"}) << 748 << false << true;
        // The locked name must match the group's letter case: b finds nothing, yet the choice
        // stays enabled with an empty list.
        QTest::newRow("locked, other case")
            << "O"
            << "O"
            << "b" << false << QStringList() << 748 << false << true;
    }
    void groupChoice() {
        QFETCH(QString, useGroups);
        QFETCH(QString, lockGroups);
        QFETCH(QString, locked);
        QFETCH(bool, noGroups);
        QFETCH(QStringList, groups);
        QFETCH(int, caption);
        QFETCH(bool, red);
        QFETCH(bool, enabled);
        ListsPlan plan;
        // Deleting the blank-signed rows leaves only group C, so there is no group to offer.
        if (noGroups)
            plan.exec("DELETE FROM AccountGroup WHERE Sign = ' '");
        const InvoiceGroupChoice c =
            invoiceGroupChoice(plan.station, useGroups, lockGroups, locked);
        QVERIFY(c.status.ok());
        QCOMPARE(c.groups, groups);
        QCOMPARE(c.captionId, caption);
        QCOMPARE(c.captionRed, red);
        QCOMPARE(c.enabled, enabled);
        QCOMPARE(c.allAccounts, !enabled);
    }

    void entries() {
        ListsPlan plan;
        const InvoiceAccountLists all = allAccountLists(plan.station, '.');
        QVERIFY(all.status.ok());
        // Each list is sorted by name, with the price after the name in brackets.
        QCOMPARE(all.Designation, QStringList({"Bed [0]", "Both [3]", "Room [45.5]"}));
        QCOMPARE(all.Modification, QStringList({"Fee [2\\0\\N\\Y\\N]", "Tax [0\\5.5\\Y\\N\\Y]"}));
        QCOMPARE(all.Payment, QStringList({"Both", "Cash"}));
        // Prices use the decimal separator passed in, so with a comma 45.5 reads 45,5.
        QCOMPARE(allAccountLists(plan.station, ',').Designation.last(), QString("Room [45,5]"));
        // A value the plan left Null (another program's plan) shows nothing, a Null flag "N".
        QCOMPARE(serviceEntryText("Bed", QVariant(), '.'), QString("Bed []"));
        QCOMPARE(modifierEntryText("Fee", 2, QVariant(), QVariant(), true, QVariant(), '.'),
                 QString("Fee [2\\\\N\\Y\\N]"));

        // A group's accounts: as the account table writes them, services found first, a name no
        // account carries left out.
        const InvoiceAccountLists b = groupAccountLists(plan.station, "B", '.');
        QVERIFY(b.status.ok());
        // The group row names room, yet the account Room is found and written in its own spelling,
        // so members match ignoring letter case.
        QCOMPARE(b.Designation, QStringList({"Room [45.5]"}));
        QCOMPARE(b.Payment, QStringList({"Cash"}));
        QVERIFY(b.Modification.isEmpty());
        const InvoiceAccountLists a = groupAccountLists(plan.station, "A", '.');
        // Both, taken as a service, does not appear again among A's payments.
        QCOMPARE(a.Designation, QStringList({"Both [3]"}));
        QCOMPARE(a.Modification, QStringList({"Tax [0\\5.5\\Y\\N\\Y]"}));
        QVERIFY(a.Payment.isEmpty());
        // An empty group name matches no row and gives empty lists.
        QVERIFY(groupAccountLists(plan.station, "", '.').Designation.isEmpty());
    }
};

QDL_TEST(InvoiceAccountLists_)
#include "tst_InvoiceAccountLists.moc"
