#include "core/platform/FileUploader.h"

#include "core/platform/SeamSlot.h"

#include <QFile>
#include <QUrl>
#include <cstdio>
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

// What the file's name on the server is followed by while it goes up.
constexpr char PartSuffix[] = ".part";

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

// A session with the server of `t` on `url`: the account apart, passive mode, binary, and the
// time-outs, so that a silent server cannot hold the program.
CurlHandle session(const FtpTransfer &t, const QString &url) {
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

// What a failed session comes to: before the server let us in, the connection failed; after,
// the transfer did.
FtpOutcome failure(CURL *c, CURLcode code) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return FtpOutcome::ConnectionFailed;
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_GOT_NOTHING:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR: {
        // The folder the login leaves us in is known once the server has let us in.
        const char *entry = nullptr;
        curl_easy_getinfo(c, CURLINFO_FTP_ENTRY_PATH, &entry);
        return entry ? FtpOutcome::TransferFailed : FtpOutcome::ConnectionFailed;
    }
    default:
        return FtpOutcome::TransferFailed;
    }
}

// Asks the server to delete the part `partName` left by a failed transfer, in `folderUrl` (the
// address of the file's folder, ending with "/"). A server that refuses keeps it.
void removePart(const FtpTransfer &t, const QString &folderUrl, const QString &partName) {
    const CurlHandle curl = session(t, folderUrl);
    const CurlList remove = commands({"DELE " + partName.toUtf8()});
    if (!curl || !remove)
        return;
    curl_easy_setopt(curl.get(), CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_POSTQUOTE, remove.get());
    curl_easy_perform(curl.get());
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

    // The file goes up under a name of its own and takes its name once whole, so that the
    // server never holds a cut file under that name, nor loses the last whole one first.
    const QString name = t.remotePath.section(QLatin1Char('/'), -1);
    const QString partName = name + QLatin1String(PartSuffix);
    const QString partUrl = address(t.server, t.remotePath + QLatin1String(PartSuffix));
    const CurlHandle curl = session(t, partUrl);
    const CurlList rename = commands({"RNFR " + partName.toUtf8(), "RNTO " + name.toUtf8()});
    if (!curl || !rename)
        return FtpOutcome::NoSession;
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readFromFile);
    curl_easy_setopt(c, CURLOPT_READDATA, stream);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    curl_easy_setopt(c, CURLOPT_POSTQUOTE, rename.get());
    const CURLcode code = curl_easy_perform(c);
    if (code == CURLE_OK)
        return FtpOutcome::Sent;
    const FtpOutcome outcome = failure(c, code);
    if (outcome == FtpOutcome::TransferFailed) {
        // The part's folder: its address without the part's name, ending with "/".
        QString folderUrl = partUrl;
        folderUrl.chop(QUrl::toPercentEncoding(partName).size());
        if (!folderUrl.endsWith(QLatin1Char('/')))
            folderUrl += QLatin1Char('/');
        removePart(t, folderUrl, partName);
    }
    return outcome;
}

} // namespace qdl
