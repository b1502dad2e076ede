#include "gui/settings/OptionsLoading.h"

#include "core/platform/BusyPointer.h"
#include "core/platform/Messages.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/DamagedOptions.h"
#include "core/settings/OptionKeys.h"
#include "core/settings/OptionsReader.h"
#include "core/settings/StartupRules.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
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
    const auto endProgram = [&] {
        g.Flg_OkCl = false;
        call(hooks.exitProgram);
    };
    // A file that is there but cannot be read is never taken for an empty one.
    const auto unreadable = [&](const FileReason &why) {
        msgBoxWithReason(871, g.Id_Lg, MsgIcon::Critical, g.PathIni, reasonText(why, g.Id_Lg));
        endProgram();
    };
    bool retried = false;
    for (;;) {
        FileReason why;
        if (iniFileStatus(g.PathIni, &why) == IniStatus::Unreadable)
            return unreadable(why);
        chooseLanguage(g);
        std::optional<BusyScope> busy(std::in_place);
        call(hooks.setTexts);
        const OptionsRead read = readOptions(g, &why);
        busy.reset();
        if (read == OptionsRead::Unreadable)
            return unreadable(why);
        if (read == OptionsRead::Ok) {
            call(hooks.applyOptions);
            g.Param_BorderOld = g.Param_Border;
            break;
        }
        g.Flg_OkCl = false;
        if (retried)
            break; // the options read so far stay as they are
        // A file that cannot be kept aside is not reset either, and a reset that cannot be
        // written leaves options that are neither the user's nor the defaults: the program ends.
        if (resetDamagedOptions(g, SecretsOnReset::Kept) != DamagedReset::Done)
            return endProgram();
        retried = true;
    }
    VerifyRegSettings(g);
    if (!g.Flg_OkCl)
        call(hooks.exitProgram);
}

} // namespace qdl
