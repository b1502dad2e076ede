// The stored queries over bookings, resources, the black list, accounts, groups and day
// colours, run on one small plan: each case gives a query, its parameters, today, the columns
// read and the rows expected in order (or, for the queries without an order, as a set).
#include "FixturePlanTest.h"
#include "TestMain.h"

#include "Fixtures.h"

using namespace qdl;
using namespace qdltest;

namespace {
// The window used by the RQ_Reservation, RQ_Free, RQ_Result, alarm and day-colour cases; day()
// parses the ISO text.
const QDate first = day("2026-03-10"); // the board's window: 10 to 12 March
const QDate last = day("2026-03-12");
} // namespace

// Every case reads the one plan that FixturePlanTest builds in initTestCase. No case here calls
// run(), so the fixture is the same for each row.
class BookingQueries : public FixturePlanTest {
    Q_OBJECT

private Q_SLOTS:
    void selects_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<bool>("ordered");
        QTest::addColumn<QStringList>("expected");
        // Today is 11 March, inside the window. A booking that left on the 10th is therefore past,
        // and one arriving on the 12th is future.
        const QDate today = day("2026-03-11");
        const QStringList nom{"Nom"};

        // The board: customer bookings of the named resources that arrive in, leave in or
        // span the window; bookings ending the day before or starting the day after are out.
        QTest::newRow("reservation one resource")
            << "RQ_Reservation" << reservationParams(first, last, {{1, "Room 1"}}) << today << nom
            << true << QStringList{"EndsOnFirst", "StartsOnLast"};
        // The rows are ordered by arrival: Spans on 1 Mar, EndsOnFirst on 5 Mar, Inside on 11 Mar
        // and StartsOnLast on 12 Mar. EndsBefore (leaves 9 Mar) and StartsAfter (arrives 13 Mar)
        // fall outside the window.
        QTest::newRow("reservation two resources, by arrival")
            << "RQ_Reservation" << reservationParams(first, last, {{1, "Room 1"}, {2, "Room 2"}})
            << today << nom << true
            << QStringList{"Spans", "EndsOnFirst", "Inside", "StartsOnLast"};
        // Slot 40 sits at the last index, 41. "ROOM 9" still finds the Room 9 booking, so resource
        // matching ignores case. Only TourMember comes back, not its head Tour, whose resource is
        // empty.
        QTest::newRow("reservation undeclared slot 40, other case")
            << "RQ_Reservation" << reservationParams(first, last, {{40, "ROOM 9"}}) << today << nom
            << true << QStringList{"TourMember"};
        // TourMember arrives on 9 Mar and OtherRoom on 10 Mar, which gives their order even though
        // Suite has the lower slot.
        QTest::newRow("reservation slots 31 and 35")
            << "RQ_Reservation" << reservationParams(first, last, {{31, "Suite"}, {35, "Room 9"}})
            << today << nom << true << QStringList{"TourMember", "OtherRoom"};
        // The second slot names the same resource in another case; each booking must still come
        // back once.
        QTest::newRow("reservation same resource twice: rows once")
            << "RQ_Reservation" << reservationParams(first, last, {{1, "Room 1"}, {2, "room 1"}})
            << today << nom << true << QStringList{"EndsOnFirst", "StartsOnLast"};
        // Index 2 is slot 1. The list is padded to 42 entries with Null QVariants instead of the
        // empty text that reservationParams uses.
        QVariantList nullSlots{first, last, "Room 1"};
        while (nullSlots.size() < 42)
            nullSlots << QVariant();
        QTest::newRow("reservation slots given as Null")
            << "RQ_Reservation" << nullSlots << today << nom << true
            << QStringList{"EndsOnFirst", "StartsOnLast"};
        // With every slot empty, the head row Tour, whose resource is the empty text, must not
        // match.
        QTest::newRow("reservation empty slots bring no group head")
            << "RQ_Reservation" << reservationParams(first, last, {}) << today << nom << true
            << QStringList{};
        // A one-day window on 10 Mar keeps Spans (1 to 20 Mar), EndsOnFirst (leaving on the 10th)
        // and OtherRoom (arriving on the 10th). Inside, on the 11th, falls out.
        QTest::newRow("reservation one day: arriving, leaving, spanning")
            << "RQ_Reservation"
            << reservationParams(first, first, {{1, "Room 1"}, {2, "Room 2"}, {3, "Suite"}})
            << today << nom << true << QStringList{"Spans", "EndsOnFirst", "OtherRoom"};

