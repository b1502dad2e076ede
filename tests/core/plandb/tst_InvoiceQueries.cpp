// The stored queries of invoices and registers on one small plan: single invoices, waiting and
// posted invoices with their sorted views, numbering and purge, and the action queries that
// fill the registers' work table.
#include "FixturePlanTest.h"
#include "TestMain.h"

using namespace qdl;
using namespace qdltest;

// The plan and the helpers day, rows, run, exec and compareRows are inherited from
// FixturePlanTest, so every row below is checked against the one small set of invoices it holds.
// In that set, waiting invoices carry negative numbers (-5 to -1) and posted ones carry positive
// numbers.
class InvoiceQueries : public FixturePlanTest {
    Q_OBJECT

private Q_SLOTS:
    // Each row names a stored query, its parameters, the columns read, whether row order counts,
    // and the expected rows, each written as its column values joined by '|'.
    void selects_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QVariantList>("params");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<bool>("ordered");
        QTest::addColumn<QStringList>("expected");
        const QStringList nb{"InvoiceNb"};
        const QStringList nbSplit{"InvoiceNb", "Split"};
        // year and all are posting-day bounds: year starts on 2026-01-01, and all starts on
        // 2025-01-01 so that it also takes in cash sale 6, posted 2025-12-31.
        const QVariantList year{day("2026-01-01")};
        const QVariantList all{day("2025-01-01")};

        // Invoice -1 read alone gives its header row (Typ 0) and its lines of Typ 1 and 3, the
        // same three -1 rows that close the next case.
        QTest::newRow("one invoice: header and lines")
            << "RQ_Invoice" << QVariantList{-1} << QStringList{"Typ", "Lib"} << false
            << QStringList{"0|EndsOnFirst", "1|Night", "3|Cash"};
        // With ordered true, rows come by number and then by Typ, so the header and lines of -1
        // follow -5 to -2.
        QTest::newRow("every row of the waiting invoices")
            << "RQ_InvoiceAllPending" << QVariantList{} << QStringList{"InvoiceNb", "Typ"} << true
            << QStringList{"-5|0", "-4|0", "-3|0", "-2|0", "-1|0", "-1|1", "-1|3"};

        // Waiting cash sales.
        QTest::newRow("waiting cash sales")
            << "RQ_InvoicePdCS" << QVariantList{} << nb << false << QStringList{"-5", "-4"};
        QTest::newRow("waiting cash sales by number")
            << "RQ_InvoicePdCsNb" << QVariantList{} << nb << true << QStringList{"-5", "-4"};
        // The two names differ in case, so "Cash a" before "cash b" shows the sort goes by letters
        // with case set aside.
        QTest::newRow("waiting cash sales by name")
            << "RQ_InvoicePdCsNm" << QVariantList{} << QStringList{"Lib"} << true
            << QStringList{"Cash a", "cash b"};
        QTest::newRow("waiting cash sales by leaving day")
            << "RQ_InvoicePdCsLv" << QVariantList{} << nb << true << QStringList{"-5", "-4"};
        // Largest total first: -5 with 70 comes before -4 with 20.
        QTest::newRow("waiting cash sales by total")
            << "RQ_InvoicePdCsTt" << QVariantList{} << QStringList{"InvoiceNb", "PriceNotIncluded"}
            << true << QStringList{"-5|70", "-4|20"};

        // Waiting booking invoices: one row per booking row carrying the number (both parts of
        // a split booking, in Split order); an invoice no booking carries is missing.
        QTest::newRow("waiting booking invoices")
            << "RQ_InvoicePdIv" << QVariantList{} << QStringList{"InvoiceNb", "Resource", "Split"}
            << false << QStringList{"-1|Room 1|0", "-2|Room 2|1", "-2|Room 1|2"};
        // Booking -2 is split into parts 1 and 2; its rows stay together in Split order and come
        // ahead of -1 because -2 is lower.
        QTest::newRow("waiting booking invoices by number")
            << "RQ_InvoicePdIvNb" << QVariantList{} << nbSplit << true
            << QStringList{"-2|1", "-2|2", "-1|0"};
        QTest::newRow("waiting booking invoices by name")
            << "RQ_InvoicePdIvNm" << QVariantList{} << nbSplit << true
            << QStringList{"-1|0", "-2|1", "-2|2"};
        QTest::newRow("waiting booking invoices by leaving day")
            << "RQ_InvoicePdIvLv" << QVariantList{} << nbSplit << true
            << QStringList{"-1|0", "-2|1", "-2|2"};
        QTest::newRow("waiting booking invoices by total")
            << "RQ_InvoicePdIvTt" << QVariantList{} << nbSplit << true
            << QStringList{"-2|1", "-2|2", "-1|0"};
        // Rooms are in name order: both Room 1 rows (-1 and part 2 of -2) come before Room 2,
        // which holds part 1 of -2.
        QTest::newRow("waiting booking invoices by resource")
            << "RQ_InvoicePdIvRm" << QVariantList{} << nbSplit << true
            << QStringList{"-1|0", "-2|2", "-2|1"};

