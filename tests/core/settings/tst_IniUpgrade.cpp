// Bringing the options file up to date: creation, taking over an older version's settings, and
// the upgrade steps from each older version.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/platform/Version.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/AccessCodes.h"
#include "core/settings/IniUpgrade.h"
#include "core/settings/Value_Scrambler.h"

#include <QFileInfo>

using namespace qdl;

namespace {

// A file of an older version, with something for every step to change.
QByteArray olderFile(const char *version) {
    // Builds an older file with input for every step: four-entry colour lists for the colour step,
    // clear codes in Remember and LockDate in Reservation for the 3.5 step, InvoiceNb for the 4.0
    // step, and the web keys in Security for the 5.0 step.
    return QByteArray("[Remember]\nLanguage=En\nVersion=") + version +
           "\nBackColor=1\\2\\3\\4\\\nForeColor=NNNN\nAccesPlanning=Open Sesame\nAccesOptions=\n"
           "[Reservation]\nLockDate=N\n"
           "[Security]\nWebPassword=3A3B\nWebUserId=anna\nNbDays=60\nCodeNeeded=O\n"
           "[Company]\nInvoiceNb=12\n";
}

} // namespace

// Uses its own station with a fixed date, so that BeginPeriod and the other date keys are
// predictable.
class IniUpgradeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<qdltest::StationFixture> station;
    qdltest::TempProgramFolder *folder = nullptr;
    // Records every message box shown, so a test can check which message ids appeared, or that
    // none did.
    qdltest::ScriptedMessages *messages = nullptr;
    QString ini;
    const QString perso = QStringLiteral("/home/anna/Documents");

    // The "<missing>" default tells an absent key from one that is present and empty, because
    // Ini_Read returns the default only for an absent key.
    QString read(const char *section, const char *key) const {
        return Ini_Read(section, key, "<missing>", ini);
    }

