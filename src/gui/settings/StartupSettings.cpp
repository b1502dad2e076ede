#include "gui/settings/StartupSettings.h"

#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/Version.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/IniUpgrade.h"
#include "core/settings/OptionKeys.h"
#include "core/settings/Registry.h"
#include "core/settings/ScreenDefinition.h"
#include "core/settings/StartupRules.h"
#include "core/strings/MsgBox.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/QtTranslations.h"
#include "gui/settings/Ecran.h"
#include "gui/settings/Langage.h"

#include <QCoreApplication>
#include <exception>

namespace qdl {

namespace {

// The language at the first start: the installer's language when it names English or French,
// else the language choice (which stores the choice itself, or nothing when it is closed).
// False when the installer's language could not be stored.
bool chooseFirstLanguage(Global_State &g) {
    QString code;
    const QString language =
        Registry::installerLanguage(code) ? installerLanguageText(code) : QString();
    if (language.isEmpty()) {
        Langage choice(g);
        runModal(choice);
        return true;
    }
    g.Id_Lg = languageOffset(language);
    const bool written = writeOption(g.PathIni, OptionId::Remember_Language, language);
    QCoreApplication::processEvents();
    return written;
}

// On the first start: measures the screen and tells the user when the board was not laid out
// for its definition.
void checkScreen(Global_State &g) {
    measureScreen(g);
    if (screenDefinitionSupported(g.Ecran_H, g.Ecran_V, g.Ecran_F))
        return;
    msgBox(304, g.Id_Lg, MsgIcon::Information);
    Ecran notice(g);
    runModal(notice);
}

bool load(Global_State &g) {
    const QDate day = today();
    if (!calendarYearAccepted(day)) {
        msgBox(776, g.Id_Lg, MsgIcon::Information);
        return false;
    }

    // The system settings file is read only; one that is there but cannot be read is an
    // incident, not an empty file.
    if (iniFileStatus(Registry::path()) == IniStatus::Unreadable) {
        msgBox(292, g.Id_Lg, MsgIcon::Critical);
        return false;
    }
    g.PathPerso = Registry::personalFolder();
    if (g.PathPerso.isEmpty()) {
        msgBox(292, g.Id_Lg, MsgIcon::Critical);
        return false;
    }

    for (;;) {
        g.PathIni = joinPath(programFolder(), QStringLiteral("Quendalimbar.ini"));
        const IniUpgradeResult upgrade = UpdateIni_Main(g);
        switch (upgrade) {
        case IniUpgradeResult::Unreadable:
            msgBox(871, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, g.PathIni);
            return false;
        case IniUpgradeResult::WriteFailed:
            msgBox(872, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, g.PathIni);
            return false;
        default:
            break;
        }
        if (upgrade != IniUpgradeResult::Created)
            break;
        // First start: the language, then the screen. The next pass finds the stored language
        // and goes on; without one (the choice closed) the file is taken for new again.
        if (!chooseFirstLanguage(g)) {
            msgBox(872, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, g.PathIni);
            return false;
        }
        setQtLanguage(g.Id_Lg);
        g.Flg_FirstTime = true;
        checkScreen(g);
    }

    const int offset = languageOffset(readOption(g.PathIni, OptionId::Remember_Language));
    if (offset >= 0)
        g.Id_Lg = offset;
    // Qt's own texts in the same language from here on.
    setQtLanguage(g.Id_Lg);

    if (!writeOption(g.PathIni, OptionId::Remember_Version, runningVersion())) {
        msgBox(872, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, g.PathIni);
        return false;
    }

    const BoardOrigin origin = boardOrigin(readOption(g.PathIni, OptionId::Remember_FirstUse), day);
    if (!origin.firstUse.isValid()) {
        msgBox(292, g.Id_Lg, MsgIcon::Critical);
        return false;
    }
    g.FirstUse = origin.firstUse;
    if (origin.wanNi < 0) {
        msgBox(344, g.Id_Lg, MsgIcon::Critical);
        return false;
    }
    g.WanNi = origin.wanNi;
    return true;
}

} // namespace

bool Load_StartupSettings(Global_State &g) {
    try {
        return load(g);
    } catch (const std::exception &) {
        msgBox(292, g.Id_Lg, MsgIcon::Critical);
        return false;
    }
}

} // namespace qdl
