/*
 * Reads, writes and deletes one options-file key per call, each loading the whole file into an
 * IniFile and, for a change, saving it whole again.
 */
#include "core/platform/ini/Ini_File.h"

namespace qdl {

QString Ini_Read(const QString &Section, const QString &Key, const QString &Default,
                 const QString &File) {
    const IniFile ini(File);
    // A missing file and an unreadable one both read as the default, cut like any value.
    if (ini.status() != IniStatus::Ok)
        return Default.left(IniFile::MaxValueLength);
    return ini.value(Section, Key, Default);
}

bool Ini_Write(const QString &Section, const QString &Key, const QString &Value,
               const QString &File, FileReason *why) {
    IniFile ini(File);
    // A missing file is created with just this key; an unreadable one is left alone and its read
    // reason is reported.
    if (ini.status() != IniStatus::Unreadable) {
        ini.setValue(Section, Key, Value);
        if (ini.save())
            return true;
    }
    if (why)
        *why = ini.reason();
    return false;
}

bool Ini_Delete(const QString &Section, const QString &Key, const QString &File) {
    IniFile ini(File);
    if (ini.status() == IniStatus::Unreadable)
        return false;
    // A key, section or file that is absent counts as deleted, and nothing is written.
    if (!ini.remove(Section, Key))
        return true;
    return ini.save();
}

IniStatus iniFileStatus(const QString &File, FileReason *why) {
    return IniFile::probe(File, why);
}

} // namespace qdl
