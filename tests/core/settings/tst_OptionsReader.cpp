// Reading the options file into the global state: fallbacks written back, flags, lists, dates,
// the older lock key, the board's date range, and the damaged options that send the loading to
// its error path.
#include "TestMain.h"

#include "StationFixture.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/ini/IniFile.h"
#include "core/settings/OptionsReader.h"

#include <QDir>
#include <QLocale>

using qdl::IniFile;
using qdl::OptionsRead;

namespace {

// Fixed day handed to every station fixture; the dates checked below (alarm limits, BgAcPeriod,
// LastCompact, the board's range) are worked out from it rather than from the clock.
const QDate Today(2026, 12, 11);

// Station whose options file sits in the fixture's temporary folder. By default the file holds
// only the language, so every other key must come from its fallback.
struct Station : qdltest::StationFixture {
    explicit Station(const QByteArray &ini = "[Remember]\nLanguage=En\n") : StationFixture(Today) {
        g.PathIni = folder.file("Quendalimbar.ini");
        // The origin is 1 January 2026, and WanNi counts the days from there to Today: 334 days to
        // 1 December, plus 10, gives 344.
        g.FirstUse = QDate(2026, 1, 1);
        g.WanNi = int(g.FirstUse.daysTo(Today));
        // A null array writes no file at all, which leaves the path free for a test to put
        // something else there.
        if (!ini.isNull())
            folder.write("Quendalimbar.ini", ini);
    }
    // Builds a fresh IniFile on the options path at each call, so the checks see what readOptions
    // left on disk.
    IniFile file() const { return IniFile(g.PathIni); }
    QString value(const char *section, const char *key) const { return file().value(section, key); }
};

} // namespace

