// The option table: every key of a new options file comes from it, in its order and with its
// values; a flag reads alike from the file and from the state, whatever letter it holds; the
// typed reads take the fallbacks, the completing read writes them, lists keep their length.
#include "IniFolderTest.h"
#include "TestMain.h"

#include "core/platform/ini/IniFile.h"
#include "core/settings/DefaultIni.h"
#include "core/settings/OptionKeys.h"

#include <QSet>

using namespace qdl;

Q_DECLARE_METATYPE(qdl::OptionId)

class OptionKeysTest : public qdltest::IniFolderTest {
    Q_OBJECT

private Q_SLOTS:
    void tableIsIndexedByIdAndNamesItsKeysOnce() {
        QSet<QString> names;
        int index = 0;
        for (const OptionKey &k : optionKeys()) {
            QCOMPARE(int(k.id), index++);
            QCOMPARE(&optionKey(k.id), &k);
            const QString name = (k.sectionName() + QLatin1Char('/') + k.keyName()).toLower();
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
            // Only the lists and rows have items; an older key is never written.
            QCOMPARE(k.items > 0, k.kind == OptionKind::List || k.kind == OptionKind::Colours ||
                                      k.kind == OptionKind::FlagRow);
            QVERIFY(!(k.older && k.atCreation()));
        }
        QCOMPARE(findOptionKey("reservation", "UPDATING"),
                 &optionKey(OptionId::Reservation_Updating));
        QCOMPARE(findOptionKey("Remember", "AccesPlanning")->older, true);
        QCOMPARE(findOptionKey("Remember", "Nothing"), nullptr);
    }

    void newFileHoldsTheTablesKeysInItsOrder() {
        qdltest::FixedToday clock(QDate(2027, 3, 5));
        QVERIFY(Create_DefaultIni(ini, QStringLiteral("/home/anna/Documents")));
        const IniFile file(ini);
        QStringList written, expected;
        for (const QString &section : file.sections())
            for (const QString &key : file.keys(section))
                written << section + QLatin1Char('/') + key;
        for (const OptionKey &k : optionKeys()) {
            if (!k.atCreation())
                continue;
            expected << k.sectionName() + QLatin1Char('/') + k.keyName();
            QCOMPARE(file.value(k.sectionName(), k.keyName()),
                     newFileValue(k.id, QDate(2027, 3, 5), QStringLiteral("/home/anna/Documents")));
        }
        // Sections come in the order of their first key.
        QCOMPARE(written, expected);
        QCOMPARE(file.sections(),
                 QStringList({"Remember", "Security", "Ombrelastica", "AvailabilityOnline",
                              "Reservation", "Alarm", "Resource", "Company"}));
    }

    // Per flag, what a file holding "O", "N", "", "o", "1 x" or no key at all means.
    void flagsReadAlikeEverywhere_data() {
        QTest::addColumn<OptionId>("id");
        QTest::addColumn<QString>("reading"); // O N "" o garbage missing; Y yes, N no
        const auto row = [](const char *name, OptionId id, const char *reading) {
            QTest::newRow(name) << id << QString::fromLatin1(reading);
        };
        // Yes only for "O"; an empty value is the fallback.
        row("RegionalSetting", OptionId::Remember_RegionalSetting, "YNYNNY");
        row("Border", OptionId::Remember_Border, "YNYNNY");
        row("BookingBorder", OptionId::Remember_BookingBorder, "YNYNNY");
        row("AvailableBorder", OptionId::Remember_AvailableBorder, "YNYNNY");
        row("AvailableColor", OptionId::Remember_AvailableColor, "YNYNNY");
        row("Manual", OptionId::Remember_Manual, "YNNNNN");
        row("CheckGroupDate", OptionId::Remember_CheckGroupDate, "YNYNNY");
        row("LockMode", OptionId::Security_LockMode, "YNNNNN");
        row("LockDate", OptionId::Security_LockDate, "YNYNNY");
        row("WithFrame", OptionId::Reservation_WithFrame, "YNNNNN");
        row("Updating", OptionId::Reservation_Updating, "YNYNNY");
        row("RefreshScreen", OptionId::Reservation_RefreshScreen, "YNYNNY");
        row("IdBord", OptionId::Company_IdBord, "YNYNNY");
        row("VrfA4", OptionId::Company_VrfA4, "YNYNNY");
        row("SymbolBefore", OptionId::Company_SymbolBefore, "YNNNNN");
        row("OnlyIfDecExist", OptionId::Company_OnlyIfDecExist, "YNYNNY");
        row("LockGroups", OptionId::Company_LockGroups, "YNNNNN");
        row("Verify", OptionId::Ombrelastica_Verify, "YNNNNN");
        row("LockPlanning", OptionId::Security_LockPlanning, "YNNNNN");
        // No only for "N".
        row("LockInvoice", OptionId::Security_LockInvoice, "YNYYYY");
        row("LockDelete", OptionId::Security_LockDelete, "YNYYYY");
        row("WkEnd", OptionId::Alarm_WkEnd, "YNYYYY");
        row("RayePast", OptionId::Alarm_RayePast, "YNYYYY");
        row("Extension", OptionId::Alarm_Extension, "YNNYYN");
        row("Stopgap", OptionId::Company_Stopgap, "YNNYYN");
        row("UseGroups", OptionId::Company_UseGroups, "YNYYYY");
        row("PrintGroups", OptionId::Company_PrintGroups, "YNYYYY");
        row("MaskPassword", OptionId::Security_MaskPassword, "YNYYYY");
    }
    void flagsReadAlikeEverywhere() {
        QFETCH(OptionId, id);
        QFETCH(QString, reading);
        const OptionKey &k = optionKey(id);
        QCOMPARE(k.kind, OptionKind::Flag);
        const QStringList values = {"O", "N", "", "o", "1 x"};
        for (int i = 0; i <= values.size(); ++i) {
            const bool expected = reading.at(i) == QLatin1Char('Y');
            IniFile file;
            if (i < values.size()) {
                writeOption(file, id, values.at(i));
                QCOMPARE(flagOn(id, values.at(i)), expected);
            }
            QCOMPARE(readFlag(file, id), expected);
        }
        // A flag written is read back.
        for (const bool on : {true, false}) {
            IniFile file;
            writeFlag(file, id, on);
            QCOMPARE(file.value(k.sectionName(), k.keyName()), flagText(on));
            QCOMPARE(readFlag(file, id), on);
        }
    }

