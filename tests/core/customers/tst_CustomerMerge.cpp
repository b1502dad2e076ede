// Grouping a list's entries on real booking rows: which rows get the joined e-mail and remark,
// how remarks are joined, and the three answers for a joined remark that is too long.
#include "TestMain.h"

#include "CustomerPlan.h"
#include "core/customers/CustomerMerge.h"

using namespace qdl;
using namespace qdltest;

namespace {

// A booking row as the test writes it: name, e-mail, remark ("<null>" for Null), group code.
using Rows = QList<QStringList>;

// Turns the test's <null> marker into a Null QVariant. Any other text, the empty one included, is
// stored as that text.
QVariant value(const QString &text) {
    return text == QLatin1String("<null>") ? QVariant() : QVariant(text);
}

// These lengths sit around the 250 limit. A200, CR LF and B48 make 200 + 2 + 48 = 250, which fits,
// while with B59 they make 261, which is too long.
const QString A200 = QString(200, QLatin1Char('a'));
const QString B59 = QString(59, QLatin1Char('b'));
const QString B48 = QString(48, QLatin1Char('b'));

} // namespace

class CustomerMerging : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The remark's lines are added to the joined text one per CR LF. A line the joined text
    // already holds, even in other letter case or as part of a longer line, is skipped. Empty
    // lines are dropped, and tabs and lone line feeds are removed.
    void joinRemark_data() {
        QTest::addColumn<QString>("joined");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("result");
        QTest::newRow("into nothing") << ""
                                      << "Late"
                                      << "Late";
        QTest::newRow("a new line") << "Late"
                                    << "Pays cash"
                                    << "Late\r\nPays cash";
        QTest::newRow("held already, other case") << "VIP guest"
                                                  << "vip"
                                                  << "VIP guest";
        QTest::newRow("leading line breaks") << ""
                                             << "\r\n\r\nLate"
                                             << "Late";
        QTest::newRow("lines one by one") << "A"
                                          << "B\r\nA\r\nC"
                                          << "A\r\nB\r\nC";
        QTest::newRow("tabs and line feeds left out") << ""
                                                      << "x\ty\nz"
                                                      << "xyz";
        QTest::newRow("empty lines dropped") << "A"
                                             << "\r\n\r\nB\r\n\r\n"
                                             << "A\r\nB";
    }
    void joinRemark() {
        QFETCH(QString, joined);
        QFETCH(QString, remark);
        QFETCH(QString, result);
        QCOMPARE(qdl::joinRemark(joined, remark), result);
    }

    // The choice sets the answer to a joined remark that is too long: l leaves that group as it
    // was, c cuts it, s stops. The outcome lists groups not grouped, groups cut, and the stop row,
    // which is 0 when there was no stop.
    void grouping_data() {
        QTest::addColumn<QString>("list");   // "C" customers, "A" agents
        QTest::addColumn<QString>("choice"); // "l", "s", "c"
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<Rows>("before");
        QTest::addColumn<Rows>("after");         // e-mail and remark of each row
        QTest::addColumn<QList<int>>("outcome"); // not grouped, cut, stop row

        // The Null e-mail row takes the group's e-mail, and the repeated remark Late arrival is
        // held only once.
        QTest::newRow("e-mail and remark joined") << "C"
                                                  << "l" << 1
                                                  << Rows{{"Smith", "s@x.org", "Late arrival", "C"},
                                                          {"Smith", "<null>", "Pays cash", "C"},
                                                          {"Smith", "s@x.org", "Late arrival", "C"}}
                                                  << Rows{{"s@x.org", "Late arrival\r\nPays cash"},
                                                          {"s@x.org", "Late arrival\r\nPays cash"},
                                                          {"s@x.org", "Late arrival\r\nPays cash"}}
                                                  << QList<int>{0, 0, 0};
        // The remarks join in row order C, A, B. The Null and empty e-mails fall in one group and
        // all come out empty.
        QTest::newRow("three remarks in list order")
            << "C"
            << "l" << 1
            << Rows{{"Ng", "<null>", "C", "C"}, {"Ng", "<null>", "A", "C"}, {"Ng", "", "B", "C"}}
            << Rows{{"", "C\r\nA\r\nB"}, {"", "C\r\nA\r\nB"}, {"", "C\r\nA\r\nB"}}
            << QList<int>{0, 0, 0};
        QTest::newRow("another e-mail is another customer")
            << "C"
            << "l" << 1
            << Rows{{"Smith", "a@x.org", "One", "C"},
                    {"Smith", "b@x.org", "Two", "C"},
                    {"Smith", "<null>", "Three", "C"},
                    {"Jones", "<null>", "Four", "C"}}
            << Rows{{"a@x.org", "One"},
                    {"b@x.org", "Two\r\nThree"},
                    {"b@x.org", "Two\r\nThree"},
                    {"<null>", "Four"}}
            << QList<int>{0, 0, 0};
        // smith and Smith stay apart, each keeping its own remark.
        QTest::newRow("letter case of names counts")
            << "C"
            << "l" << 1 << Rows{{"smith", "<null>", "One", "C"}, {"Smith", "<null>", "Two", "C"}}
            << Rows{{"<null>", "One"}, {"<null>", "Two"}} << QList<int>{0, 0, 0};
        // Brown comes back with both cells empty, while Jones keeps its Null e-mail and its
        // remark.
        QTest::newRow("a Null remark is written as empty")
            << "C"
            << "l" << 1 << Rows{{"Brown", "<null>", "<null>", "C"}, {"Jones", "<null>", "x", "C"}}
            << Rows{{"", ""}, {"<null>", "x"}} << QList<int>{0, 0, 0};
        QTest::newRow("leading line break removed")
            << "C"
            << "l" << 1 << Rows{{"Brown", "<null>", "\r\nLate", "C"}}
            << Rows{{"<null>", "\r\nLate"}} << QList<int>{0, 0, 0}; // one entry: nothing done
        // Grouping agents touches only group-A rows; the customer row of the same name keeps its
        // e-mail and remark.
        QTest::newRow("agents: customer rows of the name untouched")
            << "A"
            << "l" << 1
            << Rows{{"Tours", "t@x.org", "R1", "A"},
                    {"Tours", "<null>", "R2", "A"},
                    {"Tours", "c@x.org", "R3", "C"}}
            << Rows{{"t@x.org", "R1\r\nR2"}, {"t@x.org", "R1\r\nR2"}, {"c@x.org", "R3"}}
            << QList<int>{0, 0, 0};
        // 261 characters is past 250, so with l both rows stay as they were and one group counts
        // as not grouped.
        QTest::newRow("too long: don't group")
            << "C"
            << "l" << 1 << Rows{{"Lee", "<null>", A200, "C"}, {"Lee", "<null>", B59, "C"}}
            << Rows{{"<null>", A200}, {"<null>", B59}} << QList<int>{1, 0, 0};
        // Exactly 250 characters is written, and the Null e-mails come back empty.
        QTest::newRow("250 characters fit")
            << "C"
            << "l" << 1 << Rows{{"Lee", "<null>", A200, "C"}, {"Lee", "<null>", B48, "C"}}
            << Rows{{"", A200 + "\r\n" + B48}, {"", A200 + "\r\n" + B48}} << QList<int>{0, 0, 0};
        // Cutting writes the first 250 characters of the join to both rows and counts one cut
        // group.
        QTest::newRow("too long: cut the end")
            << "C"
            << "c" << 1 << Rows{{"Lee", "<null>", A200, "C"}, {"Lee", "<null>", B59, "C"}}
            << Rows{{"", (A200 + "\r\n" + B59).left(250)}, {"", (A200 + "\r\n" + B59).left(250)}}
            << QList<int>{0, 1, 0};
        // Stopping keeps what was already written: Ann's group is joined, Lee's rows are
        // untouched, and the stop row comes back 4.
        QTest::newRow("too long: stop")
            << "C"
            << "s" << 1
            << Rows{{"Ann", "<null>", "x", "C"},
                    {"Ann", "<null>", "y", "C"},
                    {"Lee", "<null>", A200, "C"},
                    {"Lee", "<null>", B59, "C"}}
            << Rows{{"", "x\r\ny"}, {"", "x\r\ny"}, {"<null>", A200}, {"<null>", B59}}
            << QList<int>{0, 0, 4};
        // The run starts at selected row 2, then continues from the top. The result equals a full
        // join, with the remarks still in row order A, B, C.
        QTest::newRow("stop: from the selected row, then from the top")
            << "C"
            << "s" << 2
            << Rows{{"Ng", "<null>", "A", "C"},
                    {"Ng", "<null>", "B", "C"},
                    {"Ng", "<null>", "C", "C"}}
            << Rows{{"", "A\r\nB\r\nC"}, {"", "A\r\nB\r\nC"}, {"", "A\r\nB\r\nC"}}
            << QList<int>{0, 0, 0};
    }
    void grouping() {
        QFETCH(QString, list);
        QFETCH(QString, choice);
        QFETCH(int, selectedRow);
        QFETCH(Rows, before);
        QFETCH(Rows, after);
        QFETCH(QList<int>, outcome);

        CustomerPlan plan;
        QList<qint64> ids;
        // The rows go in in table order, and ids keeps each one for the check after the merge.
        for (const QStringList &r : before)
            ids.append(plan.addCustomer(r[0], value(r[1]), value(r[2]), r[3]));
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));

        const ListKind kind = list == QLatin1String("A") ? ListKind::Agents : ListKind::Customers;
        QList<CustomerEntry> entries;
        QVERIFY(readCustomerList(plan.connection(), kind, entries).ok());
        MergeOutcome result;
        const DbStatus st = Customer_Merge(plan.connection(), kind, entries, mergeChoiceOf(choice),
                                           selectedRow, result);
        QVERIFY2(st.ok(), qPrintable(st.message));
        QCOMPARE(QList<int>({result.notGrouped, result.cut, result.stopRow}), outcome);
        // mid(1) drops the name, leaving the e-mail and remark to compare with the after row.
        for (qsizetype i = 0; i < ids.size(); ++i)
            QCOMPARE(plan.booking(ids[i]).mid(1), after[i]);
    }

    void aFailedWriteLeavesThePlanAsItWas() {
        CustomerPlan plan;
        // A booking table that refuses one joined remark: the second group's write fails after
        // the first group was written.
        plan.exec(QStringLiteral("DROP TABLE Reservation"));
        // Because || binds tighter than <>, the check refuses only a remark equal to p CR LF q,
        // which is exactly the join of Bob's two remarks.
        plan.exec(QStringLiteral(
            "CREATE TABLE Reservation (Resource TEXT, Date_Deb TEXT, Date_Fin TEXT, Blocage "
            "INTEGER, Couleur INTEGER, Nom TEXT COLLATE NOCASE, Email TEXT COLLATE NOCASE, "
            "HowMany INTEGER, Remarque TEXT COLLATE NOCASE CHECK (Remarque <> 'p' || char(13, "
            "10) || 'q'), Split TEXT, GroupId TEXT COLLATE NOCASE, GroupNb INTEGER, InvNb "
            "INTEGER)"));
        const qint64 a = plan.addCustomer(QStringLiteral("Ann"), QVariant(), QStringLiteral("x"));
        const qint64 b = plan.addCustomer(QStringLiteral("Ann"), QVariant(), QStringLiteral("y"));
        const qint64 c = plan.addCustomer(QStringLiteral("Bob"), QVariant(), QStringLiteral("p"));
        const qint64 d = plan.addCustomer(QStringLiteral("Bob"), QVariant(), QStringLiteral("q"));
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        QList<CustomerEntry> entries;
        QVERIFY(readCustomerList(plan.connection(), ListKind::Customers, entries).ok());
        MergeOutcome result;
        // The choice only matters for joins that are too long, and none is here.
        const DbStatus st = Customer_Merge(plan.connection(), ListKind::Customers, entries,
                                           MergeChoice::DontGroup, 1, result);
        // Ann's join was written before Bob's write failed, yet all four rows show their old
        // values, so the merge is undone as a whole.
        QVERIFY(!st.ok());
        QCOMPARE(plan.booking(a), QStringList({"Ann", "<null>", "x"}));
        QCOMPARE(plan.booking(b), QStringList({"Ann", "<null>", "y"}));
        QCOMPARE(plan.booking(c), QStringList({"Bob", "<null>", "p"}));
        QCOMPARE(plan.booking(d), QStringList({"Bob", "<null>", "q"}));
    }
};

QDL_TEST(CustomerMerging)
#include "tst_CustomerMerge.moc"
