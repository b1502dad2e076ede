/*
 * Derives names and folders around a plan file path: it splits the path, builds back-up copy names
 * from the station's short date format, tells whether two paths are one file, and picks the folder
 * a file box starts in.
 */
#include "core/planfile/PlanPaths.h"

#include "core/platform/Folders.h"
#include "core/platform/SystemInfo.h"
#include "core/strings/ResText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace qdl {

void Split_Db_Name(const QString &path, QString &folder, QString &name, QString &extension) {
    folder.clear();
    name.clear();
    extension.clear();
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // With no separator (-1) or only a leading one (0), every part stays empty; for "/plans/a.qdl"
    // the slash is at 6, giving "/plans/", "a" and "qdl".
    if (slash < 1)
        return;
    folder = path.left(slash + 1);
    const QString file = path.mid(slash + 1);
    if (file.size() >= 4)
        name = file.left(file.size() - 4);
    if (path.size() >= 3)
        extension = path.right(3);
}

QString Short_Date_Mask(QDate day) {
    QString text = day.toString(SystemInfo::current().regional().shortDateFormat);
    text.replace(QLatin1Char('/'), QLatin1Char('.'));
    return QLatin1Char('~') + text;
}

QString backupCopyPath(const QString &folder, const QString &name, int lg, QDate day, int number) {
    // A number of 1 or less adds nothing, and 2 adds " (2)".
    const QString count = number > 1 ? QStringLiteral(" (%1)").arg(number) : QString();
    return folder + name + Res_Text(509 + lg) + Short_Date_Mask(day) + count +
           QStringLiteral(".qdl");
}

bool samePlanFile(const QString &a, const QString &b) {
    if (a.isEmpty() || b.isEmpty())
        return false;
    struct stat sa = {}, sb = {};
    // Equal device and inode mean one file even through links; if either stat fails, the cleaned
    // absolute paths are compared instead.
    if (::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &sb) == 0)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

QString fileBoxFolder(const QString &planFolder, const QString &personalFolder) {
    if (!planFolder.isEmpty())
        return planFolder;
    if (!personalFolder.isEmpty() && QFileInfo(personalFolder).isDir())
        return personalFolder;
    return documentsFolder();
}

} // namespace qdl
