#pragma once
// Whether a file is there and can be opened, for plan files, lock files, back-ups, the notes file
// and the help files.
#include <QString>

namespace qdl {

// True when `path` names a file that can be opened for reading; false for a missing file or
// folder, a folder, or a file the user may not read. Pending window events are processed before
// and after the test, so that a slow network path does not freeze the windows.
bool File_Exists(const QString &path);

} // namespace qdl
