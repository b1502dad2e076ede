/*
 * Builds a mailto link by percent-encoding the trimmed address, with "@" kept literal.
 */
#include "core/customers/CustomerMail.h"

namespace qdl {

QUrl customerMailLink(const QString &address) {
    const QByteArray path = QUrl::toPercentEncoding(address.trimmed(), QByteArrayLiteral("@"));
    return QUrl::fromEncoded(QByteArrayLiteral("mailto:") + path, QUrl::StrictMode);
}

} // namespace qdl
