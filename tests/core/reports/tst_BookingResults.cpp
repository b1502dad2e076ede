// The booking results on small real plans: the nights of each row and month as the bookings of
// the twelve months give them (month edges, split parts, group heads, resources left out,
// categories, occupants), the ratios with each divisor, and the table's dates and figures.
#include "TestMain.h"

#include "StationFixture.h"
#include "core/platform/SystemInfo.h"
#include "core/reports/BookingResults.h"

#include <QLocale>

using namespace qdl;
using namespace qdltest;

namespace {

// Today sets the plan's clock. D0 is the first day of the twelve counted months, so the read in
// cells() runs from 2025-01-01 to 2025-12-31.
const QDate Today(2025, 3, 10);
const QDate D0(2025, 1, 1);

// Resources A (category 0), B (2), "C*" (1), D (2), in this board order.
class ResultsPlan : public StationFixture {
public:
    ResultsPlan() : StationFixture(Today) {
        withOptionsFile();
        withPlan(QStringLiteral("results.qdl"), Make::TablesAndViews);
        // The second argument is the category and the third the board position. C* is read with
        // the others, but as the expected rows show, it gets no result row.
        addResource(QStringLiteral("A"), 0, 1);
        addResource(QStringLiteral("B"), 2, 2);
        addResource(QStringLiteral("C*"), 1, 3);
        addResource(QStringLiteral("D"), 2, 4);
    }
    // "resource|from|to|persons|split|group code"; persons "-" stores Null.
    bool add(const QString &booking) {
        // The fields by position are resource, arrival, departure (ISO dates), persons, split and
        // group code. An empty first field, as in the group head row, inserts an empty resource
        // name.
        const QStringList f = booking.split(QLatin1Char('|'));
        const QVariant persons = f[3] == QLatin1String("-") ? QVariant() : QVariant(f[3].toInt());
        // Every row gets the name Guest, zero block and colour, and GroupNb 0. cells() ignores the
        // return value and checks the plan afterwards through planOk().
        return exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                   "Blocage, Couleur, Nom, HowMany, Split, GroupId, GroupNb) "
                                   "VALUES (?, ?, ?, 0, 0, 'Guest', ?, ?, ?, 0)"),
                    {f[0], QDate::fromString(f[1], Qt::ISODate),
                     QDate::fromString(f[2], Qt::ISODate), persons, f[4], f[5]});
    }
};

} // namespace

class BookingResults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cells_data() {
        QTest::addColumn<QStringList>("bookings");
        QTest::addColumn<bool>("byResource");
        QTest::addColumn<bool>("occupants");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("cells"); // "row,month=value"; every other cell is 0