private Q_SLOTS:
    void init() {
        station = std::make_unique<qdltest::StationFixture>(QDate(2027, 3, 5));
        folder = &station->folder;
        messages = &station->messages;
        ini = folder->file("Quendalimbar.ini");
    }
    void cleanup() {
        folder = nullptr;
        messages = nullptr;
        station.reset();
    }

    // The later tests expect this text in Remember Version.
    void runningVersionText() { QCOMPARE(runningVersion(), QStringLiteral("5.28")); }

    void noFileIsCreatedWithTheRunningVersion() {
        // With no file, one is created from the defaults with the running version and LastFile
        // taken from perso, but with no Language key.
        QCOMPARE(UpdateIni_Main(ini, perso, 0), IniUpgradeResult::Created);
        QCOMPARE(read("Remember", "Version"), QStringLiteral("5.28"));
        QCOMPARE(read("Remember", "LastFile"), perso);
        QCOMPARE(read("Remember", "Language"), QStringLiteral("<missing>"));
        QCOMPARE(read("Security", "LockDate"), QStringLiteral("O"));
        // A second pass at the first start finds no language: the file is new again.
        Ini_Write("Remember", "Language", "Fr", ini);
        const QByteArray before = folder->read("Quendalimbar.ini");
        QCOMPARE(UpdateIni_Main(ini, perso, 0), IniUpgradeResult::UpToDate);
        QCOMPARE(folder->read("Quendalimbar.ini"), before);
        QVERIFY(messages->shown.isEmpty());
    }

    void fileWithoutLanguageIsRecreated() {
        // An empty Language counts as no file, so defaults replace values such as Border and
        // NbDecimal.
        folder->write("Quendalimbar.ini",
                      "[Remember]\nLanguage=\nVersion=5.28\nBorder=N\n[Company]\nNbDecimal=2\n");
        QCOMPARE(UpdateIni_Main(ini, perso, 0), IniUpgradeResult::Created);
        QCOMPARE(read("Remember", "Border"), QStringLiteral("O"));
        QCOMPARE(read("Company", "NbDecimal"), QStringLiteral("0"));
    }

    // One row per recorded version. Each flag says whether a step must run: the colour step runs
    // only when no version is recorded, the 3.5 step up to 3.5, the 4.0 step up to 4.0 and the 5.0
    // step up to 4.80.
    void upgradeStepsFromEachVersion_data() {
        QTest::addColumn<QByteArray>("version");
        QTest::addColumn<bool>("colors");
        QTest::addColumn<bool>("step35");
        QTest::addColumn<bool>("step40");
        QTest::addColumn<bool>("step50");
        QTest::newRow("none recorded") << QByteArray("") << true << true << true << true;
        QTest::newRow("3.5") << QByteArray("3.5") << false << true << true << true;
        QTest::newRow("4.0") << QByteArray("4.0") << false << false << true << true;
        QTest::newRow("4.80") << QByteArray("4.80") << false << false << false << true;
        QTest::newRow("5.20") << QByteArray("5.20") << false << false << false << false;
        QTest::newRow("running") << QByteArray("5.28") << false << false << false << false;
    }
    void upgradeStepsFromEachVersion() {
        QFETCH(QByteArray, version);
        QFETCH(bool, colors);
        QFETCH(bool, step35);
        QFETCH(bool, step40);
        QFETCH(bool, step50);
        folder->write("Quendalimbar.ini", olderFile(version.constData()));
        const QByteArray before = folder->read("Quendalimbar.ini");
        const IniUpgradeResult result = UpdateIni_Main(ini, perso, 0);
        // Upgraded is expected whenever the 3.5 or 5.0 step runs. Otherwise the result is UpToDate
        // and the file must be byte-identical.
        QCOMPARE(result,
                 step50 || step35 ? IniUpgradeResult::Upgraded : IniUpgradeResult::UpToDate);
        if (!step50 && !step35)
            QCOMPARE(folder->read("Quendalimbar.ini"), before);

        // With a four-entry list, the colour step adds a fifth background colour, the same as
        // kGolden's fifth entry, and a fifth N foreground flag.
        QCOMPARE(read("Remember", "BackColor"),
                 colors ? QStringLiteral("1\\2\\3\\4\\62708\\") : QStringLiteral("1\\2\\3\\4\\"));
        QCOMPARE(read("Remember", "ForeColor"),
                 colors ? QStringLiteral("NNNNN") : QStringLiteral("NNNN"));

        // The 3.5 step adds Alarm Extension and moves LockDate from Reservation to Security with
        // its value N. It also adds LockInvoice and LockDelete as O.
        QCOMPARE(read("Alarm", "Extension"),
                 step35 ? QStringLiteral("N") : QStringLiteral("<missing>"));
        QCOMPARE(read("Reservation", "LockDate"),
                 step35 ? QStringLiteral("<missing>") : QStringLiteral("N"));
        QCOMPARE(read("Security", "LockDate"),
                 step35 ? QStringLiteral("N") : QStringLiteral("<missing>"));
        QCOMPARE(read("Security", "LockInvoice"),
                 step35 ? QStringLiteral("O") : QStringLiteral("<missing>"));
        QCOMPARE(read("Security", "LockDelete"),
                 step35 ? QStringLiteral("O") : QStringLiteral("<missing>"));
        if (step35) {
            // The clear codes left `Remember`; the code is kept as a hash, the empty one as "no
            // code".
            QCOMPARE(read("Remember", "AccesPlanning"), QStringLiteral("<missing>"));
            QCOMPARE(read("Remember", "AccesOptions"), QStringLiteral("<missing>"));
            QCOMPARE(AccessCodes::state(ini, AccessCodeKind::Planning), AccessCodeState::Hashed);
            QVERIFY(
                AccessCodes::check(ini, AccessCodeKind::Planning, QStringLiteral("Open Sesame")));
            QCOMPARE(AccessCodes::state(ini, AccessCodeKind::Options), AccessCodeState::NoCode);
            QVERIFY(!folder->read("Quendalimbar.ini").contains("Sesame"));
        } else {
            // Without the 3.5 step, the clear code stays where it was.
            QCOMPARE(read("Remember", "AccesPlanning"), QStringLiteral("Open Sesame"));
        }

        // The 4.0 step removes Company InvoiceNb.
        QCOMPARE(read("Company", "InvoiceNb"),
                 step40 ? QStringLiteral("<missing>") : QStringLiteral("12"));

        // The 5.0 step moves WebPassword, WebUserId and NbDays from Security to Ombrelastica as
        // PasswordF, UserNameF and NbDays.
        QCOMPARE(read("Ombrelastica", "PasswordF"),
                 step50 ? QStringLiteral("3A3B") : QStringLiteral("<missing>"));
        QCOMPARE(read("Ombrelastica", "UserNameF"),
                 step50 ? QStringLiteral("anna") : QStringLiteral("<missing>"));
        QCOMPARE(read("Ombrelastica", "NbDays"),
                 step50 ? QStringLiteral("60") : QStringLiteral("<missing>"));
        // All four Security keys are gone exactly when the 5.0 step ran, CodeNeeded included, for
        // which no new place is checked.
        for (const char *key : {"WebPassword", "WebUserId", "NbDays", "CodeNeeded"})
            QCOMPARE(read("Security", key) == QStringLiteral("<missing>"), step50);
        // The steps never change Version; it keeps the recorded text.
        QCOMPARE(read("Remember", "Version"), QString::fromLatin1(version));
    }

    // Only a list of exactly four entries, each ending in a backslash, is extended. Five entries,
    // an empty list, three entries, or four bars with a fifth unbarred entry all stay as they are.
    void colourListsOtherThanFourAreLeftAlone_data() {
        QTest::addColumn<QString>("back");
        QTest::newRow("five") << "1\\2\\3\\4\\5\\";
        QTest::newRow("empty") << "";
        QTest::newRow("three") << "1\\2\\3\\";
        QTest::newRow("four without the last bar") << "1\\2\\3\\4\\5";
    }
    void colourListsOtherThanFourAreLeftAlone() {
        QFETCH(QString, back);
        // Builds the file in memory, so Update_IniColors is tested without touching the disk.
        IniFile file = IniFile::fromText(
            QStringLiteral("[Remember]\nBackColor=%1\nForeColor=NNNN\n").arg(back));
        Update_IniColors(file);
        QCOMPARE(file.value("Remember", "BackColor"), back);
        QCOMPARE(file.value("Remember", "ForeColor"), QStringLiteral("NNNN"));
    }

    void olderPerUserSettingsAreTakenOver() {
        // The older per-user settings sit in Registry.ini, while the options file holds only a
        // section those settings lack.
        folder->write("Registry.ini",
                      "[Remember]\nLanguage=Fr\nFirstUse=990101\nLastFile=/p/old.qdl\n"
                      "AccesPlanning=Door\nBorder=N\n"
                      "[Reservation]\nLockDate=N\nYearKeep=5\n"
                      "[Alarm]\nPrinting=NNNNO\n"
                      "[Company]\nId1=Hotel\nPlace=Lyon, \nNbDecimal=2\n");
        folder->write("Quendalimbar.ini", "[ScreenDrawing]\nDayNb=31\n");
        QCOMPARE(UpdateIni_Main(ini, perso, 0), IniUpgradeResult::Upgraded);
        QCOMPARE(read("Remember", "Language"), QStringLiteral("Fr"));
        QCOMPARE(read("Remember", "FirstUse"), QStringLiteral("990101"));
        QCOMPARE(read("Remember", "LastFile"), QStringLiteral("/p/old.qdl"));
        QCOMPARE(read("Remember", "Border"), QStringLiteral("N"));
        // Manual and Libelle, absent from the older settings, come out present but empty rather
        // than with a fresh file's defaults.
        QCOMPARE(read("Remember", "Manual"), QString()); // missing in the older settings
        QCOMPARE(read("Remember", "SchedulePeriod"), QStringLiteral("\\\\\\\\\\\\"));
        QCOMPARE(read("Reservation", "YearKeep"), QStringLiteral("5"));
        QCOMPARE(read("Reservation", "Libelle"), QString());
        QCOMPARE(read("Alarm", "Printing"), QStringLiteral("NNNNO"));
        QCOMPARE(read("Company", "Id1"), QStringLiteral("Hotel"));
        QCOMPARE(read("Company", "Id7"), QStringLiteral("Page footer, Pied de Page"));
        QCOMPARE(read("Company", "Place"), QStringLiteral("Lyon, "));
        // Taken from the station's date, since the older settings have no BeginPeriod.
        QCOMPARE(read("Company", "BeginPeriod"), QStringLiteral("270305"));
        // A section the older settings lack is kept from the current file.
        QCOMPARE(read("ScreenDrawing", "DayNb"), QStringLiteral("31"));
        // The date-move lock taken over is kept by the later steps.
        QCOMPARE(read("Security", "LockDate"), QStringLiteral("N"));
        QCOMPARE(read("Reservation", "LockDate"), QStringLiteral("<missing>"));
        // The old clear codes are stored as hashes and never written in clear.
        QVERIFY(AccessCodes::check(ini, AccessCodeKind::Planning, QStringLiteral("Door")));
        QCOMPARE(AccessCodes::state(ini, AccessCodeKind::Options), AccessCodeState::NoCode);
        QCOMPARE(read("Remember", "AccesPlanning"), QStringLiteral("<missing>"));
        QVERIFY(!folder->read("Quendalimbar.ini").contains("Door"));
        // The loader records the version afterwards; the chain has run from "".
        QCOMPARE(read("Remember", "Version"), QString());
        QCOMPARE(read("Alarm", "Extension"), QStringLiteral("N"));
    }

    void olderOptionsFileIsTakenOverAndRemoved() {
        // An older options file with version 3.5 beside a current one. It replaces the current
        // file whole, is removed afterwards, and the 3.5 and 5.0 steps then run on its contents.
        folder->write("Quendalimbar_v30.Ini", olderFile("3.5"));
        folder->write("Quendalimbar.ini", "[Remember]\nBorder=N\n");
        QCOMPARE(UpdateIni_Main(ini, perso, 0), IniUpgradeResult::Upgraded);
        QVERIFY(!QFileInfo::exists(folder->file("Quendalimbar_v30.Ini")));
        QCOMPARE(read("Remember", "Border"), QStringLiteral("<missing>")); // replaced whole
        QCOMPARE(read("Remember", "Language"), QStringLiteral("En"));
        QCOMPARE(read("Security", "LockDate"), QStringLiteral("N"));
        QCOMPARE(read("Ombrelastica", "UserNameF"), QStringLiteral("anna"));
        QVERIFY(AccessCodes::check(ini, AccessCodeKind::Planning, QStringLiteral("Open Sesame")));
    }

    void unreadableOlderOptionsFileShows532AndLeavesEverything() {
        // A folder under the older file's name cannot be copied: message 532 is shown as critical,
        // no options file is created and the folder stays.
        QVERIFY(QDir(folder->path()).mkdir("Quendalimbar_v30.Ini"));
        QCOMPARE(UpdateIni_Main(ini, perso, 1000), IniUpgradeResult::CopyFailed);
        QCOMPARE(messages->ids(), QList<int>{532});
        QCOMPARE(messages->shown.first().icon, MsgIcon::Critical);
        QVERIFY(!QFileInfo::exists(ini));
        QVERIFY(QFileInfo(folder->file("Quendalimbar_v30.Ini")).isDir());
    }

    void unreadableOptionsFileIsLeftAlone() {
        // An unreadable current file is reported as Unreadable without any message and is not
        // replaced.
        QVERIFY(QDir(folder->path()).mkdir("Quendalimbar.ini"));
        QCOMPARE(UpdateIni_Main(ini, perso, 0), IniUpgradeResult::Unreadable);
        QVERIFY(messages->shown.isEmpty());
        QVERIFY(QFileInfo(ini).isDir());
    }

    void codeAlreadyInSecurityIsNotDroppedByTheMove() {
        // A hash already in Security, with no codes in Remember: the 3.5 step keeps it, stores
        // AccesOptions as no code, and creates LockDate empty because there is no Reservation
        // LockDate to move.
        const QString hash = AccessCodes::hashCode(QStringLiteral("kept"), 2);
        IniFile file = IniFile::fromText("[Security]\nAccesPlanning=" + hash + "\n");
        Update_Ini35(file);
        QCOMPARE(file.value("Security", "AccesPlanning"), hash);
        QCOMPARE(file.value("Security", "AccesOptions"),
                 scrambledNoCode(ScramblerRole::OptionsCode));
        QCOMPARE(file.value("Security", "LockDate"), QString());
        QVERIFY(file.contains("Security", "LockDate"));
    }
};

QDL_TEST(IniUpgradeTest)
#include "tst_IniUpgrade.moc"
