#pragma once
// Text files shared with other programs in the Windows "ANSI" code page of Western Europe
// (Windows-1252) with CR LF line ends: the customer and agent exports, the remark template of a
// new booking, and later the other export and availability files.
//
// Rule for a character the code page cannot hold (another script, an emoji, a control
// character of the range U+0080 to U+009F): it is written as one "?" (0x3F), whatever its
// length in UTF-16, and counted, so that a caller can say how many were replaced.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace qdl {

// `bytes` read as Windows-1252 (the five bytes the code page leaves free stand for the control
// characters of the same value).
QString fromWindows1252(const QByteArray &bytes);

// `text` in Windows-1252; `replaced` (when given) receives the number of characters written
// as "?" because the code page cannot hold them.
QByteArray toWindows1252(const QString &text, int *replaced = nullptr);

// Writes `lines` into `path` in Windows-1252, each line ended by CR LF. The file is written
// beside its target and renamed over it only when the whole text is on the disk: a failure
// (read-only folder, full disk) leaves an existing file as it was and no half file. False with
// `error` (the system's reason) when the file could not be written; `replaced` as above.
bool writeAnsiLines(const QString &path, const QStringList &lines, QString *error = nullptr,
                    int *replaced = nullptr);

// Adds `lines` at the end of the file `path` (made when missing) the same way: the old content
// and the new lines are written whole beside it and renamed into place, so that the file is
// either as it was or complete. A file that cannot be read or written, a read-only one
// included, is left as it was (false with `error`).
bool appendAnsiLines(const QString &path, const QStringList &lines, QString *error = nullptr,
                     int *replaced = nullptr);

} // namespace qdl
