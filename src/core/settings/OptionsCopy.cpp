/*
 * Stores the options file, without its secret keys, as the plan's options copy, and writes such a
 * copy back to the station's file. Secrets are the keys of kind Secret in the option table.
 * restoredOptions rebuilds a file from a copy by dropping the copy's secrets and then writing the
 * station's own. saveOptionsCopy writes the stripped text into the first row of the Option table
 * in one transaction. restoreOptionsCopy reads that row back and also keeps the station's Version,
 * LastFile and Updating.
 */
#include "core/settings/OptionsCopy.h"

#include "core/platform/db/Transaction.h"
#include "core/platform/ini/IniFile.h"
#include "core/settings/OptionKeys.h"

#include <optional>

namespace qdl {

namespace {

bool isSecret(const OptionKey &k) {
    return k.kind == OptionKind::Secret;
}

// Removes every secret key, from every section of its section's name: a hand-edited file may
// repeat a key, and a section too.
void dropSecrets(IniFile &ini) {
    for (const OptionKey &k : optionKeys())
        if (isSecret(k))
            ini.removeEverywhere(k.sectionName(), k.keyName());
}

// The options file that a plan's copy gives at the station whose file is `station`: the copy
// without its secrets, with the station's own in their place.
IniFile restoredOptions(const IniFile &station, const QString &planText) {
    // Given the station's path so that save() writes the station's file.
    IniFile restored = IniFile::fromText(planText, station.path());
    // Secrets are dropped before the station's are written; in the other order dropSecrets would
    // remove the station's too.
    dropSecrets(restored);
    for (const OptionKey &k : optionKeys())
        if (isSecret(k) && station.contains(k.sectionName(), k.keyName()))
            writeOption(restored, k.id, station.value(k.sectionName(), k.keyName()));
    return restored;
}

} // namespace

QString optionsTextWithoutSecrets(const QString &iniPath) {
    QString text;
    if (!IniFile::readText(iniPath, text))
        return QString();
    IniFile ini = IniFile::fromText(text);
    dropSecrets(ini);
    // The lines of the copy are those of the file; a file without a final line break gets none.
    QString out = ini.toText();
    // A file ending "a=1" with no line break gives "a=1\n" from toText, which is chopped back to
    // "a=1".
    if (!text.endsWith(QLatin1Char('\n')) && out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

bool restoreOptionsText(const QString &iniPath, const QString &planText) {
    if (planText.isEmpty())
        return false;
    const IniFile station(iniPath);
    if (station.status() == IniStatus::Unreadable)
        return false;
    IniFile restored = restoredOptions(station, planText);
    return restored.save();
}

DbStatus saveOptionsCopy(const ConnectionPtr &plan, const QString &iniPath) {
    if (!plan)
        return DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
    if (plan->readOnly())
        return DbStatus::failure(DbError::ReadOnly,
                                 QStringLiteral("The plan is open for reading only."));
    const QString text = optionsTextWithoutSecrets(iniPath);
    // A null text means the file could not be read; this is checked before the transaction opens.
    if (text.isNull())
        return DbStatus::failure(
            DbError::NoFile, QStringLiteral("The options file %1 cannot be read.").arg(iniPath));
    Transaction t(plan);
    DbStatus st = t.status();
    if (!st)
        return st;
    // min(rowid) is NULL only on an empty table, which gets a new row; otherwise only the first
    // row is rewritten and any others stay.
    const QVariant rowid =
        plan->scalar(QStringLiteral("SELECT min(rowid) FROM \"Option\""), {}, &st);
    if (!st)
        return st;
    if (rowid.isNull())
        st = plan->execute(QStringLiteral("INSERT INTO \"Option\" (\"Option\") VALUES (?1)"),
                           {text});
    else
        st = plan->execute(QStringLiteral("UPDATE \"Option\" SET \"Option\" = ?1 WHERE rowid = ?2"),
                           {text, rowid});
    if (!st)
        return st;
    // Each return before this leaves the transaction uncommitted.
    return t.commit();
}

DbRead<OptionsCopyRestore> restoreOptionsCopy(const ConnectionPtr &plan, const QString &iniPath,
                                              const QString &stationUpdating) {
    // Failed stays the outcome for an unreadable station file or a failed save, keeping the status
    // of the successful read.
    DbRead<OptionsCopyRestore> restore{OptionsCopyRestore::Failed, {}};
    if (!plan) {
        restore.status = DbStatus::failure(DbError::NotOpen, QStringLiteral("No plan is open."));
        return restore;
    }
    const QVariant copy =
        plan->scalar(QStringLiteral("SELECT \"Option\" FROM \"Option\" ORDER BY rowid LIMIT 1"), {},
                     &restore.status);
    // An empty table is no error: the result is success with NoCopy.
    if (restore.status.error == DbError::NoCurrentRow) {
        restore.status = DbStatus::success();
        restore.value = OptionsCopyRestore::NoCopy;
        return restore;
    }
    if (!restore.ok())
        return restore;
    const QString text = copy.toString();
    if (copy.isNull() || text.isEmpty()) {
        restore.value = OptionsCopyRestore::NoCopy;
        return restore;
    }

    const IniFile station(iniPath);
    if (station.status() == IniStatus::Unreadable)
        return restore;
    IniFile restored = restoredOptions(station, text);
    // The station's own version, last plan and mode stay.
    for (OptionId id : {OptionId::Remember_Version, OptionId::Remember_LastFile})
        writeOption(restored, id, readOption(station, id));
    writeOption(restored, OptionId::Reservation_Updating, stationUpdating);
    if (restored.save())
        restore.value = OptionsCopyRestore::Restored;
    return restore;
}

} // namespace qdl
