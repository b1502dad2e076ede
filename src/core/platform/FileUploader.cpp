#include "core/platform/FileUploader.h"

#include "core/platform/PublicationLock.h"
#include "core/platform/SeamSlot.h"
#include "core/platform/SystemInfo.h"

#include <QFile>
#include <QUrl>
#include <array>
#include <cstdio>
#include <cstring>
#include <curl/curl.h>
#include <initializer_list>
#include <memory>

namespace qdl {

namespace {
FileUploader real;
SeamSlot<FileUploader> slot(real);

struct CurlInit {
    CurlInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

size_t readFromFile(char *buffer, size_t size, size_t items, void *stream) {
    return std::fread(buffer, size, items, static_cast<std::FILE *>(stream));
}

// What the part's name ends with on the server while the file goes up.
constexpr char PartSuffix[] = ".part";

// What the name of the published file set aside ends with, while the part takes its name.
constexpr char AsideSuffix[] = ".old";

// The longest share of the host name, and of the login name, that the station's names carry.
constexpr qsizetype LongestShare = 40;

// An address in brackets when it is an IPv6 one.
QString hostPart(const QString &server) {
    return server.contains(QLatin1Char(':')) ? QLatin1Char('[') + server + QLatin1Char(']')
                                             : server;
}
} // namespace

FileUploader &FileUploader::current() {
    return slot.current();
}

FileUploader *FileUploader::install(FileUploader *uploader) {
    return slot.install(uploader);
}

QString FileUploader::address(const QString &server, const QString &remotePath) const {
    QString path;
    const QStringList parts = remotePath.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i == 0 && parts[i].isEmpty() && parts.size() > 1) {
            path += QStringLiteral("/%2F"); // from the server's root
            continue;
        }
        if (i > 0 && parts[i].isEmpty())
            continue; // doubled separators name no folder
        if (!path.endsWith(QLatin1String("%2F")))
            path += QLatin1Char('/');
        path += QString::fromLatin1(QUrl::toPercentEncoding(parts[i]));
    }
    return QStringLiteral("ftp://%1:%2%3").arg(hostPart(server)).arg(port).arg(path);
}

namespace {

using CurlHandle = std::unique_ptr<CURL, void (*)(CURL *)>;
using CurlList = std::unique_ptr<curl_slist, void (*)(curl_slist *)>;

// What the server said in a session, as its replies came. libcurl forgets the login once it has
// closed a broken connection; these stay.
struct Replies {
    bool loggedIn = false;      // 230: the server let us in
    int logins = 0;             // the lines of 230 replies so far: each new session adds to them
    bool renameStarted = false; // 350: it took the name to rename from
};

size_t noteReply(char *line, size_t size, size_t items, void *data) {
    const size_t length = size * items;
    auto *replies = static_cast<Replies *>(data);
    if (length >= 3) {
        if (std::memcmp(line, "230", 3) == 0) {
            replies->loggedIn = true;
            ++replies->logins;
        } else if (std::memcmp(line, "350", 3) == 0) {
            replies->renameStarted = true;
        }
    }
    return length;
}

// The code of the server's last reply in the session `c`.
long lastReply(CURL *c) {
    long code = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &code);
    return code;
}

// 421: the server is closing the session; what it says after is lost, not refused.
constexpr long ClosingReply = 421;

// A refusal for a passing reason (4xx: busy, no room for now ...): the same command may be
// taken a moment later, so that it tells nothing of the server nor of the name.
bool passing(long reply) {
    return reply >= 400 && reply < 500;
}

// A session with the server of `t` on `url`: the account apart, passive mode, binary, and the
// time-outs, so that a silent server cannot hold the program. The server's replies go to
// `replies`.
CurlHandle session(const FtpTransfer &t, const QString &url, Replies &replies) {
    CurlHandle curl(curl_easy_init(), curl_easy_cleanup);
    CURL *c = curl.get();
    if (!c)
        return curl;
    QByteArray password = t.password.toUtf8();
    const long timeout = std::max(1, t.timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, t.user.toUtf8().constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    password.fill('\0');
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L); // binary
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    // A transfer that stalls for the time-out is given up.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, timeout);
    // Passive mode: the server opens the data port (no PORT command).
    curl_easy_setopt(c, CURLOPT_FTPPORT, nullptr);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, noteReply);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &replies);
    return curl;
}

