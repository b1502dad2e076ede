#include "gui/settings/OptionsLoading.h"

#include "core/platform/BusyPointer.h"
#include "core/platform/Messages.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/DefaultIni.h"
#include "core/settings/OptionKeys.h"
#include "core/settings/OptionsReader.h"
#include "core/settings/StartupRules.h"
#include "core/strings/MsgBox.h"
#include "gui/platform/ModalRunner.h"
#include "gui/settings/Langage.h"
#include "gui/settings/RegSettings.h"

#include <optional>

namespace qdl {

namespace {

void chooseLanguage(Global_State &g) {
    QString language = readOption(g.PathIni, OptionId::Remember_Language);
    if (language.isEmpty()) {
        Langage choice(g);
        runModal(choice);
        language = readOption(g.PathIni, OptionId::Remember_Language);
    }
    const int offset = languageOffset(language);
    if (offset >= 0)
        g.Id_Lg = offset;
}

void call(const std::function<void()> &hook) {
    if (hook)
        hook();
}

} // namespace

void loadOptions(Global_State &g, const OptionsHooks &hooks) {
    // A file that is there but cannot be read is never taken for an empty one.
    const auto unreadable = [&] {
        msgBox(871, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok, g.PathIni);
        g.Flg_OkCl = false;
        call(hooks.exitProgram);
    };
    bool retried = false;
    for (;;) {
        if (iniFileStatus(g.PathIni) == IniStatus::Unreadable)
            return unreadable();
        chooseLanguage(g);
        std::optional<BusyScope> busy(std::in_place);
        call(hooks.setTexts);
        const OptionsRead read = readOptions(g);
        busy.reset();
        if (read == OptionsRead::Unreadable)
            return unreadable();
        if (read == OptionsRead::Ok) {
            call(hooks.applyOptions);
            g.Param_BorderOld = g.Param_Border;
            break;
        }
        g.Flg_OkCl = false;
        if (retried)
            break; // the options read so far stay as they are
        msgBox(242, g.Id_Lg, MsgIcon::Critical);
        resetOptionsKeepingSecrets(g);
        retried = true;
    }
    VerifyRegSettings(g);
    if (!g.Flg_OkCl)
        call(hooks.exitProgram);
}

} // namespace qdl
