#include "core/platform/FileUploader.h"

#include "core/platform/SeamSlot.h"

#include <QFile>
#include <QUrl>
#include <cerrno>
#include <cstdio>
#include <curl/curl.h>
#include <fcntl.h>
#include <memory>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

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

bool FileUploader::answers(const QString &server, int timeoutSeconds) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(server.toUtf8().constData(), QByteArray::number(port).constData(), &hints,
                    &found) != 0)
        return false;
    bool up = false;
    for (addrinfo *a = found; a && !up; a = a->ai_next) {
        const int fd =
            ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            up = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, std::max(1, timeoutSeconds) * 1000) == 1) {
                int error = 0;
                socklen_t length = sizeof error;
                up = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            }
        }
        ::close(fd);
    }
    freeaddrinfo(found);
    return up;
}

FtpOutcome FileUploader::send(const FtpTransfer &t) {
    static CurlInit init;
    const std::unique_ptr<CURL, void (*)(CURL *)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl)
        return FtpOutcome::NoSession;
    QFile file(t.localPath);
    if (!file.open(QIODevice::ReadOnly))
        return FtpOutcome::TransferFailed;
    std::FILE *stream = std::fopen(QFile::encodeName(t.localPath).constData(), "rb");
    if (!stream)
        return FtpOutcome::TransferFailed;
    const std::unique_ptr<std::FILE, int (*)(std::FILE *)> closer(stream, std::fclose);

    CURL *c = curl.get();
    const QByteArray url = address(t.server, t.remotePath).toUtf8();
    const QByteArray user = t.user.toUtf8();
    QByteArray password = t.password.toUtf8();
    const long timeout = std::max(1, t.timeoutSeconds);
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_TRANSFERTEXT, 0L); // binary
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readFromFile);
    curl_easy_setopt(c, CURLOPT_READDATA, stream);
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, curl_off_t(file.size()));
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    // A transfer that stalls for the time-out is given up.
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, timeout);
    // Passive mode: the server opens the data port (no PORT command).
    curl_easy_setopt(c, CURLOPT_FTPPORT, nullptr);
    const CURLcode code = curl_easy_perform(c);
    password.fill('\0');

    if (code == CURLE_OK)
        return FtpOutcome::Sent;
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_LOGIN_DENIED:
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
        return FtpOutcome::ConnectionFailed;
    case CURLE_OPERATION_TIMEDOUT: {
        // A server that never let us in is a connection failure; one that stalled later, a
        // transfer failure.
        curl_off_t pretransfer = 0;
        curl_easy_getinfo(c, CURLINFO_PRETRANSFER_TIME_T, &pretransfer);
        return pretransfer == 0 ? FtpOutcome::ConnectionFailed : FtpOutcome::TransferFailed;
    }
    default:
        return FtpOutcome::TransferFailed;
    }
}

} // namespace qdl
