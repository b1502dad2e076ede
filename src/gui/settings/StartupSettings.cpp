#include "gui/settings/StartupSettings.h"

#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/Version.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/DamagedOptions.h"
#include "core/settings/DefaultIni.h"
#include "core/settings/IniUpgrade.h"
#include "core/settings/OptionKeys.h"
#include "core/settings/Registry.h"
#include "core/settings/ScreenDefinition.h"
#include "core/settings/StartupRules.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/QtTranslations.h"
#include "gui/settings/Ecran.h"
#include "gui/settings/Langage.h"

#include <QCoreApplication>
#include <QDir>
#include <exception>

namespace qdl {

namespace {

// The language at the first start: the installer's language when it names English or French,
// else the language choice (which stores the choice itself, or nothing when it is closed).
// Why the language could not be stored; unset when it was, or when none was chosen.
FileReason chooseFirstLanguage(Global_State &g) {
    QString code;
    const QString language =
        Registry::installerLanguage(code) ? installerLanguageText(code) : QString();
    if (language.isEmpty()) {
        Langage choice(g);
        runModal(choice);
        return choice.notStored();
    }
    g.Id_Lg = languageOffset(language);
    FileReason why;
    writeOption(g.PathIni, OptionId::Remember_Language, language, &why);
    QCoreApplication::processEvents();
    return why;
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

// The language of what is said before the options file was brought up to date: the one the
// file stores when it can be read, else the installer's language when it names one; -1 when
// neither names one.
int knownLanguage(const Global_State &g) {
    const int offset = languageOffset(readOption(g.PathIni, OptionId::Remember_Language));
    QString code;
    if (offset < 0 && Registry::installerLanguage(code))
        return languageOffset(installerLanguageText(code));
    return offset;
}

// What is said from here on is said in the known language, Qt's own texts too.
void speakKnownLanguage(Global_State &g) {
    if (const int offset = knownLanguage(g); offset >= 0)
        g.Id_Lg = offset;
    setQtLanguage(g.Id_Lg);
}

// An options file whose content is damaged (binary data, a folder in its place) would end every
// start. The user is offered to keep it under a name of its own, untouched, and to start with
// the default options, which are written whole before they take its name; false when the program
// ends (the offer declined, or the new file could not be written, the damaged one kept or
// replaced, which was said: it is then as it was, under its name). A damaged file that a stop
// left under its name is offered again at the next start. A file the system will not open or
// read for this user (rights, an I/O error) is no damaged one: the program stops with the
// system's reason and moves nothing, since the shared file may well serve other users. `again`
// tells that a file set aside before still cannot be read.
bool setUnreadableOptionsAside(Global_State &g, bool again) {
    if (!again)
        speakKnownLanguage(g);
    const QString shown = QDir::toNativeSeparators(g.PathIni);
    FileReason why;
    IniFault fault = IniFault::None;
    IniFile::probe(g.PathIni, &why, &fault);
    if (again || fault != IniFault::Content) {
        msgBoxWithReason(871, g.Id_Lg, MsgIcon::Critical, shown, reasonText(why, g.Id_Lg));
        return false;
    }
    if (msgBox(873, g.Id_Lg, MsgIcon::Critical, MsgButtons::YesNo, MsgAnswer::Yes, shown) !=
        MsgAnswer::Yes)
        return false;
    return replaceUnreadableOptions(g.PathIni, g.PathPerso, g.Id_Lg);
}

bool load(Global_State &g) {
    const QDate day = today();
    if (!calendarYearAccepted(day)) {
        msgBox(776, g.Id_Lg, MsgIcon::Information);
        return false;
    }

    // The system settings file is read only; one that is there but cannot be read is an
    // incident, not an empty file.
    // The message names the file and why, so that it can be mended.
    FileReason why;
    if (iniFileStatus(Registry::path(), &why) == IniStatus::Unreadable) {
        msgBoxWithReason(292, g.Id_Lg, MsgIcon::Critical, QString(), reasonText(why, g.Id_Lg));
        return false;
    }
    g.PathPerso = Registry::personalFolder();
    if (g.PathPerso.isEmpty()) {
        msgBox(292, g.Id_Lg, MsgIcon::Critical);
        return false;
    }

    bool setAside = false; // the options file was unreadable and kept aside: defaults now
    for (;;) {
        g.PathIni = joinPath(programFolder(), QStringLiteral("Quendalimbar.ini"));
        // The system's words for a write it refuses come in the language they would be said in.
        const int known = knownLanguage(g);
        setQtLanguage(known >= 0 ? known : g.Id_Lg);
        FileReason notWritten;
        const IniUpgradeResult upgrade = UpdateIni_Main(g, &notWritten);
        switch (upgrade) {
        case IniUpgradeResult::Unreadable:
            if (!setUnreadableOptionsAside(g, setAside))
                return false;
            setAside = true;
            continue;
        case IniUpgradeResult::WriteFailed:
            speakKnownLanguage(g);
            sayOptionsNotWritten(g.PathIni, notWritten, g.Id_Lg);
            return false;
        default:
            break;
        }
        if (upgrade != IniUpgradeResult::Created)
            break;
        // First start: the language, then the screen. The next pass finds the stored language
        // and goes on; without one (the choice closed) the file is taken for new again. Options
        // reset after an unreadable file was kept aside need the language only: the
        // installation and its screen are not new.
        if (const FileReason notStored = chooseFirstLanguage(g); notStored.isSet()) {
            sayOptionsNotWritten(g.PathIni, notStored, g.Id_Lg);
            return false;
        }
        setQtLanguage(g.Id_Lg);
        if (!setAside) {
            g.Flg_FirstTime = true;
            checkScreen(g);
        }
    }

    const int offset = languageOffset(readOption(g.PathIni, OptionId::Remember_Language));
    if (offset >= 0)
        g.Id_Lg = offset;
    // Qt's own texts in the same language from here on.
    setQtLanguage(g.Id_Lg);

    // The running version; a file that cannot take it (no rights, a full disk) ends the start
    // with the system's reason, the file as it was.
    IniFile options(g.PathIni);
    writeOption(options, OptionId::Remember_Version, runningVersion());
    if (!options.save()) {
        sayOptionsNotWritten(g.PathIni, options.reason(), g.Id_Lg);
        return false;
    }

    BoardOrigin origin = boardOrigin(readOption(g.PathIni, OptionId::Remember_FirstUse), day);
    if (!origin.firstUse.isValid()) {
        // An origin day that gives no date is a damaged option, which would end every start:
        // the file is kept aside and the options reset (keeping the codes and passwords). A file
        // that cannot be kept, or whose reset cannot be written, ends the start (said).
        if (resetDamagedOptions(g, SecretsOnReset::Kept) != DamagedReset::Done)
            return false;
        origin = boardOrigin(readOption(g.PathIni, OptionId::Remember_FirstUse), day);
    }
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