        // Posted cash sales: posted on or after DP.
        QTest::newRow("posted cash sales from the posting day")
            << "RQ_InvoicePtCS" << year << nb << false << QStringList{"7"};
        // From 2025-01-01 both posted cash sales show, 6 of 2025-12-31 and 7 of 2026-01-01; from
        // 2026-01-01 only 7 shows, so the bound day itself counts.
        QTest::newRow("posted cash sales by number")
            << "RQ_InvoicePtCsNb" << all << nb << true << QStringList{"6", "7"};
        QTest::newRow("posted cash sales by posting day")
            << "RQ_InvoicePtCsDt" << all << nb << true << QStringList{"6", "7"};
        // "cash new" before "Cash old" again sets case aside.
        QTest::newRow("posted cash sales by name")
            << "RQ_InvoicePtCsNm" << all << QStringList{"Lib"} << true
            << QStringList{"cash new", "Cash old"};
        QTest::newRow("posted cash sales by total")
            << "RQ_InvoicePtCsTt" << all << nb << true << QStringList{"7", "6"};
        // 2026-01-02 falls one day after cash sale 7, the last one posted, so nothing is left.
        QTest::newRow("posted cash sales, later period")
            << "RQ_InvoicePtCsNb" << QVariantList{day("2026-01-02")} << nb << true << QStringList{};

        // Posted booking invoices.
        QTest::newRow("posted booking invoices")
            << "RQ_InvoicePtIv" << year << QStringList{"InvoiceNb", "Resource"} << false
            << QStringList{"5|Room 2", "8|", "8|Room 9", "8|Room 1"};
        // Posting day 2026-03-04 keeps invoice 5 only, because invoice 8 was posted earlier, on
        // 2026-02-01.
        QTest::newRow("posted booking invoices on the posting day")
            << "RQ_InvoicePtIv" << QVariantList{day("2026-03-04")} << nb << false
            << QStringList{"5"};
        // Invoice 8 gives three rows, one per booking row carrying it, and one of those rows has
        // an empty resource.
        QTest::newRow("posted booking invoices by number")
            << "RQ_InvoicePtIvNb" << year << nb << true << QStringList{"5", "8", "8", "8"};
        // The empty resource of invoice 8 sorts before every room name.
        QTest::newRow("posted booking invoices by resource")
            << "RQ_InvoicePtIvRm" << year << QStringList{"InvoiceNb", "Resource"} << true
            << QStringList{"8|", "8|Room 1", "5|Room 2", "8|Room 9"};
        QTest::newRow("posted booking invoices by name")
            << "RQ_InvoicePtIvNm" << year << nb << true << QStringList{"8", "8", "8", "5"};
        QTest::newRow("posted booking invoices by posting day")
            << "RQ_InvoicePtIvDt" << year << QStringList{"InvoiceNb", "From"} << true
            << QStringList{"8|2026-02-01", "8|2026-02-01", "8|2026-02-01", "5|2026-03-04"};
        // Largest first: the 500 of invoice 8 comes before the 80 of invoice 5.
        QTest::newRow("posted booking invoices by total")
            << "RQ_InvoicePtIvTt" << year << QStringList{"InvoiceNb", "UPriceIncluded"} << true
            << QStringList{"8|500", "8|500", "8|500", "5|80"};

        // Numbering: every kind of posted invoice of the period; purge: cash sales before it.
        QTest::newRow("posted in the period by posting day")
            << "RQ_InvoicePtDt" << year << nb << true << QStringList{"7", "8", "9", "5"};
        // Numbering takes cash sales and booking invoices together, one row per invoice: 5, 7, 8
        // and 9. Cash sale 6 falls before the period.
        QTest::newRow("posted in the period by number")
            << "RQ_InvoicePtNb" << year << nb << true << QStringList{"5", "7", "8", "9"};
        // Purge sits on the other side of the bound: from 2026-01-01 only 6 (posted 2025-12-31)
        // goes, and moving the bound to 2026-01-02 adds 7 (posted 2026-01-01).
        QTest::newRow("cash sales to purge exclude the first day")
            << "InvoiceCsToPurge" << year << nb << false << QStringList{"6"};
        QTest::newRow("cash sales to purge, later day")
            << "InvoiceCsToPurge" << QVariantList{day("2026-01-02")} << nb << false
            << QStringList{"6", "7"};

