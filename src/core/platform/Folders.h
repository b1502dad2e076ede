#pragma once
// The folders the program works in: the program folder (the executable's, unless the command
// line names another) and the user's documents folder, the default personal folder.
#include <QString>

namespace qdl {

QString programFolder();
void setProgramFolder(const QString &folder);

// The user's documents folder from XDG, else the home folder.
QString documentsFolder();

// `folder` joined with `name` by the platform separator.
QString joinPath(const QString &folder, const QString &name);

} // namespace qdl
