#include "core/platform/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <utility>

namespace qdl {

namespace {
QString &programFolderSetting() {
    static QString folder;
    return folder;
}
} // namespace

QString programFolder() {
    const QString &set = programFolderSetting();
    if (!set.isEmpty())
        return set;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString ProgramFolder::install(const QString &folder) {
    return std::exchange(programFolderSetting(),
                         folder.isEmpty() ? QString() : QDir(folder).absolutePath());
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
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

} // namespace qdl
