// The customer and agent lists drawn from real booking rows, the name look-up of a new booking,
// and the edit of one entry, which stays within its own list.
#include "TestMain.h"

#include "CustomerPlan.h"
#include "core/customers/CustomerEntries.h"
#include "core/state/GlobalState.h"

using namespace qdl;
using namespace qdltest;

namespace {

// A Null value, passed where a booking's e-mail or remark is to be stored as Null.
const QVariant Null;

// Flattens each entry to name|e-mail|remark|group so a whole list compares in one QCOMPARE. A Null
// cell shows as empty here, so Null is checked separately through emailNull and remarkNull.
QStringList names(const QList<CustomerEntry> &entries) {
    QStringList out;
    for (const CustomerEntry &e : entries)
        out.append(e.Nom + QLatin1Char('|') + e.Email + QLatin1Char('|') + e.Remarque +
                   QLatin1Char('|') + e.GroupId);
    return out;
}

} // namespace

class CustomerLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsDrawnFromTheBookings() {
        CustomerPlan plan;
        // Rows added without a group code come back with group C in the list below.
        plan.addCustomer(QStringLiteral("Smith"), QStringLiteral("s@x.org"),
                         QStringLiteral("Late"));
        // The same three values as the first row, but with group L.
        plan.addCustomer(QStringLiteral("Smith"), QStringLiteral("s@x.org"), QStringLiteral("Late"),
                         QStringLiteral("L"));
        // A repeat of the first row, which adds no entry of its own.
        plan.addCustomer(QStringLiteral("Smith"), QStringLiteral("s@x.org"),
                         QStringLiteral("Late"));
        // A group-A row with a Null remark, the only row of the agent list.
        plan.addCustomer(QStringLiteral("Tours Ltd"), QStringLiteral("t@x.org"), Null,
                         QStringLiteral("A"));
        plan.addCustomer(QStringLiteral("Adams"), Null, QStringLiteral("B"));
        plan.addCustomer(QStringLiteral("Adams"), QStringLiteral("a@x.org"), QStringLiteral("A"));
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));

        QList<CustomerEntry> entries;
        // The customer list takes the C and L rows and leaves out the group-A row.
        QVERIFY(readCustomerList(plan.connection(), ListKind::Customers, entries).ok());
        // The same values on a single booking and on a multi-resource head: two entries. Entries
        // of one name come in the order they first appear in the bookings, not by e-mail.
        QCOMPARE(names(entries), QStringList({"Adams||B|C", "Adams|a@x.org|A|C",
                                              "Smith|s@x.org|Late|C", "Smith|s@x.org|Late|L"}));
        QVERIFY(entries[0].emailNull);
        QVERIFY(!entries[1].emailNull);

        // The entries list is reused; the comparison shows it is replaced, not appended to.
        QVERIFY(readCustomerList(plan.connection(), ListKind::Agents, entries).ok());
        QCOMPARE(names(entries), QStringList({"Tours Ltd|t@x.org||A"}));
        QVERIFY(entries[0].remarkNull);

        QCOMPARE(listKindOf(QStringLiteral("RQ_Customer")), ListKind::Customers);
        QCOMPARE(listKindOf(QStringLiteral("RQ_Agent")), ListKind::Agents);
        // An empty list name falls to Agents, just as RQ_Agent does.
        QCOMPARE(listKindOf(QString()), ListKind::Agents);
    }

    // The search matches the whole name regardless of letter case, including É against é, but not
    // with a trailing blank or as a prefix. It looks at every booking, so an agent row's name
    // counts too.
    void lookUp_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::newRow("same letters") << "Martin" << true;
        QTest::newRow("other letter case") << "MARTIN" << true;
        QTest::newRow("trailing blank") << "Martin " << false;
        QTest::newRow("part of the name") << "Mart" << false;
        QTest::newRow("accented letter in other case") << "ÉMILE" << true;
        QTest::newRow("agent's name for a customer booking") << "tours ltd" << true;
        QTest::newRow("nobody") << "Jones" << false;
    }
    void lookUp() {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        CustomerPlan plan;
        plan.addCustomer(QStringLiteral("Martin"), Null, Null);
        plan.addCustomer(QStringLiteral("émile"), Null, Null);
        plan.addCustomer(QStringLiteral("Tours Ltd"), Null, Null, QStringLiteral("A"));
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        // The result starts opposite to the expected answer, so the call must write it.
        bool result = !found;
        QVERIFY(Customer_Search(plan.connection(), typed, result).ok());
        QCOMPARE(result, found);
    }

    void lookUpOnAnEmptyPlan() {
        CustomerPlan plan;
        bool found = true;
        QVERIFY(Customer_Search(plan.connection(), QStringLiteral("Martin"), found).ok());
        // Found started true, so this shows the search set it to false.
        QVERIFY(!found);
    }

    void editWritesOneRowOfItsOwnList() {
        CustomerPlan plan;
        // The agent head carries the same name, e-mail and remark as the customer, earlier in
        // the table: a customer edit must not rewrite it.
        const qint64 agent = plan.addCustomer(QStringLiteral("Smith"), QStringLiteral("s@x.org"),
                                              QStringLiteral("VIP"), QStringLiteral("A"));
        const qint64 first = plan.addCustomer(QStringLiteral("Smith"), QStringLiteral("s@x.org"),
                                              QStringLiteral("VIP"));
        const qint64 second = plan.addCustomer(QStringLiteral("Smith"), QStringLiteral("s@x.org"),
                                               QStringLiteral("VIP"));
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        QList<CustomerEntry> entries;
        QVERIFY(readCustomerList(plan.connection(), ListKind::Customers, entries).ok());
        // The two equal customer rows form a single entry; the agent row is not in this list.
        QCOMPARE(entries.size(), 1);

        bool found = false;
        // Modify writes just one row: the first customer row gets the new e-mail, the second keeps
        // its old one, and the earlier agent row with equal values is left alone.
        QVERIFY(Customer_Modify(
                    plan.connection(), ListKind::Customers, entries[0],
                    {QStringLiteral("Smith"), QStringLiteral("new@x.org"), QStringLiteral("VIP")},
                    found)
                    .ok());
        QVERIFY(found);
        QCOMPARE(plan.booking(agent), QStringList({"Smith", "s@x.org", "VIP"}));
        QCOMPARE(plan.booking(first), QStringList({"Smith", "new@x.org", "VIP"}));
        QCOMPARE(plan.booking(second), QStringList({"Smith", "s@x.org", "VIP"}));

        // The agent list edits the agent's row only.
        QVERIFY(readCustomerList(plan.connection(), ListKind::Agents, entries).ok());
        // The agent entry is renamed to lower-case smith. The checks show that the write lands on
        // the agent row only, while the customer row keeps Smith.
        QVERIFY(Customer_Modify(
                    plan.connection(), ListKind::Agents, entries[0],
                    {QStringLiteral("smith"), QStringLiteral("s@x.org"), QStringLiteral("VIP")},
                    found)
                    .ok());
        QVERIFY(found);
        QCOMPARE(plan.booking(agent), QStringList({"smith", "s@x.org", "VIP"}));
        QCOMPARE(plan.booking(second), QStringList({"Smith", "s@x.org", "VIP"}));
    }

    void editFindsNullsAndReportsAGoneEntry() {
        CustomerPlan plan;
        const qint64 row = plan.addCustomer(QStringLiteral("Brown"), Null, Null);
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        QList<CustomerEntry> entries;
        QVERIFY(readCustomerList(plan.connection(), ListKind::Customers, entries).ok());
        // value(0) yields a default entry instead of failing if the list comes back empty.
        const CustomerEntry brown = entries.value(0);

        // A Null e-mail is found from the empty cell and written back as the empty text.
        bool found = false;
        QVERIFY(Customer_Modify(plan.connection(), ListKind::Customers, brown,
                                {QStringLiteral("Brown"), QString(), QStringLiteral("Quiet")},
                                found)
                    .ok());
        QVERIFY(found);
        // The e-mail reads back as empty rather than the <null> shown for a Null cell, so the
        // empty text was stored.
        QCOMPARE(plan.booking(row), QStringList({"Brown", "", "Quiet"}));

        // The entry as listed before: another station changed its row meanwhile.
        QVERIFY(Customer_Modify(plan.connection(), ListKind::Customers, brown,
                                {QStringLiteral("Browne"), QString(), QString()}, found)
                    .ok());
        // The brown entry still holds the Null remark it was read with, so it no longer matches
        // the row that now says Quiet. The call succeeds, reports not found and writes nothing.
        QVERIFY(!found);
        QCOMPARE(plan.booking(row), QStringList({"Brown", "", "Quiet"}));
    }

    // The cases mark the limits of 25 name characters, 40 e-mail and 250 remark. The last row
    // holds 249 letters and one emoji, which is 251 UTF-16 units in QString. It must be accepted,
    // so the length is counted in characters, not in code units.
    void editRefusesWhatTheColumnsCannotHold_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<int>("error");
        // An empty name is refused as a constraint error, not as a length error.
        QTest::newRow("empty name") << ""
                                    << ""
                                    << "" << int(DbError::Constraint);
        QTest::newRow("26-character name") << QString(26, 'n') << ""
                                           << "" << int(DbError::TextTooLong);
        QTest::newRow("41-character e-mail")
            << "Kim" << QString(41, 'e') << "" << int(DbError::TextTooLong);
        QTest::newRow("251-character remark")
            << "Kim"
            << "" << QString(251, 'r') << int(DbError::TextTooLong);
        QTest::newRow("250 characters with emoji fit")
            << "Kim"
            << "" << QString(249, 'r') + QString::fromUtf8("\U0001F600") << int(DbError::None);
    }
    void editRefusesWhatTheColumnsCannotHold() {
        QFETCH(QString, nom);
        QFETCH(QString, email);
        QFETCH(QString, remark);
        QFETCH(int, error);
        CustomerPlan plan;
        const qint64 row = plan.addCustomer(QStringLiteral("Kim"), Null, Null);
        QList<CustomerEntry> entries;
        QVERIFY(readCustomerList(plan.connection(), ListKind::Customers, entries).ok());
        bool found = false;
        const DbStatus st = Customer_Modify(plan.connection(), ListKind::Customers, entries[0],
                                            {nom, email, remark}, found);
        // Compared as int because the data column stores the error code as int.
        QCOMPARE(int(st.error), error);
        // On any refusal the row keeps Kim and both Null cells. On success only the remark is
        // checked, which shows the emoji text came back intact.
        if (error != int(DbError::None))
            QCOMPARE(plan.booking(row), QStringList({"Kim", "<null>", "<null>"}));
        else
            QCOMPARE(plan.booking(row).value(2), remark);
    }

    void consultingStationWritesNothing() {
        CustomerPlan plan;
        const qint64 row = plan.addCustomer(QStringLiteral("Kim"), Null, Null);
        Global_State &g = plan.g;
        plan.openStation(ConnectMode::Consult);
        QList<CustomerEntry> entries;
        QVERIFY(readCustomerList(g.Cnt_DB, ListKind::Customers, entries).ok());
        // Found starts true and must come back false after the refused write.
        bool found = true;
        const DbStatus st = Customer_Modify(g.Cnt_DB, ListKind::Customers, entries[0],
                                            {QStringLiteral("Kimi"), QString(), QString()}, found);
        QCOMPARE(st.error, DbError::ReadOnly);
        QVERIFY(!found);
        QCOMPARE(plan.booking(row), QStringList({"Kim", "<null>", "<null>"}));
    }
};

QDL_TEST(CustomerLists)
#include "tst_CustomerLists.moc"
