/*
 * Brings an options file up to the running version. UpdateIni_Main() first fills a file that has
 * no `Language`, in one of three ways: it converts the older settings through Registry, creates
 * defaults, or copies the text of the older "Quendalimbar_v30.Ini". It then runs the update steps
 * for the stored `Version`. The steps chain: Update_IniColors() calls Update_Ini35(), which calls
 * Update_Ini40(). An older file's chain therefore covers every later step up to 4.0, and
 * Update_Ini50() follows when the version still reads below "5.0". The file is saved once, at the
 * end, and only when something changed.
 */
#include "core/settings/IniUpgrade.h"

#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/platform/Version.h"
#include "core/settings/AccessCodes.h"
#include "core/settings/DefaultIni.h"
#include "core/settings/Registry.h"
#include "core/settings/Value_Scrambler.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"

#include <QFile>
#include <QFileInfo>

namespace qdl {

namespace {

const QString kRemember = QStringLiteral("Remember");
const QString kSecurity = QStringLiteral("Security");
const QString kReservation = QStringLiteral("Reservation");
const QString kAlarm = QStringLiteral("Alarm");
const QString kCompany = QStringLiteral("Company");
const QString kOmbrelastica = QStringLiteral("Ombrelastica");

// Moves an access code kept in clear in `Remember` into `Security`, stored as a hash (or as the
// scrambled no-code marker when it is empty).
void moveAccessCode(IniFile &ini, AccessCodeKind kind) {
    const QString key = AccessCodes::iniKey(kind);
    // A key present in `Remember` is moved even when its value is empty; storedValueFor() turns
    // that into the no-code marker, and the clear value is removed. A value already in `Security`
    // is left as it is.
    if (ini.contains(kRemember, key)) {
        const QString clear = ini.value(kRemember, key);
        ini.setValue(kSecurity, key, AccessCodes::storedValueFor(kind, clear));
        ini.remove(kRemember, key);
    } else if (ini.value(kSecurity, key).isEmpty()) {
        // Nothing to move and nothing stored: no code.
        ini.setValue(kSecurity, key, AccessCodes::storedValueFor(kind, QString()));
    }
}

} // namespace

void Convert_IniV30(IniFile &ini, const QString &pathPerso) {
    // Defaults come first, so every key the conversion does not set still has its new-file value;
    // the copies and fixed values below then overwrite them.
    writeDefaultOptions(ini, pathPerso);
    auto copy = [&ini](const QString &fromSection, const QString &key, const QString &toSection) {
        // Copies the older setting `key` of `fromSection` into `toSection`.
        ini.setValue(toSection, key, Registry::olderSetting(fromSection, key));
    };
    auto fixed = [&ini](const QString &section, const char *key, const QString &value) {
        ini.setValue(section, QString::fromLatin1(key), value);
    };
    copy(kRemember, QStringLiteral("Language"), kRemember);
    copy(kRemember, QStringLiteral("FirstUse"), kRemember);
    copy(kRemember, QStringLiteral("LastFile"), kRemember);
    // The older codes were kept in clear: they go straight into `Security` as hashes, never
    // through the options file in clear.
    for (AccessCodeKind kind : {AccessCodeKind::Planning, AccessCodeKind::Options})
        ini.setValue(kSecurity, AccessCodes::iniKey(kind),
                     AccessCodes::storedValueFor(
                         kind, Registry::olderSetting(kRemember, AccessCodes::iniKey(kind))));
    fixed(kRemember, "RegionalSetting", QStringLiteral("O"));
    fixed(kRemember, "SchedulePeriod", QStringLiteral("\\\\\\\\\\\\"));
    copy(kRemember, QStringLiteral("Border"), kRemember);
    copy(kRemember, QStringLiteral("Manual"), kRemember);
    // The lock date is read from the older `Reservation` settings but written to `Security`, where
    // Update_Ini35() also moves it.
    ini.setValue(kSecurity, QStringLiteral("LockDate"),
                 Registry::olderSetting(kReservation, QStringLiteral("LockDate")));
    fixed(kSecurity, "LockInvoice", QStringLiteral("O"));
    for (const char *key : {"WithFrame", "YearKeep", "Libelle", "BackColor", "ForeColor", "Grid"})
        copy(kReservation, QString::fromLatin1(key), kReservation);
    fixed(kReservation, "Updating", QStringLiteral("O"));
    fixed(kReservation, "RefreshScreen", QStringLiteral("O"));
    for (const char *key : {"RayePast", "NbDays", "Printing"})
        copy(kAlarm, QString::fromLatin1(key), kAlarm);
    fixed(kAlarm, "Extension", QStringLiteral("N"));
    const QString resource = QStringLiteral("Resource");
    fixed(resource, "Categorie",
          QStringLiteral("Suite\\Mini suite\\Studio luxe\\Studio\\Standard\\Simple\\"));
    fixed(resource, "ColorCategorie",
          QStringLiteral("32768\\128\\10420383\\10485760\\65535\\202\\"));
    fixed(resource, "ColorLibelle", QStringLiteral("OOOONO"));
    for (const char *key :
         {"HeaderType", "PrintedHeight", "Id1", "Id2", "Id3", "Id4", "Id5", "Id6"})
        copy(kCompany, QString::fromLatin1(key), kCompany);
    fixed(kCompany, "Id7", QStringLiteral("Page footer, Pied de Page"));
    for (const char *key :
         {"IdBold", "IdAlign", "IdBord", "VrfA4", "Place", "Symbol", "NbDecimal", "OnlyIfDecExist"})
        copy(kCompany, QString::fromLatin1(key), kCompany);
    // The period starts on the day of the conversion, written as "yyMMdd".
    fixed(kCompany, "BeginPeriod", today().toString(QStringLiteral("yyMMdd")));
    fixed(kCompany, "Stopgap", QStringLiteral("N"));
}

void Update_IniColors(IniFile &ini) {
    const QString key = QStringLiteral("BackColor");
    const QString back = ini.value(kRemember, key);
    // A list of exactly four colours (its fourth "\" is its last character) gains the fifth.
    qsizetype pos = -1;
    int found = 0;
    // Stops at the fourth backslash, or earlier when there are fewer than four. Example:
    // "255\0\65535\128\" ends with its fourth "\", so it gains "62708\", and `ForeColor` gains
    // "N". A five-colour list stops at a fourth "\" that is not the last character and is left as
    // it is.
    while (found < 4 && (pos = back.indexOf(QLatin1Char('\\'), pos + 1)) >= 0)
        ++found;
    if (found == 4 && pos == back.size() - 1) {
        ini.setValue(kRemember, key, ini.value(kRemember, key) + QStringLiteral("62708\\"));
        const QString fore = QStringLiteral("ForeColor");
        ini.setValue(kRemember, fore, ini.value(kRemember, fore) + QStringLiteral("N"));
    }
    // The chain runs Update_Ini35() whether or not the colours were extended.
    Update_Ini35(ini);
}

void Update_Ini35(IniFile &ini) {
    ini.setValue(kAlarm, QStringLiteral("Extension"), QStringLiteral("N"));

    // The date-move lock moves from `Reservation` to `Security`. When `Reservation` has none
    // (a file taken over from the older settings already has it in `Security`), the value in
    // `Security` is kept.
    const QString lockDate = QStringLiteral("LockDate");
    // When neither section has the key, an empty lock date is written to `Security`.
    if (ini.contains(kReservation, lockDate)) {
        ini.setValue(kSecurity, lockDate, ini.value(kReservation, lockDate));
        ini.remove(kReservation, lockDate);
    } else if (!ini.contains(kSecurity, lockDate)) {
        ini.setValue(kSecurity, lockDate, QString());
    }

    ini.setValue(kSecurity, QStringLiteral("LockInvoice"), QStringLiteral("O"));
    ini.setValue(kSecurity, QStringLiteral("LockDelete"), QStringLiteral("O"));
    moveAccessCode(ini, AccessCodeKind::Planning);
    moveAccessCode(ini, AccessCodeKind::Options);
    Update_Ini40(ini);
}

void Update_Ini40(IniFile &ini) {
    ini.remove(kCompany, QStringLiteral("InvoiceNb"));
}

// Without a `WebPassword`, the step does nothing at all, so `WebUserId`, `NbDays` and `CodeNeeded`
// stay in `Security`. Otherwise the password is moved to `Ombrelastica` as stored, the user id and
// day count are moved with it, and `CodeNeeded` is dropped.
void Update_Ini50(IniFile &ini) {
    const QString password = ini.value(kSecurity, QStringLiteral("WebPassword"));
    if (password.isEmpty())
        return;
    ini.setValue(kOmbrelastica, QStringLiteral("PasswordF"), password);
    ini.remove(kSecurity, QStringLiteral("WebPassword"));
    ini.setValue(kOmbrelastica, QStringLiteral("UserNameF"),
                 ini.value(kSecurity, QStringLiteral("WebUserId")));
    ini.remove(kSecurity, QStringLiteral("WebUserId"));
    ini.setValue(kOmbrelastica, QStringLiteral("NbDays"),
                 ini.value(kSecurity, QStringLiteral("NbDays")));
    ini.remove(kSecurity, QStringLiteral("NbDays"));
    ini.remove(kSecurity, QStringLiteral("CodeNeeded"));
}

IniUpgradeResult UpdateIni_Main(const QString &pathIni, const QString &pathPerso, int Id_Lg,
                                FileReason *why) {
    const QString running = runningVersion();
    IniFile ini(pathIni);
    // An unreadable file is never touched here; the caller decides what to do with it.
    if (ini.status() == IniStatus::Unreadable)
        return IniUpgradeResult::Unreadable;

    QString olderFile; // the older options file taken over, removed once the new one is written
    bool changed = false;
    // An empty `Language` is taken as a file that was never filled. The older Registry settings
    // win over the older file, and a new file is made only when neither exists.
    if (ini.value(kRemember, QStringLiteral("Language")).isEmpty()) {
        if (!Registry::olderSetting(kRemember, QStringLiteral("Language")).isEmpty()) {
            Convert_IniV30(ini, pathPerso);
            changed = true;
        } else {
            const QString older = joinPath(programFolder(), QStringLiteral("Quendalimbar_v30.Ini"));
            if (!QFileInfo::exists(older)) {
                writeDefaultOptions(ini, pathPerso);
                ini.setValue(kRemember, QStringLiteral("Version"), running);
                // A new file is saved at once with the running version and skips the update steps
                // below.
                if (!ini.save()) {
                    if (why)
                        *why = ini.reason();
                    return IniUpgradeResult::WriteFailed;
                }
                return IniUpgradeResult::Created;
            }
            const IniFile old(older);
            // Any status other than Ok, an unreadable file included, stops the takeover with
            // string 532 before anything is written.
            if (old.status() != IniStatus::Ok) {
                msgBox(532, Id_Lg, MsgIcon::Critical);
                return IniUpgradeResult::CopyFailed;
            }
            // The older file's whole text becomes the content to be saved at `pathIni`; it then
            // runs through the version steps like any stored file.
            ini = IniFile::fromText(old.toText(), pathIni);
            olderFile = older;
            changed = true;
        }
    }

    const QString stored = ini.value(kRemember, QStringLiteral("Version"));
    if (stored != running) {
        // An empty version gets the whole chain from the colours on, "3.5" gets 3.5 and 4.0, and
        // "4.0" gets 4.0 alone. Any other stored version takes none of these three steps.
        if (stored.isEmpty())
            Update_IniColors(ini);
        else if (stored == QLatin1String("3.5"))
            Update_Ini35(ini);
        else if (stored == QLatin1String("4.0"))
            Update_Ini40(ini);
        if (stored.isEmpty() || stored == QLatin1String("3.5") || stored == QLatin1String("4.0"))
            changed = true;
        // `Version` is compared as text. Example: a stored "4.0" has run Update_Ini40() and then
        // also runs Update_Ini50(), because "4.0" sorts before "5.0"; an empty version does as
        // well.
        if (ini.value(kRemember, QStringLiteral("Version")) < QLatin1String("5.0")) {
            Update_Ini50(ini);
            changed = true;
        }
    }
    // A file whose version already equals the running one, or whose stored version takes no step,
    // is not saved at all.
    if (!changed)
        return IniUpgradeResult::UpToDate;
    if (!ini.save()) {
        // A failed save while taking over the older file is reported as a failed copy with string
        // 532, and the older file is kept for the next attempt.
        if (!olderFile.isEmpty()) {
            msgBox(532, Id_Lg, MsgIcon::Critical);
            return IniUpgradeResult::CopyFailed;
        }
        if (why)
            *why = ini.reason();
        return IniUpgradeResult::WriteFailed;
    }
    if (!olderFile.isEmpty())
        QFile::remove(olderFile);
    return IniUpgradeResult::Upgraded;
}

IniUpgradeResult UpdateIni_Main(const Global_State &g, FileReason *why) {
    return UpdateIni_Main(g.PathIni, g.PathPerso, g.Id_Lg, why);
}

} // namespace qdl