// Commands given to the server after the transfer, in order.
CurlList commands(std::initializer_list<QByteArray> lines) {
    curl_slist *list = nullptr;
    for (const QByteArray &line : lines) {
        curl_slist *longer = curl_slist_append(list, line.constData());
        if (!longer) {
            curl_slist_free_all(list);
            return CurlList(nullptr, curl_slist_free_all);
        }
        list = longer;
    }
    return CurlList(list, curl_slist_free_all);
}

// What became of a step given to the server.
enum class Step {
    Done,
    Refused, // the server answered no, and did nothing
    Lost,    // no answer: the session dropped or stalled; the step may have been carried out
};

// What the server says of a name in the folder.
enum class Presence {
    Present, // a file is there
    Missing, // nothing is there
    Unknown, // the server did not tell: the question refused for another reason, or lost
};

// What an upload came to.
struct Upload {
    // The session's own failure; CURLE_QUOTE_ERROR when the file arrived whole and one of the
    // commands after it was refused; CURLE_UPLOAD_FAILED when the server refused to store it.
    CURLcode code = CURLE_FAILED_INIT;
    long reply = 0;             // the server's last reply
    bool renameStarted = false; // it took the name to rename from (350)
};

// Commands given one step at a time in the folder of the published file, and the uploads, on one
// control connection. libcurl opens a new one (a clean-up session) when the server has dropped
// it.
class FolderSession {
public:
    FolderSession(const FtpTransfer &t, const QString &folderUrl)
        : folder(folderUrl.toUtf8()), curl(session(t, folderUrl, replies)) {
        if (curl)
            curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    }

    // Whether the transfer library started, and whether the server ever let us in.
    bool started() const { return bool(curl); }
    bool reached() const { return replies.loggedIn; }
    // Which of its sessions the connection is in: a new one after a drop.
    int sessionNumber() const { return replies.logins; }
    // The code of the server's last reply.
    long lastCode() const { return curl ? lastReply(curl.get()) : 0; }

    Step command(const QByteArray &line) { return run({line}); }

    // Renames `from` to `to` in the folder. `fromFound` tells whether the server took the name to
    // rename from (350), so that a refusal of `to` is told from a missing `from`.
    Step rename(const QByteArray &from, const QByteArray &to, bool *fromFound = nullptr) {
        const Step step = run({"RNFR " + from, "RNTO " + to});
        if (fromFound)
            *fromFound = replies.renameStarted;
        return step;
    }

    // What SIZE in binary mode says of `name` (some servers refuse SIZE in text mode): 213
    // Present; 550 Missing, which tells only where SIZE of a name known to hold a file answers
    // 213 in the same session (see nameHolds); Unknown for any other answer, or where the session
    // changed. A server that does not know SIZE (500, 502) is not asked again.
    Presence sizeOf(const QByteArray &name) {
        if (!knowsSize())
            return Presence::Unknown;
        // A new session starts in text mode.
        if (binarySession != replies.logins) {
            if (command("TYPE I") != Step::Done)
                return Presence::Unknown;
            binarySession = replies.logins;
        }
        const Step step = command("SIZE " + name);
        if (binarySession != replies.logins || step == Step::Lost)
            return Presence::Unknown;
        if (step == Step::Done)
            return Presence::Present;
        const long reply = lastCode();
        if (reply == 500 || reply == 502)
            sizeUnknown = true;
        return reply == 550 ? Presence::Missing : Presence::Unknown;
    }

    // What renaming `name` onto itself says, which changes nothing: 350 Present; Missing where its
    // RNFR is refused for good, which tells only where the RNFR of a name known to hold a file is
    // taken in the same session (see nameHolds); Unknown otherwise.
    Presence renameOf(const QByteArray &name) {
        bool found = false;
        const Step step = rename(name, name, &found);
        if (found)
            return Presence::Present;
        return step == Step::Refused && lastCode() >= 500 ? Presence::Missing : Presence::Unknown;
    }
    bool knowsSize() const { return !sizeUnknown; }

