// The options file's defaults: a new file holds exactly these sections, keys, values and dates,
// in this order; writing the defaults over a file keeps the keys that have none; the recovery
// reset keeps the codes and passwords that can still be read.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/platform/ini/Ini_File.h"
#include "core/settings/AccessCodes.h"
#include "core/settings/DefaultIni.h"
#include "core/settings/Value_Scrambler.h"
#include "core/state/GlobalState.h"

using namespace qdl;

namespace {

// Written from the tables of the options file, for 5 March 2027, with the program's own
// scrambler keys.
const char *const kGolden =
    "[Remember]\n"
    "FirstUse=270305\n"
    "LastFile=/home/anna/Documents\n"
    "RegionalSetting=O\n"
    "BackColor=16761087\\16744703\\13434879\\8454143\\62708\\\n"
    "ForeColor=NNNNN\n"
    "SchedulePeriod=\\\\\\\\\\\\\n"
    "Border=O\n"
    "BookingBorder=O\n"
    "AvailableBorder=O\n"
    "AvailableColor=O\n"
    "Manual=N\n"
    "AutoCompact=270305\n"
    "Reset=31050327\n"
    "Version=\n"
    "[Security]\n"
    "AccesPlanning=1F0C1E23141C\n"
    "AccesOptions=0E09012C3605\n"
    "LockMode=N\n"
    "LockDate=O\n"
    "LockInvoice=O\n"
    "LockDelete=O\n"
    "[Ombrelastica]\n"
    "ParfstqbJ=381J8O6D374L\n"
    "PavvtlucE=158T5H4O385Q\n"
    "[AvailabilityOnline]\n"
    "ParfstqbJ=381J8O6D374L\n"
    "PavvtlucE=158T5H4O385Q\n"
    "[Reservation]\n"
    "WithFrame=N\n"
    "YearKeep=3\n"
    "Libelle=Information\\Reservation\\Confirmation\\VIP\\In reserve\\In Use\\\n"
    "BackColor=65280\\16576\\16711935\\16711680\\65535\\255\\\n"
    "ForeColor=NOOONO\n"
    "Grid=LB\n"
    "Updating=O\n"
    "RefreshScreen=O\n"
    "NbSecond=30\n"
    "[Alarm]\n"
    "WkEnd=O\n"
    "RayePast=O\n"
    "NbDays=0\\0\\0\\0\\\n"
    "Printing=OONNO\n"
    "Extension=N\n"
    "[Resource]\n"
    "Categorie=Suite\\Mini suite\\Studio luxe\\Studio\\Standard\\Simple\\\n"
    "ColorCategorie=32768\\128\\10420383\\10485760\\65535\\202\\\n"
    "ColorLibelle=OOOONO\n"
    "[Company]\n"
    "HeaderType=I\n"
    "PrintedHeight=1\n"
    "Id1=Quendalimbar\n"
    "Id2=\n"
    "Id3=Reservation software      Logiciel de r\xC3\xA9servation\n"
    "Id4=\n"
    "Id5=\n"
    "Id6=\n"
    "Id7=contact@quendalimbar.example   www.quendalimbar.example\n"
    "IdBold=ONONNNN\n"
    "IdAlign=C\n"
    "IdBord=O\n"
    "VrfA4=O\n"
    "Place=Bangkok, \n"
    "Symbol=B\n"
    "SymbolBefore=N\n"
    "NbDecimal=0\n"
    "OnlyIfDecExist=N\n"
    "BeginPeriod=270305\n"
    "Stopgap=N\n"
    "UseGroups=O\n"
    "LockGroups=N\n"
    "PrintGroups=O\n";

} // namespace

// Builds its own station with a fixed date instead of using IniFolderTest, so the date-based
// defaults in kGolden can be reproduced.
class DefaultIniTest : public QObject {
    Q_OBJECT

    std::unique_ptr<qdltest::StationFixture> station;
    qdltest::TempProgramFolder *folder = nullptr;
    // The state passed to the default writers. Only PathIni and PathPerso are set, in init.
    Global_State g;

private Q_SLOTS:
    void init() {
        // The station's date feeds FirstUse, AutoCompact and BeginPeriod as two-digit year, month
        // and day.
        station = std::make_unique<qdltest::StationFixture>(QDate(2027, 3, 5));
        folder = &station->folder;
        // Resets every field, so no value from an earlier test reaches Create_DefaultIni.
        g = Global_State();
        g.PathIni = folder->file("Quendalimbar.ini");
        // Ends up as Remember LastFile in the new file.
        g.PathPerso = QStringLiteral("/home/anna/Documents");
    }
    void cleanup() {
        folder = nullptr;
        station.reset();
    }

    void newFileHoldsExactlyTheDefaults() {
        QVERIFY(Create_DefaultIni(g));
        // A whole-text comparison: section and key order, trailing backslashes and the blank after
        // "Bangkok," all count. Any change to the default tables must be made in kGolden too.
        QCOMPARE(QString::fromUtf8(folder->read("Quendalimbar.ini")), QString::fromUtf8(kGolden));
        // The markers decode as "no code" with their own keys.
        QCOMPARE(AccessCodes::state(g.PathIni, AccessCodeKind::Planning), AccessCodeState::NoCode);
        QCOMPARE(AccessCodes::state(g.PathIni, AccessCodeKind::Options), AccessCodeState::NoCode);
        // The password keys are checked through the FtpPassword role. In kGolden all four password
        // keys hold the same text.
        QCOMPARE(unscrambleValue(ScramblerRole::FtpPassword,
                                 Ini_Read("AvailabilityOnline", "PasswordC", "", g.PathIni)),
                 noCodeMarker());
    }