        // Availability: every row, group heads included.
        QTest::newRow("free window")
            << "RQ_Free" << QVariantList{first, last} << today << nom << true
            << QStringList{"Spans",     "EndsOnFirst", "Tour",        "TourMember",
                           "OtherRoom", "Inside",      "StartsOnLast"};
        // On 12 Mar, EndsOnFirst (left on the 10th) and Inside (only the 11th) are out. OtherRoom,
        // leaving on the 12th, and StartsOnLast, arriving on the 12th, are in.
        QTest::newRow("free one day, leaving on it and arriving on it")
            << "RQ_Free" << QVariantList{last, last} << today << nom << true
            << QStringList{"Spans", "Tour", "TourMember", "OtherRoom", "StartsOnLast"};
        // The rows are compared as a set. The head of group 9 has an empty resource, so its row
        // starts with "|".
        QTest::newRow("result window")
            << "RQ_Result" << QVariantList{first, last} << today
            << QStringList{"Resource", "Date_Deb", "Date_Fin", "HowMany"} << false
            << QStringList{"Room 2|2026-03-01|2026-03-20|3", "Room 1|2026-03-05|2026-03-10|2",
                           "|2026-03-08|2026-03-12|1",       "Room 9|2026-03-09|2026-03-12|1",
                           "Suite|2026-03-10|2026-03-12|1",  "Room 2|2026-03-11|2026-03-11|1",
                           "Room 1|2026-03-12|2026-03-15|1"};

        // Groups: bookings wholly inside the period, outside any group (Null is not 0).
        QTest::newRow("possible users")
            << "RQ_PossibleUsers" << QVariantList{day("2026-03-07"), day("2026-03-15")} << today
            << nom << true << QStringList{"Inside", "OtherRoom", "StartsOnLast"};
        // StartsOnLast runs exactly 12 to 15 March and is still listed, so both period ends count
        // as inside.
        QTest::newRow("possible users, boundaries inclusive")
            << "RQ_PossibleUsers" << QVariantList{day("2026-03-12"), day("2026-03-15")} << today
            << nom << true << QStringList{"StartsOnLast"};
        // The two heads differ in kind: Agency is GroupId A without a resource, and Tour is
        // GroupId L.
        QTest::newRow("group head agent") << "RQ_GroupResponsible" << QVariantList{7} << today
                                          << nom << false << QStringList{"Agency"};
        QTest::newRow("group head resources") << "RQ_GroupResponsible" << QVariantList{9} << today
                                              << nom << false << QStringList{"Tour"};
        QTest::newRow("group members") << "RQ_GroupUsers" << QVariantList{7} << today << nom
                                       << false << QStringList{"Member", "Member2"};
        // No booking has GroupNb 8. The 8 used by group 7 is an invoice number, not a group
        // number.
        QTest::newRow("group none")
            << "RQ_GroupUsers" << QVariantList{8} << today << nom << false << QStringList{};
        // Invoice 8 is carried by the head and both members of group 7, with no booking of another
        // group.
        QTest::newRow("bookings of an invoice")
            << "RQ_ReservationInvNb" << QVariantList{8} << today << nom << false
            << QStringList{"Agency", "Member", "Member2"};
        // Both parts of the split booking share waiting invoice -2, and the Split column tells
        // them apart.
        QTest::newRow("bookings of a waiting invoice")
            << "RQ_ReservationInvNb" << QVariantList{-2} << today << QStringList{"Nom", "Split"}
            << false << QStringList{"Split|1", "Split|2"};

