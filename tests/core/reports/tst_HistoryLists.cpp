// The booking history's lists: the four periods at today's boundaries in both orders, group
// heads left out, and the rank rule that finds the booking behind twin lines.
#include "TestMain.h"

#include "ReportsPlan.h"
#include "core/reports/HistoryLists.h"

using namespace qdl;
using namespace qdltest;

namespace {

QStringList names(const QList<Current_Booking> &rows) {
    QStringList out;
    for (const Current_Booking &b : rows)
        out << b.Nom_L;
    return out;
}

} // namespace

class HistoryLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void periods_data() {
        QTest::addColumn<int>("period");
        QTest::addColumn<bool>("byDate");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("all by date") << int(HistoryPeriod::All) << true
                                     << QStringList{"Pat", "Dee", "Ava", "Bob", "Cy", "Fay"};
        QTest::newRow("all by customer") << int(HistoryPeriod::All) << false
                                         << QStringList{"Ava", "Bob", "Cy", "Dee", "Fay", "Pat"};
        QTest::newRow("past") << int(HistoryPeriod::Past) << true << QStringList{"Pat"};
        // Leaving today and arriving today are in use.
        QTest::newRow("in use by date")
            << int(HistoryPeriod::In) << true << QStringList{"Dee", "Ava", "Bob"};
        QTest::newRow("in use by customer")
            << int(HistoryPeriod::In) << false << QStringList{"Ava", "Bob", "Dee"};
        QTest::newRow("future") << int(HistoryPeriod::Futur) << true << QStringList{"Cy", "Fay"};
    }
    void periods() {
        QFETCH(int, period);
        QFETCH(bool, byDate);
        ReportsPlan p;
        p.book(QStringLiteral("Room 1"), -4, 3, QStringLiteral("Pat")); // left yesterday
        p.book(QStringLiteral("Room 2"), -2, 2, QStringLiteral("Dee")); // leaves today
        p.book(QStringLiteral("Room 3"), 0, 2, QStringLiteral("Bob"));  // arrives today
        p.book(QStringLiteral("Room 4"), 0, 1, QStringLiteral("Ava"));
        p.book(QStringLiteral("Room 5"), 1, 2, QStringLiteral("Fay")); // arrives tomorrow
        p.book(QStringLiteral("Room 6"), 1, 2, QStringLiteral("Cy"));
        ReportRow head;
        head.resource = QString();
        head.from = p.day(1);
        head.to = p.day(3);
        head.name = QStringLiteral("Head");
        head.split = QStringLiteral("3");
        head.groupId = QStringLiteral("L");
        p.book(head);
        QList<Current_Booking> rows;
        QVERIFY(readHistory(*p.g.Cat_DB, HistoryPeriod(period), byDate, &rows).ok());
        QTEST(names(rows), "lines");
        for (const Current_Booking &b : rows)
            QVERIFY(b.Row_L.isSet());
    }

    void queryNamesAndHeadings() {
        QCOMPARE(historyQueryName(HistoryPeriod::In, false), "RQ_Review_N_Present");
        QCOMPARE(historyQueryName(HistoryPeriod::Futur, true), "RQ_Review_D_Futur");
        QCOMPARE(historyHeadingId(HistoryPeriod::All), 757);
        QCOMPARE(historyHeadingId(HistoryPeriod::Past), 316);
        QCOMPARE(historyHeadingId(HistoryPeriod::In), 302);
        QCOMPARE(historyHeadingId(HistoryPeriod::Futur), 298);
    }

    // Members of a group booked for one customer from one day: twin lines, each finding its
    // own row; a name that differs in case only is listed apart (before, by its exact text) and
    // is no twin.
    void ranks_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("rank");
        QTest::addColumn<QString>("resource");
        QTest::newRow("other case") << 0 << 1 << "Room 3";
        QTest::newRow("first") << 1 << 1 << "Room 1";
        QTest::newRow("second") << 2 << 2 << "Room 2";
        QTest::newRow("another day") << 3 << 1 << "Room 4";
    }
    void ranks() {
        QFETCH(int, line);
        ReportsPlan p;
        p.book(QStringLiteral("Room 1"), 1, 2, QStringLiteral("Tour_1"));
        p.book(QStringLiteral("Room 2"), 1, 2, QStringLiteral("Tour_1"));
        p.book(QStringLiteral("Room 3"), 1, 2, QStringLiteral("TOUR_1"));
        p.book(QStringLiteral("Room 4"), 2, 2, QStringLiteral("Tour_1"));
        QList<Current_Booking> rows;
        QVERIFY(readHistory(*p.g.Cat_DB, HistoryPeriod::Futur, true, &rows).ok());
        const int rank = historyRank(rows, line);
        QTEST(rank, "rank");
        const int found = historySearch(rows, rows.at(line).Nom_L, rows.at(line).DD_L, rank);
        QTEST(rows.value(found).Res_L, "resource");
    }

    // By customer, a name in another case comes after every day of the first: its line finds
    // its own booking, not the first name's of the same day.
    void otherCaseByCustomer() {
        ReportsPlan p;
        p.book(QStringLiteral("Room 1"), 1, 2, QStringLiteral("smith"));
        p.book(QStringLiteral("Room 2"), 1, 2, QStringLiteral("Smith"));
        p.book(QStringLiteral("Room 3"), 2, 2, QStringLiteral("Smith"));
        QList<Current_Booking> rows;
        QVERIFY(readHistory(*p.g.Cat_DB, HistoryPeriod::Futur, false, &rows).ok());
        QCOMPARE(names(rows), QStringList({"Smith", "Smith", "smith"}));
        const int rank = historyRank(rows, 2);
        QCOMPARE(rank, 1);
        QCOMPARE(rows.value(historySearch(rows, rows.at(2).Nom_L, rows.at(2).DD_L, rank)).Res_L,
                 QStringLiteral("Room 1"));
    }

    void searchMisses() {
        QList<Current_Booking> rows(1);
        rows[0].Nom_L = QStringLiteral("Ann");
        rows[0].DD_L = QDate(2026, 3, 1);
        QCOMPARE(historySearch(rows, "Ann", QDate(2026, 3, 1), 2), -1);
        QCOMPARE(historySearch(rows, "Bea", QDate(2026, 3, 1), 1), -1);
        QCOMPARE(historySearch({}, "Ann", QDate(2026, 3, 1), 1), -1);
        QCOMPARE(historyRank({}, 0), 1);
    }
};

QDL_TEST(HistoryLists)
#include "tst_HistoryLists.moc"
