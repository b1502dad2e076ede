#include "core/platform/Mail.h"

#include <QFile>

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

namespace {

// Whether the routing table `file` has a default route; `destinationColumn` holds the
// destination, all zeros for the default route.
bool hasDefaultRoute(const QString &file, int destinationColumn, int ifaceColumn) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QList<QByteArray> lines = f.readAll().split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> cols = line.simplified().split(' ');
        if (cols.size() <= std::max(destinationColumn, ifaceColumn))
            continue;
        const QByteArray dest = cols[destinationColumn];
        if (!dest.isEmpty() && dest.count('0') == dest.size() && cols[ifaceColumn] != "lo")
            return true;
    }
    return false;
}

} // namespace

bool IsConnected() {
    // IPv4: "Iface Destination ..."; IPv6: destination first, interface last (column 9).
    return hasDefaultRoute(QStringLiteral("/proc/net/route"), 1, 0) ||
           hasDefaultRoute(QStringLiteral("/proc/net/ipv6_route"), 0, 9);
}

} // namespace qdl
