#pragma once
// The options file's three access procedures. Every read and write of an options file goes
// through them (or through an IniFile for a batch of changes written at once).
#include "core/platform/ini/IniFile.h"

#include <QString>

namespace qdl {

// The value of `Key` in `Section` of `File`, at most 2047 characters; `Default` when the key, the
// section or the file is missing, and also when the file cannot be read (iniFileStatus() tells
// that case apart).
QString Ini_Read(const QString &Section, const QString &Key, const QString &Default,
                 const QString &File);

// Writes `Value` under `Key` in `Section`, creating the section and the file when missing; the
// file is rewritten whole and atomically. False when the file could not be written (an
// unreadable file is never replaced); `why` then tells why.
bool Ini_Write(const QString &Section, const QString &Key, const QString &Value,
               const QString &File, FileReason *why = nullptr);

// Removes `Key` from `Section`; false when the file could not be written. Removing a key that is
// not there leaves the file untouched.
bool Ini_Delete(const QString &Section, const QString &Key, const QString &File);

// Whether the file at `File` is there and readable; `why` gets the reason when it is not
// readable.
IniStatus iniFileStatus(const QString &File, FileReason *why = nullptr);

} // namespace qdl