    // Sends `stream` (`size` bytes, from its start) to `url`, then gives the server the commands
    // `after`, if any.
    Upload upload(const QString &url, std::FILE *stream, qint64 size, curl_slist *after) {
        Upload up;
        replies.renameStarted = false;
        if (!curl || std::fseek(stream, 0, SEEK_SET) != 0)
            return up;
        CURL *c = curl.get();
        curl_easy_setopt(c, CURLOPT_URL, url.toUtf8().constData());
        curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(c, CURLOPT_READFUNCTION, readFromFile);
        curl_easy_setopt(c, CURLOPT_READDATA, stream);
        curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
        curl_easy_setopt(c, CURLOPT_POSTQUOTE, after);
        up.code = perform();
        up.reply = lastReply(c);
        up.renameStarted = replies.renameStarted;
        // Back to commands in the folder.
        curl_easy_setopt(c, CURLOPT_POSTQUOTE, nullptr);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(c, CURLOPT_URL, folder.constData());
        return up;
    }

private:
    Step run(std::initializer_list<QByteArray> lines) {
        replies.renameStarted = false;
        const CurlList list = commands(lines);
        if (!curl || !list)
            return Step::Lost;
        curl_easy_setopt(curl.get(), CURLOPT_POSTQUOTE, list.get());
        const CURLcode code = perform();
        curl_easy_setopt(curl.get(), CURLOPT_POSTQUOTE, nullptr);
        if (code == CURLE_OK)
            return Step::Done;
        if (code == CURLE_QUOTE_ERROR && lastReply(curl.get()) != ClosingReply)
            return Step::Refused;
        return Step::Lost;
    }

