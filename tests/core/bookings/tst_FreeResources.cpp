// The free-resource computations on a real plan: which resources of a category are free over a
// period with their gaps before and after (a table of cases), the count and list of free
// resources, the search that leaves aside the calling dialog's own booking, the orders of the
// list, the category of a resource, and the resources of a group's members.
#include "BookingsPlan.h"
#include "TestMain.h"

#include "core/bookings/FreeResources.h"

#include <QHash>
#include <algorithm>
#include <memory>
#include <tuple>

using namespace qdl;
using namespace qdltest;

namespace {

// Every test uses the period from 10 to 15 March 2026.
const QDate from(2026, 3, 10);
const QDate to(2026, 3, 15);

// Formats rows in the same "name:before:after" form as the expected columns, so lists compare
// directly.
QStringList entries(const QList<HoleEntry> &rows) {
    QStringList out;
    for (const HoleEntry &e : rows)
        out << QStringLiteral("%1:%2:%3").arg(e.name).arg(e.before).arg(e.after);
    return out;
}

} // namespace

// A single plan is built in initTestCase and shared by every test. Each test replaces its bookings
// through setBookings.
class FreeResources : public QObject {
    Q_OBJECT

    std::unique_ptr<BookingsPlan> plan;

    // Bookings given as "resource|first day|end day|name".
    void setBookings(const QStringList &bookings) {
        // Clearing the table first keeps one test's bookings out of the next.
        plan->exec(QStringLiteral("DELETE FROM Reservation"));
        for (const QString &b : bookings) {
            const QStringList f = b.split(QLatin1Char('|'));
            // A fourth field is optional and defaults to "Guest". An empty first field gives a
            // booking with no resource name.
            plan->addRow(f.at(0), f.at(1), f.at(2), f.value(3, QStringLiteral("Guest")));
        }
        QVERIFY2(plan->planOk(), qPrintable(plan->planError()));
    }

private Q_SLOTS:
    void initTestCase() {
        plan = std::make_unique<BookingsPlan>();
        // Board order: Room 1 and Room 2 (category 0), Suite (1), Studio (3).
        plan->addResource(QStringLiteral("Suite"), 1, 3);
        plan->addResource(QStringLiteral("Room 1"), 0, 1);
        plan->addResource(QStringLiteral("Studio"), 3, 4);
        plan->addResource(QStringLiteral("Room 2"), 0, 2);
        QVERIFY2(plan->planOk(), qPrintable(plan->planError()));
    }
    void cleanupTestCase() { plan.reset(); }

