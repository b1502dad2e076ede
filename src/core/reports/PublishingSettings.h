#pragma once
// What the publishing of an availability file takes from its section of the options file, and
// the checks that come before anything is written or sent. The section may come from an
// options file made elsewhere (a plan's copy restored): every value is checked as untrusted.
#include "core/reports/AvailabilityFiles.h"

#include <QString>
#include <optional>

namespace qdl {

struct PublishingSettings {
    QString UserNameF;        // the account at the service, also the file's base name
    QString PasswordF;        // its password, in clear (empty when not set)
    QString NbDays;           // the number of days, as stored
    QString Server;           // the FTP server; empty: the file is written and not sent
    QString UserNameC;        // the FTP account
    QString PasswordC;        // its password, in clear (empty when not set)
    bool Verify = false;      // the FTP password is asked before sending
    QString Directory;        // the folder on the server, written before the file's name
    int timeoutSeconds = 180; // [Security] TimeoutFTP, in minutes in the file
};

// Reads the section of `service` in the options file `iniPath`, the passwords unscrambled (the
// no-code marker gives an empty password).
PublishingSettings readPublishingSettings(const QString &iniPath, PublishingService service);

// The FTP time-out of the options, given in minutes: empty or not a whole number above 0 gives 3.
int ftpTimeoutSeconds(const QString &minutes);

// Whether an account name can name a file in the plan's folder: not empty, no "/", "\" or "..",
// no NUL or other control character.
bool usableFileBaseName(const QString &name);
// The number of days to publish: a whole number from 0 to 32767 (leading zeros allowed);
// nothing for an empty text, a text that is not a number, a negative one or one over 16 bits.
std::optional<int> publishedDays(const QString &nbDays);
// Whether a server name is a host name or an address (letters, digits, "-", "." and, for an
// IPv6 address, ":").
bool usableServerName(const QString &server);
// Whether a value sent to the FTP server holds a line break or a NUL, which would end its command.
bool breaksFtpCommand(const QString &value);
// Whether every counted resource's category lies within 0 to 5.
bool categoriesInRange(const QList<RowResource> &resources);

// Writes the file `path` whole in the Windows code page with CR LF: beside it first, then
// renamed over it once complete, so that a failure leaves the previous file as it was. The file
// gets read and write for the owner and the group, none for others. False with the system's
// reason in `error`.
bool writeAvailabilityFile(const QString &path, const QStringList &lines, QString *error);

} // namespace qdl