        // Rows follow the board with C* left out, so row 0 is A, row 1 is B and row 2 is D. By
        // category, only categories of counted resources appear, and Cat1 belonged to C* alone.
        const QStringList byRes{"A", "B", "D"};
        const QStringList byCat{"Cat0", "Cat2"};
        // A night counts in the month it starts, and the departure day never counts: 30 and 31
        // January give 2 in month 0, and 1 February gives 1 in month 1.
        QTest::newRow("across a month end") << QStringList{"A|2025-01-30|2025-02-02|1|0|C"} << true
                                            << false << byRes << QStringList{"0,0=2", "0,1=1"};
        // Only 1 and 2 January fall inside D0's year, so the December nights are dropped.
        QTest::newRow("from before the first month")
            << QStringList{"A|2024-12-20|2025-01-03|1|0|C"} << true << false << byRes
            << QStringList{"0,0=2"};
        // Row 1 is B. The nights of 30 and 31 December give 2 in month 11, and the January 2026
        // nights fall past the read range.
        QTest::newRow("past the twelfth month") << QStringList{"B|2025-12-30|2026-01-05|1|0|C"}
                                                << true << false << byRes << QStringList{"1,11=2"};
        // In occupant mode each night counts its persons: 4 March nights times 3 persons is 12.
        QTest::newRow("occupants") << QStringList{"A|2025-03-01|2025-03-05|3|0|C"} << true << true
                                   << byRes << QStringList{"0,2=12"};
        // Each split part counts on its own resource's row: 2 April nights on A and 2 on B.
        QTest::newRow("split parts")
            << QStringList{"A|2025-04-01|2025-04-03|1|1|C", "B|2025-04-03|2025-04-05|1|2|C"} << true
            << false << byRes << QStringList{"0,3=2", "1,3=2"};
        // The head has no resource and adds nothing. The member on D gives 3 May nights in row 2.
        QTest::newRow("group head and member")
            << QStringList{"|2025-05-01|2025-05-04|2|3|L", "D|2025-05-01|2025-05-04|2|0|C"} << true
            << false << byRes << QStringList{"2,4=3"};
        QTest::newRow("resource left out") << QStringList{"C*|2025-06-01|2025-06-05|1|0|C"} << true
                                           << false << byRes << QStringList{};
        // Resource names match case for case, so "a" is not A and counts nowhere when rows are by
        // resource.
        QTest::newRow("name in another case") << QStringList{"a|2025-06-01|2025-06-05|1|0|C"}
                                              << true << false << byRes << QStringList{};
        // An arrival equal to the departure is zero nights.
        QTest::newRow("departure day only") << QStringList{"A|2025-07-01|2025-07-01|1|0|C"} << true
                                            << false << byRes << QStringList{};
        // B's 2 nights and D's 1 night share the Cat2 row in January, giving 3. A's one February
        // night goes to Cat0.
        QTest::newRow("by category")
            << QStringList{"B|2025-01-01|2025-01-03|1|0|C", "D|2025-01-02|2025-01-03|1|0|C",
                           "A|2025-02-01|2025-02-02|1|0|C"}
            << false << false << byCat << QStringList{"1,0=3", "0,1=1"};
        // Bookings on resources outside the list, "Gone" with 2 nights and "a" with 1, are
        // expected together in row 0 (Cat0) for January.
        QTest::newRow("by category, resource not in the list")
            << QStringList{"Gone|2025-01-01|2025-01-03|1|0|C", "a|2025-01-05|2025-01-06|1|0|C"}
            << false << false << byCat << QStringList{"0,0=3"};
    }
    void cells() {
        QFETCH(QStringList, bookings);
        QFETCH(bool, byResource);
        QFETCH(bool, occupants);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, cells);
        // A new plan is built for each data row, so no booking carries over between rows.
        ResultsPlan f;
        for (const QString &b : bookings)
            f.add(b);
        QVERIFY2(f.planOk(), qPrintable(f.planError()));
        f.openPlan();
        // Six names let every category index in the plan resolve. They are set after openPlan and
        // before resultRowsByCategory reads them.
        f.g.Category_Name = {"Cat0", "Cat1", "Cat2", "Cat3", "Cat4", "Cat5"};

        const DbRead<QList<RowResource>> resourcesRead = readResultResources(f.g);
        QVERIFY2(resourcesRead.ok(), qPrintable(resourcesRead.status.message));
        const QList<RowResource> &resources = resourcesRead.value;
        // All four resources come back, C* included. Leaving it out is up to the row builders.
        QCOMPARE(resources.size(), 4);
        const ResultRows r = byResource ? resultRowsByResource(resources)
                                        : resultRowsByCategory(resources, f.g.Category_Name);
        QCOMPARE(r.R_Lib, rows);
        // There are three counted resources in either mode, since C* is not counted.
        QCOMPARE(r.Sv_Nb_Res_R, 3);
        const DbRead<QList<ResultBooking>> read =
            readResultBookings(f.g, D0, D0.addYears(1).addDays(-1));
        QVERIFY2(read.ok(), qPrintable(read.status.message));
        const ResultFigures t =
            computeResults(r, byResource, resources, read.value, D0,
                           occupants ? ResultCount::Occupants : ResultCount::Days, 3, 3);

        qint64 total = 0;
        // Every row-by-month cell is checked, the unlisted ones against 0, and the expected values
        // are summed so that R_TotG must equal their total.
        for (int row = 0; row < r.count(); ++row)
            for (int k = 0; k < 12; ++k) {
                const QString key = QStringLiteral("%1,%2=").arg(row).arg(k);
                qint64 want = 0;
                for (const QString &c : cells)
                    if (c.startsWith(key))
                        want = c.mid(key.size()).toLongLong();
                QVERIFY2(t.R_Tab[size_t(row)][size_t(k)] == want, qPrintable(key));
                total += want;
            }
        QCOMPARE(t.R_TotG, total);
    }

    void ratios_data() {
        QTest::addColumn<bool>("occupants");
        QTest::addColumn<int>("N");
        QTest::addColumn<double>("maxAll");
        QTest::addColumn<int>("month"); // of the booked column
        QTest::addColumn<int>("booked");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("mean");
        // 150 nights over 10 resources times 30 April days is 50.0. The yearly mean averages the
        // twelve monthly ratios: 50/12 gives 4.2.
        QTest::newRow("30-day month") << false << 10 << 0.0 << 4 << 150 << "50.0"
                                      << "4.2";
        // March has 31 days: 150/310 gives 48.4, and 48.4/12 gives 4.0.
        QTest::newRow("31-day month") << false << 10 << 0.0 << 3 << 150 << "48.4"
                                      << "4.0";
        // For occupants the divisor is N times maxAll with no month length: 600/(10×10) is 600.0,
        // and 600/12 is 50.0.
        QTest::newRow("occupants") << true << 10 << 10.0 << 4 << 600 << "600.0"
                                   << "50.0";
        // A zero divisor, from N or, in occupant mode, from maxAll, yields 0.0.
        QTest::newRow("no counted resource") << false << 0 << 0.0 << 4 << 150 << "0.0"
                                             << "0.0";
        QTest::newRow("no maximum") << true << 10 << 0.0 << 4 << 600 << "0.0"
                                    << "0.0";
    }
    void ratios() {
        QFETCH(bool, occupants);
        QFETCH(int, N);
        QFETCH(double, maxAll);
        QFETCH(int, month);
        QFETCH(int, booked);
        QFETCH(QString, ratio);
        QFETCH(QString, mean);
        const FakeSystem system;
        ResultRows rows;
        rows.R_Lib = {QStringLiteral("A")};
        rows.R_Cat = {QStringLiteral("0")};
        // One guest per night, or `booked` persons on one night.
        const QDate first(2025, month, 1);
        QList<ResultBooking> b;
        // In day mode the one-night stays wrap over the month's days through i % daysInMonth, so
        // 150 in April is 5 per night and all stay in that month.
        if (occupants)
            b << ResultBooking{QStringLiteral("A"), first, first.addDays(1), booked};
        else
            for (int i = 0; i < booked; ++i)
                b << ResultBooking{QStringLiteral("A"), first.addDays(i % first.daysInMonth()),
                                   first.addDays(i % first.daysInMonth() + 1), 1};
        const ResultFigures t =
            computeResults(rows, true, {{QStringLiteral("A"), 0}}, b, D0,
                           occupants ? ResultCount::Occupants : ResultCount::Days, N, maxAll);
        // R_TotC is the month's column total, which equals booked in either mode.
        QCOMPARE(t.R_TotC[size_t(month - 1)], qint64(booked));
        QCOMPARE(formatResultRatio(t.R_TauxC[size_t(month - 1)]), ratio);
        QCOMPARE(formatResultRatio(t.R_TauxG), mean);
    }

    void meanOfTwelve() {
        // Eleven months at 50.0 and one at 0.0 give 45.8.
        ResultRows rows;
        rows.R_Lib = {QStringLiteral("A")};
        rows.R_Cat = {QStringLiteral("0")};
        QList<ResultBooking> b;
        // Each month from January to November is filled by one guest every night, which is 50%
        // with N = 2. December stays empty.
        for (int m = 1; m <= 11; ++m) {
            const QDate first(2025, m, 1);
            b << ResultBooking{QStringLiteral("A"), first, first.addDays(first.daysInMonth()), 1};
        }
        const ResultFigures t =
            computeResults(rows, true, {{QStringLiteral("A"), 0}}, b, D0, ResultCount::Days, 2, 0);
        QCOMPARE(formatResultRatio(t.R_TauxC[0]), QStringLiteral("50.0"));
        QCOMPARE(formatResultRatio(t.R_TauxC[11]), QStringLiteral("0.0"));
        QCOMPARE(formatResultRatio(t.R_TauxG), QStringLiteral("45.8"));
    }

    void maxAll_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("locale");
        QTest::newRow("number") << "10" << 10.0 << "en_US";
        // Blanks around the number are trimmed. Empty text, zero, a negative number, letters and
        // trailing letters all give 0.
        QTest::newRow("blanks") << " 12 " << 12.0 << "en_US";
        QTest::newRow("empty") << "" << 0.0 << "en_US";
        QTest::newRow("zero") << "0" << 0.0 << "en_US";
        QTest::newRow("negative") << "-4" << 0.0 << "en_US";
        QTest::newRow("letters") << "abc" << 0.0 << "en_US";
        QTest::newRow("number then letters") << "12abc" << 0.0 << "en_US";
        QTest::newRow("grouped") << "1,000" << 1000.0 << "en_US";
        // In German the comma is the decimal mark. A point followed by a single digit is not valid
        // grouping and gives 0.
        QTest::newRow("German decimals") << "2,5" << 2.5 << "de_DE";
        QTest::newRow("German misplaced group") << "2.5" << 0.0 << "de_DE";
        QTest::newRow("French point") << "2.5" << 2.5 << "fr_FR";
    }
    void maxAll() {
        QFETCH(QString, text);
        QFETCH(double, number);
        QFETCH(QString, locale);
        const RegionalFacts facts = regionalFactsOf(QLocale(locale));
        // Only the first character of each locale symbol is passed.
        QCOMPARE(maxAllNumber(text, {facts.decimalSymbol.front(), facts.thousandSymbol.front()}),
                 number);
    }

    void months_data() {
        QTest::addColumn<QDate>("origin");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("first");      // months from the origin to the first column
        QTest::addColumn<int>("markColumn"); // where the year mark stands
        QTest::addColumn<int>("markYear");
        // January 2024 to March 2025 is 14 months. The columns then run from March 2025 to
        // February 2026, so the year mark for January 2026 is column 10.
        QTest::newRow("March") << QDate(2024, 1, 15) << QDate(2025, 3, 10) << 14 << 10 << 2026;
        // When the first column is itself January, the year mark stays on column 0.
        QTest::newRow("January") << QDate(2024, 1, 15) << QDate(2025, 1, 31) << 12 << 0 << 2025;
        // An origin after today gives 0, so the columns start in June 2025 and January 2026 is
        // column 7.
        QTest::newRow("origin after today")
            << QDate(2025, 6, 1) << QDate(2025, 3, 10) << 0 << 7 << 2026;
    }
    void months() {
        QFETCH(QDate, origin);
        QFETCH(QDate, today);
        QFETCH(int, first);
        QFETCH(int, markColumn);
        QFETCH(int, markYear);
        QCOMPARE(currentResultMonth(origin, today), first);
        const QDate d0 = resultFirstDay(origin, first);
        // The first day is the 1st of the month even though the origin is the 15th.
        QCOMPARE(d0.day(), 1);
        QCOMPARE(yearMarkColumn(d0), markColumn);
        QCOMPARE(yearMarkYear(d0), markYear);
    }

    void figures_data() {
        QTest::addColumn<QString>("thousands");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("countText");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("ratioText");
        QTest::newRow("small") << "," << qint64(0) << "0" << 0.0 << "0.0";
        QTest::newRow("grouped") << "," << qint64(1234567) << "1,234,567" << 1234.56 << "1,234.6";
        QTest::newRow("blank separator") << " " << qint64(12345) << "12 345" << 48.387 << "48.4";
    }
    void figures() {
        QFETCH(QString, thousands);
        QFETCH(qint64, count);
        QFETCH(QString, countText);
        QFETCH(double, ratio);
        QFETCH(QString, ratioText);
        FakeSystem system;
        // The formatters use the thousands symbol set on this FakeSystem. Counts group by threes,
        // and ratios keep one decimal, so 1234.56 becomes 1,234.6.
        system.regionalFacts.thousandSymbol = thousands;
        QCOMPARE(formatResultCount(count), countText);
        QCOMPARE(formatResultRatio(ratio), ratioText);
    }
};

QDL_TEST(BookingResults)
#include "tst_BookingResults.moc"
