#pragma once
// Sending a file to an FTP server: passive mode, binary transfer, the credentials given to the
// transfer apart (never in the address), and time-outs on the connection and on the transfer so
// that a silent server cannot hold the program. The program uses the real one (libcurl); a test
// puts another in force, such as the real one on another port (see ScopedOverride).
//
// The file goes up under a part's name of the station and user (its name, the host name and the
// login name, then ".part") and is renamed to its name once whole, so that a cut transfer leaves
// the server's last whole file as it was. On a server that renames onto no existing name, the
// published file is first set aside under the station's aside name (".old"), or under its second
// one (".old2") where a copy that cannot be deleted holds the first; the part then takes the
// freed name, and the aside copy is deleted or, where the server deletes nothing, moved onto the
// part's name: such a server keeps the station and user's part beside the published file, and
// an aside copy where a dropped session left one. A failure after the setting aside puts the
// aside copy back. A session that drops while the name may be empty is settled in a new one, and
// in one more when that one drops too. The part and the aside copies are removed only once the
// name is known to hold a whole file; while the name may be empty the part stays, the new file's
// only whole copy, and the transfer has failed.
//
// Before its own upload a publication looks at the name: where it is missing and one of the
// station's aside names holds a file (a publication that could not end left the name empty and
// the earlier file aside), that copy goes back under the name first. The name counts as missing
// only where the server says so for it and, in the same session, the same question shows a file
// under one of the station's names known to hold one: before the upload an aside name whose RNFR
// is taken, after it the part. SIZE in binary mode answered 550 tells where SIZE of that name
// answers 213; where it does not (a server that does not know SIZE, 500 or 502; an account that
// may not list, or a server that stays in text mode, answering 550 to every SIZE), the name's RNFR
// onto itself refused for good tells where that name's RNFR is taken. A look that cannot tell (no
// such name, as on an account that may only upload, where no aside copy can exist; a server that
// refuses RNFR) puts nothing back and sends nothing directly: where the name's state decides, the
// part stays and the transfer has failed. A file that the server answers 550 for alone, to SIZE
// and to RNFR (one held open by another program), cannot be told from a missing one by any answer:
// an aside copy may go back over it on a server that replaces on rename, and where the part's
// renaming onto it is refused the file goes under its name directly, where a cut transfer leaves
// it cut. On a server that deletes nothing, an old aside copy may go back under a name that
// another station's replacement has freed for a moment: the name then holds a whole, older file
// (never an empty or cut one), and that station's transfer has failed.
//
// Only a server that refuses the part's renaming onto a name known to be free, or renames
// nothing, or refuses the part's name or any new file (550, 553), gets the file under its name
// directly, where a cut transfer leaves it cut. A refused RNFR of the name tells that nothing is
// under it only where the name is then found missing; a refusal for a passing reason (4xx) never
// tells anything of the server: the name keeps its file, and the part refused for room or for a
// passing reason leaves the server's file as it was.
//
// The publications of one file by the user on a machine go one after the other, from every
// session of the user: one that finds another under way waits for it up to the transfer's
// time-out, and past it fails with the server untouched. One file is one file name in lower
// case, whatever server, port, account or folder names it: every spelling of the server or of
// the path takes one turn, and files of one name published to two servers or accounts only wait
// for each other. The turn is a lock file in a folder that only the user can write (see
// PublicationLock: the program's folder in the user's cache folder; the session's runtime folder
// only where no cache folder can be made); where it cannot be taken for another reason than
// another publication, the transfer fails with the server untouched and reason() tells why.
//
// What the published name holds once `send` has answered, after a fault at each step. E: the
// earlier file byte for byte; N: the new file whole; P: the station's part; A, A2: its aside
// names. Sent and failed: the outcome (TransferFailed). Each fault is named as its row of the
// Publishing tests (wholeFileAtEveryStep unless another is named); "the rest cut": every upload
// but the part's is cut by the server; "nothing deleted": the server deletes no file; "no SIZE":
// it does not know SIZE; "SIZE 550": it answers 550 to every SIZE, as one that stays in text mode
// does, and "for the name" to that of the name alone; "upload only": the account may store files
// and nothing else; "store and rename only": it may store and rename files and nothing else (not
// list, so that every SIZE is answered 550); "renaming onto the name allowed": the server replaces
// a file on rename, where the others rename onto no taken name; "for a passing reason": with a 4xx
// reply; "empty name": nothing under the name, E under A and an older N under P, as a publication
// that could not end leaves them (its session dropped in every clean-up, or the program ended
// between the setting aside and the part's renaming).
//
// | fault: the test row                          | answer | the name holds                       |
// |----------------------------------------------|--------|--------------------------------------|
// | whole (lastFileKept)                         | Sent   | N                                    |
// | cut midway; server stopped midway; data      | failed | E; P removed where the server is     |
// | connection dropped; data connection stalled; |        | still there                          |
// | nothing may be stored (lastFileKept)         |        |                                      |
// | no other fault: the part's RNTO onto the     | Sent   | N, through A                         |
// | name refused                                 |        |                                      |
// | part refused for room, the rest cut; part    | failed | E; nothing sent directly             |
// | refused for a passing reason, the rest cut   |        |                                      |
// | part's name refused; part's file refused     | Sent   | N sent directly                      |
// | part's RNFR refused                          | Sent   | N sent directly                      |
// | part's RNFR refused for a passing reason,    | failed | E; nothing sent directly             |
// | the rest cut                                 |        |                                      |
// | dropped after the part's RNFR                | failed | E                                    |
// | dropped after the part took the name at once | Sent   | N                                    |
// | dropped after the refused RNTO               | failed | E                                    |
// | dropped after deleting a stale aside copy    | failed | E                                    |
// | dropped after the name's RNFR                | failed | E                                    |
// | name's RNFR refused once for a passing       | failed | E; nothing sent directly             |
// | reason, the rest cut; name's RNFR refused    |        |                                      |
// | once, the rest cut; no SIZE, name's RNFR     |        |                                      |
// | refused once for a passing reason, the rest  |        |                                      |
// | cut                                          |        |                                      |
// | store and rename only                        | Sent   | N, through A; A moved onto P         |
// | store and rename only, name's RNFR refused   | failed | E; nothing sent directly; P stays    |
// | once, the rest cut; SIZE 550 for the name,   |        |                                      |
// | its RNFR refused once for a passing reason,  |        |                                      |
// | the rest cut; SIZE 550, name's RNFR refused  |        |                                      |
// | once, then for a passing reason, the rest    |        |                                      |
// | cut                                          |        |                                      |
// | SIZE 550, a leftover aside copy, renaming    | Sent   | N; A stays                           |
// | onto the name allowed                        |        |                                      |
// | SIZE 550, a leftover aside copy, renaming    | Sent   | N; A deleted in a new session (never |
// | onto the name allowed, dropped after the     |        | the older copy)                      |
// | part took the name at once                   |        |                                      |
// | SIZE 550 and the name's RNFR refused once    | failed | N cut, sent directly; P stays: a     |
// | for it alone, the rest cut                   |        | file held open cannot be told from a |
// |                                              |        | free name                            |
// | name gone when it is set aside               | Sent   | N, P renamed onto the free name      |
// | setting aside refused (onto a free A)        | Sent   | N sent directly                      |
// | setting aside refused for a passing reason,  | failed | E; nothing sent directly             |
// | the rest cut                                 |        |                                      |
// | first publication, every renaming onto the   | Sent   | N sent directly                      |
// | name refused; no SIZE, first publication,    |        |                                      |
// | every renaming onto the name refused         |        |                                      |
// | SIZE 550, first publication, every renaming  | Sent   | N sent directly                      |
// | onto the name refused                        |        |                                      |
// | first publication (SIZE answered 550 for the | Sent   | N                                    |
// | missing name)                                |        |                                      |
// | first publication, the part's RNTO refused   | failed | nothing; N under P                   |
// | for a passing reason, the rest cut           |        |                                      |
// | leftover aside copy, nothing deleted, the    | Sent   | N, through A2; A stays               |
// | rest cut                                     |        |                                      |
// | both aside names left, nothing deleted, the  | failed | E untouched                          |
// | rest cut                                     |        |                                      |
// | part's RNFR refused once set aside           | failed | E put back                           |
// | part's RNTO refused once set aside           | failed | E put back                           |
// | part's RNTO and the putting back refused     | failed | nothing: E under A, N under P; the   |
// |                                              |        | next publication puts E back first   |
// | dropped after setting aside                  | Sent   | N, settled in a new session          |
// | dropped once the name is gone, the rest cut  | Sent   | N, settled in a new session          |
// | dropped after setting aside and in the       | Sent   | N, settled in one more session       |
// | clean-up, nothing deleted                    |        |                                      |
// | dropped after setting aside and in both      | failed | nothing: E under A, N under P; the   |
// | clean-ups, nothing deleted                   |        | next publication puts E back first   |
// | dropped after setting aside, part's RNFR     | failed | E put back                           |
// | refused in the clean-up                      |        |                                      |
// | dropped after the part's RNFR once set aside | Sent   | N, settled in a new session          |
// | dropped after the part took the name         | Sent   | N; A deleted in a new session        |
// | aside copy not deleted                       | Sent   | N; A moved onto P                    |
// | dropped after deleting the aside copy        | Sent   | N                                    |
// | dropped after putting the aside copy back    | failed | E                                    |
// | empty name                                   | Sent   | N; E put back first                  |
// | empty name, part refused for a passing       | failed | E put back                           |
// | reason, the rest cut; empty name, part cut;  |        |                                      |
// | empty name, no SIZE, part refused for a      |        |                                      |
// | passing reason, the rest cut                 |        |                                      |
// | empty name, nothing deleted                  | Sent   | N; E put back first, then moved onto |
// |                                              |        | P                                    |
// | empty name, nothing deleted, part refused    | failed | E put back; the older N stays under  |
// | for room, the rest cut                       |        | P                                    |
// | empty name, aside copy not put back, part    | failed | nothing: E under A, the older N      |
// | refused for a passing reason                 |        | under P, both kept                   |
// | SIZE 550, empty name                         | Sent   | N; E put back first                  |
// | no SIZE                                      | Sent   | N, through A                         |
// | SIZE not understood, part refused for a      | failed | E                                    |
// | passing reason, the rest cut                 |        |                                      |
// | upload only                                  | Sent   | N sent directly; P stays             |
// | another publication under way that ends      | Sent   | N, sent once the other has ended     |
// | within the time-out (onePublicationAtATime)  |        |                                      |
// | another publication under way for longer     | failed | as the other left it; this one never |
// | than the time-out (onePublicationAtATime)    |        | reached the server                   |
// | the same two, the other in this process or   | as     | as above                             |
// | in another session of the user: the path     | above  |                                      |
// | spelt from the root ("/in/" for "in/") or in |        |                                      |
// | capitals; the server named 127.0.0.1 in one  |        |                                      |
// | and localhost in the other; a runtime folder |        |                                      |
// | in one session alone, or one in each; the    |        |                                      |
// | cache folder named by the environment in one |        |                                      |
// | alone, the other's in the account's home     |        |                                      |
// | folder; no home folder and one runtime       |        |                                      |
// | folder for both (onePublicationAtATime)      |        |                                      |
// | another user's object under the old lock     | Sent   | N; nothing made in the temporary     |
// | name in the shared temporary folder          |        | folder                               |
// | (lockOfTheUserAlone)                         |        |                                      |
// | the lock's folder the user's own and 0755,   | Sent   | N; the folder made 0700              |
// | 0750 or 0711 (lockOfTheUserAlone)            |        |                                      |
// | no home folder, or one that does not exist,  | Sent   | N; the lock taken in the runtime     |
// | and a runtime folder of the user's alone     |        | folder                               |
// | (lockOfTheUserAlone)                         |        |                                      |
// | the lock's folder another user's, a link, or | failed | E; the server never reached;         |
// | open to its group or others; the cache       |        | reason() names the folder, or the    |
// | folder another user's, open to all without   |        | lock file, and why; where neither    |
// | the sticky bit, or a file; the lock file     |        | folder serves, why each does not     |
// | cannot be made; no home folder and no        |        |                                      |
// | runtime folder of the user's alone           |        |                                      |
// | (lockOfTheUserAlone)                         |        |                                      |
#include "core/platform/FileReason.h"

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

    // Why the last send() failed on this machine before the server was asked: the publication's
    // lock file, or its folder, and the system's reason (or that the folder is not the user's
    // alone); unset when it did not.
    const FileReason &reason() const { return reason_; }

    // The server's port: 21, the FTP service's own.
    int port = 21;

    // The address of `remotePath` on `server`, each folder and the name percent-encoded; a path
    // that starts with "/" is taken from the server's root.
    QString address(const QString &server, const QString &remotePath) const;

    static FileUploader &current();
    static FileUploader *install(FileUploader *uploader);

private:
    FileReason reason_;
};

} // namespace qdl
