/*
 * Keeps two process-wide folder settings, empty until install() sets one, and derives the folders
 * from them: the program folder falls back to the installation folder, which falls back to the
 * executable's folder, or the current folder when no application object exists yet. shippedFile()
 * tries the program folder before the installation folder. install() returns the previous setting
 * so it can be restored.
 */
#include "core/platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <utility>

namespace qdl {

namespace {
QString &programFolderSetting() {
    static QString folder;
    return folder;
}
QString &installationFolderSetting() {
    static QString folder;
    return folder;
}
} // namespace

QString programFolder() {
    const QString &set = programFolderSetting();
    if (!set.isEmpty())
        return set;
    return installationFolder();
}

QString ProgramFolder::install(const QString &folder) {
    // A relative folder is made absolute against the current folder at install time, so a later
    // change of the current folder does not move it.
    return std::exchange(programFolderSetting(),
                         folder.isEmpty() ? QString() : QDir(folder).absolutePath());
}

QString installationFolder() {
    if (const QString &set = installationFolderSetting(); !set.isEmpty())
        return set;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString InstallationFolder::install(const QString &folder) {
    return std::exchange(installationFolderSetting(),
                         folder.isEmpty() ? QString() : QDir(folder).absolutePath());
}

QString shippedFile(const QString &name) {
    const QString own = joinPath(programFolder(), name);
    if (QFileInfo::exists(own))
        return own;
    const QString installed = joinPath(installationFolder(), name);
    return QFileInfo::exists(installed) ? installed : own;
}

QString documentsFolder() {
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!docs.isEmpty() && QDir(docs).exists())
        return docs;
    return QDir::homePath();
}

QString joinPath(const QString &folder, const QString &name) {
    if (folder.isEmpty())
        return name;
    // Avoids a doubled separator: "/" and "a" give "/a", not "//a".
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace qdl
