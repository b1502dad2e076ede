// The five alarm lists from a plan with today fixed: each kind at its limits, day counts of 0 and
// not numbers, "*" resources and the overstays; the day labels, the print letters and the search
// that finds the row behind a line.
#include "TestMain.h"

#include "Fixtures.h"
#include "ReportsPlan.h"
#include "core/platform/SystemInfo.h"
#include "core/reports/AlarmLists.h"
#include "core/state/GlobalState.h"

#include <QLocale>

using namespace qdl;
using namespace qdltest;

namespace {

// A plan of bookings around today (10 March 2026), named after what they are.
void bookAroundToday(ReportsPlan &p) {
    p.book(QStringLiteral("L0"), -3, 3); // leaves today
    p.book(QStringLiteral("L1"), -2, 3); // leaves tomorrow
    p.book(QStringLiteral("L3"), -1, 4); // leaves in 3 days
    p.book(QStringLiteral("L4"), 0, 4);  // arrives today
    p.book(QStringLiteral("A1"), 1, 5);  // arrives tomorrow
    p.book(QStringLiteral("A3"), 3, 6);
    p.book(QStringLiteral("A6"), 6, 2);
    p.book(QStringLiteral("A7"), 7, 5);
    p.book(QStringLiteral("A8"), 8, 2);
    p.book(QStringLiteral("Star*"), 0, 1); // arrives today, leaves tomorrow, not reported
    // Ended yesterday without an invoice number, a week ago with a waiting invoice, with a posted
    // invoice, and on a "*" resource.
    p.book(QStringLiteral("Past"), -5, 4);
    ReportRow waiting;
    waiting.resource = QStringLiteral("Wait");
    waiting.from = p.day(-10);
    waiting.to = p.day(-7);
    waiting.invNb = -1;
    p.book(waiting);
    p.addInvoice(-1, QStringLiteral("0"));
    ReportRow posted = waiting;
    posted.resource = QStringLiteral("Posted");
    posted.to = p.day(-6);
    posted.invNb = 5;
    p.book(posted);
    p.addInvoice(5, QStringLiteral("0"), QStringLiteral("2026-03-01"));
    p.book(QStringLiteral("StarPast*"), -4, 2);
}

QStringList listOf(const AlarmState &s, int kind) {
    QStringList lines;
    for (int i = 0; i < s.lines[kind].size(); ++i)
        lines << s.lineText(kind, i);
    return lines;
}

} // namespace

