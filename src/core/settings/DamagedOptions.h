#pragma once
// A damaged options file is never deleted nor written over: before the options are reset, or
// when the file cannot be read at all, it is kept beside the new one under a name of its own.
#include "core/platform/FileReason.h"

#include <QString>

namespace qdl {

struct Global_State;

enum class KeepBy {
    Copy, // the file stays where it is (to be reset in place, keeping its rights and group)
    Move, // the file goes (one that cannot even be read, or is no file at all)
};

// Keeps the file `iniPath` under the first free name of "<name>.damaged", "<name>.damaged2",
// "<name>.damaged3" ... in its folder; no file of those names is ever replaced. The name it is
// kept under; empty when it could not be kept (`why` then tells why) and the file is then as it
// was.
QString keepDamagedOptions(const QString &iniPath, KeepBy how, FileReason *why = nullptr);

// Tells the user that the options file `iniPath` cannot be written and that the program stops,
// followed by the reason `why`, in language offset `Id_Lg`: string 872, which asks to check the
// rights on the program folder, when the reason is a right; else string 984.
void sayOptionsNotWritten(const QString &iniPath, const FileReason &why, int Id_Lg);

// The same, telling the user the name it is kept under (string 957 in language offset `Id_Lg`),
// or, when it could not be kept, that the options file cannot be written
// (sayOptionsNotWritten()).
QString keepDamagedOptionsSaid(const QString &iniPath, KeepBy how, int Id_Lg);

// Puts a new options file of the default options in the place of the file `iniPath` that cannot
// be read as one (binary data, a folder in its place), which is kept under a name of its own as
// it is (moved, untouched), with `pathPerso` as the default of `LastFile`. The new file is made
// whole under a work name beside it first, and only then is the damaged one moved aside and the
// new one put under its name; string 957 in language offset `Id_Lg` then tells the name the
// damaged one is kept under. Where the new file cannot be made, or the damaged one cannot be
// kept, it stays under its name, untouched, the user is told so with the system's reason
// (sayOptionsNotWritten()), and the answer is false.
bool replaceUnreadableOptions(const QString &iniPath, const QString &pathPerso, int Id_Lg);

enum class SecretsOnReset {
    Kept,    // the access codes and passwords that can still be read stay
    Cleared, // every option takes its default
};

enum class DamagedReset {
    Done,
    NotKept,    // the file could not be kept (said); nothing was reset and it is as it was
    NotWritten, // kept, but the defaults could not be written (said with the reason)
};

// The reset of the options file `g.PathIni` when it holds a value the program refuses: string
// 242 tells the user, the file is kept beside (a copy, said as above), and only then every option
// is reset to its default. Unless it is Done, `optionsFileLeftAlone` is set and the caller ends
// the program: the options are then neither the user's nor the defaults.
DamagedReset resetDamagedOptions(Global_State &g, SecretsOnReset secrets);

} // namespace qdl
