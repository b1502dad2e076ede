#pragma once
// Sending a file to an FTP server: passive mode, binary transfer, the credentials given to the
// transfer apart (never in the address), and time-outs on the connection and on the transfer so
// that a silent server cannot hold the program. The file goes up under a part's name of the
// station and user (its name, the host name and the login name, then ".part") and is renamed to
// its name once whole: a cut transfer leaves the server's last whole file as it was, and the part
// is removed where the server allows it. On a server that renames onto no existing name the old
// file is first set aside under the station's own name (".old"), put back when the part does not
// take the name, and deleted once it has. Only a server that renames nothing, or refuses the
// part's name or any new file (550, 553), gets the file under its name directly; a part refused
// for room or a passing reason leaves the server's file as it was. The program uses the real one
// (libcurl); a test puts another in force, such as the real one on another port (see
// ScopedOverride).
#include <QString>

namespace qdl {

struct FtpTransfer {
    QString server;     // host name or address
    QString user;       // the FTP account
    QString password;   // its password, in clear; kept out of every address and message
    QString localPath;  // the file to send
    QString remotePath; // where it goes on the server: folders separated by "/"
    int timeoutSeconds = 180;
};

enum class FtpOutcome {
    Sent,             // the whole file arrived
    NoSession,        // the transfer library could not start
    ConnectionFailed, // no answer, unknown name, refused, or the login was refused
    TransferFailed,   // logged in, but the file did not arrive whole under its name (folder
                      // missing, cut, or refused in every way)
};

class FileUploader {
public:
    virtual ~FileUploader() = default;

    virtual FtpOutcome send(const FtpTransfer &transfer);

    // The server's port: 21, the FTP service's own.
    int port = 21;

    // The address of `remotePath` on `server`, each folder and the name percent-encoded; a path
    // that starts with "/" is taken from the server's root.
    QString address(const QString &server, const QString &remotePath) const;

    static FileUploader &current();
    static FileUploader *install(FileUploader *uploader);
};

} // namespace qdl