    void keyTextsFromTheRegistryFileAreUsed() {
        // Registry.ini's Scrambler section supplies key texts per role, and the planning code is
        // scrambled with the StartupCode role.
        folder->write("Registry.ini", "[Scrambler]\nStartupCode=Abc\nOptionsCode=bad key 1\n");
        QVERIFY(Create_DefaultIni(g));
        QString v = Ini_Read("Security", "AccesPlanning", "", g.PathIni);
        // Differs from kGolden's AccesPlanning, which shows the registry key text was used.
        QCOMPARE(v, QStringLiteral("0A070F0C1713"));
        // A key text that is not made of letters falls back on the program's own.
        QCOMPARE(Ini_Read("Security", "AccesOptions", "", g.PathIni),
                 QStringLiteral("0E09012C3605"));
    }

    void defaultsOverAnExistingFileKeepKeysWithoutDefault() {
        // Mixes keys that have no default (Language, MyPlanning, MaskPassword, the ScreenDrawing
        // section, Comment) with keys that do (FirstUse, NbDecimal, AccesPlanning).
        folder->write(
            "Quendalimbar.ini",
            "[Remember]\nLanguage=Fr\nFirstUse=990101\nMyPlanning=/p/a.qdl\n"
            "[Security]\nAccesPlanning=pbkdf2-sha256$1$c2FsdA==$aGFzaA==\nMaskPassword=N\n"
            "[ScreenDrawing]\nDayNb=31\n"
            "[Company]\nComment=Thanks\nNbDecimal=2\n");
        QVERIFY(Create_DefaultIni(g));
        QCOMPARE(Ini_Read("Remember", "Language", "", g.PathIni), QStringLiteral("Fr"));
        QCOMPARE(Ini_Read("Remember", "MyPlanning", "", g.PathIni), QStringLiteral("/p/a.qdl"));
        // A key with a default is overwritten, whatever it held.
        QCOMPARE(Ini_Read("Remember", "FirstUse", "", g.PathIni), QStringLiteral("270305"));
        QCOMPARE(Ini_Read("ScreenDrawing", "DayNb", "", g.PathIni), QStringLiteral("31"));
        QCOMPARE(Ini_Read("Company", "Comment", "", g.PathIni), QStringLiteral("Thanks"));
        // Likewise NbDecimal returns to its default of 0.
        QCOMPARE(Ini_Read("Company", "NbDecimal", "", g.PathIni), QStringLiteral("0"));
        QCOMPARE(Ini_Read("Security", "MaskPassword", "", g.PathIni), QStringLiteral("N"));
        // The stored hash is replaced by the no-code marker as well, since AccesPlanning has a
        // default.
        QCOMPARE(AccessCodes::state(g.PathIni, AccessCodeKind::Planning), AccessCodeState::NoCode);
    }

    void recoveryResetKeepsReadableSecrets() {
        // A well-formed hash, which the reset must keep character for character.
        const QString hash = AccessCodes::hashCode(QStringLiteral("secret"), 2);
        // Each key tests one rule: a damaged value with a default, a valid hash, a malformed hash,
        // a hex password and a non-hex one.
        folder->write("Quendalimbar.ini",
                      ("[Remember]\nFirstUse=garbage\n[Security]\nAccesPlanning=" + hash +
                       "\nAccesOptions=pbkdf2-sha256$x$broken\n[Ombrelastica]\nPasswordF=1A2B3C\n"
                       "PasswordC=not hex\n")
                          .toUtf8());
        QVERIFY(resetOptionsKeepingSecrets(g));
        // A damaged ordinary value gets its default back.
        QCOMPARE(Ini_Read("Remember", "FirstUse", "", g.PathIni), QStringLiteral("270305"));
        QCOMPARE(Ini_Read("Security", "AccesPlanning", "", g.PathIni), hash);
        // The malformed hash is replaced by the default no-code value, the same text as in
        // kGolden.
        QCOMPARE(Ini_Read("Security", "AccesOptions", "", g.PathIni),
                 QStringLiteral("0E09012C3605"));
        // A password that is valid hex is kept, and the non-hex one falls back on the default
        // text.
        QCOMPARE(Ini_Read("Ombrelastica", "PasswordF", "", g.PathIni), QStringLiteral("1A2B3C"));
        QCOMPARE(Ini_Read("Ombrelastica", "PasswordC", "", g.PathIni),
                 QStringLiteral("060C1E3B141E"));
        // A section absent from the old file is filled in with its defaults.
        QCOMPARE(Ini_Read("AvailabilityOnline", "PasswordF", "", g.PathIni),
                 QStringLiteral("060C1E3B141E"));
    }

    void unreadableFileIsNotReplaced() {
        // A folder in place of the file is unreadable, so both writers fail and leave it as it is.
        QVERIFY(QDir(folder->path()).mkdir("Quendalimbar.ini"));
        QVERIFY(!Create_DefaultIni(g));
        QVERIFY(!resetOptionsKeepingSecrets(g));
        QVERIFY(QFileInfo(g.PathIni).isDir());
    }
};

QDL_TEST(DefaultIniTest)
#include "tst_DefaultIni.moc"
