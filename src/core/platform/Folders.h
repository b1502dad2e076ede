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

// The folder the program was installed in: the executable's folder, whatever program folder is
// in force.
QString installationFolder();

class InstallationFolder {
public:
    // Puts `folder` in force as the installation folder (empty: the executable's folder) and
    // returns the one it replaces (see ScopedOverride).
    static QString install(const QString &folder);
};

// A file the program ships (the example plan, the help pages): the one in the program folder when
// it is there, else the one in the installation folder. A name found in neither is given in the
// program folder, so that a message that it is missing names where the user's files are.
QString shippedFile(const QString &name);

// The user's documents folder from XDG, else the home folder.
QString documentsFolder();

// `folder` joined with `name` by the platform separator.
QString joinPath(const QString &folder, const QString &name);

} // namespace qdl
