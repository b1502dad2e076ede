// The account writes of the editors on real plans: add, change with the renaming of the lines
// of waiting invoices, delete, each by the identity of the row the list showed.
#include "TestMain.h"

#include "InvoicePlan.h"
#include "core/accounts/AccountWriters.h"
#include "core/accounts/VerifyAccount.h"

using namespace qdl;
using namespace qdltest;

namespace {

// Reads every account of the kind through the station connection and returns the first one whose
// name is exactly this one. qFatal ends the run if the read fails or nothing matches, so callers
// never get an empty entry.
AccountEntry entryOf(InvoicePlan &plan, AccountKind kind, const QString &name) {
    QList<AccountEntry> list;
    if (!readAccounts(plan.station, kind, list).ok())
        qFatal("accounts not read");
    for (const AccountEntry &a : list) {
        if (a.name == name)
            return a;
    }
    qFatal("no account %s", qPrintable(name));
}

AccountEntry named(const QString &name) {
    AccountEntry a;
    a.name = name;
    return a;
}

// The Lib labels of one invoice in rowid order, which is the order plan.line inserted them, so a
// whole invoice compares as one list.
QStringList labelsOf(InvoicePlan &plan, int number) {
    QStringList labels;
    const ConnectionPtr c = plan.connection();
    DbStatus st;
    const RecordsetPtr r = Recordset::openSql(
        c, "SELECT Lib FROM Invoice WHERE InvoiceNb = ? ORDER BY rowid", {number}, &st);
    for (r->moveFirst(); !r->eof(); r->moveNext())
        labels << r->value(0).toString();
    return labels;
}

} // namespace

