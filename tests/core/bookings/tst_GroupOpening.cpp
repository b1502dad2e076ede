// Opening the group editor on a booking, on real plans: a new group around a single booking and
// around a split booking, a group that lost its head, and a creation that fails half-way.
#include "BookingsPlan.h"
#include "TestMain.h"

#include "core/bookings/BookingRecord.h"
#include "core/bookings/GroupMembers.h"
#include "core/bookings/GroupOpening.h"

using namespace qdl;
using namespace qdltest;

namespace {

// Reads the plan's group counter, the last group number handed out. The tests compare it before
// and after to see whether opening used up a number: set to 41, one creation leaves it at 42.
int counter(BookingsPlan &plan) {
    return plan.scalar(QStringLiteral("SELECT MaxGroupNb FROM DataBaseInfo")).toInt();
}

} // namespace

class GroupOpeningTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The booking joins a new group; the head takes the booking's values, its invoice number
    // too. Opening it again creates nothing.
    void aSingleBookingGetsANewGroup() {
        BookingsPlan plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        // Starting the counter at 41 makes the group this test creates number 42.
        plan.exec(QStringLiteral("UPDATE DataBaseInfo SET MaxGroupNb = 41"));
        const qint64 id = plan.addRow("Room 1", "2026-03-10", "2026-03-14", "Durand", 7);
        // This UPDATE has no WHERE clause, so it changes every row; only the one booking exists
        // yet.
        plan.exec(QStringLiteral("UPDATE Reservation SET Email = 'd@example.org', HowMany = 3, "
                                 "Remarque = 'late', Blocage = 1, Couleur = 4"));
        // openGroup writes into this copy: its group number and its row identity are both checked
        // after the call.
        Current_Booking booking = plan.read(id);

        const GroupOpening o = openGroup(plan.station, booking);
        QVERIFY(o.outcome.ok());
        QVERIFY(o.created);
        QVERIFY(!o.otherPartForgotten);
        QCOMPARE(counter(plan), 42);
        QCOMPARE(booking.GroupNb_L, 42);
        // The '|' fields are resource, start, end, Blocage, colour, name, email, HowMany, remark,
        // Split, kind, group and invoice number. The member keeps Split 0 and kind C. The head
        // below has an empty resource, Split 3 and kind L, and copies everything else, invoice 7
        // included.
        QCOMPARE(plan.rowText(id),
                 QStringLiteral("Room 1|2026-03-10|2026-03-14|true|4|Durand|d@example.org|3|late|"
                                "0|C|42|7"));
        QCOMPARE(plan.rowText(o.head.Row_L.rowId),
                 QStringLiteral("|2026-03-10|2026-03-14|true|4|Durand|d@example.org|3|late|"
                                "3|L|42|7"));
        // Both identities must match a fresh read of their rows. Otherwise the editor's next write
        // of either row would be refused as changed by someone else.
        QCOMPARE(o.head.Row_L.original, plan.read(o.head.Row_L.rowId).Row_L.original);
        QCOMPARE(booking.Row_L.original, plan.read(id).Row_L.original);

        QList<GroupMember> members;
        // Load_Users lists group 42. A whole booking gives one member whose second, the other
        // part, is empty.
        QVERIFY(Load_Users(plan.station, 42, &members).ok());
        QCOMPARE(members.size(), 1);
        QCOMPARE(members.first().first.Row_L.rowId, id);
        QVERIFY(!members.first().second);

        // The next load finds the head.
        const QStringList before = plan.rows();
        const GroupOpening again = openGroup(plan.station, booking);
        QVERIFY(again.outcome.ok());
        QVERIFY(!again.created);
        QCOMPARE(again.head.Row_L.rowId, o.head.Row_L.rowId);
        QCOMPARE(plan.rows(), before);
        QCOMPARE(counter(plan), 42);
    }

    // Runs the split case once with part 1 clicked and once with part 2 clicked.
    void aSplitBookingJoinsWithBothParts_data() {
        QTest::addColumn<int>("clicked");
        QTest::newRow("opened on part 1") << 1;
        QTest::newRow("opened on part 2") << 2;
    }

    // Both parts join; the head takes the dates of the part clicked; the member is listed once.
    void aSplitBookingJoinsWithBothParts() {
        QFETCH(int, clicked);
        BookingsPlan plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        // Another split booking of the same name in group 3, split on the same day, comes first.
        const qint64 other =
            plan.addRow("Room 4", "2026-03-12", "2026-03-13", "Split", {}, "2", "C", 3);
        // Part 1 ends on the 12th, the day part 2 starts. Together they form the split booking,
        // with invoice 7 on both.
        const qint64 part1 = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Split", 7, "1");
        const qint64 part2 = plan.addRow("Room 2", "2026-03-12", "2026-03-16", "Split", 7, "2");
        const QString otherRow = plan.rowText(other);
        Current_Booking booking = plan.read(clicked == 1 ? part1 : part2);

        const GroupOpening o = openGroup(plan.station, booking);
        QVERIFY(o.outcome.ok());
        QVERIFY(!o.otherPartForgotten);
        // section(9) keeps the fields from Split onward. Each part keeps its Split value, stays
        // kind C and joins group 1.
        QCOMPARE(plan.rowText(part1).section('|', 9), QStringLiteral("1|C|1|7"));
        QCOMPARE(plan.rowText(part2).section('|', 9), QStringLiteral("2|C|1|7"));
        // The earlier split row of the same name must be left exactly as it was.
        QCOMPARE(plan.rowText(other), otherRow);
        QCOMPARE(o.head.DD_L, QDate(2026, 3, clicked == 1 ? 10 : 12));
        QCOMPARE(o.head.DF_L, QDate(2026, 3, clicked == 1 ? 12 : 16));
        // Like every head here, it gets Split 3 and no Res_L, whatever part was clicked.
        QCOMPARE(o.head.Split_L, QStringLiteral("3"));
        QCOMPARE(o.head.Res_L, QString());

        QList<GroupMember> members;
        QVERIFY(Load_Users(plan.station, 1, &members).ok());
        QCOMPARE(members.size(), 1);
        // The member is listed once, with part 1 first and part 2 as its second, even when part 2
        // was clicked.
        QCOMPARE(members.first().first.Row_L.rowId, part1);
        QVERIFY(members.first().second);
        QCOMPARE(members.first().second->Row_L.rowId, part2);
    }

    // The other part is not found: the clicked part joins alone, as a whole booking.
    void aMissingOtherPartIsForgotten() {
        BookingsPlan plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        const qint64 part2 = plan.addRow("Room 2", "2026-03-12", "2026-03-16", "Split", {}, "2");
        // Not its first part: another colour.
        const qint64 part1 = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Split", {}, "1");
        // The rowid is bound through the list argument, so only part 1 gets colour 2.
        plan.exec(QStringLiteral("UPDATE Reservation SET Couleur = 2 WHERE rowid = ?"), {part1});
        const QString part1Row = plan.rowText(part1);
        Current_Booking booking = plan.read(part2);

        const GroupOpening o = openGroup(plan.station, booking);
        QVERIFY(o.outcome.ok());
        QVERIFY(o.otherPartForgotten);
        // The clicked part is turned into a whole booking, Split 0, in memory and in its row. It
        // keeps its null invoice number.
        QCOMPARE(booking.Split_L, QStringLiteral("0"));
        QCOMPARE(plan.rowText(part2).section('|', 9), QStringLiteral("0|C|1|<null>"));
        QCOMPARE(plan.rowText(part1), part1Row);
        // The head takes the dates of the clicked part alone, 12 to 16 March.
        QCOMPARE(o.head.DD_L, QDate(2026, 3, 12));
        QCOMPARE(o.head.DF_L, QDate(2026, 3, 16));
        QList<GroupMember> members;
        QVERIFY(Load_Users(plan.station, 1, &members).ok());
        QCOMPARE(members.size(), 1);
    }

    // A group without its head: the booking gets a new group; the old number is not reused and
    // the other rows keep it.
    void aGroupThatLostItsHeadIsMadeAgain() {
        BookingsPlan plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        // Both rows below claim group 3, but no head row exists for it. The counter at 5 makes the
        // new group 6.
        plan.exec(QStringLiteral("UPDATE DataBaseInfo SET MaxGroupNb = 5"));
        const qint64 id =
            plan.addRow("Room 1", "2026-03-10", "2026-03-14", "Tours_1", {}, "0", "C", 3);
        const qint64 other =
            plan.addRow("Room 2", "2026-03-10", "2026-03-14", "Tours_2", {}, "0", "C", 3);
        Current_Booking booking = plan.read(id);
        const GroupOpening o = openGroup(plan.station, booking);
        QVERIFY(o.outcome.ok());
        QVERIFY(o.created);
        QCOMPARE(booking.GroupNb_L, 6);
        QCOMPARE(plan.rowText(id).section('|', 11, 11), QStringLiteral("6"));
        // Only the opened booking moves to group 6; its former companion stays in group 3.
        QCOMPARE(plan.rowText(other).section('|', 11, 11), QStringLiteral("3"));
        QCOMPARE(o.head.GroupNb_L, 6);
        // Group 3 is not reused: a fresh number is drawn and the counter advances from 5 to 6.
        QCOMPARE(counter(plan), 6);
    }

    // Each row gives a way to fail, then the outcome result and message id that openGroup must
    // report.
    void aFailureConsumesNoNumberAndWritesNothing_data() {
        QTest::addColumn<QString>("failure");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("messageId");
        QTest::newRow("the head cannot be written")
            << "head" << int(BookingResult::Failed) << BookingMessage::WriteFailed;
        QTest::newRow("the other part cannot be written")
            << "other part" << int(BookingResult::Failed) << BookingMessage::WriteFailed;
        QTest::newRow("the booking changed meanwhile")
            << "changed" << int(BookingResult::RowChanged) << BookingMessage::RowChanged;
        QTest::newRow("the booking removed meanwhile")
            << "removed" << int(BookingResult::RowChanged) << BookingMessage::RowChanged;
        QTest::newRow("a consulting station")
            << "consult" << int(BookingResult::NotOpen) << BookingMessage::NotUpdating;
        QTest::newRow("no group number left")
            << "counter" << int(BookingResult::Refused) << BookingMessage::NoGroupNumber;
    }

    void aFailureConsumesNoNumberAndWritesNothing() {
        QFETCH(QString, failure);
        QFETCH(int, result);
        QFETCH(int, messageId);
        BookingsPlan plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        if (failure == QLatin1String("head"))
            plan.refuseRows(QStringLiteral("Resource <> ''"));
        if (failure == QLatin1String("other part"))
            plan.refuseRows(QStringLiteral("NOT (Split = '2' AND GroupNb <> 0)"));
        if (failure == QLatin1String("counter"))
            plan.exec(QStringLiteral("UPDATE DataBaseInfo SET MaxGroupNb = 2147483647"));
        const qint64 part1 = plan.addRow("Room 1", "2026-03-10", "2026-03-12", "Split", 7, "1");
        plan.addRow("Room 2", "2026-03-12", "2026-03-16", "Split", 7, "2");
        Current_Booking booking = plan.read(part1);
        // Kept so that the booking's identity can be checked afterwards: a failure must not
        // advance it.
        const Current_Booking opened = booking;
        if (failure == QLatin1String("changed"))
            plan.exec(QStringLiteral("UPDATE Reservation SET HowMany = 9 WHERE rowid = ?"),
                      {part1});
        if (failure == QLatin1String("removed"))
            plan.exec(QStringLiteral("DELETE FROM Reservation WHERE rowid = ?"), {part1});
        const QStringList before = plan.rows();
        const QStringList counterBefore = plan.rows(QStringLiteral("DataBaseInfo"));
        // A consulting connection on the same plan; only the updating station may write.
        const ConnectionPtr station = failure == QLatin1String("consult")
                                          ? plan.openConnection(ConnectMode::Consult)
                                          : plan.station;

        const GroupOpening o = openGroup(station, booking);
        QCOMPARE(int(o.outcome.result), result);
        QCOMPARE(o.outcome.messageId, messageId);
        QVERIFY(!o.created);
        // The rows and the counter must both be unchanged. Any write done before the failure must
        // be undone, and the group number must not be used up.
        QCOMPARE(plan.rows(), before);
        QCOMPARE(plan.rows(QStringLiteral("DataBaseInfo")), counterBefore);
        QCOMPARE(booking.GroupNb_L, 0);
        QCOMPARE(booking.Row_L.original, opened.Row_L.original);
    }
};

QDL_TEST(GroupOpeningTest)
#include "tst_GroupOpening.moc"
