#pragma once
// Peers for the tests that speak to a server: a Python script that prints the port it listens on
// first, and over it a real FTP server (pyftpdlib) on a free port of 127.0.0.1.
#include <QProcess>
#include <QString>
#include <QStringList>

namespace qdltest {

// `script` run by /usr/bin/python3 with `args`; `port` is the first line it prints (0 when it
// did not start). Killed when the peer goes.
class ScriptPeer {
public:
    ScriptPeer(const char *script, const QStringList &args);
    ~ScriptPeer();
    ScriptPeer(const ScriptPeer &) = delete;
    ScriptPeer &operator=(const ScriptPeer &) = delete;

    // What the script printed since the last call, waiting a little for it.
    QString output();

    QProcess process;
    int port = 0;
};

// What the FTP server does with an upload once it has read `cutAfter` bytes of it.
enum class FtpCut {
    Reply,      // closes the data connection and says so on the control connection (426)
    StopServer, // the whole server stops at once
    Drop,       // resets the data connection and says nothing; the server stays up
    Stall,      // reads no more of it and says nothing, both connections left open
};

// How the FTP server treats the user and the files sent to it.
struct FtpPeerOptions {
    QString perm = QStringLiteral("elradfmw"); // pyftpdlib's permissions: f rename, d delete ...
    int readLimit = 0;                         // bytes a second it reads of an upload (0: no limit)
    int cutAfter = 0; // bytes of an upload after which it is cut (0: never)
    FtpCut cut = FtpCut::Reply;
    // A renaming onto a name that exists is refused, as many Windows servers do.
    bool renameOntoRefused = false;
    // The reply to the STOR of a part (a name ending with ".part"), such as 552 (no room) or 553
    // (name not allowed); 0: the part is taken.
    int partReply = 0;
    // Whether `cutAfter` cuts the uploads of parts too (false: only those under other names).
    bool partsCut = true;
    // A file of the home (such as "in/a.csv"): the first DELE or RNTO that leaves it missing is
    // carried out and the session then dropped without a reply, once.
    QString dropWhenGone;
    // Command lines ("RNTO a.csv") refused with 550 without being carried out, every time; with
    // "#n" after one ("RNTO a.csv#2"), its n-th time only; with a reply before one ("450 RNFR
    // a.csv#1"), refused with that reply. An RNTO may also be named with the name it renames
    // from ("RNTO a.csv from a.part#1": the first renaming of a.part onto a.csv), counted apart.
    // Several are separated by "|".
    QString refused;
    // Command lines each carried out, after which the session is dropped without a reply, once:
    // its first time, or with "#n" its n-th time. Several are separated by "|".
    QString dropAfter;
    // The reply to every SIZE, such as 500 or 502 (a server that does not know the command); 0:
    // the file's size (213), or 550 where there is no file.
    int sizeReply = 0;
};

// pyftpdlib serving the folder `home` to `user`; it prints the name of every command it receives,
// with its argument for TYPE and for the commands that name a file (STOR, RNFR, RNTO, DELE).
class FtpPeer : public ScriptPeer {
public:
    FtpPeer(const QString &home, const QString &user, const QString &password,
            const FtpPeerOptions &options = {});
    QString commands() { return output(); }
};

} // namespace qdltest
