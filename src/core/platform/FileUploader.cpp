#include "core/platform/FileUploader.h"

#include "core/platform/SeamSlot.h"
#include "core/platform/SystemInfo.h"

#include <QCoreApplication>
#include <QFile>
#include <QUrl>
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

// The longest share of the host name a part's name carries.
constexpr qsizetype HostInPartName = 40;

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
    bool renameStarted = false; // 350: it took the name to rename from
};

size_t noteReply(char *line, size_t size, size_t items, void *data) {
    const size_t length = size * items;
    auto *replies = static_cast<Replies *>(data);
    if (length >= 3) {
        if (std::memcmp(line, "230", 3) == 0)
            replies->loggedIn = true;
        else if (std::memcmp(line, "350", 3) == 0)
            replies->renameStarted = true;
    }
    return length;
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

// Sends `stream` (`size` bytes, from its start) to `url`, then gives the server the commands
// `after`, if any. The session's own failure; CURLE_QUOTE_ERROR when the file arrived whole and
// one of the commands was refused.
CURLcode upload(const FtpTransfer &t, const QString &url, std::FILE *stream, qint64 size,
                curl_slist *after, Replies &replies) {
    const CurlHandle curl = session(t, url, replies);
    if (!curl || std::fseek(stream, 0, SEEK_SET) != 0)
        return CURLE_FAILED_INIT;
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readFromFile);
    curl_easy_setopt(c, CURLOPT_READDATA, stream);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(size));
    if (after)
        curl_easy_setopt(c, CURLOPT_POSTQUOTE, after);
    const CURLcode code = curl_easy_perform(c);
    // The folder the login leaves us in, while libcurl still knows it.
    const char *entry = nullptr;
    if (curl_easy_getinfo(c, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry)
        replies.loggedIn = true;
    return code;
}

// Gives the server the commands `lines`, in order, in the folder `folderUrl` (an address ending
// with "/"). Whether it carried out every one: it stops at the first it refuses.
bool runCommands(const FtpTransfer &t, const QString &folderUrl,
                 std::initializer_list<QByteArray> lines) {
    Replies replies;
    const CurlHandle curl = session(t, folderUrl, replies);
    const CurlList list = commands(lines);
    if (!curl || !list)
        return false;
    curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_POSTQUOTE, list.get());
    return curl_easy_perform(curl.get()) == CURLE_OK;
}

// What the part's name carries of the station, so that two stations publishing to one account at
// once never send to the same part: its host name (letters, digits, "-" and "_" kept, any other
// character as "_") and the program's process id.
QString stationTag() {
    QString host;
    for (const QChar c : SystemInfo::current().computerName().left(HostInPartName)) {
        const bool kept = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
                          (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                          (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                          c == QLatin1Char('-') || c == QLatin1Char('_');
        host += kept ? c : QLatin1Char('_');
    }
    if (host.isEmpty())
        host = QStringLiteral("station");
    return host + QLatin1Char('-') + QString::number(QCoreApplication::applicationPid());
}

} // namespace

FtpOutcome FileUploader::send(const FtpTransfer &t) {
    static CurlInit init;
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

    // The file goes up under a part's name of its own and takes its name once whole, so that the
    // server never holds a cut file under that name, nor loses the last whole one first.
    const QString name = t.remotePath.section(QLatin1Char('/'), -1);
    const QString partName = name + QLatin1Char('.') + stationTag() + QLatin1String(PartSuffix);
    const QString fileUrl = address(t.server, t.remotePath);
    // The file's folder: its address without the file's name, ending with "/".
    QString folderUrl = fileUrl;
    folderUrl.chop(QUrl::toPercentEncoding(name).size());
    if (!folderUrl.endsWith(QLatin1Char('/')))
        folderUrl += QLatin1Char('/');
    const QByteArray from = "RNFR " + partName.toUtf8();
    const QByteArray onto = "RNTO " + name.toUtf8();
    const CurlList rename = commands({from, onto});
    if (!rename)
        return FtpOutcome::NoSession;
    Replies replies;
    const CURLcode code =
        upload(t, folderUrl + QString::fromLatin1(QUrl::toPercentEncoding(partName)), stream,
               file.size(), rename.get(), replies);
    if (code == CURLE_OK)
        return FtpOutcome::Sent;
    if (code == CURLE_FAILED_INIT && !replies.loggedIn)
        return FtpOutcome::NoSession;
    // Whether the server had let us in tells a failed connection from a failed transfer.
    if (!replies.loggedIn)
        return FtpOutcome::ConnectionFailed;

    // The part arrived whole but did not take the name: a server that renames onto no existing
    // name gets the old file deleted first; one that renames nothing (or stores no part) gets the
    // file under its name, as a plain upload.
    const bool partWhole = code == CURLE_QUOTE_ERROR;
    bool renamed = false;
    if (partWhole && replies.renameStarted)
        renamed = runCommands(t, folderUrl, {"DELE " + name.toUtf8(), from, onto});
    bool sent = renamed;
    if (!sent && (partWhole || code == CURLE_UPLOAD_FAILED)) {
        Replies plain;
        sent = upload(t, fileUrl, stream, file.size(), nullptr, plain) == CURLE_OK;
    }
    // A part that is still there is removed where the server allows it.
    if (!renamed)
        runCommands(t, folderUrl, {"DELE " + partName.toUtf8()});
    return sent ? FtpOutcome::Sent : FtpOutcome::TransferFailed;
}

} // namespace qdl
