/*
 * Joins the three version macros with arg: 5, 2 and 8 give "5.28".
 */
#include "core/platform/Version.h"

namespace qdl {

QString runningVersion() {
    return QStringLiteral("%1.%2%3")
        .arg(QDL_VERSION_MAJOR)
        .arg(QDL_VERSION_MINOR)
        .arg(QDL_VERSION_REVISION);
}

} // namespace qdl
