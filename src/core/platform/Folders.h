#pragma once
// The folders the program works in: the program folder (the executable's, unless the command
// line names another) and the user's documents folder, the default personal folder.
#include <QString>

namespace qdl {

// The program folder in force.
QString programFolder();

class ProgramFolder {
public:
    // Puts `folder` in force as the program folder (empty: the executable's folder) and returns
    // the one it replaces (see ScopedOverride).
    static QString install(const QString &folder);
};

// The user's documents folder from XDG, else the home folder.
QString documentsFolder();

// `folder` joined with `name` by the platform separator.
QString joinPath(const QString &folder, const QString &name);

} // namespace qdl
