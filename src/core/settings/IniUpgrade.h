#pragma once
// Bringing the options file up to date at every start: creating it when there is none, taking
// over the settings of an older version (the older per-user settings, or an older options file
// "Quendalimbar_v30.Ini" in the program folder), and upgrading a file written by an older
// version one step after the other. The steps work on the file's model; UpdateIni_Main writes
// the result once, atomically.
#include "core/platform/ini/IniFile.h"

#include <QString>

namespace qdl {

struct Global_State;

enum class IniUpgradeResult {
    UpToDate,    // nothing to do
    Created,     // a new file with the defaults: the program's first start
    Upgraded,    // taken over or upgraded, and written
    Unreadable,  // the options file is there but cannot be read: left alone, nothing shown
    CopyFailed,  // the older options file could not be taken over: string 532 was shown
    WriteFailed, // the options file could not be written: left as it was, nothing shown
};

// Runs the whole upgrade on the options file `g.PathIni` (with `g.PathPerso` as the default of
// `LastFile` and `g.Id_Lg` for the message). Created tells that the file is new; on WriteFailed
// `why` tells why (the system's reason when the system refused).
[[nodiscard]] IniUpgradeResult UpdateIni_Main(const Global_State &g, FileReason *why = nullptr);
[[nodiscard]] IniUpgradeResult UpdateIni_Main(const QString &pathIni, const QString &pathPerso,
                                              int Id_Lg, FileReason *why = nullptr);

// The steps, each on a model of the options file.
void Convert_IniV30(IniFile &ini, const QString &pathPerso); // from the older per-user settings
void Update_IniColors(IniFile &ini); // stored version "": then runs Update_Ini35
void Update_Ini35(IniFile &ini);     // stored version "3.5": then runs Update_Ini40
void Update_Ini40(IniFile &ini);     // stored version "4.0"
void Update_Ini50(IniFile &ini);     // any stored version before "5.0"

} // namespace qdl