        // A Null posting day matches no posted invoice, not every one.
        QTest::newRow("nothing posted: Null day")
            << "RQ_InvoicePtNb" << QVariantList{QVariant()} << nb << true << QStringList{};
    }

    void selects() {
        QFETCH(QString, query);
        QFETCH(QVariantList, params);
        QFETCH(QStringList, columns);
        QFETCH(bool, ordered);
        QFETCH(QStringList, expected);
        // The ordered flag goes to compareRows and decides whether row order is part of the check.
        compareRows(plan->rows(query, params, columns), expected, ordered);
    }

    // The registers' work table: emptied, then the posted cash sales, then the posted booking
    // invoices (one row per booking row carrying the number); then read through its views.
    void workTable_data() {
        QTest::addColumn<QVariant>("period"); // invalid: every posted invoice
        QTest::addColumn<QString>("view");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("expected");
        const QStringList nb{"InvoiceNb"};
        const QVariant all;
        // Cash sales 6 and 7 come in with a Null resource and Date_Deb and AddUp Y; booking
        // invoices 5 and 8 bring their booking's resource, Date_Deb and group, with AddUp N.
        QTest::newRow("all by number")
            << all << "InvoiceAllNb"
            << QStringList{"InvoiceNb", "Lib",     "From",    "To",    "Resource",
                           "Date_Deb",  "GroupId", "GroupNb", "Fixed", "AddUp"}
            << QStringList{"5|Posted|2026-03-04|2026-03-04|Room 2|2026-03-02|C|0|0|N",
                           "6|Cash old|2025-12-31|2025-12-31|<null>|<null>|C|0|0|Y",
                           "7|cash new|2026-01-01|2026-01-01|<null>|<null>|C|0|1|Y",
                           "8|Agency|2026-02-01|2026-01-25||2026-01-20|A|7|0|N",
                           "8|Agency|2026-02-01|2026-01-25|Room 9|2026-01-20|C|7|0|N",
                           "8|Agency|2026-02-01|2026-01-25|Room 1|2026-01-20|C|7|0|N"};
        // The two Null resources, of cash sales 6 and 7, come before the empty one of invoice 8.
        QTest::newRow("all by resource")
            << all << "InvoiceAllRm" << QStringList{"Resource"}
            << QStringList{"<null>", "<null>", "", "Room 1", "Room 2", "Room 9"};
        QTest::newRow("all by name")
            << all << "InvoiceAllNm" << nb << QStringList{"8", "8", "8", "7", "6", "5"};
        QTest::newRow("all by posting day")
            << all << "InvoiceAllDt" << nb << QStringList{"6", "7", "8", "8", "8", "5"};
        QTest::newRow("all by total")
            << all << "InvoiceAllTt" << nb << QStringList{"8", "8", "8", "5", "7", "6"};
        // From 2026-01-01 the work table loses cash sale 6, posted 2025-12-31, and keeps the other
        // five rows.
        QTest::newRow("period from its first day") << QVariant(day("2026-01-01")) << "InvoiceAllNb"
                                                   << nb << QStringList{"5", "7", "8", "8", "8"};
        QTest::newRow("period from a posting day")
            << QVariant(day("2026-03-04")) << "InvoiceAllNb" << nb << QStringList{"5"};
    }

    void workTable() {
        QFETCH(QVariant, period);
        QFETCH(QString, view);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, expected);
        // Leftovers of an earlier register go with the deletion.
        plan->exec(QStringLiteral("INSERT INTO InvoiceAll (InvoiceNb, AddUp) VALUES (99, 'N')"));
        const int before =
            plan->connection()
                ->scalar(QStringLiteral("SELECT count(*) FROM InvoiceAll"), {}, nullptr)
                .toInt();
        QVERIFY(before >= 1);
        // RQ_InvoiceAllDelete returns the number of rows it removed, and that number must equal
        // the count just read.
        QCOMPARE(plan->run(QStringLiteral("RQ_InvoiceAllDelete")), before);
        if (period.isValid()) {
            // With a period the added counts are not fixed here, so only a non-negative result is
            // required; the view's rows carry the real check.
            QVERIFY(plan->run(QStringLiteral("RQ_InvoiceAllPtCsPd"), {period}) >= 0);
            QVERIFY(plan->run(QStringLiteral("RQ_InvoiceAllPtIvPd"), {period}) >= 0);
        } else {
            // Without a period the table gets 2 cash sales (6 and 7) and 4 booking rows (5 and the
            // three of 8), six rows in all.
            QCOMPARE(plan->run(QStringLiteral("RQ_InvoiceAllPtCs")), 2);
            QCOMPARE(plan->run(QStringLiteral("RQ_InvoiceAllPtIv")), 4);
        }
        // The view's order decides the first column; rows equal in it come in any order.
        QStringList got = plan->rows(view, {}, columns);
        // key takes the rows by copy and keeps only the text before the first '|', which is the
        // first column.
        const auto key = [](QStringList rows) {
            for (QString &r : rows)
                r = r.section(QLatin1Char('|'), 0, 0);
            return rows;
        };
        QCOMPARE(key(got), key(expected));
        // Once the first column's order has passed, both lists are sorted so that rows tied in
        // that column can match in any order.
        got.sort();
        expected.sort();
        QCOMPARE(got, expected);
    }
};

QDL_TEST(InvoiceQueries)
#include "tst_InvoiceQueries.moc"