    void flagRowsReadLetterByLetter() {
        // Text colours: "N" black, any other letter or none white; an empty row is the fallback.
        for (const OptionId id : {OptionId::Remember_ForeColor, OptionId::Reservation_ForeColor,
                                  OptionId::Resource_ColorLibelle}) {
            QCOMPARE(flagRowItem(id, "NOxn", 0), false);
            QCOMPARE(flagRowItem(id, "NOxn", 1), true);
            QCOMPARE(flagRowItem(id, "NOxn", 2), true);
            QCOMPARE(flagRowItem(id, "NOxn", 3), true);
            QCOMPARE(flagRowItem(id, "NOxn", 7), true);
        }
        QCOMPARE(flagRowItem(OptionId::Resource_ColorLibelle, "", 0), false); // "NOOONO"
        // Ticks and bold lines: only "O".
        QCOMPARE(flagRowItem(OptionId::Company_IdBold, "NNo", 2), false);
        QCOMPARE(flagRowItem(OptionId::Company_IdBold, "", 2), true); // "ONONNNN"
        QCOMPARE(flagRowItem(OptionId::Alarm_Printing, "O", 1), false);
        QCOMPARE(flagRowItem(OptionId::Alarm_Printing, "", 4), false); // "OONNN", not "OONNO"
    }

    void readsTakeTheFallbackAndCompletingWritesIt() {
        folder->write("Quendalimbar.ini",
                      "[Reservation]\nLibelle=\nYearKeep=5\n[Company]\nNbDecimal=\n");
        IniFile file(ini);
        const QDate day(2027, 3, 5);
        // Where the fallback differs from a new file's value.
        QCOMPARE(readOption(file, OptionId::Reservation_Libelle), QStringLiteral("\\\\\\\\\\\\"));
        QCOMPARE(readOption(file, OptionId::Company_NbDecimal), QStringLiteral("2"));
        QCOMPARE(readOption(file, OptionId::Resource_ColorLibelle), QStringLiteral("NOOONO"));
        QCOMPARE(readOption(file, OptionId::Company_BeginPeriod, day), QStringLiteral("270305"));
        QCOMPARE(readOption(file, OptionId::Reservation_YearKeep), QStringLiteral("5"));
        QCOMPARE(fallbackValue(OptionId::Alarm_Printing), QStringLiteral("OONNN"));
        QCOMPARE(newFileValue(OptionId::Alarm_Printing, day, {}), QStringLiteral("OONNO"));
        // No fallback: empty stays empty.
        QCOMPARE(readOption(file, OptionId::Remember_AutoCompact), QString());
        QCOMPARE(readOption(ini, OptionId::Company_NbDecimal), QStringLiteral("2"));
        QVERIFY(!file.contains("Resource", "ColorLibelle"));

        bool written = true;
        QCOMPARE(readOptionCompleting(file, OptionId::Reservation_YearKeep, &written),
                 QStringLiteral("5"));
        QVERIFY(!written);
        QCOMPARE(readOptionCompleting(file, OptionId::Remember_AutoCompact, &written), QString());
        QVERIFY(!written);
        QVERIFY(!file.contains("Remember", "AutoCompact"));
        QCOMPARE(readOptionCompleting(file, OptionId::Reservation_Libelle, &written),
                 QStringLiteral("\\\\\\\\\\\\"));
        QVERIFY(written);
        QCOMPARE(file.value("Reservation", "Libelle"), QStringLiteral("\\\\\\\\\\\\"));

        // Through the file on disk, one write each.
        QVERIFY(writeOption(ini, OptionId::Company_Comment, QStringLiteral("Thanks")));
        QCOMPARE(readOption(ini, OptionId::Company_Comment), QStringLiteral("Thanks"));
        QVERIFY(readFlag(ini, OptionId::Reservation_Updating)); // missing: "O"
        QVERIFY(removeOption(file, OptionId::Reservation_YearKeep));
        QVERIFY(!removeOption(file, OptionId::Reservation_YearKeep));

        // Lists give as many items as their key has.
        QCOMPARE(*listItems(OptionId::Alarm_NbDays, "1\\2\\3\\4\\5\\"),
                 QStringList({"1", "2", "3", "4"}));
        QVERIFY(!listItems(OptionId::Remember_BackColor, "1\\2\\3\\4\\"));
    }
};

QDL_TEST(OptionKeysTest)
#include "tst_OptionKeys.moc"
