#pragma once
// A damaged options file is never deleted nor written over: before the options are reset, or
// when the file cannot be read at all, it is kept beside the new one under a name of its own.
#include "core/platform/FileReason.h"
#include "core/platform/KeptFile.h"
#include "core/platform/WorkFile.h"

#include <QString>
#include <optional>

namespace qdl {

struct Global_State;

// Keeps the file `iniPath` under the first free name of "<name>.damaged", "<name>.damaged2",
// "<name>.damaged3" ... in its folder; no file of those names is ever replaced. A second name
// (Link) goes to a link at `iniPath` itself, never to the file it points to. The name it is kept
// under; empty when it could not be kept (`why` then tells why) and the file is then as it was.
QString keepDamagedOptions(const QString &iniPath, KeepBy how, FileReason *why = nullptr);

// Tells the user that the options file `iniPath` cannot be written and that the program stops,
// followed by the reason `why`, in language offset `Id_Lg`: string 872, which asks to check the
// rights on the program folder, when the reason is a right; else string 984.
void sayOptionsNotWritten(const QString &iniPath, const FileReason &why, int Id_Lg);

// The same, telling the user the name it is kept under (string 957 in language offset `Id_Lg`),
// or, when it could not be kept, that the options file cannot be written
// (sayOptionsNotWritten()).
QString keepDamagedOptionsSaid(const QString &iniPath, KeepBy how, int Id_Lg);

// The replacement of an options file `iniPath` that cannot be read as one (binary data, a
// folder in its place) by a new file of the default options, step by step, so that the name
// holds an options file at every moment, whenever the process is stopped:
//  1. makeNew(): the new file is made whole and flushed under the work name "<name>.new"; the
//     damaged file stays under its name.
//  2. keepDamaged(): the damaged file gets a second name, the first free one of those of
//     keepDamagedOptions(), and the folder is flushed; it still holds its own name too. A
//     folder in the file's place is moved to that name instead (it takes no second name), and
//     the name is then free until the next step.
//  3. putInPlace(): the new file is renamed over the name (or onto the free name), and the
//     folder flushed. Where that is refused, the second name goes again and the damaged file
//     stays under its name alone.
// A step fails when the one before it did; the first failure is kept with its reason. A stop
// before the third step leaves the damaged file under its name, so that the next start offers
// its replacement again; the work file it leaves is taken for a new one then (WorkFile).
class OptionsReplacement {
public:
    explicit OptionsReplacement(const QString &iniPath);

    // The new file of the default options, with `pathPerso` as the default of `LastFile`.
    bool makeNew(const QString &pathPerso);
    bool keepDamaged();
    bool putInPlace();

    // The name the damaged file is kept under; empty until it is, and again where the new file
    // could not take its place.
    QString kept() const { return kept_; }
    // Why the replacement stopped; unset while no step failed.
    FileReason why() const { return why_; }
    // Whether the new file holds the name (after a folder was moved aside: whether the name is
    // free for the start to make one, should another station not have put one there already).
    bool done() const { return done_; }

    // Tells the user, in language offset `Id_Lg`, the name the damaged file is kept under
    // (string 957) once the replacement is done; else that the options file cannot be written,
    // with the reason (sayOptionsNotWritten()).
    void say(int Id_Lg) const;

private:
    QString iniPath_;
    std::optional<WorkFile> work_;
    KeepBy keptBy_ = KeepBy::Link;
    QString kept_;
    FileReason why_;
    bool done_ = false;
};

// Puts a new options file of the default options in the place of the file `iniPath` that cannot
// be read as one, which is kept under a name of its own as it is, with `pathPerso` as the default
// of `LastFile`: the steps of OptionsReplacement, then what it says. Where the new file cannot be
// made, or the damaged one cannot be kept or replaced, it stays under its name, untouched, the
// user is told so with the system's reason, and the answer is false.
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
