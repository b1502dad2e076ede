// The black list on a real plan: the name check of a new booking (letter case, trailing blank),
// the duplicate test of an add, and the change and removal of an entry designated by its pair.
#include "TestMain.h"

#include "CustomerPlan.h"
#include "core/customers/BlackListStore.h"
#include "core/state/GlobalState.h"

using namespace qdl;
using namespace qdltest;

// Each test builds its own CustomerPlan, so no black list row carries over from one test or data
// row to the next.
class BlackListStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives a typed name, whether the search should find it, and the remark it should
    // then report. The expected remark is empty both when nothing is found and for Brown, whose
    // stored remark is Null.
    void nameCheck_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("remark");
        QTest::newRow("upper case") << "SMITH" << true << "Unpaid";
        QTest::newRow("lower case") << "smith" << true << "Unpaid";
        QTest::newRow("trailing blank") << "Smith " << false << "";
        QTest::newRow("part of the name") << "Smit" << false << "";
        QTest::newRow("Null remark") << "Brown" << true << "";
        // The stored name is the lower-case élodie, so a hit here shows that the case-blind match
        // covers accented letters and not just A to Z.
        QTest::newRow("accented, other case") << "ÉLODIE" << true << "Rude";
    }
    void nameCheck() {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        QFETCH(QString, remark);
        CustomerPlan plan;
        plan.addBlackList(QStringLiteral("Smith"), QStringLiteral("Unpaid"));
        // Brown is stored with a Null remark, which the data rows expect back as the empty text.
        plan.addBlackList(QStringLiteral("Brown"), QVariant());
        plan.addBlackList(QStringLiteral("élodie"), QStringLiteral("Rude"));
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        BlackListHit hit;
        // The hit starts with a stale remark, so a search that finds nothing must be seen to clear
        // it to empty rather than leave it alone.
        hit.remark = QStringLiteral("left over");
        // Only the call's status is checked here; found and remark are compared with the data row
        // next.
        QVERIFY(Search_BlackList(plan.connection(), typed, hit).ok());
        QCOMPARE(hit.found, found);
        QCOMPARE(hit.remark, remark);
    }

    void nameCheckOnAnEmptyListAndOrder() {
        CustomerPlan plan;
        BlackListHit hit;
        // With no entries at all the search still succeeds and reports not found.
        QVERIFY(Search_BlackList(plan.connection(), QStringLiteral("Smith"), hit).ok());
        QVERIFY(!hit.found);
        // Two entries of one name: the remark of the first in the list's order.
        plan.addBlackList(QStringLiteral("Smith"), QStringLiteral("First"));
        plan.addBlackList(QStringLiteral("Smith"), QStringLiteral("Second"));
        // The hit is reused from the empty search. The lower-case name matches both rows, and the
        // remark of the first one added wins.
        QVERIFY(Search_BlackList(plan.connection(), QStringLiteral("smith"), hit).ok());
        QCOMPARE(hit.remark, QStringLiteral("First"));
    }

    // The plan already holds Smith/Unpaid and Brown with a Null remark. Written says whether the
    // add stores a third row or reports Duplicate. Duplicate is judged on the exact pair: unlike
    // the name check, the letter case of the name counts here, and an empty remark is not taken
    // for a Null one.
    void add_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<bool>("written");
        QTest::newRow("the same pair") << "Smith"
                                       << "Unpaid" << false;
        QTest::newRow("another remark") << "Smith"
                                        << "Noisy" << true;
        QTest::newRow("the name in other letters") << "smith"
                                                   << "Unpaid" << true;
        QTest::newRow("empty remark beside a Null one") << "Brown"
                                                        << "" << true;
    }
    void add() {
        QFETCH(QString, name);
        QFETCH(QString, remark);
        QFETCH(bool, written);
        CustomerPlan plan;
        plan.addBlackList(QStringLiteral("Smith"), QStringLiteral("Unpaid"));
        plan.addBlackList(QStringLiteral("Brown"), QVariant());
        // The outcome starts at NotFound, which neither branch of the comparison below accepts, so
        // a call that leaves it untouched fails.
        BlackListOutcome outcome = BlackListOutcome::NotFound;
        QVERIFY(BlackList_Add(plan.connection(), name, remark, outcome).ok());
        QCOMPARE(outcome, written ? BlackListOutcome::Written : BlackListOutcome::Duplicate);
        // The list grows from 2 to 3 rows only when written, and the new pair is expected at the
        // end exactly as given.
        QCOMPARE(plan.blackList().size(), written ? 3 : 2);
        if (written)
            QCOMPARE(plan.blackList().last(), QStringList({name, remark}));
    }

    // A null name is a constraint error, and 26 name characters or 251 remark characters are past
    // what the columns hold. After each refusal the list must still be empty.
    void addRefusesWhatTheColumnsCannotHold() {
        CustomerPlan plan;
        BlackListOutcome outcome = BlackListOutcome::Written;
        QCOMPARE(BlackList_Add(plan.connection(), QString(), QStringLiteral("x"), outcome).error,
                 DbError::Constraint);
        QCOMPARE(BlackList_Add(plan.connection(), QString(26, QLatin1Char('n')), QString(), outcome)
                     .error,
                 DbError::TextTooLong);
        QCOMPARE(BlackList_Add(plan.connection(), QStringLiteral("Kim"),
                               QString(251, QLatin1Char('r')), outcome)
                     .error,
                 DbError::TextTooLong);
        QVERIFY(plan.blackList().isEmpty());
        // A name of blanks is no name.
        QCOMPARE(BlackList_Add(plan.connection(), QStringLiteral("  "), QString(), outcome).error,
                 DbError::Constraint);
        QVERIFY(plan.blackList().isEmpty());
    }

    // Row is the index in plan.blackList() of the entry that should change, or -1 for none. The
    // plan is seeded Zed, Smith, Brown, Lee, Lee, so Smith is 1, Brown 2 and the first Lee 3. The
    // pair match keeps letter case, so smith/Unpaid finds nothing.
    void modifyAndDeleteByPair_data() {
        QTest::addColumn<QString>("oldName");
        QTest::addColumn<QString>("oldRemark");
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("row"); // the row changed, in the table's order
        QTest::newRow("exact pair") << "Smith"
                                    << "Unpaid" << true << 1;
        // Brown's remark is stored Null, yet passing the empty text must still designate that row.
        QTest::newRow("Null remark found as empty") << "Brown"
                                                    << "" << true << 2;
        QTest::newRow("first of two equal pairs") << "Lee"
                                                  << "x" << true << 3;
        QTest::newRow("other letter case") << "smith"
                                           << "Unpaid" << false << -1;
        // Jones is never added, so this row plays an entry that another station has already
        // removed.
        QTest::newRow("removed meanwhile") << "Jones"
                                           << "" << false << -1;
    }
    void modifyAndDeleteByPair() {
        QFETCH(QString, oldName);
        QFETCH(QString, oldRemark);
        QFETCH(bool, found);
        QFETCH(int, row);
        // Modify and Delete both run on each data row, each on a fresh plan, and must agree on
        // which row the pair designates.
        for (const bool deleting : {false, true}) {
            CustomerPlan plan;
            plan.addBlackList(QStringLiteral("Zed"), QStringLiteral("z"));
            plan.addBlackList(QStringLiteral("Smith"), QStringLiteral("Unpaid"));
            plan.addBlackList(QStringLiteral("Brown"), QVariant());
            plan.addBlackList(QStringLiteral("Lee"), QStringLiteral("x"));
            plan.addBlackList(QStringLiteral("Lee"), QStringLiteral("x"));
            // The expected list is this snapshot with only the designated row changed or removed,
            // so touching any other row fails the comparison.
            const QList<QStringList> before = plan.blackList();
            BlackListOutcome outcome = BlackListOutcome::Written;
            const DbStatus st =
                deleting ? BlackList_Delete(plan.connection(), oldName, oldRemark, outcome)
                         : BlackList_Modify(plan.connection(), oldName, oldRemark,
                                            QStringLiteral("New"), QStringLiteral("n"), outcome);
            QVERIFY(st.ok());
            QCOMPARE(outcome, found ? BlackListOutcome::Written : BlackListOutcome::NotFound);
            QList<QStringList> expected = before;
            // Deleting the first of the two equal Lee rows must leave the second in place: each
            // call removes one row only.
            if (found && deleting)
                expected.removeAt(row);
            else if (found)
                expected[row] = QStringList({"New", "n"});
            QCOMPARE(plan.blackList(), expected);
        }
    }

    // Once the station is opened in Consult mode, every write through g.Cnt_DB is refused with
    // ReadOnly, while a search on the same connection still works.
    void consultingStationWritesNothing() {
        CustomerPlan plan;
        plan.addBlackList(QStringLiteral("Smith"), QStringLiteral("Unpaid"));
        // g is a reference, so g.Cnt_DB below is whatever openStation left there.
        Global_State &g = plan.g;
        plan.openStation(ConnectMode::Consult);
        BlackListOutcome outcome = BlackListOutcome::Written;
        QCOMPARE(BlackList_Add(g.Cnt_DB, QStringLiteral("Kim"), QString(), outcome).error,
                 DbError::ReadOnly);
        QCOMPARE(BlackList_Modify(g.Cnt_DB, QStringLiteral("Smith"), QStringLiteral("Unpaid"),
                                  QStringLiteral("Kim"), QString(), outcome)
                     .error,
                 DbError::ReadOnly);
        QCOMPARE(
            BlackList_Delete(g.Cnt_DB, QStringLiteral("Smith"), QStringLiteral("Unpaid"), outcome)
                .error,
            DbError::ReadOnly);
        // Smith/Unpaid survives the refused Modify and Delete, and Kim was not added.
        QCOMPARE(plan.blackList(), QList<QStringList>({{"Smith", "Unpaid"}}));
        // Reading works there.
        BlackListHit hit;
        QVERIFY(Search_BlackList(g.Cnt_DB, QStringLiteral("smith"), hit).ok());
        QVERIFY(hit.found);
    }
};

QDL_TEST(BlackListStore)
#include "tst_BlackListStore.moc"