    CURLcode perform() {
        const CURLcode code = curl_easy_perform(curl.get());
        // The folder the login leaves us in, while libcurl still knows it: let in, even by a
        // server that says so in other words.
        const char *entry = nullptr;
        if (curl_easy_getinfo(curl.get(), CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry)
            replies.loggedIn = true;
        return code;
    }

    QByteArray folder;
    Replies replies;
    CurlHandle curl;
    int binarySession = -1; // the session last set to binary mode
    bool sizeUnknown = false;
};

// The names in the published file's folder that a publication uses.
struct RemoteNames {
    QByteArray name; // the published file
    QByteArray part; // the station's part, sent whole before it takes the name
    // The station's names for the published file while the part takes its name: the second where
    // a copy under the first cannot be deleted.
    std::array<QByteArray, 2> asides;
};

// Where the part's way to the published name ended.
enum class Replaced {
    Published, // the part holds the name
    Kept,      // the name holds the file it held: never touched, or the aside copy put back
    Direct,    // the file is to go under its name directly: the server renames onto no free
               // name, or takes no part; the name untouched so far
    Unsettled, // the name may be empty: the part is the new file's only whole copy
};

// Whether the published name `name` holds a file: Present where SIZE answers 213 for it or its
// RNFR is taken. A refusal alone is no sign of a free name: the account may not list or rename,
// the server may stay in text mode, a file under it may be busy for a moment. So the name is
// missing only where the server says so for it and, in the same session, the same question shows
// a file under a name of the station known to hold one (the witness): SIZE answered 550 while
// SIZE of the witness answers 213; or, where SIZE tells nothing (the server does not know it, or
// answers 550 for the witness too), the name's RNFR refused for good while that of the witness is
// taken. `held`: a name known to hold a file (the part just after its upload), or empty;
// `others`: names that may hold one, each a witness once its RNFR is taken; `witness` gets the
// one that told. Anything else is Unknown. A file that the server answers 550 for alone, to SIZE
// and to RNFR (one held open by another program), cannot be told from a free name.
Presence nameHolds(FolderSession &ftp, const QByteArray &name, const QByteArray &held,
                   std::initializer_list<QByteArray> others, QByteArray *witness = nullptr) {
    Presence found = ftp.sizeOf(name);
    if (found == Presence::Present || (found == Presence::Unknown && ftp.knowsSize()))
        return found;
    const bool bySize = found == Presence::Missing;
    if (!bySize && (found = ftp.renameOf(name)) != Presence::Missing)
        return found;
    // Said missing: by SIZE (550), or by its RNFR where the server does not know SIZE.
    const int session = ftp.sessionNumber();
    const auto takenHere = [&ftp, session](const QByteArray &other) {
        return ftp.renameOf(other) == Presence::Present && ftp.sessionNumber() == session;
    };
    const auto told = [witness](const QByteArray &other) {
        if (witness)
            *witness = other;
        return Presence::Missing;
    };
    // What `other` shows, where it holds a file (`known`, or its RNFR taken); nothing where it
    // does not, so that the next one is asked.
    const auto shown = [&](const QByteArray &other, bool known) -> std::optional<Presence> {
        if (!bySize)
            return takenHere(other) ? std::optional(told(other)) : std::nullopt;
        if (!known && !takenHere(other))
            return std::nullopt;
        const Presence sized = ftp.sizeOf(other);
        if (ftp.sessionNumber() != session)
            return Presence::Unknown;
        if (sized == Presence::Present)
            return told(other);
        if (sized == Presence::Unknown && ftp.knowsSize())
            return Presence::Unknown;
        // SIZE tells nothing in this session: the name is asked by its RNFR, with this witness.
        const Presence renamed = ftp.renameOf(name);
        if (renamed != Presence::Missing)
            return renamed;
        if (ftp.sessionNumber() == session && (!known || takenHere(other)))
            return told(other);
        return Presence::Unknown;
    };
    if (!held.isEmpty())
        if (const std::optional<Presence> answer = shown(held, true))
            return *answer;
    for (const QByteArray &other : others)
        if (const std::optional<Presence> answer = shown(other, false))
            return *answer;
    return Presence::Unknown;
}

// Before its own upload a publication makes sure that the name holds the server's last whole
// file. One that could not end (its session dropped in every clean-up, the part's renaming and
// the putting back both refused, or the program ended between the setting aside and the part's
// renaming) leaves nothing under the name and the earlier file under one of the station's aside
// names: where the name is missing and an aside name holds a file, that copy goes back under the
// name first. It is always a whole earlier file. The aside copy whose RNFR is taken is the
// witness of the name's look, so that it goes back only where the server's answer for the name is
// shown to tell, never over a file that an account that may not list, or a server in text mode,
// answers 550 for; a file that the server answers 550 for alone is taken for a missing one (see
// nameHolds). Present where the name then holds a file.
Presence settleName(FolderSession &ftp, const RemoteNames &n) {
    QByteArray witness;
    const Presence found = nameHolds(ftp, n.name, {}, {n.asides[0], n.asides[1]}, &witness);
    if (found != Presence::Missing)
        return found;
    // The witness holds a file; an aside name before it does not.
    bool reached = false;
    for (const QByteArray &aside : n.asides) {
        reached = reached || aside == witness;
        if (reached && ftp.rename(aside, n.name) == Step::Done)
            return Presence::Present;
    }
    return Presence::Missing;
}

// The aside copy `aside`, no longer needed, is deleted. A server that deletes nothing lets it
// take the part's name, now free, which the station's next publication overwrites. A step lost
// with its session is tried once more in a new one.
void dropAside(FolderSession &ftp, const RemoteNames &n, const QByteArray &aside) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        Step step = ftp.command("DELE " + aside);
        if (step == Step::Refused)
            step = ftp.rename(aside, n.part);
        if (step != Step::Lost)
            return;
    }
}

// The session dropped during a replacement, so that the name may be empty: in a new session a
// part still there takes the name (the part is whole), else the aside copy `aside` goes back
// under it. The part leaves its name only by taking the published one: a part whose RNFR is
// refused for good took it in the session that dropped, where the name is found to hold a file.
// When this session drops too, it is tried once more; then the name is left unsettled.
Replaced resume(FolderSession &ftp, const RemoteNames &n, const QByteArray &aside) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool partFound = false;
        Step step = ftp.rename(n.part, n.name, &partFound);
        if (step == Step::Lost)
            continue;
        if (step == Step::Done ||
            (!partFound && !passing(ftp.lastCode()) &&
             nameHolds(ftp, n.name, {}, {n.part, aside}) == Presence::Present)) {
            dropAside(ftp, n, aside);
            return Replaced::Published;
        }
        step = ftp.rename(aside, n.name);
        if (step == Step::Done)
            return Replaced::Kept; // put back
        if (step == Step::Lost)
            continue;
        // Never set aside, or put back in the session that dropped, where the name holds a file;
        // else the part is the new file's only whole copy.
        return nameHolds(ftp, n.name, {}, {n.part, aside}) == Presence::Present
                   ? Replaced::Kept
                   : Replaced::Unsettled;
    }
    return Replaced::Unsettled;
}

