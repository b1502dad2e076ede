// Dates and values of the options file: two-digit years in the window around today, carried-over
// months and days, list items and their numbers.
#include "TestMain.h"

#include "core/settings/IniDates.h"
#include "core/settings/OptionValues.h"

class OptionDates : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives today, the stored six-digit text and the date it must read as. With today in
    // 2026, the two-digit years 56 to 99 read as 1956 to 1999 and 00 to 55 as 2000 to 2055. That
    // makes a window from seventy years before today's year to twenty-nine after. The 2040 rows
    // move it to 1970 to 2069.
    void yymmdd_data() {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDate>("expected");
        const QDate d2026(2026, 12, 11);
        QTest::newRow("1999") << d2026 << "991231" << QDate(1999, 12, 31);
        QTest::newRow("30 is 2030, not 1930") << d2026 << "300101" << QDate(2030, 1, 1);
        QTest::newRow("first year of the window") << d2026 << "560101" << QDate(1956, 1, 1);
        QTest::newRow("last year of the window") << d2026 << "550101" << QDate(2055, 1, 1);
        // Month 13 of 2026 runs on into the next year, giving January 2027.
        QTest::newRow("month 13 carries over") << d2026 << "261301" << QDate(2027, 1, 1);
        // Day 0 of January 2026 is one day before 1 January, which is 31 December 2025.
        QTest::newRow("day 0 is the month before's last")
            << d2026 << "260100" << QDate(2025, 12, 31);
        // February 2026 has 28 days, so day 32 is four days past its end, which is 4 March.
        QTest::newRow("day 32 of February") << d2026 << "260232" << QDate(2026, 3, 4);
        // "000000": year 00 is 2000 in the window, month 0 is December 1999, and day 0 of that is
        // 30 November 1999.
        QTest::newRow("empty reads as zeros") << d2026 << "" << QDate(1999, 11, 30);
        // A blank in the day field reads as a zero, so " 5" is day 5.
        QTest::newRow("leading blank") << d2026 << "2601 5" << QDate(2026, 1, 5);
        QTest::newRow("window in 2040: 69") << QDate(2040, 6, 1) << "690101" << QDate(2069, 1, 1);
        QTest::newRow("window in 2040: 70") << QDate(2040, 6, 1) << "700101" << QDate(1970, 1, 1);
        QTest::newRow("window in 2040: 10") << QDate(2040, 6, 1) << "100101" << QDate(2010, 1, 1);
    }
    void yymmdd() {
        QFETCH(QDate, today);
        QFETCH(QString, stored);
        QFETCH(QDate, expected);
        QCOMPARE(qdl::iniDate(stored, today), expected);
    }

    // Same fields in day, month, year order; writing always gives two digits per field, and a
    // written date reads back unchanged.
    void ddmmyyAndWriting() {
        const QDate today(2026, 12, 11);
        QCOMPARE(qdl::iniDateDdmmyy("311226", today), QDate(2026, 12, 31));
        QCOMPARE(qdl::toIniDate(QDate(2031, 2, 3)), QStringLiteral("310203"));
        QCOMPARE(qdl::toIniDateDdmmyy(QDate(2031, 2, 3)), QStringLiteral("030231"));
        QCOMPARE(qdl::iniDate(qdl::toIniDate(QDate(2031, 2, 3)), today), QDate(2031, 2, 3));
        // A negative year is no date at all.
        QVERIFY(!qdl::iniDate("-10101", today).isValid());
    }

    // Each item ends in a backslash; only the first n ending ones count, and text after them is
    // dropped. Fewer than n makes the result empty.
    void lists() {
        QCOMPARE(*qdl::splitIniList("a\\\\c\\d", 3), QStringList({"a", "", "c"}));
        QCOMPARE(*qdl::splitIniList("\\\\\\\\\\\\", 6), QStringList(6, QString()));
        QVERIFY(!qdl::splitIniList("1\\2\\", 5));
        QVERIFY(!qdl::splitIniList("", 1));
        // String-table texts: text after the last separator is ignored; too many items fail.
        QCOMPARE(*qdl::splitTextItems("a\\b\\tail", 3), QStringList({"a", "b"}));
        QVERIFY(!qdl::splitTextItems("a\\b\\c\\d\\", 3));
    }

    // Reading stops at the first character that cannot continue a number; blanks before it and one
    // sign are taken, and no number at all gives 0.
    void numbers() {
        QCOMPARE(qdl::leadingNumber("  12.5x"), 12.5);
        QCOMPARE(qdl::leadingNumber("-3"), -3.0);
        QCOMPARE(qdl::leadingNumber("1.2.3"), 1.2);
        QCOMPARE(qdl::leadingNumber("abc"), 0.0);
        QCOMPARE(qdl::leadingNumber(""), 0.0);
        // Halves round to the even neighbour, so 2.5 gives 2 and 3.5 gives 4; 10.6 rounds to 11,
        // outside 0 to 10, so it fails.
        QCOMPARE(*qdl::roundedInt(2.5, 0, 10), 2);
        QCOMPARE(*qdl::roundedInt(3.5, 0, 10), 4);
        QVERIFY(!qdl::roundedInt(10.6, 0, 10));
    }
};

QDL_TEST(OptionDates)
#include "tst_OptionDates.moc"
