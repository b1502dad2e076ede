#pragma once
// Whether a window of a given name is loaded.
#include <QString>

namespace qdl {

// True when a top-level window whose objectName equals `name` exactly (case-sensitive) exists,
// shown or hidden.
bool IsFormLoaded(const QString &name);

} // namespace qdl
