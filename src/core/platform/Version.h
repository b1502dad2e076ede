#pragma once
// The running version text: major version, ".", minor version and revision, in decimal without
// leading zeros and with no separator between minor version and revision ("5.28").
#include <QString>

namespace qdl {

QString runningVersion();

} // namespace qdl
