#pragma once
// A damaged options file is never deleted nor written over: before the options are reset, or
// when the file cannot be read at all, it is kept beside the new one under a name of its own.
#include <QString>

namespace qdl {

enum class KeepBy {
    Copy, // the file stays where it is (to be reset in place, keeping its rights and group)
    Move, // the file goes (one that cannot even be read, or is no file at all)
};

// Keeps the file `iniPath` under the first free name of "<name>.damaged", "<name>.damaged2",
// "<name>.damaged3" ... in its folder; no file of those names is ever replaced. The name it is
// kept under; empty when it could not be kept (`error` then says why) and the file is then as it
// was.
QString keepDamagedOptions(const QString &iniPath, KeepBy how, QString *error = nullptr);

// The same, telling the user the name it is kept under (string 957 in language offset `Id_Lg`).
QString keepDamagedOptionsSaid(const QString &iniPath, KeepBy how, int Id_Lg);

} // namespace qdl
