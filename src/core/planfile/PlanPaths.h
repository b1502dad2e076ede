#pragma once
// Plan file names: splitting a plan's path, the names of the copies kept beside it, and
// whether two paths name the same file.
#include <QDate>
#include <QString>

namespace qdl {

// Splits `path` at its last separator: `folder` gets everything up to and with the separator,
// `name` the file name without its dot and three-letter extension, `extension` the last three
// characters. A separator in the first position alone is not taken. Without a separator, or
// with a file part of fewer than four characters, the parts that cannot be told stay empty.
void Split_Db_Name(const QString &path, QString &folder, QString &name, QString &extension);

// "~" and `day` in the station's short date format, every "/" replaced by "." (for the names
// proposed for a back-up or an extraction).
QString Short_Date_Mask(QDate day);

// The name of a back-up copy of the plan `name` (its file name without the extension) in
// `folder` (with its last separator), made on `day`: the name, string 509 in language offset
// `lg`, Short_Date_Mask(day) and ".qdl"; from `number` 2 on, " (number)" before the extension,
// for a copy kept beside others of the same day.
QString backupCopyPath(const QString &folder, const QString &name, int lg, QDate day,
                       int number = 1);

// Whether two paths name the same file: the same file on disk when both exist (links and
// letter case as the file system sees them), else the same absolute, cleaned path.
bool samePlanFile(const QString &a, const QString &b);

// The folder a plan file box starts in: the open plan's folder (`planFolder`, D_nom), else the
// personal folder (`personalFolder`, PathPerso, as the settings file names it), else the user's
// documents folder; a folder that is not there is passed over, so that a box never starts in
// whatever folder the program was started from.
QString fileBoxFolder(const QString &planFolder, const QString &personalFolder);

} // namespace qdl
