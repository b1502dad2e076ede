/*
 * Tests a path by opening it for reading, with pending events processed on either side of the
 * test.
 */
#include "core/platform/NetworkDirExist.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace qdl {

bool File_Exists(const QString &path) {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    bool exists = false;
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        QFile f(path);
        // A file that exists but cannot be opened counts as absent; f closes when the block ends.
        exists = f.open(QIODevice::ReadOnly);
    }
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    return exists;
}

} // namespace qdl