        // The order follows the "Order" column (1, 2, 3) and not the insertion order of the
        // fixture.
        QTest::newRow("resources in board order")
            << "RQ_Resource" << QVariantList{} << today << QStringList{"Resource", "Color"} << true
            << QStringList{"Room 1|0", "Room 2|1", "Suite|2"};
        // Only the booking with GroupId A counts as an agent; Tour, with GroupId L, does not.
        QTest::newRow("agents") << "RQ_Agent" << QVariantList{} << today
                                << QStringList{"Nom", "GroupId"} << true << QStringList{"Agency|A"};

        // The booking history: customer bookings only; the departure day is still present. One
        // name in several cases stands together, in the order of its exact texts.
        const QStringList all{"DUPONT",       "Dupont",    "dupont",  "EndsBefore", "EndsOnFirst",
                              "Inside",       "Member",    "Member2", "NullGroup",  "OtherRoom",
                              "Posted",       "Spans",     "Split",   "Split",      "StartsAfter",
                              "StartsOnLast", "TourMember"};
        // Of the 19 bookings, 17 are customer ones, since the heads Agency and Tour are left out.
        // The three dupont spellings come out as DUPONT, Dupont, dupont because upper case sorts
        // first in exact text, while the other names follow without case.
        QTest::newRow("history all by name")
            << "RQ_Review_N_All" << QVariantList{} << today << nom << true << all;
        // Member and Member2 arrive on 20 Jan, the dupont bookings on 1, 5 and 9 Feb, and Split on
        // 20 and 22 Mar.
        QTest::newRow("history all by arrival")
            << "RQ_Review_D_All" << QVariantList{} << today << nom << true
            << QStringList{"Member",     "Member2",   "dupont", "Dupont",       "DUPONT",
                           "EndsBefore", "Spans",     "Posted", "EndsOnFirst",  "NullGroup",
                           "TourMember", "OtherRoom", "Inside", "StartsOnLast", "StartsAfter",
                           "Split",      "Split"};
        // Past means left before today (11 Mar): EndsOnFirst left on the 10th and NullGroup on the
        // 7th, while Spans still runs to the 20th.
        QTest::newRow("history past by name")
            << "RQ_Review_N_Past" << QVariantList{} << today << nom << true
            << QStringList{"DUPONT", "Dupont",  "dupont",    "EndsBefore", "EndsOnFirst",
                           "Member", "Member2", "NullGroup", "Posted"};
        QTest::newRow("history past by arrival")
            << "RQ_Review_D_Past" << QVariantList{} << today << nom << true
            << QStringList{"Member",     "Member2", "dupont",      "Dupont",   "DUPONT",
                           "EndsBefore", "Posted",  "EndsOnFirst", "NullGroup"};
        // Present means arrived by today and leaving today or later: Inside (11 to 11), OtherRoom
        // (10 to 12), Spans and TourMember (9 to 12).
        QTest::newRow("history present by name")
            << "RQ_Review_N_Present" << QVariantList{} << today << nom << true
            << QStringList{"Inside", "OtherRoom", "Spans", "TourMember"};
        QTest::newRow("history present by arrival")
            << "RQ_Review_D_Present" << QVariantList{} << today << nom << true
            << QStringList{"Spans", "TourMember", "OtherRoom", "Inside"};
        // With today on 10 Mar, EndsOnFirst leaves that day and is still present. Inside, arriving
        // on the 11th, is not present yet.
        QTest::newRow("history present on the departure day")
            << "RQ_Review_N_Present" << QVariantList{} << first << nom << true
            << QStringList{"EndsOnFirst", "OtherRoom", "Spans", "TourMember"};
        // Future means arriving after today: StartsOnLast on the 12th, StartsAfter on the 13th,
        // and Split on the 20th and 22nd. The two Split rows follow in date order.
        QTest::newRow("history future by name")
            << "RQ_Review_N_Futur" << QVariantList{} << today << QStringList{"Nom", "Date_Deb"}
            << true
            << QStringList{"Split|2026-03-20", "Split|2026-03-22", "StartsAfter|2026-03-13",
                           "StartsOnLast|2026-03-12"};
        // The same four bookings, ordered by arrival date only.
        QTest::newRow("history future by arrival")
            << "RQ_Review_D_Futur" << QVariantList{} << today << nom << true
            << QStringList{"StartsOnLast", "StartsAfter", "Split", "Split"};