    void gaps_data() {
        QTest::addColumn<QStringList>("bookings");
        // Selector 0 covers every resource and selector n covers category n - 1: 1 gives the
        // rooms, 2 the Suite, 3 nothing and 4 the Studio.
        QTest::addColumn<int>("selector");
        QTest::addColumn<QStringList>("free"); // "name:before:after" in board order
        // 31 stands for "more than 30 days".
        const QString all31 = QStringLiteral(":31:31");

        QTest::newRow("no booking: every resource, more than 30 days on both sides")
            << QStringList{} << 0
            << QStringList{"Room 1" + all31, "Room 2" + all31, "Suite" + all31, "Studio" + all31};
        // A booking ending on the first day does not overlap the period, so the gap before is 0.
        QTest::newRow("ending on the first day leaves it free, 0 days before")
            << QStringList{"Room 1|2026-03-05|2026-03-10"} << 1
            << QStringList{"Room 1:0:31", "Room 2" + all31};
        QTest::newRow("starting on the end day leaves it free, 0 days after")
            << QStringList{"Room 2|2026-03-15|2026-03-18"} << 1
            << QStringList{"Room 1" + all31, "Room 2:31:0"};
        // From 8 February to 10 March 2026 is 28 + 2 = 30 days. Ending on 7 February would be 31,
        // outside the 30-day look.
        QTest::newRow("ending 30 days before") << QStringList{"Room 1|2026-02-01|2026-02-08"} << 1
                                               << QStringList{"Room 1:30:31", "Room 2" + all31};
        QTest::newRow("ending 31 days before is not looked at")
            << QStringList{"Room 1|2026-02-01|2026-02-07"} << 1
            << QStringList{"Room 1" + all31, "Room 2" + all31};
        // From 15 March to 14 April is 30 days.
        QTest::newRow("starting 30 days after") << QStringList{"Room 1|2026-04-14|2026-04-20"} << 1
                                                << QStringList{"Room 1:31:30", "Room 2" + all31};
        QTest::newRow("starting 31 days after is not looked at")
            << QStringList{"Room 1|2026-04-15|2026-04-20"} << 1
            << QStringList{"Room 1" + all31, "Room 2" + all31};
        // The nearest booking before ends on 8 March and the nearest after starts on 17 March, 2
        // days off on each side.
        QTest::newRow("the nearest booking on each side counts")
            << QStringList{"Room 1|2026-02-20|2026-03-01", "Room 1|2026-03-02|2026-03-08",
                           "Room 1|2026-03-20|2026-03-25", "Room 1|2026-03-17|2026-03-19"}
            << 1 << QStringList{"Room 1:2:2", "Room 2" + all31};
        QTest::newRow("covering the period takes the resource")
            << QStringList{"Room 1|2026-03-01|2026-03-20"} << 1 << QStringList{"Room 2" + all31};
        QTest::newRow("overlapping the first day only takes it")
            << QStringList{"Room 1|2026-03-08|2026-03-11"} << 1 << QStringList{"Room 2" + all31};
        QTest::newRow("overlapping the last day only takes it")
            << QStringList{"Room 2|2026-03-14|2026-03-16"} << 1 << QStringList{"Room 1" + all31};
        QTest::newRow("inside the period takes it")
            << QStringList{"Room 1|2026-03-11|2026-03-12"} << 1 << QStringList{"Room 2" + all31};
        // Any overlap of the period takes the resource, whatever gap another booking leaves.
        QTest::newRow("taken stays taken after a nearer gap")
            << QStringList{"Room 1|2026-03-09|2026-03-11", "Room 1|2026-03-16|2026-03-18"} << 1
            << QStringList{"Room 2" + all31};
        QTest::newRow("categories: the second one")
            << QStringList{} << 2 << QStringList{"Suite" + all31};
        QTest::newRow("categories: one without resources") << QStringList{} << 3 << QStringList{};
        QTest::newRow("categories: the fourth one")
            << QStringList{"Room 1|2026-03-01|2026-03-20"} << 4 << QStringList{"Studio" + all31};
        QTest::newRow("a booking of no listed resource (a group head, another name) is left")
            << QStringList{"|2026-03-01|2026-03-20", "Attic|2026-03-01|2026-03-20"} << 1
            << QStringList{"Room 1" + all31, "Room 2" + all31};
        QTest::newRow("resource names compare exactly")
            << QStringList{"ROOM 1|2026-03-01|2026-03-20"} << 1
            << QStringList{"Room 1" + all31, "Room 2" + all31};
    }

