// The availability tables on real plans (free counts per category and night, flags per
// resource), the colours of the view's cells in both colour sets, and the view's rows on the
// board's records.
#include "TestMain.h"

#include "StationFixture.h"
#include "core/reports/AvailabilityLabels.h"
#include "core/reports/AvailabilityTables.h"

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Today(2026, 3, 10);

class AvailabilityPlan : public StationFixture {
public:
    AvailabilityPlan() : StationFixture(Today) {
        withOptionsFile();
        withPlan(QStringLiteral("free.qdl"), Make::TablesAndViews);
    }
    // Converts day offsets from Today into dates and books them for guest "G", so "R1,-1,1" in the
    // data runs from yesterday to tomorrow.
    bool book(const QString &resource, int from, int to) {
        return addBooking(resource, Today.addDays(from), Today.addDays(to), QStringLiteral("G"));
    }
};

} // namespace

class Availability : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives bookings and the expected free count of category 0 and R1's flag over the
    // five nights from today. Category 0 holds R1, S* and R2, but only R1 and R2 count, so an
    // empty plan shows 2 free.
    void tables_data() {
        QTest::addColumn<QStringList>("bookings"); // "resource,from,to" in days from today
        QTest::addColumn<QList<int>>("freeA");     // category 0 on nights 0 to 4
        QTest::addColumn<QList<bool>>("flagR1");   // resource R1 on nights 0 to 4

        QTest::newRow("none") << QStringList{} << QList<int>{2, 2, 2, 2, 2}
                              << QList<bool>{true, true, true, true, true};
        // The stay holds night 0 only: the departure day is not a booked night, so night 1 is back
        // to 2 free and R1 is free again.
        QTest::newRow("yesterday to tomorrow")
            << QStringList{"R1,-1,1"} << QList<int>{1, 2, 2, 2, 2}
            << QList<bool>{false, true, true, true, true};
        // Arrival and departure on the same day book no night, so nothing changes.
        QTest::newRow("today to today") << QStringList{"R1,0,0"} << QList<int>{2, 2, 2, 2, 2}
                                        << QList<bool>{true, true, true, true, true};
        // A stay that runs far past the window is cut to the nights shown: only nights 3 and 4
        // lose R1.
        QTest::newRow("beyond the last day") << QStringList{"R1,3,40"} << QList<int>{2, 2, 2, 1, 1}
                                             << QList<bool>{true, true, true, false, false};
        // On night 1, R1 is counted twice and R2 once, so the free count is 2 - 3 = -1. Counts are
        // not held at zero, while R1's flag is simply false on nights 0 to 2.
        QTest::newRow("overlapping bookings of one resource")
            << QStringList{"R1,0,2", "R1,1,3", "R2,1,2"} << QList<int>{1, -1, 1, 2, 2}
            << QList<bool>{false, false, false, true, true};
        // Booking the "*" resource changes no count, since it was never counted.
        QTest::newRow("resource left out") << QStringList{"S*,0,5"} << QList<int>{2, 2, 2, 2, 2}
                                           << QList<bool>{true, true, true, true, true};
        // "r1" does not match R1, so names are matched with case and R1 stays free.
        QTest::newRow("name in another case") << QStringList{"r1,0,5"} << QList<int>{2, 2, 2, 2, 2}
                                              << QList<bool>{true, true, true, true, true};
    }
    void tables() {
        QFETCH(QStringList, bookings);
        QFETCH(QList<int>, freeA);
        QFETCH(QList<bool>, flagR1);
        AvailabilityPlan f;
        f.addResource(QStringLiteral("R1"), 0, 1);
        f.addResource(QStringLiteral("S*"), 0, 2);
        f.addResource(QStringLiteral("R2"), 0, 3);
        // T is the only resource counted in category 3, as the check on Avail_Count(3) shows.
        f.addResource(QStringLiteral("T"), 3, 4);
        f.addResource(QStringLiteral("Odd"), 9, 5);
        for (const QString &b : bookings) {
            const QStringList p = b.split(QLatin1Char(','));
            f.book(p[0], p[1].toInt(), p[2].toInt());
        }
        // Odd, whose category 9 lies outside the six, is booked over the whole window, so its flag
        // turns false while no category count moves.
        f.book(QStringLiteral("Odd"), 0, 5);
        QVERIFY2(f.planOk(), qPrintable(f.planError()));
        f.openPlan();

        AvailabilityTables t;
        // Builds the tables for 5 nights and returns one row per resource. All five resources come
        // back, the "*" one and Odd included.
        const DbRead<QList<RowResource>> read = SetAvailabilityTables(f.g, 5, t);
        QVERIFY2(read.ok(), qPrintable(read.status.message));
        QVERIFY(f.g.Flg_OkCl);
        QCOMPARE(read.value.size(), 5);
        QCOMPARE(t.Avail_Count(0), 2);
        QCOMPARE(t.Avail_Count(3), 1);
        // A category outside the six counts nowhere; its resource's flags still follow it.
        int all = 0;
        for (int c = 0; c < AvailabilityTables::Categories; ++c)
            all += t.Avail_Count(c);
        QCOMPARE(all, 3);
        // Resource index 4 is Odd, the fifth added, whose booking covers night 0.
        QVERIFY(!t.Avail_Flag(0, 4));
        for (int d = 0; d < 5; ++d) {
            QCOMPARE(t.Avail_Free(d, 0), freeA[d]);
            QCOMPARE(t.Avail_Flag(d, 0), flagR1[d]);
            // T has no booking, so its category keeps 1 free on every night.
            QCOMPARE(t.Avail_Free(d, 3), 1);
        }
    }

    // With no resource, the read still succeeds with an empty list, and Flg_OkCl, preset to true
    // here, is cleared.
    void noResource() {
        AvailabilityPlan f;
        QVERIFY(f.planOk());
        f.openPlan();
        AvailabilityTables t;
        f.g.Flg_OkCl = true;
        const DbRead<QList<RowResource>> read = SetAvailabilityTables(f.g, 10, t);
        QVERIFY(read.ok());
        QVERIFY(read.value.isEmpty());
        QVERIFY(!f.g.Flg_OkCl);
    }

    // The cell colours for 8 resources in the vivid and pastel sets. The bands follow quarter
    // steps, so 6 and 5, 4 and 3, 2 and 1 share colours. An overbooked night (-1) looks like 1 or
    // 2 free, and only the none-free row changes the pastel foreground.
    void colours_data() {
        QTest::addColumn<int>("free");
        QTest::addColumn<int>("vividBack");
        QTest::addColumn<int>("vividFore");
        QTest::addColumn<int>("pastelBack");
        QTest::addColumn<int>("pastelFore");
        // Eight resources (a quarter is 2).
        QTest::newRow("8 free") << 8 << 16777215 << 0 << 16777215 << 0;
        QTest::newRow("7 free") << 7 << 65280 << 0 << 12648384 << 0;
        QTest::newRow("6 free") << 6 << 65535 << 0 << 12648447 << 0;
        QTest::newRow("5 free") << 5 << 65535 << 0 << 12648447 << 0;
        QTest::newRow("4 free") << 4 << 33023 << 16777215 << 12640511 << 0;
        QTest::newRow("3 free") << 3 << 33023 << 16777215 << 12640511 << 0;
        QTest::newRow("2 free") << 2 << 255 << 16777215 << 12632319 << 0;
        QTest::newRow("1 free") << 1 << 255 << 16777215 << 12632319 << 0;
        QTest::newRow("none free") << 0 << 0 << 16777215 << 0 << 16777215;
        QTest::newRow("overbooked") << -1 << 255 << 16777215 << 12632319 << 0;
    }
    void colours() {
        QFETCH(int, free);
        QFETCH(int, vividBack);
        QFETCH(int, vividFore);
        QFETCH(int, pastelBack);
        QFETCH(int, pastelFore);
        // The third argument picks the vivid set when true and the pastel set when false.
        QCOMPARE(availabilityColors(free, 8, true), (CellColors{vividBack, vividFore}));
        QCOMPARE(availabilityColors(free, 8, false), (CellColors{pastelBack, pastelFore}));
    }

    // With 3 resources a quarter is 0, so the middle bands never apply.
    void fewResources() {
        // Fewer than four: black when none is free, white when all are, green otherwise.
        QCOMPARE(availabilityColors(0, 3, true).back, 0);
        QCOMPARE(availabilityColors(3, 3, true).back, 16777215);
        QCOMPARE(availabilityColors(2, 3, true).back, 65280);
    }

    void viewRows_data() {
        QTest::addColumn<int>("visibleRows");
        QTest::addColumn<QStringList>("names"); // the name labels from the top
        // Row 2 (categories 1, 2, 4 and 5 hold nothing) and the rows after the total stay blank.
        // The total sits after a blank row.
        QTest::newRow("room enough") << 6 << QStringList{"Cat0", "Cat3", "", "Together", "", ""};
        // With only three visible rows, the total's caption has no row to go in.
        QTest::newRow("total row past the visible rows") << 3 << QStringList{"Cat0", "Cat3", ""};
    }
    void viewRows() {
        QFETCH(int, visibleRows);
        QFETCH(QStringList, names);
        AvailabilityTables t;
        // A is in category 0, and B and C are in category 3. B is booked for today's night only,
        // over a 4-day window.
        QVERIFY(
            t.build({{QStringLiteral("A"), 0}, {QStringLiteral("B"), 3}, {QStringLiteral("C"), 3}},
                    {{QStringLiteral("B"), Today, Today.addDays(1)}}, Today, 4));
        BoardModel m;
        m.Grid_Left = 1000;
        m.Grid_Top = 500;
        m.Res_Lib.resize(visibleRows);
        AvailabilityLooks looks;
        looks.names = {"Cat0", "Cat1", "Cat2", "Cat3", "Cat4", "Cat5"};
        looks.togetherCaption = QStringLiteral("Together");
        // Draws 4 days with cells 300 wide and 250 high, starting from Grid_Left and Grid_Top.
        drawAvailableLabels(m, t, looks, 4, 300, 250);
        QStringList shown;
        for (const BoardLabel &l : m.Res_Lib)
            shown << l.Caption;
        QCOMPARE(shown, names);
        // Two category rows and the total row, four days each.
        QCOMPARE(m.Nb_Lab, 12);
        // B is booked today, so C alone is free (1). On day 1 both are free (2).
        QCOMPARE(m.Lab[4].Caption, QStringLiteral("1")); // category 3, today
        QCOMPARE(m.Lab[5].Caption, QStringLiteral("2"));
        QCOMPARE(m.Lab[8].Caption, QStringLiteral("2")); // the total today
        // The total is drawn on the fourth row down, after the blank row, so it sits three row
        // heights below the top.
        QCOMPARE(m.Lab[8].Top, 500 + 3 * 250);
        // Lab[9] is the total on day 1, one cell width to the right.
        QCOMPARE(m.Lab[9].Left, 1000 + 300);
        QCOMPARE(m.Lab[8].BackColor, 65280); // 2 of 3 (a quarter is 0): green
    }
};

QDL_TEST(Availability)
#include "tst_Availability.moc"
