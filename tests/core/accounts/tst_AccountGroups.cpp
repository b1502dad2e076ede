// The accounting and invoicing groups of a plan: reading, writing by kind and exact name, and
// the printed list.
#include "TestMain.h"

#include "InvoicePlan.h"
#include "core/accounts/AccountGroups.h"

using namespace qdl;
using namespace qdltest;

namespace {

// Both kinds: accounting "Food" (Breakfast +, Wine -) and "food" (empty), invoicing "Food"
// (Breakfast) and "Rooms" (empty).
void someGroups(InvoicePlan &plan) {
    // Each row is group, account, sign: a null account is the group's own row, '+' or '-' marks
    // the accounting kind and ' ' the invoicing kind, as readsEachKindApart bears out.
    const char *rows[][3] = {{"Food", nullptr, "+"},     {"Food", "Wine", "-"},
                             {"Food", "Breakfast", "+"}, {"food", nullptr, "+"},
                             {"Food", nullptr, " "},     {"Food", "Breakfast", " "},
                             {"Rooms", nullptr, " "}};
    for (const auto &r : rows)
        plan.exec("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES (?, ?, ?)",
                  {r[0], r[1] ? QVariant(r[1]) : QVariant(), r[2]});
}

// Every row as "group/account/sign", in table order.
QString table(InvoicePlan &plan) {
    // A NULL account prints as empty, so a group's own row reads, for example, 'Food//+'; rows are
    // joined by '|' in rowid order.
    return plan
        .scalar("SELECT group_concat(\"Group\" || '/' || coalesce(Account, '') || '/' || Sign, "
                "'|') FROM (SELECT * FROM AccountGroup ORDER BY rowid)")
        .toString();
}

// Lists each account of the group with its sign appended, for example 'Wine-'; a failed read stops
// the test.
QStringList accountsOf(InvoicePlan &plan, GroupKind kind, const QString &group) {
    QList<GroupAccount> list;
    if (!readGroupAccounts(plan.station, kind, group, list).ok())
        qFatal("group not read");
    QStringList out;
    for (const GroupAccount &a : list)
        out << a.Account + a.Sign;
    return out;
}

// Finds the stored row of one account so that a write can be given it; returns an empty
// GroupAccount when the account is absent.
GroupAccount rowOf(InvoicePlan &plan, GroupKind kind, const QString &group,
                   const QString &account) {
    QList<GroupAccount> list;
    if (!readGroupAccounts(plan.station, kind, group, list).ok())
        qFatal("group not read");
    for (const GroupAccount &a : list)
        if (a.Account == account)
            return a;
    return {};
}

} // namespace

class AccountGroupsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The expected lists are sorted case-sensitively, capitals first: 'Breakfast' comes before
    // 'Wine' though it was inserted after it, and a group with only its own row lists no accounts.
    void readsEachKindApart() {
        InvoicePlan plan;
        someGroups(plan);
        QStringList groups;
        QVERIFY(readGroups(plan.station, GroupKind::Accounting, groups).ok());
        QCOMPARE(groups, QStringList({"Food", "food"}));
        QVERIFY(readGroups(plan.station, GroupKind::Invoicing, groups).ok());
        QCOMPARE(groups, QStringList({"Food", "Rooms"}));
        QCOMPARE(accountsOf(plan, GroupKind::Accounting, "Food"),
                 QStringList({"Breakfast+", "Wine-"}));
        QCOMPARE(accountsOf(plan, GroupKind::Accounting, "food"), QStringList());
        QCOMPARE(accountsOf(plan, GroupKind::Invoicing, "Food"), QStringList({"Breakfast "}));
    }

    // action: 0 renames, 1 deletes, 2 removes the Breakfast account and 3 changes its sign; each
    // expected table also shows that 'food' and the other kind's rows stay as they were.
    void writesTouchOnlyTheirKind_data() {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("after");
        const int A = int(GroupKind::Accounting), I = int(GroupKind::Invoicing);
        // The invoicing rows as table() prints them, with a leading '|' so they can be appended
        // after the accounting rows.
        const QString inv = "|Food// |Food/Breakfast/ |Rooms// ";
        QTest::newRow("rename accounting")
            << 0 << A << "Meals//+|Meals/Wine/-|Meals/Breakfast/+|food//+" + inv;
        QTest::newRow("rename invoicing")
            << 0 << I
            << "Food//+|Food/Wine/-|Food/Breakfast/+|food//+|Meals// |Meals/Breakfast/ |Rooms// ";
        QTest::newRow("delete accounting") << 1 << A << "food//+" + inv;
        QTest::newRow("delete invoicing")
            << 1 << I << "Food//+|Food/Wine/-|Food/Breakfast/+|food//+|Rooms// ";
        QTest::newRow("remove an account, accounting")
            << 2 << A << "Food//+|Food/Wine/-|food//+" + inv;
        QTest::newRow("remove an account, invoicing")
            << 2 << I << "Food//+|Food/Wine/-|Food/Breakfast/+|food//+|Food// |Rooms// ";
        QTest::newRow("change the sign")
            << 3 << A << "Food//+|Food/Wine/-|Food/Breakfast/-|food//+" + inv;
    }
    void writesTouchOnlyTheirKind() {
        QFETCH(int, action);
        QFETCH(int, kind);
        QFETCH(QString, after);
        InvoicePlan plan;
        someGroups(plan);
        const GroupKind k = GroupKind(kind);
        // Starts at a value that no successful write should leave, so the Written check below
        // proves that the call set it.
        GroupOutcome outcome = GroupOutcome::Duplicate;
        DbStatus st;
        switch (action) {
        case 0:
            st = renameGroup(plan.station, k, "Food", "Meals", outcome);
            break;
        case 1:
            st = deleteGroup(plan.station, k, "Food", outcome);
            break;
        case 2:
            st = removeGroupAccount(plan.station, k, "Food", rowOf(plan, k, "Food", "Breakfast"),
                                    outcome);
            break;
        default:
            // changeGroupSign takes no kind; its only data row uses the accounting kind, where
            // Breakfast turns from '+' to '-'.
            st =
                changeGroupSign(plan.station, "Food", rowOf(plan, k, "Food", "Breakfast"), outcome);
            break;
        }
        QVERIFY2(st.ok(), qPrintable(st.message));
        QCOMPARE(outcome, GroupOutcome::Written);
        QCOMPARE(table(plan), after);
    }

    void namesCompareExactly() {
        InvoicePlan plan;
        someGroups(plan);
        GroupOutcome outcome;
        QVERIFY(addGroup(plan.station, GroupKind::Accounting, "Food", outcome).ok());
        QCOMPARE(outcome, GroupOutcome::Duplicate);
        // Case and a leading space make a new name, so 'FOOD' and ' Food' are both written.
        QVERIFY(addGroup(plan.station, GroupKind::Accounting, "FOOD", outcome).ok());
        QCOMPARE(outcome, GroupOutcome::Written);
        QVERIFY(addGroup(plan.station, GroupKind::Accounting, " Food", outcome).ok());
        QCOMPARE(outcome, GroupOutcome::Written);
        QVERIFY(addGroup(plan.station, GroupKind::Invoicing, "food", outcome).ok());
        QCOMPARE(outcome, GroupOutcome::Written); // the other kind's name is free
        // Renaming onto a name already used by the same kind is refused as a duplicate.
        QVERIFY(renameGroup(plan.station, GroupKind::Accounting, "food", "Food", outcome).ok());
        QCOMPARE(outcome, GroupOutcome::Duplicate);
        // Deleting "food" leaves "Food" of the same kind.
        QVERIFY(deleteGroup(plan.station, GroupKind::Accounting, "food", outcome).ok());
        QCOMPARE(accountsOf(plan, GroupKind::Accounting, "Food"),
                 QStringList({"Breakfast+", "Wine-"}));
        // Account names also compare exactly: 'wine' is added beside 'Wine' with sign '+' and
        // sorts after it.
        QVERIFY(addGroupAccount(plan.station, GroupKind::Accounting, "Food", "wine", outcome).ok());
        QCOMPARE(outcome, GroupOutcome::Written);
        QVERIFY(addGroupAccount(plan.station, GroupKind::Accounting, "Food", "Wine", outcome).ok());
        QCOMPARE(outcome, GroupOutcome::Duplicate);
        QCOMPARE(accountsOf(plan, GroupKind::Accounting, "Food"),
                 QStringList({"Breakfast+", "Wine-", "wine+"}));
    }

    // Each refused call returns an error status, and the table must read the same afterwards.
    void refusalsWriteNothing() {
        InvoicePlan plan;
        someGroups(plan);
        const QString before = table(plan);
        GroupOutcome outcome;
        QCOMPARE(addGroup(plan.station, GroupKind::Invoicing, "", outcome).error,
                 DbError::Constraint);
        // A group name of 51 characters is too long.
        QCOMPARE(addGroup(plan.station, GroupKind::Invoicing, QString(51, 'g'), outcome).error,
                 DbError::TextTooLong);
        QCOMPARE(renameGroup(plan.station, GroupKind::Invoicing, "Food", "", outcome).error,
                 DbError::Constraint);
        // A consult connection to the same plan file refuses both writes as read-only.
        const ConnectionPtr consult = Connection::open(plan.plan, ConnectMode::Consult);
        QCOMPARE(addGroup(consult, GroupKind::Invoicing, "New", outcome).error, DbError::ReadOnly);
        QCOMPARE(deleteGroup(consult, GroupKind::Invoicing, "Food", outcome).error,
                 DbError::ReadOnly);
        QCOMPARE(table(plan), before);
    }

    void goneMeanwhileWritesNothing() {
        InvoicePlan plan;
        someGroups(plan);
        const GroupAccount wine = rowOf(plan, GroupKind::Accounting, "Food", "Wine");
        // Changes the stored sign behind the held row, as another station would, so the held copy
        // with '-' no longer matches.
        plan.exec("UPDATE AccountGroup SET Sign = '+' WHERE Account = 'Wine'"); // elsewhere
        GroupOutcome outcome;
        // Both writes find no row equal to the held one, sign included, and report Gone without
        // touching the table.
        QVERIFY(changeGroupSign(plan.station, "Food", wine, outcome).ok());
        QCOMPARE(outcome, GroupOutcome::Gone);
        QVERIFY(
            removeGroupAccount(plan.station, GroupKind::Accounting, "Food", wine, outcome).ok());
        QCOMPARE(outcome, GroupOutcome::Gone);
        // A group that does not exist also gives Gone, both for a rename and for a new account.
        QVERIFY(renameGroup(plan.station, GroupKind::Invoicing, "Gone", "New", outcome).ok());
        QCOMPARE(outcome, GroupOutcome::Gone);
        QVERIFY(addGroupAccount(plan.station, GroupKind::Invoicing, "Gone", "Wine", outcome).ok());
        QCOMPARE(outcome, GroupOutcome::Gone);
        // The outside change to '+' stands, and Wine is still there.
        QCOMPARE(accountsOf(plan, GroupKind::Accounting, "Food"),
                 QStringList({"Breakfast+", "Wine+"}));
    }

    void printout() {
        InvoicePlan plan;
        someGroups(plan);
        // A 36-character group name checks that the name column keeps the whole name before the
        // sign at column 45.
        plan.exec("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES (?, 'Room', '+')",
                  {QString(36, 'L')});
        QList<PrintedLine> lines;
        QVERIFY(groupsPrintout(plan.station, GroupKind::Accounting, 0, lines).ok());
        QStringList texts;
        for (const PrintedLine &l : lines) {
            QStringList cells;
            for (const auto &[column, text] : l.cells)
                cells << QString("%1:%2").arg(column).arg(text);
            texts << cells.join(' ');
        }
        // A rule is 130 dashes starting at column 1.
        const QString rule = "1:" + QString(130, '-');
        // Two empty lines, a rule, the heading and a rule, then the account lines with the group
        // name at column 10 only on a group's first line, the sign at 45 and the account at 47; a
        // group without accounts prints no line of its own.
        QCOMPARE(texts, QStringList({"", "", rule, "10:Groups of result 47:Accounts", rule,
                                     "10:Food 45:+ 47:Breakfast", "45:- 47:Wine", "", rule, "",
                                     rule, "10:" + QString(36, 'L') + " 45:+ 47:Room", "", rule}));
        // The heading is bold Arial, and the rule under it is Courier New.
        QCOMPARE(lines[3].fontName, QString("Arial"));
        QVERIFY(lines[3].bold);
        QCOMPARE(lines[4].fontName, QString("Courier New"));
        // Language offset 1000 gives the French heading; the invoicing sign ' ' is still printed
        // as its own cell.
        QVERIFY(groupsPrintout(plan.station, GroupKind::Invoicing, 1000, lines).ok());
        QCOMPARE(lines[3].cells,
                 (QList<std::pair<int, QString>>{{10, "Groupes de facturation"}, {47, "Comptes"}}));
        QCOMPARE(lines[5].cells,
                 (QList<std::pair<int, QString>>{{10, "Food"}, {45, " "}, {47, "Breakfast"}}));
    }
};

QDL_TEST(AccountGroupsTest)
#include "tst_AccountGroups.moc"
