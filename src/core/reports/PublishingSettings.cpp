/*
 * Reads one publishing service's section of the options file into PublishingSettings, checks those
 * values before anything is written or sent, and writes the availability file. keysOf picks the
 * service's eight option ids; text reads each value as stored, and password unscrambles the two
 * passwords. The timeout comes from the shared Security section, whatever the service.
 */
#include "core/reports/PublishingSettings.h"

#include "core/platform/AnsiText.h"
#include "core/platform/WorkFile.h"
#include "core/platform/ini/IniFile.h"
#include "core/settings/OptionKeys.h"
#include "core/settings/Value_Scrambler.h"

namespace qdl {

namespace {
struct SectionKeys {
    OptionId userNameF, passwordF, nbDays, server, userNameC, passwordC, verify, directory;
};

// Any service other than Ombrelastica reads the AvailabilityOnline keys.
SectionKeys keysOf(PublishingService service) {
    if (service == PublishingService::Ombrelastica)
        return {OptionId::Ombrelastica_UserNameF, OptionId::Ombrelastica_PasswordF,
                OptionId::Ombrelastica_NbDays,    OptionId::Ombrelastica_Server,
                OptionId::Ombrelastica_UserNameC, OptionId::Ombrelastica_PasswordC,
                OptionId::Ombrelastica_Verify,    OptionId::Ombrelastica_Directory};
    return {OptionId::AvailabilityOnline_UserNameF, OptionId::AvailabilityOnline_PasswordF,
            OptionId::AvailabilityOnline_NbDays,    OptionId::AvailabilityOnline_Server,
            OptionId::AvailabilityOnline_UserNameC, OptionId::AvailabilityOnline_PasswordC,
            OptionId::AvailabilityOnline_Verify,    OptionId::AvailabilityOnline_Directory};
}

QString text(const IniFile &ini, OptionId id) {
    const OptionKey &key = optionKey(id);
    return ini.value(key.sectionName(), key.keyName());
}

QString password(const IniFile &ini, OptionId id) {
    const QString clear = unscrambleValue(ScramblerRole::FtpPassword, text(ini, id));
    // The no-code marker, once unscrambled, stands for no password and becomes empty.
    return clear == noCodeMarker() ? QString() : clear;
}

bool controlCharacter(QChar c) {
    // Besides codes below 0x20 and DEL, any character of the Unicode control category is refused,
    // such as the C1 range.
    return c.unicode() < 0x20 || c.unicode() == 0x7f || c.category() == QChar::Other_Control;
}
} // namespace

PublishingSettings readPublishingSettings(const QString &iniPath, PublishingService service) {
    const IniFile ini(iniPath);
    const SectionKeys k = keysOf(service);
    PublishingSettings s;
    s.UserNameF = text(ini, k.userNameF);
    s.PasswordF = password(ini, k.passwordF);
    s.NbDays = text(ini, k.nbDays);
    s.Server = text(ini, k.server);
    s.UserNameC = text(ini, k.userNameC);
    s.PasswordC = password(ini, k.passwordC);
    // Only an exact "O" turns Verify on; any other text, lowercase included, leaves it off.
    s.Verify = text(ini, k.verify) == QLatin1String("O");
    s.Directory = text(ini, k.directory);
    s.timeoutSeconds = ftpTimeoutSeconds(text(ini, OptionId::Security_TimeoutFTP));
    return s;
}

int ftpTimeoutSeconds(const QString &minutes) {
    bool ok = false;
    const int m = minutes.trimmed().toInt(&ok);
    // "90" gives 5400 seconds; "0", text that is not a number, or more than a day of minutes gives
    // the default of 180.
    return (ok && m > 0 && m <= 24 * 60 ? m : 3) * 60;
}

bool usableFileBaseName(const QString &name) {
    // ".." is refused anywhere in the name, even inside "a..b".
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")))
        return false;
    for (const QChar c : name)
        if (controlCharacter(c))
            return false;
    return true;
}

std::optional<int> publishedDays(const QString &nbDays) {
    const QString t = nbDays.trimmed();
    // The ten-character cap keeps toLongLong within range, and a sign fails the digit test, so
    // "-5" and "+5" are refused; "00042" gives 42.
    if (t.isEmpty() || t.size() > 10)
        return std::nullopt;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    const qint64 v = t.toLongLong();
    if (v > 32767)
        return std::nullopt;
    return int(v);
}

bool usableServerName(const QString &server) {
    // At most 253 characters, and no leading "-" or "." that could be read as an option or an
    // empty label.
    if (server.isEmpty() || server.size() > 253 || server.startsWith(QLatin1Char('-')) ||
        server.startsWith(QLatin1Char('.')))
        return false;
    for (const QChar c : server) {
        const char16_t u = c.unicode();
        // No brackets are allowed, so an IPv6 address must be written bare, with colons only.
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                        (u >= '0' && u <= '9') || u == '-' || u == '.' || u == ':';
        if (!ok)
            return false;
    }
    return true;
}

bool breaksFtpCommand(const QString &value) {
    // Any carriage return, line feed or NUL in a value sent to the server ends its command there.
    return value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')) ||
           value.contains(QChar(0));
}

bool categoriesInRange(const QList<RowResource> &resources) {
    for (const RowResource &r : resources)
        if (countedResource(r.Resource) && (r.Color < 0 || r.Color > 5))
            return false;
    return true;
}

bool writeAvailabilityFile(const QString &path, const QStringList &lines, QString *error) {
    QByteArray bytes;
    for (const QString &line : lines) {
        // Each line, the last included, is converted to the Windows code page and ends with CR LF;
        // an empty list writes an empty file.
        bytes += toWindows1252(line);
        bytes += "\r\n";
    }
    // Written at the work file's descriptor, so that a refusal (a full disk, a file-size limit)
    // is seen with the system's reason, and put in place only whole.
    WorkFile work(path + QStringLiteral(".part"));
    // The checks stop at the first failure and report that step's error; on failure the work file
    // is not put in place, so the previous file stays as it was.
    if (!work.claimed() || !work.write(bytes) || !work.putInPlace(path, WorkFile::Place::Over)) {
        *error = work.error();
        return false;
    }
    return true;
}

} // namespace qdl
