// The readers the windows call, on one small plan: free, each gives the plan's rows; held by
// another station, each gives Busy and nothing a window could take for the plan's (no empty
// success, no 0, no default).
#include "TestMain.h"

#include "PlanHeld.h"
#include "StationFixture.h"
#include "core/board/DayColors.h"
#include "core/board/DayStatistics.h"
#include "core/board/OriginDate.h"
#include "core/board/ResourceRows.h"
#include "core/bookings/FreeResources.h"
#include "core/invoice/InvoiceAccountLists.h"
#include "core/invoice/InvoiceStorage.h"
#include "core/options/InvoiceRenumbering.h"
#include "core/reports/AvailabilityTables.h"
#include "core/reports/BookingResults.h"
#include "core/settings/OptionsCopy.h"

#include <functional>

using namespace qdl;
using namespace qdltest;

namespace {

// A fixed Today keeps every date in the fixture and in the readers' windows stable from run to
// run.
const QDate Today(2026, 12, 11);
const QDate Arrival = Today.addDays(-20);

// Each reader's check below depends on this fixture: one resource of category 2, a booking that
// spans Today, a day colour on Today, invoice rows numbered 7, one designation, one payment, one
// account group and one options row, all in place before the station opens in Update mode.
struct ReadersPlan : StationFixture {
    ReadersPlan() : StationFixture(Today) {
        withOptionsFile();
        withPlan(QStringLiteral("Hotel.qdl"), Make::NewPlan);
        addResource(QStringLiteral("Room 1"), 2, 1);
        addBooking(QStringLiteral("Room 1"), Arrival, Today.addDays(3), QStringLiteral("Guest"));
        addDayColor(Today, 1);
        addInvoice(7, QStringLiteral("0"), Today.addDays(-5).toString(Qt::ISODate));
        addInvoice(7, QStringLiteral("1"));
        exec(
            QStringLiteral("INSERT INTO Designation (Designation, UnitPrice) VALUES ('Room', 45)"));
        exec(QStringLiteral("INSERT INTO Payment (Payment) VALUES ('Cash')"));
        exec(QStringLiteral("INSERT INTO AccountGroup (\"Group\", Account, Sign) "
                            "VALUES ('Lodging', 'Room', ' ')"));
        // The Option table is cleared first so that the one row inserted next is the only one the
        // options-copy reader can find.
        exec(QStringLiteral("DELETE FROM \"Option\""));
        exec(QStringLiteral("INSERT INTO \"Option\" (\"Option\") VALUES (?)"),
             {QStringLiteral("[Company]\r\nPlace=Tours\r\n")});
        openStation(ConnectMode::Update);
    }
};

// What a reader gave: the plan's status, and whether it gave anything a window would show or
// keep (rows, a count, a date other than the fallback).
struct Answer {
    DbStatus status;
    bool gaveSomething = false;
};

// Pairs the read's own status with the caller's judgement of whether the value it returned counts
// as real data.
template <typename T> Answer answerOf(const DbRead<T> &read, bool gave) {
    return {read.status, gave};
}

using Reader = std::function<Answer(ReadersPlan &)>;

const std::vector<std::pair<const char *, Reader>> &readers() {
    // A function-local static is built once, so the data function and the test function index the
    // same list.
    static const std::vector<std::pair<const char *, Reader>> all = {
        {"origin date",
         [](ReadersPlan &p) {
             const auto r = SearchFirstDate(p.g.Cnt_DB, Today);
             // Today is the value the call is given, so only a valid date other than Today counts
             // as the plan's own answer.
             return answerOf(r, r.value.isValid() && r.value != Today);
         }},
        {"resource rows",
         [](ReadersPlan &p) {
             const auto r = readResources(p.g.Cnt_DB);
             return answerOf(r, !r.value.isEmpty());
         }},
        {"category of a resource",
         [](ReadersPlan &p) {
             const auto r = GetCategory(p.g.Cnt_DB, QStringLiteral("Room 1"));
             // 2 is the category given to "Room 1" when the fixture added it.
             return answerOf(r, r.value == 2);
         }},
        {"day colours",
         [](ReadersPlan &p) {
             // The window from the day before to the day after covers the colour set on Today.
             const auto r = dayMarks(p.g.Cnt_DB, Today.addDays(-1), Today.addDays(1));
             return answerOf(r, !r.value.isEmpty());
         }},
        {"day figures",
         [](ReadersPlan &p) {
             const auto r = dayStatistics(p.g.Cnt_DB, Today, Today.addDays(-30), Today.addDays(9),
                                          {QStringLiteral("Room 1")});
             // The booking runs from 20 days before Today to 3 days after, so it falls inside the
             // window and occupies one resource on Today.
             return answerOf(r, r.value.anyBooking && r.value.occupied == 1);
         }},
        {"result rows",
         [](ReadersPlan &p) {
             const auto r = readResultResources(p.g);
             return answerOf(r, !r.value.isEmpty());
         }},
        {"result bookings",
         [](ReadersPlan &p) {
             // The last month includes the booking's arrival 20 days earlier.
             const auto r = readResultBookings(p.g, Today.addMonths(-1), Today);
             return answerOf(r, !r.value.isEmpty());
         }},
        {"availability tables",
         [](ReadersPlan &p) {
             AvailabilityTables tables;
             const auto r = SetAvailabilityTables(p.g, 10, tables);
             return answerOf(r, !r.value.isEmpty());
         }},
        {"period's invoice numbers",
         [](ReadersPlan &p) {
             const auto r = periodInvoiceNumbers(p.g.Cnt_DB, Today.addMonths(-1));
             // Only a found period whose first number is 7, the fixture's invoice, counts as data.
             return answerOf(r, r.value.found && r.value.first == 7);
         }},
        {"stored invoice",
         [](ReadersPlan &p) {
             const StoredInvoice r =
                 readStoredInvoice(p.g.Cnt_DB, QStringLiteral("7"), InvoiceFormats());
             // The stored invoice carries its own status, so it is wrapped directly instead of
             // through answerOf.
             return Answer{r.status, r.found && r.hasHeader};
         }},
        {"every account",
         [](ReadersPlan &p) {
             const InvoiceAccountLists r = allAccountLists(p.g.Cnt_DB, QLatin1Char('.'));
             return Answer{r.status, !r.Designation.isEmpty() && !r.Payment.isEmpty()};
         }},
        {"a group's accounts",
         [](ReadersPlan &p) {
             const InvoiceAccountLists r =
                 groupAccountLists(p.g.Cnt_DB, QStringLiteral("Lodging"), QLatin1Char('.'));
             return Answer{r.status, !r.Designation.isEmpty()};
         }},
        {"invoicing groups",
         [](ReadersPlan &p) {
             const InvoiceGroupChoice r =
                 invoiceGroupChoice(p.g.Cnt_DB, QStringLiteral("O"), QStringLiteral("N"), {});
             return Answer{r.status, !r.groups.isEmpty()};
         }},
        {"options copy",
         [](ReadersPlan &p) {
             const auto r = restoreOptionsCopy(p.g.Cnt_DB, p.g.PathIni, QStringLiteral("O"));
             return answerOf(r, r.value == OptionsCopyRestore::Restored);
         }},
    };
    return all;
}

} // namespace