        // Alarms: departures from today to DA0, arrivals from today to DA1, arrivals on DA2
        // and DA3; heads included.
        QTest::newRow("alarms") << "RQ_Alarm"
                                << QVariantList{today, last, day("2026-03-13"), day("2026-03-20"),
                                                day("2026-03-22")}
                                << today << QStringList{"Nom", "Resource"} << true
                                << QStringList{
                                       "Tour|",         "TourMember|Room 9",   "OtherRoom|Suite",
                                       "Inside|Room 2", "StartsOnLast|Room 1", "StartsAfter|Room 1",
                                       "Split|Room 2",  "Split|Room 1"};

        // Overstays: ended before today without invoice or with a waiting one.
        QTest::newRow("overstay no invoice")
            << "OverStayInvNbNull" << QVariantList{} << today << nom << false
            << QStringList{"EndsBefore", "NullGroup", "dupont", "Dupont", "DUPONT"};
        // EndsOnFirst ended on 10 Mar with waiting invoice -1. Split also waits, on invoice -2,
        // but ends later, on the 22nd and 25th.
        QTest::newRow("overstay waiting invoice") << "OverStayFromNull" << QVariantList{} << today
                                                  << nom << false << QStringList{"EndsOnFirst"};
        // The order is latest departure first: EndsOnFirst (10 Mar), EndsBefore (9 Mar), NullGroup
        // (7 Mar), then DUPONT (10 Feb), Dupont (7 Feb) and dupont (3 Feb).
        QTest::newRow("overstay union, latest first")
            << "OverStayUnion" << QVariantList{} << today << nom << true
            << QStringList{"EndsOnFirst", "EndsBefore", "NullGroup", "DUPONT", "Dupont", "dupont"};
        // With today on 10 Mar, EndsOnFirst departs today and drops out, while the others keep
        // their order.
        QTest::newRow("overstay union, leaving today is no overstay")
            << "OverStayUnion" << QVariantList{} << first << nom << true
            << QStringList{"EndsBefore", "NullGroup", "DUPONT", "Dupont", "dupont"};

