// The rules of the regional-settings check and of the start-up: regional formats, calendar year,
// languages, screen definitions and the board's origin day.
#include "TestMain.h"
#include "TypedDates.h"

#include "core/settings/RegionalCheck.h"
#include "core/settings/RegionalDates.h"
#include "core/settings/StartupRules.h"

#include <QLocale>

// Pure rule functions checked with fixed inputs; none of them reads the station's own settings.
class RegionalRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a short date format, a decimal symbol and a thousand symbol, then the
    // expected verdicts; a thousandMessage of 0 means the thousand symbol is accepted.
    void regional_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("thousand");
        QTest::addColumn<bool>("dateOk");
        QTest::addColumn<bool>("decimalOk");
        QTest::addColumn<int>("thousandMessage");
        const QString nbsp(QChar(0xA0));
        // A single blank is accepted as the thousand symbol.
        QTest::newRow("dd/MM/yyyy , blank") << "dd/MM/yyyy"
                                            << ","
                                            << " " << true << true << 0;
        QTest::newRow("d/M/yy") << "d/M/yy"
                                << "."
                                << "," << true << true << 0;
        // Day and month names in the short date format are refused.
        QTest::newRow("day and month names") << "dddd d MMMM yyyy"
                                             << "."
                                             << "," << false << true << 0;
        QTest::newRow("five year letters") << "dd/MM/yyyyy"
                                           << "."
                                           << "," << false << true << 0;
        // Equal symbols leave the decimal symbol accepted, and only the thousand symbol is
        // refused, with 574.
        QTest::newRow("thousand equals decimal") << "dd/MM/yy"
                                                 << ","
                                                 << "," << true << true << 574;
        // Both symbols are equal here too, yet with the decimal symbol itself refused, the
        // thousand symbol gets 577 rather than 574.
        QTest::newRow("semicolons") << "dd/MM/yy"
                                    << ";"
                                    << ";" << true << false << 577;
        // An empty thousand symbol is accepted.
        QTest::newRow("empty thousand") << "dd/MM/yy"
                                        << "."
                                        << "" << true << true << 0;
        QTest::newRow("no-break space") << "dd/MM/yy"
                                        << "." << nbsp << true << true << 0;
        QTest::newRow("apostrophe") << "dd/MM/yy"
                                    << "."
                                    << "'" << true << true << 577;
        // The narrow no-break space some systems give for the French group symbol stands for
        // the no-break space; a typographic apostrophe stays refused.
        QTest::newRow("narrow no-break space")
            << "dd/MM/yyyy"
            << "," << QString(QChar(0x202F)) << true << true << 0;
        QTest::newRow("typographic apostrophe")
            << "dd.MM.yy"
            << "." << QString(QChar(0x2019)) << true << true << 577;
        // One blank is accepted, but two blanks are refused.
        QTest::newRow("two blanks") << "dd/MM/yyyy"
                                    << ","
                                    << "  " << true << true << 577;
        // An empty date format passes the date check, while an empty decimal symbol is refused.
        QTest::newRow("empty decimal") << ""
                                       << ""
                                       << "" << true << false << 0;
    }
    void regional() {
        QFETCH(QString, date);
        QFETCH(QString, decimal);
        QFETCH(QString, thousand);
        QFETCH(bool, dateOk);
        QFETCH(bool, decimalOk);
        QFETCH(int, thousandMessage);
        // Only the three fields under test are set; the rest of the facts keep their defaults.
        qdl::RegionalFacts facts;
        facts.shortDateFormat = date;
        facts.decimalSymbol = decimal;
        facts.thousandSymbol = thousand;
        const qdl::RegionalVerdict v = qdl::judgeRegionalSettings(facts);
        QCOMPARE(v.dateAccepted, dateOk);
        QCOMPARE(v.decimalAccepted, decimalOk);
        QCOMPARE(v.thousandMessage, thousandMessage);
        QCOMPARE(v.thousandAccepted, thousandMessage == 0);
        // The whole verdict needs all three parts accepted.
        QCOMPARE(v.accepted(), dateOk && decimalOk && thousandMessage == 0);
    }

    // A date typed in the system's short form; a two-digit year in the window around today.
    void typedDates_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        // A four-digit year is accepted under a "yy" format, and "75" falls in the window as 1975.
        QTest::newRow("German") << "dd.MM.yy"
                                << "15.12.26" << QDate(2026, 12, 15);
        QTest::newRow("German, four digits") << "dd.MM.yy"
                                             << "15.12.2026" << QDate(2026, 12, 15);
        QTest::newRow("German, 1975") << "dd.MM.yy"
                                      << "01.02.75" << QDate(1975, 2, 1);
        QTest::newRow("American") << "M/d/yy"
                                  << "12/5/26" << QDate(2026, 12, 5);
        QTest::newRow("French") << "dd/MM/yyyy"
                                << " 15/12/2026 " << QDate(2026, 12, 15);
        QTest::newRow("Canadian") << "yyyy-MM-dd"
                                  << "2026-12-15" << QDate(2026, 12, 15);
        // An abbreviated English month name under "MMM".
        QTest::newRow("C") << "d MMM yyyy"
                           << "5 Dec 2026" << QDate(2026, 12, 5);
        QTest::newRow("no such day") << "dd.MM.yy"
                                     << "31.02.26" << QDate();
        QTest::newRow("another separator") << "dd.MM.yy"
                                           << "15:12:26" << QDate();
        // A full month name in lower case matches "MMM", and a two-digit year is read under "yyyy"
        // as well.
        QTest::newRow("month name") << "d MMM yyyy"
                                    << "5 december 26" << QDate(2026, 12, 5);
        // With the year left out, the date takes today's year.
        QTest::newRow("day and month, German") << "dd.MM.yy"
                                               << "19.12." << QDate(2026, 12, 19);
        QTest::newRow("year first") << "yyyy-MM-dd"
                                    << "27-2-1" << QDate(2027, 2, 1);
        // A year-first format given two parts takes them as month and day, in today's year.
        QTest::newRow("year first, day and month") << "yyyy-MM-dd"
                                                   << "12-19" << QDate(2026, 12, 19);
        QTest::newRow("trailing separators") << "yyyy. MM. dd."
                                             << "2026. 1. 9." << QDate(2026, 1, 9);
        // With today in 2026, the two-digit window runs from 1956 to 2055: "56" is 1956 and "55"
        // is 2055.
        QTest::newRow("window's first year") << "dd/MM/yyyy"
                                             << "1/1/56" << QDate(1956, 1, 1);
        QTest::newRow("window's last year") << "dd/MM/yyyy"
                                            << "31/12/55" << QDate(2055, 12, 31);
        // 2001 has no 29 February, so the date is refused, not moved to another day.
        QTest::newRow("no leap day in 2001") << "dd.MM.yy"
                                             << "29.02.01" << QDate();
        QTest::newRow("three-digit year") << "dd/MM/yyyy"
                                          << "1/2/202" << QDate();
        QTest::newRow("three-digit day") << "dd/MM/yyyy"
                                         << "001/2/2026" << QDate();
        // A sign, a lone number, a three-digit day or year, and a fourth part are each refused.
        QTest::newRow("sign") << "dd/MM/yyyy"
                              << "-1/2" << QDate();
        QTest::newRow("a number") << "dd/MM/yyyy"
                                  << "12" << QDate();
        QTest::newRow("four parts") << "dd/MM/yyyy"
                                    << "1/2/3/2026" << QDate();
        // Blanks around the separators are ignored, and blanks alone can stand as separators.
        QTest::newRow("blanks around the separators") << "dd/MM/yyyy"
                                                      << "5 / 12 /  2026" << QDate(2026, 12, 5);
        QTest::newRow("blanks alone") << "dd/MM/yyyy"
                                      << "5 12\t2026" << QDate(2026, 12, 5);
        // An empty part between two separators is refused.
        QTest::newRow("two separators in a row") << "dd/MM/yyyy"
                                                 << "5//12/2026" << QDate();
        // A month name must be set apart from the day, and only the English names are known.
        QTest::newRow("month name against the day") << "d MMM yyyy"
                                                    << "5dec 2026" << QDate();
        QTest::newRow("month name of another language") << "d MMM yyyy"
                                                        << "5 déc. 2026" << QDate();
    }
    void typedDates() {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        // Today is passed in, so the year window and the missing-year cases are fixed.
        QCOMPARE(qdl::readRegionalDate(typed, format, QDate(2026, 12, 11)), date);
    }

    // Dates as people type them, in the short format of each locale; the leap day is checked in
    // the year the window gives.
    void typedDatesInEachLocale_data() { qdltest::typedDateRows(); }
    void typedDatesInEachLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        // The format comes from the locale itself, not from the row.
        const QString format = qdl::regionalFactsOf(QLocale(locale)).shortDateFormat;
        const QDate today = qdltest::TypedDatesToday;
        QCOMPARE(qdl::readRegionalDate(typed, format, today), date);
        // A date shown in the locale's short form reads back as itself.
        for (const QDate shown : {QDate(2025, 1, 3), QDate(2026, 12, 31)})
            QCOMPARE(qdl::readRegionalDate(shown.toString(format), format, today), shown);
    }

    // 1930 and 2500 are accepted, 1929 and 2550 refused.
    void startupRules() {
        QVERIFY(qdl::calendarYearAccepted(QDate(1930, 1, 1)));
        QVERIFY(qdl::calendarYearAccepted(QDate(2500, 12, 31)));
        QVERIFY(!qdl::calendarYearAccepted(QDate(2550, 6, 1)));
        QVERIFY(!qdl::calendarYearAccepted(QDate(1929, 12, 31)));
        // En gives 0, Fr gives 1000, and any other language gives -1.
        QCOMPARE(qdl::languageOffset("En"), 0);
        QCOMPARE(qdl::languageOffset("Fr"), 1000);
        QCOMPARE(qdl::languageOffset("De"), -1);
        // Only the two codes shown give a language; any other code gives an empty text.
        QCOMPARE(qdl::installerLanguageText("1033"), QStringLiteral("En"));
        QCOMPARE(qdl::installerLanguageText("1036"), QStringLiteral("Fr"));
        QCOMPARE(qdl::installerLanguageText("1031"), QString());
        // Each definition is accepted or refused together with its "S" or "L" letter.
        QVERIFY(qdl::screenDefinitionSupported(1024, 768, "S"));
        QVERIFY(qdl::screenDefinitionSupported(800, 600, "L"));
        QVERIFY(!qdl::screenDefinitionSupported(1152, 864, "S"));
        QVERIFY(!qdl::screenDefinitionSupported(1280, 800, "L"));
    }

    void origin() {
        const QDate today(2026, 12, 11);
        // The stored text is yymmdd read through the year window, and wanNi is its day count to
        // today.
        auto o = qdl::boardOrigin("991231", today);
        QCOMPARE(o.firstUse, QDate(1999, 12, 31));
        QCOMPARE(o.wanNi, int(QDate(1999, 12, 31).daysTo(today)));
        // A day after today is replaced by today.
        o = qdl::boardOrigin("261212", today);
        QCOMPARE(o.firstUse, today);
        QCOMPARE(o.wanNi, 0);
        // A stored year 30 is 2030 (after today), not 1930: the index always fits.
        o = qdl::boardOrigin("300101", today);
        QCOMPARE(o.firstUse, today);
        // The oldest day the window can give still fits a 16-bit index with the board's range.
        o = qdl::boardOrigin("560000", today);
        // 31 * 31 is 961; the origin's index plus that must stay under 32767.
        QVERIFY(o.wanNi + 31 * 31 < 32767);
    }
};

QDL_TEST(RegionalRules)
#include "tst_RegionalRules.moc"
