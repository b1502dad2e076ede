// The resets of the running totals, the reset due at an automatic run, and the setting `Reset`
// read back as the day it was written for.
#include "TestMain.h"

#include "ResultsPlan.h"
#include "core/finance/CounterResets.h"
#include "core/shell/ResultsReset.h"

using namespace qdl;
using namespace qdltest;

namespace {

// Three rows over two tables, each with day, month and year totals 1, 2, 3 and the NC totals 4, 5,
// 6. The counters() text reads back as "1/2/3 nc 4/5/6" before any reset.
void threeAccounts(ResultsPlan &s) {
    s.account("Designation", "Room", {1, 2, 3}, {4, 5, 6});
    s.account("Designation", "Breakfast", {1, 2, 3}, {4, 5, 6});
    s.account("Payment", "Cash", {1, 2, 3}, {4, 5, 6});
}

} // namespace

class CounterResets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each kind clears its own period and the shorter ones, in both sets of totals. A month reset
    // turns 1/2/3 into 0/0/3, and a year reset clears all six.
    void kindsOverTheThreeTables_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("after");
        QTest::newRow("day") << int(ResetKind::Day) << "0/2/3 nc 0/5/6";
        QTest::newRow("month") << int(ResetKind::Month) << "0/0/3 nc 0/0/6";
        QTest::newRow("year") << int(ResetKind::Year) << "0/0/0 nc 0/0/0";
    }
    void kindsOverTheThreeTables() {
        QFETCH(int, kind);
        QFETCH(QString, after);
        ResultsPlan s; // no modifier at all
        threeAccounts(s);
        // The same result is expected in every table, which shows the reset reaches Designation
        // and Payment alike.
        QVERIFY(ResetRecordSet(s.g.Cnt_DB, ResetKind(kind)).ok());
        QCOMPARE(s.counters("Designation", "Room"), after);
        QCOMPARE(s.counters("Designation", "Breakfast"), after);
        QCOMPARE(s.counters("Payment", "Cash"), after);
    }

    // The new Payment table refuses a day total of 0. A year reset therefore fails on the Cash
    // row, and Designation must still show its old figures, so the whole reset is undone, not only
    // the last table.
    void aResetFailingHalfWayChangesNothing() {
        ResultsPlan s;
        threeAccounts(s);
        // Payments, reset last, may not hold a day counter of 0.
        s.exec("DROP TABLE Payment");
        s.exec("CREATE TABLE Payment (Payment TEXT, Day REAL CHECK (Day <> 0), Month REAL, "
               "Year REAL, Day_NC REAL, Month_NC REAL, Year_NC REAL)");
        // Dropping the table removed the Cash row, so it is added again under the new rule.
        s.account("Payment", "Cash", {1, 2, 3}, {4, 5, 6});
        const DbStatus st = ResetRecordSet(s.g.Cnt_DB, ResetKind::Year);
        QVERIFY(!st.ok());
        QCOMPARE(s.counters("Designation", "Room"), QStringLiteral("1/2/3 nc 4/5/6"));
        QCOMPARE(s.counters("Payment", "Cash"), QStringLiteral("1/2/3 nc 4/5/6"));
    }

    // On a read-only connection the reset reports ReadOnly and changes nothing. Once the
    // connection is closed it reports NotOpen instead.
    void aConsultingStationResetsNothing() {
        ResultsPlan s(QDate(2026, 12, 11), ConnectMode::Consult);
        threeAccounts(s);
        QCOMPARE(ResetRecordSet(s.g.Cnt_DB, ResetKind::Year).error, DbError::ReadOnly);
        QCOMPARE(s.counters("Designation", "Room"), QStringLiteral("1/2/3 nc 4/5/6"));
        s.g.Cnt_DB->close();
        QCOMPARE(ResetRecordSet(s.g.Cnt_DB, ResetKind::Year).error, DbError::NotOpen);
    }

    // Due kinds follow the widest unit that changed. Another day in the same month gives Day,
    // another month in the same year gives Month, and another year gives Year even when the month
    // number matches. A null last-close date gives no reset.
    void dueReset_data() {
        QTest::addColumn<QDate>("lastClose");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("kind"); // -1 none
        QTest::newRow("same day") << QDate(2026, 5, 2) << QDate(2026, 5, 2) << -1;
        QTest::newRow("next day") << QDate(2026, 5, 1) << QDate(2026, 5, 2) << int(ResetKind::Day);
        QTest::newRow("new month")
            << QDate(2026, 4, 30) << QDate(2026, 5, 2) << int(ResetKind::Month);
        QTest::newRow("new year") << QDate(2026, 12, 31) << QDate(2027, 1, 1)
                                  << int(ResetKind::Year);
        QTest::newRow("same month number, a year later")
            << QDate(2025, 3, 15) << QDate(2026, 3, 20) << int(ResetKind::Year);
        QTest::newRow("a damaged date") << QDate() << QDate(2026, 3, 20) << -1;
    }
    void dueReset() {
        QFETCH(QDate, lastClose);
        QFETCH(QDate, today);
        QFETCH(int, kind);
        const std::optional<ResetKind> due = qdl::dueReset(lastClose, today);
        QCOMPARE(due ? int(*due) : -1, kind);
    }

    // The stored value is eight characters: mode, period, then the day, month and two-digit year
    // of the close. The year is read back in the century the reading date points to, as the close
    // of 2099 read in 2100 shows.
    void resetRoundTrip_data() {
        QTest::addColumn<QDate>("closed");
        QTest::addColumn<QDate>("readOn");
        QTest::newRow("same day") << QDate(2026, 12, 11) << QDate(2026, 12, 11);
        QTest::newRow("over a year end") << QDate(2026, 12, 31) << QDate(2027, 1, 1);
        QTest::newRow("past 2029") << QDate(2029, 12, 31) << QDate(2030, 1, 2);
        QTest::newRow("long after 2029") << QDate(2071, 2, 28) << QDate(2072, 6, 1);
        QTest::newRow("a century edge") << QDate(2099, 12, 31) << QDate(2100, 1, 1);
    }
    void resetRoundTrip() {
        QFETCH(QDate, closed);
        QFETCH(QDate, readOn);
        // The mode and period given replace the stored "11", and the stored date gives way to the
        // close date.
        const QString value = resetValueOnExit(QLatin1Char('3'), QLatin1Char('2'),
                                               QStringLiteral("11010101"), closed);
        QCOMPARE(value.size(), 8);
        QCOMPARE(value.left(2), QStringLiteral("32"));
        QCOMPARE(resetCloseDate(value, readOn), closed);
    }

    // Each value is refused: wrong length, a letter, or a date that cannot exist, such as day 0,
    // month 13 or 31 February. Each gives a null date and no reset action.
    void damagedValues_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("empty") << "";
        QTest::newRow("short") << "3110122";
        QTest::newRow("long") << "311012261";
        QTest::newRow("letters") << "31a01226";
        QTest::newRow("day 0") << "31001226";
        QTest::newRow("month 13") << "31101326";
        QTest::newRow("31 February") << "31310226";
    }
    void damagedValues() {
        QFETCH(QString, value);
        QVERIFY(resetCloseDate(value, QDate(2026, 12, 11)).isNull());
        QCOMPARE(resultsResetDue(value, QDate(2026, 12, 11)), ResultsResetAction::None);
    }

    // The date part always becomes the exit day, 010127 here. A chosen mode or period replaces the
    // stored character, and an unchosen one keeps it. With nothing stored, "31" is used, so the
    // value is "31010127".
    void exitValues_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("written");
        QTest::newRow("automatic, day, 1 January 2027") << "3"
                                                        << "1"
                                                        << "21311226"
                                                        << "31010127";
        QTest::newRow("no mode chosen keeps the stored one") << ""
                                                             << "2"
                                                             << "9x311226"
                                                             << "92010127";
        QTest::newRow("no period chosen keeps the stored one") << "1"
                                                               << ""
                                                               << "2z311226"
                                                               << "1z010127";
        QTest::newRow("nothing stored: the default's") << ""
                                                       << ""
                                                       << ""
                                                       << "31010127";
    }
    void exitValues() {
        QFETCH(QString, mode);
        QFETCH(QString, period);
        QFETCH(QString, stored);
        QFETCH(QString, written);
        // An empty column becomes a null QChar, which stands for nothing chosen.
        const QChar m = mode.isEmpty() ? QChar() : mode.at(0);
        const QChar p = period.isEmpty() ? QChar() : period.at(0);
        QCOMPARE(resetValueOnExit(m, p, stored, QDate(2027, 1, 1)), written);
    }

    // The callback runs before the reset, and its result decides whether the reset goes ahead.
    // From 31 December to 1 January it is a year reset, so success clears all six totals.
    void theAutomaticResetWaitsForTheNotes() {
        ResultsPlan s(QDate(2027, 1, 1));
        threeAccounts(s);
        int noted = 0;
        // A callback that returns false makes the whole call fail with the totals untouched.
        QVERIFY(!automaticReset(s.g.Cnt_DB, QDate(2026, 12, 31), QDate(2027, 1, 1), [&] {
                     ++noted;
                     return false;
                 }).ok());
        QCOMPARE(noted, 1);
        QCOMPARE(s.counters("Designation", "Room"), QStringLiteral("1/2/3 nc 4/5/6"));
        // This time the callback returns true only if the year total is still 3, which proves the
        // callback ran before anything was cleared.
        QVERIFY(automaticReset(s.g.Cnt_DB, QDate(2026, 12, 31), QDate(2027, 1, 1), [&] {
                    // The notes see the figures before the reset.
                    ++noted;
                    return s.g.Cnt_DB
                               ->scalar("SELECT Year FROM Designation WHERE Designation = "
                                        "'Room'",
                                        {}, nullptr)
                               .toInt() == 3;
                }).ok());
        QCOMPARE(noted, 2);
        QCOMPARE(s.counters("Designation", "Room"), QStringLiteral("0/0/0 nc 0/0/0"));
    }
};

QDL_TEST(CounterResets)
#include "tst_CounterResets.moc"
