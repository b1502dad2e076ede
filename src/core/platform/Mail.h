#pragma once
// The mail link and the connection test.
#include <QString>
#include <QUrl>

namespace qdl {

// The "mailto:" link of `address`, or an invalid URL when the address is empty or holds "?",
// "&" or a control character (which would add headers or a body to the message).
QUrl mailLink(const QString &address);

// Whether the station is on a network (SystemInfo::networkUp of the station in force).
bool IsConnected();

} // namespace qdl