class AlarmLists : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fiveLists_data() {
        QTest::addColumn<QStringList>("counts");
        QTest::addColumn<bool>("overStay");
        QTest::addColumn<QStringList>("leaving");
        QTest::addColumn<QStringList>("arrival");
        QTest::addColumn<QStringList>("event1");
        QTest::addColumn<QStringList>("event2");
        QTest::addColumn<QStringList>("overstays");
        const QStringList none;
        // Count 0: the very day; the events not set although the query returns today's arrivals.
        QTest::newRow("counts 0") << QStringList{"0", "0", "0", "0"} << true << QStringList{"L0"}
                                  << QStringList{"L4"} << none << none
                                  << QStringList{"Past", "StarPast*", "Wait"};
        // Both ends of each range; events on their exact day only (A6 not for 7, A8 not for 6).
        QTest::newRow("limits") << QStringList{"1", "3", "7", "6"} << true
                                << QStringList{"L0", "L1"} << QStringList{"L4", "A1", "A3"}
                                << QStringList{"A7"} << QStringList{"A6"}
                                << QStringList{"Past", "StarPast*", "Wait"};
        QTest::newRow("leaving 3")
            << QStringList{"3", "0", "0", "0"} << false << QStringList{"L0", "L1", "L3"}
            << QStringList{"L4"} << none << none << none;
        // Counts that are not numbers count as 0; blanks around a number are taken.
        QTest::newRow("not numbers")
            << QStringList{"abc", " 2", "x", "8"} << false << QStringList{"L0"}
            << QStringList{"L4", "A1"} << none << QStringList{"A8"} << none;
        QTest::newRow("empty counts") << QStringList{"", "", "", ""} << false << QStringList{"L0"}
                                      << QStringList{"L4"} << none << none << none;
        // Counts as the options window stores them: read as it reads them, the fraction dropped.
        QTest::newRow("decimals") << QStringList{"2.", "1.9", "7.5", "6."} << false
                                  << QStringList{"L0", "L1"} << QStringList{"L4", "A1"}
                                  << QStringList{"A7"} << QStringList{"A6"} << none;
        QTest::newRow("below one day")
            << QStringList{"0.5", "-0.5", "0.9", ".5"} << false << QStringList{"L0"}
            << QStringList{"L4"} << none << none << none;
        QTest::newRow("no group of zeros")
            << QStringList{"0,003", "1", "0", "0"} << false << QStringList{"L0"}
            << QStringList{"L4", "A1"} << none << none << none;
    }
    void fiveLists() {
        QFETCH(QStringList, counts);
        QFETCH(bool, overStay);
        ReportsPlan p;
        bookAroundToday(p);
        QVERIFY2(p.planOk(), qPrintable(p.planError()));
        AlarmState s =
            alarmStateOn(p.today, {counts[0], counts[1], counts[2], counts[3]}, overStay);
        QVERIFY(readAlarms(*p.g.Cat_DB, s).ok());
        QTEST(listOf(s, Leaving), "leaving");
        QTEST(listOf(s, Arrival), "arrival");
        QTEST(listOf(s, Event1), "event1");
        QTEST(listOf(s, Event2), "event2");
        QTEST(listOf(s, Overstay), "overstays");
        if (!overStay)
            QVERIFY(s.RS_OverStay.isEmpty());
        // Each line carries its row's identity.
        for (int kind = 0; kind < AlarmKindCount; ++kind)
            for (int row : s.lines[kind])
                if (kind != Overstay)
                    QVERIFY(s.recordset(kind).at(row).Row_L.isSet());
    }

    // The limit dates move with the day of the opening.
    void limitDatesFromToday() {
        const AlarmState s = alarmStateOn(QDate(2026, 12, 30), {"2", "x", "0", "31"}, false);
        QCOMPARE(s.Alarm_Dates[Leaving], QDate(2027, 1, 1));
        QCOMPARE(s.Alarm_Dates[Arrival], QDate(2026, 12, 30));
        QCOMPARE(s.Alarm_Dates[Event1], QDate(2026, 12, 30));
        QCOMPARE(s.Alarm_Dates[Event2], QDate(2027, 1, 30));
    }

    void dayLabels_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("label");
        QTest::newRow("leaving 0") << 0 << "0" << 0 << "the very day";
        QTest::newRow("arrival 3") << 1 << "3" << 0 << "in the 3 days";
        QTest::newRow("arrival not a number") << 1 << "x" << 0 << "the very day";
        QTest::newRow("event 0") << 2 << "0" << 0 << "Not set";
        QTest::newRow("event 7") << 3 << "7" << 0 << "in 7 days";
        QTest::newRow("event 7 fr") << 3 << "7" << 1000 << "dans 7 jours";
        QTest::newRow("leaving 0 fr") << 0 << "0" << 1000 << "le jour même";
        // The count as stored, its value read as the options window reads it.
        QTest::newRow("leaving 2.") << 0 << "2." << 0 << "in the 2. days";
        QTest::newRow("arrival 1.5") << 1 << "1.5" << 0 << "in the 1.5 days";
        QTest::newRow("arrival 0.5") << 1 << "0.5" << 0 << "the very day";
        QTest::newRow("event -2") << 2 << "-2" << 0 << "in -2 days";
        QTest::newRow("event 0.5") << 3 << "0.5" << 0 << "Not set";
        QTest::newRow("leaving 2, fr") << 0 << "2," << 1000 << "dans les 2, jours";
        QTest::newRow("arrival 0,5 fr") << 1 << "0,5" << 1000 << "le jour même";
        QTest::newRow("event 1.5 fr") << 2 << "1.5" << 1000 << "dans 1.5 jours";
    }
    void dayLabels() {
        QFETCH(int, kind);
        QFETCH(QString, count);
        QFETCH(int, lg);
        // Counts read with the symbols of the interface's language.
        FakeSystem system;
        system.regionalFacts = regionalFactsOf(QLocale(lg == 1000 ? "fr_FR" : "en_US"));
        QTEST(alarmDayLabel(kind, count, lg), "label");
    }

    void printLetters_data() {
        QTest::addColumn<QString>("printing");
        QTest::addColumn<QString>("ticks");
        QTest::newRow("empty") << ""
                               << "OONNN";
        QTest::newRow("short") << "NO"
                               << "NONNN";
        QTest::newRow("all") << "OOOOO"
                             << "OOOOO";
        QTest::newRow("other letters") << "oXNOO"
                                       << "NNNOO";
    }
    void printLetters() {
        QFETCH(QString, printing);
        QTEST(alarmPrintLetters(alarmPrintTicks(printing)), "ticks");
    }

    void overStayShownByExtension() {
        QVERIFY(!overStayShown(QString()));
        QVERIFY(!overStayShown(QStringLiteral("N")));
        QVERIFY(overStayShown(QStringLiteral("O")));
        QVERIFY(overStayShown(QStringLiteral("Y")));
    }

    // Twin lines (one resource twice in a list) find their own rows, in the query's order.
    void twinLinesFindTheirRows() {
        ReportsPlan p;
        const qint64 first = p.book(QStringLiteral("Room 1"), -3, 3);
        const qint64 second = p.book(QStringLiteral("Room 1"), 0, 1);
        p.book(QStringLiteral("Room 2"), -1, 1);
        const qint64 over1 = p.book(QStringLiteral("Room 3"), -4, 2);
        const qint64 over2 = p.book(QStringLiteral("Room 3"), -9, 2);
        AlarmState s = alarmStateOn(p.today, {"1", "0", "0", "0"}, true);
        QVERIFY(readAlarms(*p.g.Cat_DB, s).ok());
        QCOMPARE(listOf(s, Leaving), (QStringList{"Room 1", "Room 2", "Room 1"}));
        QCOMPARE(s.RS_Alarm.at(s.searchRow(Leaving, 0, "Room 1")).Row_L.rowId, first);
        QCOMPARE(s.RS_Alarm.at(s.searchRow(Leaving, 2, "Room 1")).Row_L.rowId, second);
        QCOMPARE(s.searchRow(Leaving, 0, "Room 9"), -1);
        QCOMPARE(s.searchRow(Leaving, 3, "Room 1"), -1);
        QCOMPARE(listOf(s, Overstay), (QStringList{"Room 3", "Room 3"}));
        QCOMPARE(s.RS_OverStay.at(s.searchRow(Overstay, 1, "Room 3")).DF_L, p.day(-7));
        QCOMPARE(s.RS_OverStay.at(s.searchRow(Overstay, 0, "Room 3")).DF_L, p.day(-2));
        Q_UNUSED(over1);
        Q_UNUSED(over2);
    }
};

QDL_TEST(AlarmLists)
#include "tst_AlarmLists.moc"
