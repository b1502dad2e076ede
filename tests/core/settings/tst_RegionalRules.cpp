// The rules of the regional-settings check and of the start-up: regional formats, calendar year,
// languages, screen definitions and the board's origin day.
#include "TestMain.h"

#include "core/settings/RegionalCheck.h"
#include "core/settings/RegionalDates.h"
#include "core/settings/StartupRules.h"

class RegionalRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void regional_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("thousand");
        QTest::addColumn<bool>("dateOk");
        QTest::addColumn<bool>("decimalOk");
        QTest::addColumn<int>("thousandMessage");
        const QString nbsp(QChar(0xA0));
        QTest::newRow("dd/MM/yyyy , blank") << "dd/MM/yyyy"
                                            << ","
                                            << " " << true << true << 0;
        QTest::newRow("d/M/yy") << "d/M/yy"
                                << "."
                                << "," << true << true << 0;
        QTest::newRow("day and month names") << "dddd d MMMM yyyy"
                                             << "."
                                             << "," << false << true << 0;
        QTest::newRow("five year letters") << "dd/MM/yyyyy"
                                           << "."
                                           << "," << false << true << 0;
        QTest::newRow("thousand equals decimal") << "dd/MM/yy"
                                                 << ","
                                                 << "," << true << true << 574;
        QTest::newRow("semicolons") << "dd/MM/yy"
                                    << ";"
                                    << ";" << true << false << 577;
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
        QTest::newRow("two blanks") << "dd/MM/yyyy"
                                    << ","
                                    << "  " << true << true << 577;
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
        qdl::RegionalFacts facts;
        facts.shortDateFormat = date;
        facts.decimalSymbol = decimal;
        facts.thousandSymbol = thousand;
        const qdl::RegionalVerdict v = qdl::judgeRegionalSettings(facts);
        QCOMPARE(v.dateAccepted, dateOk);
        QCOMPARE(v.decimalAccepted, decimalOk);
        QCOMPARE(v.thousandMessage, thousandMessage);
        QCOMPARE(v.thousandAccepted, thousandMessage == 0);
        QCOMPARE(v.accepted(), dateOk && decimalOk && thousandMessage == 0);
    }

    // A date typed in the system's short form; a two-digit year in the window around today.
    void typedDates_data() {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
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
        QTest::newRow("C") << "d MMM yyyy"
                           << "5 Dec 2026" << QDate(2026, 12, 5);
        QTest::newRow("no such day") << "dd.MM.yy"
                                     << "31.02.26" << QDate();
        QTest::newRow("another form") << "dd.MM.yy"
                                      << "15/12/26" << QDate();
    }
    void typedDates() {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QCOMPARE(qdl::readRegionalDate(typed, format, QDate(2026, 12, 11)), date);
    }

    void startupRules() {
        QVERIFY(qdl::calendarYearAccepted(QDate(1930, 1, 1)));
        QVERIFY(qdl::calendarYearAccepted(QDate(2500, 12, 31)));
        QVERIFY(!qdl::calendarYearAccepted(QDate(2550, 6, 1)));
        QVERIFY(!qdl::calendarYearAccepted(QDate(1929, 12, 31)));
        QCOMPARE(qdl::languageOffset("En"), 0);
        QCOMPARE(qdl::languageOffset("Fr"), 1000);
        QCOMPARE(qdl::languageOffset("De"), -1);
        QCOMPARE(qdl::installerLanguageText("1033"), QStringLiteral("En"));
        QCOMPARE(qdl::installerLanguageText("1036"), QStringLiteral("Fr"));
        QCOMPARE(qdl::installerLanguageText("1031"), QString());
        QVERIFY(qdl::screenDefinitionSupported(1024, 768, "S"));
        QVERIFY(qdl::screenDefinitionSupported(800, 600, "L"));
        QVERIFY(!qdl::screenDefinitionSupported(1152, 864, "S"));
        QVERIFY(!qdl::screenDefinitionSupported(1280, 800, "L"));
    }

    void origin() {
        const QDate today(2026, 12, 11);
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
        QVERIFY(o.wanNi + 31 * 31 < 32767);
    }
};

QDL_TEST(RegionalRules)
#include "tst_RegionalRules.moc"
