// The installation's system settings file.
#include "Fixtures.h"
#include "TestMain.h"

#include "core/platform/Folders.h"
#include "core/settings/Registry.h"

using namespace qdl;

class RegistryTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valuesAndTheirFallbacks() {
        qdltest::TempProgramFolder folder;
        QCOMPARE(Registry::path(), folder.file("Registry.ini"));
        QString v = QStringLiteral("stale");
        // With no file yet, the lookup fails and clears the out value: "stale" must come back
        // empty.
        QVERIFY(!Registry::GetKeyValue("Uninstall", "InstallerLanguage", v));
        QVERIFY(v.isEmpty());
        QVERIFY(!Registry::installerLanguage(v));
        // A missing Personal value falls back to documentsFolder(), and a missing scrambler key to
        // the role's default key.
        QCOMPARE(Registry::personalFolder(), documentsFolder());
        QCOMPARE(Registry::scramblerKey(ScramblerRole::FtpPassword),
                 Registry::defaultScramblerKey(ScramblerRole::FtpPassword));

        // The section and key names are written in lower case here, so the lookups below show that
        // case does not matter.
        folder.write("Registry.ini", "[Shell Folders]\nPersonal=/srv/docs\n"
                                     "[uninstall]\ninstallerlanguage=1036\n"
                                     "[Remember]\nLanguage=Fr\n"
                                     "[Scrambler]\nFtpPassword=Zebra\nStartupCode=\n");
        QVERIFY(Registry::installerLanguage(v));
        QCOMPARE(v, QStringLiteral("1036"));
        QCOMPARE(Registry::personalFolder(), QStringLiteral("/srv/docs"));
        QCOMPARE(Registry::olderSetting("Remember", "Language"), QStringLiteral("Fr"));
        // A key missing from a section that exists gives an empty string.
        QCOMPARE(Registry::olderSetting("Remember", "FirstUse"), QString());
        QCOMPARE(Registry::scramblerKey(ScramblerRole::FtpPassword), QStringLiteral("Zebra"));
        // An empty StartupCode value falls back to the default key, not to an empty key.
        QCOMPARE(Registry::scramblerKey(ScramblerRole::StartupCode),
                 Registry::defaultScramblerKey(ScramblerRole::StartupCode));
        // The three default key texts differ, so a value of one role never decodes in another.
        QVERIFY(Registry::defaultScramblerKey(ScramblerRole::StartupCode) !=
                Registry::defaultScramblerKey(ScramblerRole::OptionsCode));
    }
};

QDL_TEST(RegistryTest)
#include "tst_Registry.moc"
