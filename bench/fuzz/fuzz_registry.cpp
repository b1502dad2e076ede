// The system settings (Registry.ini), read at every start and never written: the personal
// folder, the installer's language, the scrambler's keys and the settings an older version kept
// per user, which the first start takes over into a new options file.
//
// Checked for every input: a file that cannot be read is told apart and reads as empty; the
// personal folder is never empty; a scrambler key is letters only, and a value scrambled with
// it reads back; the options file the take-over writes reads back whole, its start-up code
// usable.
#include "FuzzHarness.h"

#include "core/platform/ini/IniFile.h"
#include "core/settings/AccessCodes.h"
#include "core/settings/IniUpgrade.h"
#include "core/settings/OptionsReader.h"
#include "core/settings/Registry.h"
#include "core/settings/StartupRules.h"
#include "core/settings/Value_Scrambler.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"

#include <QFile>

using namespace qdl;

namespace qdlfuzz {

QList<QByteArray> seeds() {
    return {
        "[Shell Folders]\nPersonal=/home/anna/Documents\n[Uninstall]\nInstallerLanguage=1036\n",
        "[Shell Folders]\r\nPersonal=/srv/hotel\r\n[Uninstall]\r\nInstallerLanguage=1033\r\n"
        "[Scrambler]\r\nStartupCode=Abcdef\r\nOptionsCode=Ghijkl\r\nFtpPassword=Mnopq\r\n",
        // The settings an older version kept per user, taken over at the first start.
        "[Shell Folders]\nPersonal=/home/anna\n[Uninstall]\nInstallerLanguage=1033\n"
        "[Remember]\nLanguage=Fr\nFirstUse=980315\nBorder=O\nAccesPlanning=4A6B\n"
        "AccesOptions=\nBackColor=16761087\\16744703\\13434879\\8454143\\62708\\\n"
        "[Reservation]\nLockDate=N\nWithFrame=O\nYearKeep=5\n"
        "Libelle=Info\\R\xe9serv\xe9\\Confirm\xe9\\VIP\\Attente\\Occup\xe9\\\n"
        "BackColor=65280\\16576\\16711935\\16711680\\65535\\255\\\nGrid=LB\n"
        "[Alarm]\nNbDays=1\\2\\0\\0\\\n[Company]\nId1=H\xf4tel\nHeaderType=T\n",
    };
}

QList<QByteArray> dictionary() {
    return {"[Shell Folders]",
            "[Uninstall]",
            "[Scrambler]",
            "[Remember]",
            "[Reservation]",
            "Personal=",
            "InstallerLanguage=1036",
            "StartupCode=",
            "Language=Fr",
            "FirstUse=",
            "AccesPlanning=",
            "\\",
            "=",
            "\r\n"};
}

void runOne(const QByteArray &input) {
    const QString registry = Registry::path();
    const QString ini = fileIn(QStringLiteral("Quendalimbar.ini"));
    QFile::remove(ini);
    writeFile(registry, input);
    FileReason why;
    const IniStatus status = IniFile::probe(registry, &why);
    if (status == IniStatus::Unreadable) {
        const QString error = reasonText(why, 0);
        // The start stops with string 292: the system's file is not the program's to change.
        FUZZ_CHECK(error.contains(registry), QStringLiteral("the reason does not name the file"));
        // The start ends with string 292 and the reason (StartupSettings).
        refusal(QStringLiteral("system settings unreadable: start ends (292)"),
                Res_Text(292) + QStringLiteral("\n\n") + error);
    }

    const QString personal = Registry::personalFolder();
    FUZZ_CHECK(!personal.isEmpty(), QStringLiteral("no personal folder"));
    QString code;
    if (Registry::installerLanguage(code))
        (void)installerLanguageText(code);
    for (ScramblerRole role :
         {ScramblerRole::StartupCode, ScramblerRole::OptionsCode, ScramblerRole::FtpPassword}) {
        const QString key = Registry::scramblerKey(role);
        FUZZ_CHECK(!key.isEmpty(), QStringLiteral("an empty scrambler key"));
        for (const QChar c : key)
            FUZZ_CHECK(c.isLetter() && c.unicode() < 128,
                       QStringLiteral("a scrambler key of other than letters"));
        bool ok = false;
        const QString stored = scrambleValue(role, QStringLiteral("Mot de passe 1"), &ok);
        FUZZ_CHECK(ok, QStringLiteral("a password was not scrambled"));
        FUZZ_CHECK(unscrambleValue(role, stored) == QStringLiteral("Mot de passe 1"),
                   QStringLiteral("a scrambled password does not read back"));
    }

    // The first start: the older per-user settings taken over into a new options file.
    Global_State g;
    g.PathPerso = personal;
    g.PathIni = ini;
    const IniUpgradeResult upgrade = UpdateIni_Main(g);
    FUZZ_CHECK(upgrade == IniUpgradeResult::Created || upgrade == IniUpgradeResult::Upgraded,
               QStringLiteral("no options file was made"));
    const IniFile made(ini);
    FUZZ_CHECK(made.status() == IniStatus::Ok,
               QStringLiteral("the options file made cannot be read"));
    const AccessCodeState start = AccessCodes::state(ini, AccessCodeKind::Planning);
    if (start == AccessCodeState::Empty)
        msgBox(242, 0, MsgIcon::Critical); // at the start-up code
    const QString firstUse = made.value(QStringLiteral("Remember"), QStringLiteral("FirstUse"));
    const BoardOrigin origin = boardOrigin(firstUse, today());
    if (!origin.firstUse.isValid()) {
        // The start resets the options and reads the origin again.
        msgBox(242, 0, MsgIcon::Critical);
        return;
    }
    g.FirstUse = origin.firstUse;
    g.WanNi = origin.wanNi;
    if (readOptions(g) == OptionsRead::Damaged)
        msgBox(242, 0, MsgIcon::Critical);
}

} // namespace qdlfuzz
