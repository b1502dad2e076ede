#pragma once
// The mail link of a list entry's e-mail address.
#include <QString>
#include <QUrl>

namespace qdl {

// "mailto:" with the address (blanks around it left out) as the link's path, every character
// but letters, digits, "-", ".", "_", "~" and "@" percent-encoded: a "?", "&", "#", CR or LF in
// the address stays part of the address and can add no header, body or attachment. An empty
// address gives "mailto:", a new message without address.
QUrl customerMailLink(const QString &address);

} // namespace qdl