class AccountWriters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Typ 1, 2 and 3 mark service, modifier and payment lines, and a label is renamed only when
    // the kind matches its typ. Service and payment labels must be the old name exactly, case
    // included, alone or followed by a blank and a bracket. For a modifier, the first four
    // characters, whatever they are, become "  # ", and the rest must be the old name alone.
    void renamedLabel_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typ");
        QTest::addColumn<QString>("lib");
        QTest::addColumn<QString>("after"); // empty: the line stays
        const int S = int(AccountKind::Service), M = int(AccountKind::Modifier),
                  P = int(AccountKind::Payment);
        QTest::newRow("service alone") << S << "1"
                                       << "Room"
                                       << "Suite";
        QTest::newRow("service with detail") << S << "1"
                                             << "Room [45.00]"
                                             << "Suite [45.00]";
        QTest::newRow("service two details") << S << "1"
                                             << "Room [a] [b]"
                                             << "Suite [a] [b]";
        QTest::newRow("service other case") << S << "1"
                                            << "ROOM [45.00]"
                                            << "";
        QTest::newRow("service longer name") << S << "1"
                                             << "Rooms [45.00]"
                                             << "";
        QTest::newRow("service bracket without blank") << S << "1"
                                                       << "Room[x]"
                                                       << "";
        QTest::newRow("service name on a payment line") << S << "3"
                                                        << "Room"
                                                        << "";
        QTest::newRow("service name on a modifier line") << S << "2"
                                                         << "  # Room"
                                                         << "";
        QTest::newRow("modifier") << M << "2"
                                  << "  # Room"
                                  << "  # Suite";
        QTest::newRow("modifier any four first") << M << "2"
                                                 << "xxxxRoom"
                                                 << "  # Suite";
        QTest::newRow("modifier with more") << M << "2"
                                            << "  # Room [5]"
                                            << "";
        QTest::newRow("modifier short label") << M << "2"
                                              << "  #"
                                              << "";
        QTest::newRow("modifier empty label") << M << "2"
                                              << ""
                                              << "";
        QTest::newRow("modifier name on a service line") << M << "1"
                                                         << "Room"
                                                         << "";
        QTest::newRow("payment with tail") << P << "3"
                                           << "Room [note]"
                                           << "Suite [note]";
        QTest::newRow("payment other case") << P << "3"
                                            << "room"
                                            << "";
        // Typ 5 matches no kind, so even an exact name stays.
        QTest::newRow("total line") << S << "5"
                                    << "Room"
                                    << "";
    }
    void renamedLabel() {
        QFETCH(int, kind);
        QFETCH(QString, typ);
        QFETCH(QString, lib);
        QFETCH(QString, after);
        const std::optional<QString> label =
            renamedLineLabel(AccountKind(kind), typ, lib, "Room", "Suite");
        // A line that stays gives std::nullopt, compared here as an empty string.
        QCOMPARE(label.value_or(QString()), after);
    }

    // A new account is read back with every field as written, and its counters start at zero. The
    // apostrophe puts a quote inside the name, which must come back unchanged.
    void addWritesTheFieldsAndZeroTotals() {
        InvoicePlan plan;
        AccountEntry m = named("Isn't it");
        m.Fixed = *Currency::parse(u"2.5");
        m.Rate = Currency::fromWhole(-10);
        m.Included = false;
        m.AddUp = true;
        m.Printed = false;
        QVERIFY(addAccount(plan.station, AccountKind::Modifier, m).ok());
        const AccountEntry read = entryOf(plan, AccountKind::Modifier, "Isn't it");
        QCOMPARE(read.Fixed, m.Fixed);
        QCOMPARE(read.Rate, m.Rate);
        QVERIFY(!read.Included && read.AddUp && !read.Printed);
        QCOMPARE(plan.counters("Modification", "Isn't it"), QString("0/0/0 nc 0/0/0"));
    }

    void addRefusals_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("consult");
        QTest::addColumn<int>("error");
        QTest::newRow("empty") << "" << false << int(DbError::Constraint);
        QTest::newRow("51 characters") << QString(51, 'x') << false << int(DbError::TextTooLong);
        QTest::newRow("consulting station") << "Card" << true << int(DbError::ReadOnly);
    }
    // Each refused add leaves the Payment table empty. An empty name fails on a constraint, 51
    // characters exceed the 50-character limit, and a connection opened in consult mode is
    // read-only.
    void addRefusals() {
        QFETCH(QString, name);
        QFETCH(bool, consult);
        QFETCH(int, error);
        InvoicePlan plan;
        const ConnectionPtr c =
            consult ? Connection::open(plan.plan, ConnectMode::Consult) : plan.station;
        QCOMPARE(int(addAccount(c, AccountKind::Payment, named(name)).error), error);
        QCOMPARE(plan.scalar("SELECT count(*) FROM Payment").toInt(), 0);
        // 50 characters are fine.
        QVERIFY(addAccount(plan.station, AccountKind::Payment, named(QString(50, 'y'))).ok());
    }

    // Invoice -3 is a waiting invoice and 7 a posted one, and each gets the same eight lines. Only
    // the waiting one gets renamed labels, and each line is renamed only by the kind its typ
    // names.
    void renameRewritesWaitingLines_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QStringList>("waiting"); // labels of invoice -3 after the rename
        const int S = int(AccountKind::Service), M = int(AccountKind::Modifier),
                  P = int(AccountKind::Payment);
        QTest::newRow("service") << S << "Suite"
                                 << QStringList{"head",          "Suite",    "Suite [45.00]",
                                                "Suite [a] [b]", "ROOM [1]", "  # Room",
                                                "Room",          "Roo"};
        QTest::newRow("service, case only")
            << S << "ROOM" << QStringList{"head",     "ROOM",     "ROOM [45.00]", "ROOM [a] [b]",
                                          "ROOM [1]", "  # Room", "Room",         "Roo"};
        QTest::newRow("modifier") << M << "Suite"
                                  << QStringList{"head",         "Room",     "Room [45.00]",
                                                 "Room [a] [b]", "ROOM [1]", "  # Suite",
                                                 "Room",         "Roo"};
        QTest::newRow("payment") << P << "Suite"
                                 << QStringList{"head",         "Room",     "Room [45.00]",
                                                "Room [a] [b]", "ROOM [1]", "  # Room",
                                                "Suite",        "Roo"};
    }
    void renameRewritesWaitingLines() {
        QFETCH(int, kind);
        QFETCH(QString, newName);
        QFETCH(QStringList, waiting);
        InvoicePlan plan;
        const AccountKind k = AccountKind(kind);
        // The last argument 4 matches the counters expected at the end, which the rename must
        // carry over to the new name untouched.
        plan.account(accountTable(k), "Room", 4);
        for (int number : {-3, 7}) {
            plan.line(number, "0", "head", 0, 0);
            for (const char *lib : {"Room", "Room [45.00]", "Room [a] [b]", "ROOM [1]"})
                plan.line(number, "1", lib, 45, 45);
            plan.line(number, "2", "  # Room", 5, 5);
            // The payment line has typ 3, so only a payment account rename can reach its "Room"
            // label.
            plan.line(number, "3", "Room", 0, -50);
            plan.line(number, "2", "Roo", 5, 5); // shorter than the prefix
        }
        // values is the edited copy, while a second fresh read passes the row as the list showed
        // it, which modifyAccount uses to find and check the row.
        AccountEntry values = entryOf(plan, k, "Room");
        values.name = newName;
        values.UnitPrice = Currency::fromWhole(60);
        QVERIFY(modifyAccount(plan.station, k, entryOf(plan, k, "Room"), values).ok());
        QCOMPARE(labelsOf(plan, -3), waiting);
        // Posted invoices keep their labels; totals are untouched.
        QCOMPARE(labelsOf(plan, 7), QStringList({"head", "Room", "Room [45.00]", "Room [a] [b]",
                                                 "ROOM [1]", "  # Room", "Room", "Roo"}));
        // The counters move with the row to the new name, unchanged.
        QCOMPARE(plan.counters(accountTable(k), newName), QString("4/4/4 nc 4/4/4"));
    }

    // A modifier label is "  # " plus the name, so 47 characters make a 51-character label, one
    // over the limit. The whole change is refused and the out-parameter reports invoice -6, while
    // invoice -4 keeps its label and the account keeps its name.
    void renameTooLongForALineChangesNothing() {
        InvoicePlan plan;
        plan.account("Modification", "Tax");
        plan.line(-4, "2", "  # Tax", 5, 5);
        plan.line(-6, "2", "  # Tax", 5, 5);
        AccountEntry values = entryOf(plan, AccountKind::Modifier, "Tax");
        values.name = QString(47, 'T'); // "  # " and 47 characters: 51
        int invoice = 0;
        const DbStatus st =
            modifyAccount(plan.station, AccountKind::Modifier,
                          entryOf(plan, AccountKind::Modifier, "Tax"), values, &invoice);
        QCOMPARE(st.error, DbError::TextTooLong);
        QCOMPARE(invoice, -6);
        QCOMPARE(labelsOf(plan, -4), QStringList({"  # Tax"}));
        QVERIFY(Find_Account(plan.station, "Tax").found);
        // 46 characters make a label of exactly 50, which fits.
        values.name = QString(46, 'T');
        QVERIFY(modifyAccount(plan.station, AccountKind::Modifier,
                              entryOf(plan, AccountKind::Modifier, "Tax"), values)
                    .ok());
        QCOMPARE(labelsOf(plan, -4), QStringList({"  # " + QString(46, 'T')}));
    }

    void failureHalfWayChangesNothing() {
        // The account row refuses the change after the lines were renamed: all is rolled back.
        InvoicePlan plan;
        plan.account("Designation", "Room");
        plan.line(-2, "1", "Room [1]", 5, 5);
        // Read before the rebuild, and the rowid is copied below, so this entry still identifies
        // the same row.
        const AccountEntry chosen = entryOf(plan, AccountKind::Service, "Room");
        // The table rebuilt with a rule that refuses the new name, as another program may have.
        QString sql =
            plan.scalar("SELECT sql FROM sqlite_master WHERE name = 'Designation'").toString();
        // Inserts the CHECK before the last closing parenthesis of the stored CREATE TABLE text,
        // so it becomes a table constraint.
        sql.insert(sql.lastIndexOf(')'), ", CHECK (Designation <> 'Suite')");
        plan.exec("ALTER TABLE Designation RENAME TO Old");
        plan.exec(sql);
        // rowid is named explicitly so the copied rows keep their identities; without it they
        // would get new ones.
        plan.exec("INSERT INTO Designation (rowid, Designation, UnitPrice, Day, Month, Year, "
                  "Day_NC, Month_NC, Year_NC) SELECT rowid, Designation, UnitPrice, Day, Month, "
                  "Year, Day_NC, Month_NC, Year_NC FROM Old");
        plan.exec("DROP TABLE Old");
        AccountEntry values = chosen;
        values.name = "Suite";
        // After the refusal, the label "Room [1]" is unchanged and Room is still found, so the
        // line rename and the account write were undone together.
        QVERIFY(!modifyAccount(plan.station, AccountKind::Service, chosen, values).ok());
        QCOMPARE(labelsOf(plan, -2), QStringList({"Room [1]"}));
        QVERIFY(Find_Account(plan.station, "Room").found);
    }

    // Each row changes the account through a second connection after the list read it: a rename, a
    // new price, a delete, or a rename that only changes case, which still counts as a change.
    void changedOrRemovedElsewhereWritesNothing_data() {
        QTest::addColumn<QString>("elsewhere");
        QTest::newRow("renamed") << "UPDATE Designation SET Designation = 'Hall'";
        QTest::newRow("price changed") << "UPDATE Designation SET UnitPrice = 3";
        QTest::newRow("removed") << "DELETE FROM Designation";
        QTest::newRow("renamed in another case") << "UPDATE Designation SET Designation = 'ROOM'";
    }
    void changedOrRemovedElsewhereWritesNothing() {
        QFETCH(QString, elsewhere);
        InvoicePlan plan;
        plan.account("Designation", "Room");
        plan.line(-2, "1", "Room", 5, 5);
        const AccountEntry chosen = entryOf(plan, AccountKind::Service, "Room");
        const ConnectionPtr other = plan.openConnection();
        QVERIFY(other->executeScript(elsewhere).ok());
        // A snapshot of all names and prices, compared after both refused calls to show that
        // neither wrote anything.
        const QString before = plan.scalar("SELECT group_concat(Designation || '/' || UnitPrice) "
                                           "FROM Designation")
                                   .toString();
        AccountEntry values = chosen;
        values.name = "Suite";
        // Both the edit and the delete compare the stored row with the one the list showed and
        // refuse with RowChanged.
        QCOMPARE(modifyAccount(plan.station, AccountKind::Service, chosen, values).error,
                 DbError::RowChanged);
        QCOMPARE(deleteAccount(plan.station, AccountKind::Service, chosen).error,
                 DbError::RowChanged);
        QCOMPARE(plan.scalar("SELECT group_concat(Designation || '/' || UnitPrice) "
                             "FROM Designation")
                     .toString(),
                 before);
        QCOMPARE(labelsOf(plan, -2), QStringList({"Room"}));
    }

    // Deleting an account removes only its own row. The waiting invoice line with its label stays,
    // the group entry naming it stays, and the other payment account is left alone.
    void deleteLeavesLinesAndGroups() {
        InvoicePlan plan;
        plan.account("Payment", "Card");
        plan.account("Payment", "Cash");
        plan.line(-2, "3", "Card", 0, -5);
        plan.exec("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES ('G', 'Card', '+')");
        QVERIFY(deleteAccount(plan.station, AccountKind::Payment,
                              entryOf(plan, AccountKind::Payment, "Card"))
                    .ok());
        QVERIFY(!Find_Account(plan.station, "Card").found);
        QVERIFY(Find_Account(plan.station, "Cash").found);
        QCOMPARE(labelsOf(plan, -2), QStringList({"Card"}));
        QCOMPARE(plan.scalar("SELECT count(*) FROM AccountGroup").toInt(), 1);
    }
};

QDL_TEST(AccountWriters)
#include "tst_AccountWriters.moc"