// For a server that renames onto no existing name: the published file is set aside under the
// station's first aside name (its second where an undeletable copy holds the first), the part
// takes the freed name, and the aside copy is deleted. A failure after the setting aside puts
// the aside copy back; a dropped session is resumed. Whenever the server answers, the name never
// holds a cut file and never stays empty. `nameHeld`: the name was found to hold a file before
// the upload.
Replaced replaceThroughAside(FolderSession &ftp, const RemoteNames &n, bool nameHeld) {
    for (const QByteArray &aside : n.asides) {
        // A copy that an earlier publication of this station left, deleted only where the name
        // holds a file; the name is untouched so far.
        bool deleted = false;
        if (nameHeld) {
            const Step step = ftp.command("DELE " + aside);
            if (step == Step::Lost)
                return Replaced::Kept;
            deleted = step == Step::Done;
        }
        bool nameFound = false;
        Step step = ftp.rename(n.name, aside, &nameFound);
        if (step == Step::Lost)
            return resume(ftp, n, aside);
        // Refused for a passing reason: the name untouched, and nothing told of it.
        if (step == Step::Refused && passing(ftp.lastCode()))
            return Replaced::Kept;
        if (step == Step::Refused && !nameFound) {
            // Nothing under the name, where the server says so and the part, just sent whole,
            // shows that its answer tells (a first publication, or another station's replacement
            // under way): the part takes it directly. Otherwise the name keeps its file, and
            // nothing goes under it directly.
            const Presence found = nameHolds(ftp, n.name, n.part, {aside});
            if (found != Presence::Missing)
                return found == Presence::Present ? Replaced::Kept : Replaced::Unsettled;
            step = ftp.rename(n.part, n.name);
            if (step == Step::Lost)
                return resume(ftp, n, aside);
            if (step == Step::Refused && passing(ftp.lastCode()))
                return Replaced::Unsettled;
            return step == Step::Done ? Replaced::Published : Replaced::Direct;
        }
        if (step == Step::Refused) {
            // Refused onto a free aside name: the server renames onto no free name either. Whether
            // an undeletable copy holds it is asked by renaming it onto itself, which changes
            // nothing.
            bool taken = false;
            if (!deleted && ftp.rename(aside, aside, &taken) == Step::Lost)
                return Replaced::Kept;
            if (!taken)
                return Replaced::Direct;
            continue; // the next aside name
        }
        step = ftp.rename(n.part, n.name);
        if (step == Step::Done) {
            dropAside(ftp, n, aside);
            return Replaced::Published;
        }
        if (step == Step::Lost)
            return resume(ftp, n, aside);
        // The part did not take the name: the aside copy goes back under it.
        step = ftp.rename(aside, n.name);
        if (step == Step::Lost)
            return resume(ftp, n, aside);
        return step == Step::Done ? Replaced::Kept : Replaced::Unsettled;
    }
    // Both aside names are held by copies that cannot be deleted: the name stays as it was.
    return Replaced::Kept;
}

// A name of the station as a share of a file name: its first LongestShare characters, letters,
// digits, "-" and "_" kept and any other as "_"; `otherwise` when it is empty.
QString safeShare(const QString &text, const QString &otherwise) {
    QString kept;
    for (const QChar c : text.left(LongestShare)) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                           (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                           c == QLatin1Char('-') || c == QLatin1Char('_');
        kept += plain ? c : QLatin1Char('_');
    }
    return kept.isEmpty() ? otherwise : kept;
}

// What the station's own names on the server carry, so that two stations, or two users of one,
// publishing to one account at once never share one: the host name and the login name, joined by
// a "." that neither holds. The same for every publication of the station and user, so that a
// server that deletes nothing gathers at most one part of theirs, overwritten each time.
QString stationTag() {
    const SystemInfo &station = SystemInfo::current();
    return safeShare(station.computerName(), QStringLiteral("station")) + QLatin1Char('.') +
           safeShare(station.loginName(), QStringLiteral("user"));
}

} // namespace

