#pragma once
// Loading the options at start-up, after the options dialog closed with OK and after the board's
// origin day changed: the language, the window's texts, every option of the options file, the
// looks of the board and menus that follow the options, and the regional-settings check.
#include "core/state/GlobalState.h"

#include <functional>

namespace qdl {

// What the main window does at its places in the loading.
struct OptionsHooks {
    // The window's caption, the Today button, the menu texts and the publishing entries, in the
    // language `Id_Lg`.
    std::function<void()> setTexts;
    // The board and menus that follow the options read: the first booking label's border, the
    // keyboard-navigation entry, the day lines, the refresh timer's interval, the invoicing-groups
    // entry, the horizontal scroll bar (maximum and value `D`), the menu bar of the station's
    // mode, the frame when `RedrawFrame` is set (then cleared), the day header colours, and the
    // label borders when `Param_Border` differs from `Param_BorderOld`. Runs only when every
    // option was read.
    std::function<void()> applyOptions;
    // Ends the program (the Exit entry), when the regional settings are refused or the options
    // file cannot be read.
    std::function<void()> exitProgram;
};

// Reads the whole options file again into `g` and applies it. On a damaged option the user is
// told that every option will be reset (string 242), the file is kept beside, the options are
// reset to their defaults (keeping the access codes and passwords) and read once more; when the
// file cannot be kept, nothing is reset and the program ends. Ends with the regional-settings
// check: `Flg_OkCl` is true when it was accepted; when it is false, `exitProgram` has been called.
void loadOptions(Global_State &g, const OptionsHooks &hooks);

} // namespace qdl