        // Black list, accounts and groups: by name without case.
        QTest::newRow("black list") << "BlackList" << QVariantList{} << today << nom << true
                                    << QStringList{"Alpha", "beta", "zed"};
        // Sorting ignores case, so "breakfast" comes before "Room".
        QTest::newRow("services") << "DesignationSort" << QVariantList{} << today
                                  << QStringList{"Designation", "UnitPrice"} << true
                                  << QStringList{"breakfast|8", "Room|50", "Tax|1"};
        // Included and AddUp were not given in the insert; the expected texts are what the query
        // returns for them, read through text().
        QTest::newRow("modifiers") << "ModificationSort" << QVariantList{} << today
                                   << QStringList{"Modification", "Included", "AddUp"} << true
                                   << QStringList{"discount|true|false", "VAT|true|false"};
        // Without case, cash comes before Cheque and Cheque before Visa.
        QTest::newRow("payments") << "PaymentSort" << QVariantList{} << today
                                  << QStringList{"Payment"} << true
                                  << QStringList{"cash", "Cheque", "Visa"};
        // Only the groups whose sign is blank count here. G1 has two accounts but comes out once.
        QTest::newRow("invoicing groups")
            << "InvoiceGroupSort" << QVariantList{} << today << QStringList{"Group"} << true
            << QStringList{"G1", "G2"};
        QTest::newRow("accounting groups")
            << "ResultGroupSort" << QVariantList{} << today << QStringList{"Group"} << true
            << QStringList{"R1", "R2"};
        // "g1" finds G1, so the group parameter matches without case. Its accounts come out as a
        // then c, and the blank sign shows as a space after "|".
        QTest::newRow("accounts of an invoicing group")
            << "InvoiceAccountSort" << QVariantList{"g1"} << today << QStringList{"Account", "Sign"}
            << true << QStringList{"a| ", "c| "};
        // R1's accounts carry the signs + and -, never a blank, so R1 has no invoicing accounts.
        QTest::newRow("an accounting group is no invoicing group")
            << "InvoiceAccountSort" << QVariantList{"R1"} << today << QStringList{"Account"} << true
            << QStringList{};
        // R1 has the accounts w (-) and x (+); R2 and the G groups are left out.
        QTest::newRow("accounts of an accounting group")
            << "ResultAccountSort" << QVariantList{"R1"} << today << QStringList{"Account", "Sign"}
            << true << QStringList{"w|-", "x|+"};
        QTest::newRow("an invoicing group is no accounting group")
            << "ResultAccountSort" << QVariantList{"G1"} << today << QStringList{"Account"} << true
            << QStringList{};

        // Day colours, both boundary days included.
        QTest::newRow("day colours")
            << "RQ_DayColor" << QVariantList{first, last} << today << QStringList{"IdDay", "Color"}
            << true << QStringList{"2026-03-10|1", "2026-03-11|2", "2026-03-12|4"};
    }

    void selects() {
        QFETCH(QString, query);
        QFETCH(QVariantList, params);
        QFETCH(QDate, today);
        QFETCH(QStringList, columns);
        QFETCH(bool, ordered);
        QFETCH(QStringList, expected);
        // The clock is declared before the query runs and lives to the end of the case, so rows()
        // sees the row's today.
        FixedToday clock(today);
        compareRows(plan->rows(query, params, columns), expected, ordered);
    }

    // The customer list: one row per distinct name, e-mail, remark and GroupId (without
    // case), agents left out, by name.
    void customers() {
        // The 16 rows expected are 15 distinct customer names plus one extra dupont row for the
        // second remark. Split's two parts collapse to one row, and DUPONT with rem A merges with
        // dupont rem A. Agency, the only GroupId A booking, is left out.
        const QStringList got =
            plan->rows(QStringLiteral("RQ_Customer"), {}, {"Nom", "Remarque", "GroupId"});
        QCOMPARE(got.size(), 16);
        // The three spellings give only two rows, one for each distinct remark.
        QCOMPARE(got.filter(QStringLiteral("dupont|"), Qt::CaseInsensitive).size(), 2);
        QVERIFY(got.filter(QStringLiteral("|rem A|"), Qt::CaseInsensitive).size() == 1);
        QVERIFY(got.filter(QStringLiteral("|rem B|"), Qt::CaseInsensitive).size() == 1);
        QCOMPARE(got.filter(QStringLiteral("Split|")).size(), 1);
        // Tour has the empty remark and GroupId L, so the customer list keeps GroupId L heads.
        QVERIFY(got.contains(QStringLiteral("Tour||L")));
        QVERIFY(got.filter(QStringLiteral("Agency")).isEmpty());
        // Only the name, the text before the first "|", is compared, without case, so equal names
        // in any spelling may sit in any order.
        for (int i = 1; i < got.size(); ++i)
            QVERIFY2(got[i - 1].section('|', 0, 0).compare(got[i].section('|', 0, 0),
                                                           Qt::CaseInsensitive) <= 0,
                     qPrintable(got[i]));
    }
};

QDL_TEST(BookingQueries)
#include "tst_BookingQueries.moc"