FtpOutcome FileUploader::send(const FtpTransfer &t) {
    static CurlInit init;
    reason_ = FileReason();
    // The names go into commands of their own: a line break would end them.
    for (const char c : {'\r', '\n', '\0'})
        if (t.remotePath.contains(QLatin1Char(c)))
            return FtpOutcome::TransferFailed;
    QFile file(t.localPath);
    if (!file.open(QIODevice::ReadOnly))
        return FtpOutcome::TransferFailed;
    std::FILE *stream = std::fopen(QFile::encodeName(t.localPath).constData(), "rb");
    if (!stream)
        return FtpOutcome::TransferFailed;
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> closer(stream, std::fclose);
    // Another publication of this file by the user on this machine is waited for, up to the
    // transfer's time-out; the server is then left as it is.
    const PublicationLock turn(t.remotePath.section(QLatin1Char('/'), -1),
                               std::max(1, t.timeoutSeconds));
    if (!turn.held()) {
        reason_ = turn.reason();
        return FtpOutcome::TransferFailed;
    }

    // The file goes up under a part's name of its own and takes its name once whole, so that the
    // server never holds a cut file under that name, nor loses the last whole one first.
    const QString name = t.remotePath.section(QLatin1Char('/'), -1);
    const QString own = name + QLatin1Char('.') + stationTag();
    const QString partName = own + QLatin1String(PartSuffix);
    const QByteArray aside = (own + QLatin1String(AsideSuffix)).toUtf8();
    const RemoteNames names{name.toUtf8(), partName.toUtf8(), {aside, aside + '2'}};
    const QString fileUrl = address(t.server, t.remotePath);
    // The file's folder: its address without the file's name, ending with "/".
    QString folderUrl = fileUrl;
    folderUrl.chop(QUrl::toPercentEncoding(name).size());
    if (!folderUrl.endsWith(QLatin1Char('/')))
        folderUrl += QLatin1Char('/');
    const CurlList rename = commands({"RNFR " + names.part, "RNTO " + names.name});
    if (!rename)
        return FtpOutcome::NoSession;
    // The name is looked at first, in the session of the upload: where a publication that could
    // not end left it empty, its aside copy goes back under it. Whether the server let us in
    // tells a failed connection from a failed transfer.
    FolderSession ftp(t, folderUrl);
    const Presence before = settleName(ftp, names);
    if (!ftp.reached())
        return ftp.started() ? FtpOutcome::ConnectionFailed : FtpOutcome::NoSession;
    const Upload up = ftp.upload(folderUrl + QString::fromLatin1(QUrl::toPercentEncoding(partName)),
                                 stream, file.size(), rename.get());
    if (up.code == CURLE_OK)
        return FtpOutcome::Sent;

    // The file goes under its name directly (a cut transfer then leaves it cut) only on a server
    // that renames nothing, or that refuses the part's name or any new file (550, 553). A part
    // refused for room or for a passing reason (452, 552, any 4xx) would be refused or cut under
    // the name as well: the server keeps its file.
    Replaced replaced = Replaced::Kept;
    const bool refused = up.code == CURLE_QUOTE_ERROR && up.reply != ClosingReply;
    if (up.renameStarted) {
        // The part arrived whole and the server took its name to rename from; the renaming onto
        // the name was refused, or its answer lost.
        replaced = refused ? replaceThroughAside(ftp, names, before == Presence::Present)
                           : resume(ftp, names, names.asides[0]);
    } else if ((refused && !passing(up.reply)) ||
               (up.code == CURLE_UPLOAD_FAILED && (up.reply == 550 || up.reply == 553))) {
        replaced = Replaced::Direct;
    }
    bool sent = replaced == Replaced::Published;
    if (replaced == Replaced::Direct)
        sent = ftp.upload(fileUrl, stream, file.size(), nullptr).code == CURLE_OK;
    // A part that is still there is removed where the server allows it, but only once the name
    // is known to hold a whole file: while it may be empty or cut, the part may hold the only
    // whole copy on the server of this file or of one an earlier publication could not put in
    // place.
    if ((replaced == Replaced::Direct && sent) ||
        (replaced == Replaced::Kept &&
         (before == Presence::Present ||
          nameHolds(ftp, names.name, {}, {names.part}) == Presence::Present)))
        ftp.command("DELE " + names.part);
    return sent ? FtpOutcome::Sent : FtpOutcome::TransferFailed;
}

} // namespace qdl