    void gaps() {
        QFETCH(QStringList, bookings);
        QFETCH(int, selector);
        QFETCH(QStringList, free);
        setBookings(bookings);

        // The stale entry must be gone afterwards: the list ends holding only the free names, in
        // board order.
        QStringList Free_Res{QStringLiteral("left from before")};
        const DbRead<int> n = Available_Nb(plan->station, selector, from, to, Free_Res);
        QVERIFY2(n.ok(), qPrintable(n.status.message));
        QCOMPARE(n.value, int(free.size()));
        QStringList names;
        for (const QString &f : free)
            names << f.section(QLatin1Char(':'), 0, 0);
        QCOMPARE(Free_Res, names);

        // The search lists the same resources with their gaps, nearest gap before first.
        QList<HoleEntry> rows;
        // The two empty strings name no booking of the caller, so nothing is left aside.
        QVERIFY(Search_Holes(plan->station, {selector, from, to, QString(), QString()}, &rows));
        QStringList sorted = free;
        // Expected rows are ordered by days before, then days after, then name, all ascending.
        std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
            const auto key = [](const QString &s) {
                return std::make_tuple(s.section(':', 1, 1).toInt(), s.section(':', 2, 2).toInt(),
                                       s.section(':', 0, 0));
            };
            return key(a) < key(b);
        });
        QCOMPARE(entries(rows), sorted);
        // Each row carries its resource's category, which a dialog selects with it.
        const QHash<QString, int> categories{
            {"Room 1", 0}, {"Room 2", 0}, {"Suite", 1}, {"Studio", 3}};
        for (const HoleEntry &e : rows)
            QCOMPARE(e.category, categories.value(e.name, -1));
    }

    void aPeriodWithoutDaysCountsNothing() {
        setBookings({});
        QStringList Free_Res{QStringLiteral("kept")};
        // A period with no days, whether empty or reversed, counts -1 and leaves the list
        // untouched.
        QCOMPARE(Available_Nb(plan->station, 0, from, from, Free_Res).value, -1);
        QCOMPARE(Available_Nb(plan->station, 0, to, from, Free_Res).value, -1);
        QCOMPARE(Free_Res, QStringList{QStringLiteral("kept")});
    }

    void theSearchLeavesTheCallersOwnBookingAside() {
        // Both rooms are held by Durand over exactly the period searched.
        setBookings({"Room 1|2026-03-10|2026-03-15|Durand", "Room 2|2026-03-10|2026-03-15|Durand"});
        QList<HoleEntry> rows;
        // The dialog's booking on Room 1, over its own period: Room 1 is free for it.
        QVERIFY(
            Search_Holes(plan->station, {1, from, to, QStringLiteral("Room 1"), "Durand"}, &rows));
        QCOMPARE(entries(rows), QStringList{"Room 1:31:31"});
        // Another period, another name, or the count of the new-booking dialog: it takes it.
        QVERIFY(Search_Holes(plan->station,
                             {1, from, to.addDays(1), QStringLiteral("Room 1"), "Durand"}, &rows));
        QCOMPARE(entries(rows), QStringList{});
        QVERIFY(
            Search_Holes(plan->station, {1, from, to, QStringLiteral("Room 1"), "Martin"}, &rows));
        QCOMPARE(entries(rows), QStringList{});
        QStringList Free_Res;
        // The count has no caller's booking to set aside, so neither room is free.
        QCOMPARE(Available_Nb(plan->station, 1, from, to, Free_Res).value, 0);
    }

    void theListSortsOnTheClickedColumnFirst_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("order");
        // Ties go to the next column: A and b both have 2 days before, and b's 7 days after put it
        // ahead of A's 31.
        QTest::newRow("days before") << 0 << QStringList{"9", "b", "A", "10", "Z"};
        // 9 sorts before 10 by number, and letters ignore case, so b falls between A and Z.
        QTest::newRow("name, numbers as numbers") << 1 << QStringList{"9", "10", "A", "b", "Z"};
        QTest::newRow("days after") << 2 << QStringList{"Z", "10", "b", "9", "A"};
    }

    void theListSortsOnTheClickedColumnFirst() {
        QFETCH(int, column);
        QFETCH(QStringList, order);
        QList<HoleEntry> rows{{"A", 2, 31}, {"10", 5, 3}, {"b", 2, 7}, {"9", 0, 9}, {"Z", 31, 1}};
        sortHoles(rows, column);
        QStringList names;
        for (const HoleEntry &e : rows)
            names << e.name;
        QCOMPARE(names, order);
    }

    void gapTexts() {
        // Values up to 30 get a leading space, and 31 prints as "30 +".
        QCOMPARE(holeDaysText(0), QStringLiteral(" 0"));
        QCOMPARE(holeDaysText(30), QStringLiteral(" 30"));
        QCOMPARE(holeDaysText(31), QStringLiteral("30 +"));
    }

    void categoryOfAResource() {
        QCOMPARE(GetCategory(QList<PlanResource>{}, QStringLiteral("Suite")), -1);
        const QList<PlanResource> twins{{"Twin", 2}, {"Suite", 1}, {"Twin", 4}};
        // An empty list gives -1, and a name missing from a non-empty list gives 0.
        QCOMPARE(GetCategory(twins, QStringLiteral("Twin")), 4); // the later one decides
        QCOMPARE(GetCategory(twins, QStringLiteral("Suite")), 1);
        QCOMPARE(GetCategory(twins, QStringLiteral("Attic")), 0);
        // The database form reads the category stored for the resource and reports through DbRead.
        const DbRead<int> read = GetCategory(plan->station, QStringLiteral("Studio"));
        QVERIFY(read.ok());
        QCOMPARE(read.value, 3);
    }

    void membersOfAGroup_data() {
        QTest::addColumn<int>("requested");
        QTest::addColumn<QStringList>("members");
        QTest::newRow("fewer than free") << 1 << QStringList{"R2"};
        QTest::newRow("as many as free") << 2 << QStringList{"R2", "R4"};
        QTest::newRow("more than free: the others in board order")
            << 3 << QStringList{"R2", "R4", "R1"};
        QTest::newRow("more than the category holds: as many as it has")
            << 6 << QStringList{"R2", "R4", "R1", "R3"};
        QTest::newRow("none requested") << 0 << QStringList{};
    }

    void membersOfAGroup() {
        QFETCH(int, requested);
        QFETCH(QStringList, members);
        // The free resources come first in their given order, then the others in board order, up
        // to the number requested and never more than the four that exist.
        QCOMPARE(groupMemberResources({"R2", "R4"}, {"R1", "R2", "R3", "R4"}, requested), members);
    }
};

QDL_TEST(FreeResources)
#include "tst_FreeResources.moc"
