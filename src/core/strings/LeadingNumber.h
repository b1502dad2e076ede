#pragma once
// The number a text starts with, read as the program always has read numbers typed or stored as
// texts: leading blanks skipped, an optional sign, digits with at most one decimal point;
// reading stops at the first character that cannot continue the number; a text without a
// leading number is 0.
#include <QString>

namespace qdl {

double leadingNumber(const QString &text);

} // namespace qdl