class HeldPlanReaders : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answerOnlyWhatThePlanGave_data() {
        QTest::addColumn<int>("reader");
        QTest::addColumn<bool>("held");
        // Each reader gets two rows, free and held; the column stores its index into readers(),
        // since the data table holds plain values.
        for (int i = 0; i < int(readers().size()); ++i) {
            QTest::addRow("%s, free", readers()[size_t(i)].first) << i << false;
            QTest::addRow("%s, held", readers()[size_t(i)].first) << i << true;
        }
    }
    void answerOnlyWhatThePlanGave() {
        QFETCH(int, reader);
        QFETCH(bool, held);
        ReadersPlan plan;
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        QVERIFY(plan.g.DB_Open);
        // The options file is read before the call so that a held run can prove the reader left it
        // unchanged.
        const QByteArray options = StationFixture::bytes(plan.g.PathIni);
        std::optional<PlanHeld> other;
        if (held) {
            // The optional makes the other holder exist only in held rows; it is constructed on
            // the same plan and stays held until the test function returns.
            other.emplace(plan);
            QVERIFY(other->held());
        }
        const Answer a = readers()[size_t(reader)].second(plan);
        if (held) {
            // A held plan must report Busy and nothing else, and the reader must return no rows,
            // count or date alongside that status.
            QCOMPARE(a.status.error, DbError::Busy);
            QVERIFY(!a.gaveSomething);
            // Nothing was kept from it either: the options copy left the options file alone.
            QCOMPARE(StationFixture::bytes(plan.g.PathIni), options);
        } else {
            QVERIFY2(a.status.ok(), qPrintable(a.status.message));
            QVERIFY(a.gaveSomething);
        }
    }
};
QDL_TEST(HeldPlanReaders)

#include "tst_HeldPlanReaders.moc"