// Each slot builds its own Station, so no reading sees options written by another test.
class OptionsReader : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // With only Language stored, the reading writes every missing key with its fallback; the lists
    // below fix both the sections and the order of their keys in the completed file.
    void missingKeysTakeTheirFallbacksAndCompleteTheFile() {
        Station s;
        QCOMPARE(qdl::readOptions(s.g), OptionsRead::Ok);
        const IniFile f = s.file();
        QCOMPARE(f.sections(), QStringList({"Remember", "Security", "Reservation", "Alarm",
                                            "Resource", "Company"}));
        QCOMPARE(f.keys("Remember"),
                 QStringList({"Language", "BackColor", "ForeColor", "SchedulePeriod", "Border",
                              "BookingBorder", "AvailableBorder", "AvailableColor", "Manual",
                              "CheckGroupDate"}));
        QCOMPARE(f.keys("Security"),
                 QStringList({"LockMode", "LockDate", "LockInvoice", "LockDelete"}));
        QCOMPARE(f.keys("Reservation"),
                 QStringList({"WithFrame", "YearKeep", "Libelle", "BackColor", "ForeColor", "Grid",
                              "RefreshScreen", "NbSecond", "Updating"}));
        QCOMPARE(f.keys("Alarm"), QStringList({"WkEnd", "RayePast", "NbDays"}));
        QCOMPARE(f.keys("Resource"), QStringList({"Categorie", "ColorCategorie", "ColorLibelle"}));
        QCOMPARE(f.keys("Company"),
                 QStringList({"BeginPeriod", "UseGroups", "LockGroups", "PrintGroups"}));
        // Lists are stored as items each followed by a backslash: five day colours here, and six
        // empty labels give six backslashes in a row.
        QCOMPARE(f.value("Remember", "BackColor"),
                 QStringLiteral("16761087\\16744703\\13434879\\8454143\\62708\\"));
        QCOMPARE(f.value("Reservation", "Libelle"), QStringLiteral("\\\\\\\\\\\\"));
        QCOMPARE(f.value("Resource", "ColorLibelle"), QStringLiteral("NOOONO"));
        // BeginPeriod falls back to today in yymmdd form: 11 December 2026 gives "261211".
        QCOMPARE(f.value("Company", "BeginPeriod"), QStringLiteral("261211"));

        const qdl::Global_State &g = s.g;
        QCOMPARE(g.Day_BackColor,
                 (std::array<int, 5>{16761087, 16744703, 13434879, 8454143, 62708}));
        QCOMPARE(g.Day_ForeColor, (std::array<int, 5>{0, 0, 0, 0, 0}));
        // Empty list items read as invalid dates or empty strings, one per slot.
        QCOMPARE(g.Schedule_Period, (std::array<QDate, 6>{}));
        QCOMPARE(g.Booking_Label, (std::array<QString, 6>{}));
        QCOMPARE(g.Category_Name, (std::array<QString, 6>{}));
        QCOMPARE(g.Booking_Color,
                 (std::array<int, 6>{65280, 16576, 16711935, 16711680, 65535, 255}));
        QCOMPARE(g.Category_Color,
                 (std::array<int, 6>{32768, 128, 10420383, 10485760, 65535, 202}));
        QCOMPARE(g.Booking_TextFlags, QStringLiteral("NOOONO"));
        QCOMPARE(g.Param_Border, QStringLiteral("O"));
        QCOMPARE(g.Param_Manual, QStringLiteral("N"));
        QCOMPARE(g.Param_CheckGroupDate, QStringLiteral("O"));
        QCOMPARE(g.Param_LockConsultMode, QStringLiteral("N"));
        QCOMPARE(g.Param_LockDate, QStringLiteral("O"));
        QCOMPARE(g.Param_YK, QStringLiteral("3"));
        QCOMPARE(g.Grid_Line, QStringLiteral("L"));
        QCOMPARE(g.Grid_Plane, QStringLiteral("B"));
        QCOMPARE(g.Param_NbSecond, 30);
        QCOMPARE(g.Param_Update, QStringLiteral("O"));
        // Kept as stored; an updating station does not refresh by timer while it updates.
        QCOMPARE(g.Param_RefreshScreen, QStringLiteral("O"));
        QVERIFY(!qdl::refreshesByTimer(g));
        // The fallback day count gives a first alarm limit of today itself.
        QCOMPARE(g.Alarm_Limit[0], Today);
        QCOMPARE(g.Param_UseGroups, QStringLiteral("O"));
        QCOMPARE(g.Param_LockGroups, QStringLiteral("N"));
        // BgAcPeriod follows the BeginPeriod fallback, so it is today as well.
        QCOMPARE(g.BgAcPeriod, Today);
        // No AutoCompact: written by nobody, and no automatic compaction for a month.
        QVERIFY(!f.contains("Remember", "AutoCompact"));
        // 11 December 2026 plus one month gives 11 January 2027.
        QCOMPARE(g.LastCompact, QDate(2027, 1, 11));
        // Language En selects the English names: months in capitals, and days with Sunday first.
        QCOMPARE(g.Month_Name[0], QStringLiteral("JANUARY"));
        QCOMPARE(g.Month_Name[11], QStringLiteral("DECEMBER"));
        QCOMPARE(g.Day_Name[0], QStringLiteral("Sunday"));
        // The board's range: from the origin to the last day of the month before today + 30 months.
        QCOMPARE(g.FirstDate, QDate(2026, 1, 1));
        // Worked through: 11 December 2026 plus 30 months is 11 June 2029. The month before is May
        // 2029, whose last day is 31 May.
        QCOMPARE(g.LastDate, QDate(2029, 5, 31));
        QCOMPARE(g.P_NbJ, int(QDate(2026, 1, 1).daysTo(QDate(2029, 5, 31))));
        // D starts at today's index counted from the origin, 344 here.
        QCOMPARE(g.D, g.WanNi);

        // A second reading finds everything and writes nothing.
        const QByteArray before = s.folder.read("Quendalimbar.ini");
        // The completed file must be stable: Ok again, and the bytes compared below must not
        // change.
        QCOMPARE(qdl::readOptions(s.g), OptionsRead::Ok);
        QCOMPARE(s.folder.read("Quendalimbar.ini"), before);
    }

    void storedValues() {
        // Stored values meant to stress the parsing: lower-case flags, a two-letter grid, numbers
        // with fractions, blanks and letters, a list with seven labels, and a second BackColor in
        // another section.
        Station s("[Remember]\nLanguage=Fr\nForeColor=NO\nBorder=o\nManual=O\n"
                  "SchedulePeriod=260105\\\\\\\\\\\\\nAutoCompact=261201\n"
                  "BackColor=1.5\\2.5\\-3\\x\\ 7\\\n"
                  "[Reservation]\nGrid=XF\nUpdating=N\nRefreshScreen=O\nNbSecond= 2.5 \n"
                  "Libelle=a\\b\\c\\d\\e\\f\\g\\\n"
                  "[Alarm]\nNbDays=1\\-2\\x\\3.7\\\n[Company]\nBeginPeriod=260401\n");
        // 1000 is the offset languageOffset gives for Fr, so the station's language agrees with
        // the stored Language=Fr.
        s.g.Id_Lg = 1000;
        QCOMPARE(qdl::readOptions(s.g), OptionsRead::Ok);
        const qdl::Global_State &g = s.g;
        QCOMPARE(g.Month_Name[0], QStringLiteral("JANVIER"));
        QCOMPARE(g.Day_ForeColor, (std::array<int, 5>{0, 16777215, 16777215, 16777215, 16777215}));
        // Each item traced: "1.5" and "2.5" both give 2 (halves to the even number), "-3" stays
        // -3, "x" is no number and gives 0, and " 7" gives 7 once its blank is dropped.
        QCOMPARE(g.Day_BackColor, (std::array<int, 5>{2, 2, -3, 0, 7}));
        // The stored "o" is not taken as "O", so the border flag reads as "N", while the file
        // keeps the "o".
        QCOMPARE(g.Param_Border, QStringLiteral("N"));
        QCOMPARE(g.Param_Manual, QStringLiteral("O"));
        // 260105 is yymmdd for 5 January 2026; the five empty items stay invalid dates.
        QCOMPARE(g.Schedule_Period[0], QDate(2026, 1, 5));
        QVERIFY(!g.Schedule_Period[1].isValid());
        // A stored AutoCompact is taken as the last compaction day unchanged: 261201 gives 1
        // December 2026.
        QCOMPARE(g.LastCompact, QDate(2026, 12, 1));
        // Grid holds two letters: the first goes to Grid_Line and the second to Grid_Plane.
        QCOMPARE(g.Grid_Line, QStringLiteral("X"));
        QCOMPARE(g.Grid_Plane, QStringLiteral("F"));
        QCOMPARE(g.Param_Update, QStringLiteral("N"));
        QCOMPARE(g.Param_RefreshScreen, QStringLiteral("O"));
        QVERIFY(qdl::refreshesByTimer(g));                 // a consulting station refreshes
        QCOMPARE(g.Param_NbSecond, 2);                     // halves go to the even number
        QCOMPARE(g.Booking_Label[5], QStringLiteral("f")); // items beyond six are ignored
        QCOMPARE(g.Alarm_NbDays[2], QStringLiteral("x"));
        // Counts traced: "1" gives +1 day, "-2" gives -2, "x" counts as 0, and "3.7" gives +3 with
        // its fraction dropped.
        QCOMPARE(g.Alarm_Limit[0], Today.addDays(1));
        QCOMPARE(g.Alarm_Limit[1], Today.addDays(-2));
        QCOMPARE(g.Alarm_Limit[2], Today);
        QCOMPARE(g.Alarm_Limit[3], Today.addDays(3));
        // BeginPeriod 260401 gives 1 April 2026.
        QCOMPARE(g.BgAcPeriod, QDate(2026, 4, 1));
        // Values that were there stay as they were.
        QCOMPARE(s.value("Remember", "Border"), QStringLiteral("o"));
        // Compared after trimming, so only the number itself has to survive, whatever happens to
        // the blanks around it.
        QCOMPARE(s.value("Reservation", "NbSecond").trimmed(), QStringLiteral("2.5"));
    }

    // The alarm limits: today plus each day count as the options window takes it, read with the
    // station's regional symbols, in whole days (the fraction dropped); a text that is no number
    // counts as 0. The counts stay as stored.
    void alarmLimitsFromTheCountsAsTyped_data() {
        // Locale name, the NbDays text as stored, and the whole-day offsets expected for its four
        // items.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("counts");
        QTest::addColumn<QList<int>>("days");
        // "2." gives 2, "1.5" gives 1, "-1.5" gives -1 (the fraction is dropped toward zero), and
        // "3x" is no number, so 0.
        QTest::newRow("English") << "en_US"
                                 << "2.\\1.5\\-1.5\\3x\\" << QList<int>{2, 1, -1, 0};
        // "1,000" gives 1000 with the comma as the group symbol, "0,500" gives 0, " 4 " gives 4
        // with its blanks, and "1e1" gives 10.
        QTest::newRow("English, grouped")
            << "en_US"
            << "1,000\\0,500\\ 4 \\1e1\\" << QList<int>{1000, 0, 4, 10};
        // With the comma as the decimal symbol: "2," gives 2, "1,5" gives 1, "2.5" gives 2, and
        // "-,5" gives 0.
        QTest::newRow("French") << "fr_FR"
                                << "2,\\1,5\\2.5\\-,5\\" << QList<int>{2, 1, 2, 0};
        // "2," gives 2 and "2,5" gives 2, while "1.5" gives 0 and "1.000" gives 1000.
        QTest::newRow("German") << "de_DE"
                                << "2,\\1.5\\2,5\\1.000\\" << QList<int>{2, 0, 2, 1000};
    }
    void alarmLimitsFromTheCountsAsTyped() {
        QFETCH(QString, locale);
        QFETCH(QString, counts);
        QFETCH(QList<int>, days);
        Station s("[Remember]\nLanguage=En\n[Alarm]\nNbDays=" + counts.toUtf8() + "\n");
        // The regional facts are swapped in after the fixture is built but before the reading, so
        // the counts are read with this locale's symbols.
        s.system.regionalFacts = qdl::regionalFactsOf(QLocale(locale));
        QCOMPARE(qdl::readOptions(s.g), OptionsRead::Ok);
        for (int k = 0; k < 4; ++k) {
            // section takes the k-th backslash-separated item, which must be kept exactly as
            // typed.
            QCOMPARE(s.g.Alarm_NbDays[k], counts.section('\\', k, k));
            QCOMPARE(s.g.Alarm_Limit[k], Today.addDays(days[k]));
        }
    }

    // Each row holds the older LockPlanning value and what Updating and LockMode must become from
    // it.
    void olderLockKey_data() {
        QTest::addColumn<QString>("lockPlanning");
        QTest::addColumn<QString>("updating");
        QTest::addColumn<QString>("lockMode");
        QTest::newRow("locked") << "O"
                                << "N"
                                << "O";
        QTest::newRow("not locked") << "N"
                                    << "O"
                                    << "N";
    }
    void olderLockKey() {
        QFETCH(QString, lockPlanning);
        QFETCH(QString, updating);
        QFETCH(QString, lockMode);
        // LockMode and Updating are stored as Z, so a passing row shows both were replaced from
        // LockPlanning and not kept.
        Station s("[Remember]\nLanguage=En\n[Security]\nLockMode=Z\nLockMenu=O\nLockPlanning=" +
                  lockPlanning.toLatin1() + "\n[Reservation]\nUpdating=Z\n");
        QCOMPARE(qdl::readOptions(s.g), OptionsRead::Ok);
        QCOMPARE(s.value("Reservation", "Updating"), updating);
        QCOMPARE(s.value("Security", "LockMode"), lockMode);
        // After the move, neither older key is left in the file.
        QVERIFY(!s.file().contains("Security", "LockPlanning"));
        QVERIFY(!s.file().contains("Security", "LockMenu"));
        QCOMPARE(s.g.Param_Update, updating);
        QCOMPARE(s.g.Param_LockConsultMode, lockMode);
    }

    void damagedOption_data() {
        // Damage means too few list items, a number out of range, or a period that is no date.
        // Extra items (the seventh label) and non-numeric colour items are tolerated instead.
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("two day colours") << QByteArray("BackColor=1\\2\\\n");
        QTest::newRow("five category colours")
            << QByteArray("[Resource]\nColorCategorie=1\\2\\3\\4\\5\\\n");
        // 99999999999 does not fit in 32 bits.
        QTest::newRow("colour beyond 32 bits")
            << QByteArray("[Reservation]\nBackColor=99999999999\\1\\1\\1\\1\\1\\\n");
        QTest::newRow("interval not a number") << QByteArray("[Reservation]\nNbSecond=abc\n");
        // 40000 is above 32767, the largest signed 16-bit value.
        QTest::newRow("interval beyond 16 bits") << QByteArray("[Reservation]\nNbSecond=40000\n");
        QTest::newRow("three alarm counts") << QByteArray("[Alarm]\nNbDays=0\\0\\0\\\n");
        QTest::newRow("period without a date") << QByteArray("SchedulePeriod=-10101\\\\\\\\\\\\\n");
    }
    void damagedOption() {
        QFETCH(QByteArray, ini);
        // Rows that start with a key belong to [Remember].
        Station s("[Remember]\nLanguage=En\n" + ini);
        // Snapshot of the file before the reading, compared byte for byte afterwards.
        const QByteArray before = s.folder.read("Quendalimbar.ini");
        QCOMPARE(qdl::readOptions(s.g), OptionsRead::Damaged);
        // The damaged file is left as it was, to be kept aside before its reset: no fallback is
        // written into it.
        QCOMPARE(s.folder.read("Quendalimbar.ini"), before);
    }

    void originTooFarBackIsDamaged() {
        Station s;
        // Only FirstUse changes; WanNi keeps the fixture's 344, so the Damaged verdict comes from
        // the origin day itself.
        s.g.FirstUse = QDate(1930, 1, 1);
        QCOMPARE(qdl::readOptions(s.g), OptionsRead::Damaged);
    }

    void unreadableFileIsLeftAlone() {
        // A null array, so no options file is written and a folder can be made at its path.
        Station s{QByteArray()};
        QVERIFY(QDir().mkdir(s.g.PathIni)); // a folder where the file should be
        qdl::FileReason why;
        // The optional FileReason out-parameter tells why the file could not be read.
        QCOMPARE(qdl::readOptions(s.g, &why), OptionsRead::Unreadable);
        QCOMPARE(why.kind, qdl::FileReason::Folder);
        // The folder found at the options path is left in place, not replaced by a file.
        QVERIFY(QFileInfo(s.g.PathIni).isDir());
    }

    void refreshInterval() {
        // Seconds become milliseconds, capped at 65535: 65 gives 65000, while 66 would give 66000
        // and is cut to 65535. Zero or negative counts give 0.
        QCOMPARE(qdl::refreshTimerInterval(30), 30000);
        QCOMPARE(qdl::refreshTimerInterval(65), 65000);
        QCOMPARE(qdl::refreshTimerInterval(66), 65535);
        QCOMPARE(qdl::refreshTimerInterval(0), 0);
        QCOMPARE(qdl::refreshTimerInterval(-5), 0);
        // August 2026 plus 30 months is February 2029; the month before ends on 31 January 2029.
        QCOMPARE(qdl::boardLastDate(QDate(2026, 8, 31)), QDate(2029, 1, 31));
    }
};

// The class is declared with Q_OBJECT in this .cpp file, so its moc output must be included after
// it.
QDL_TEST(OptionsReader)
#include "tst_OptionsReader.moc"
