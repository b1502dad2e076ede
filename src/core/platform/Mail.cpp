/*
 * Builds mailto links, refusing any address that holds "?", "&" or a control or format character,
 * and reports whether the network is up through the SystemInfo in force.
 */
#include "core/platform/Mail.h"

#include "core/platform/SystemInfo.h"

namespace qdl {

QUrl mailLink(const QString &address) {
    const QString a = address.trimmed();
    if (a.isEmpty())
        return QUrl();
    for (const QChar c : a)
        if (c == QLatin1Char('?') || c == QLatin1Char('&') ||
            c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(a, QUrl::DecodedMode);
    return url.isValid() ? url : QUrl();
}

bool IsConnected() {
    return SystemInfo::current().networkUp();
}

} // namespace qdl
