#pragma once
// The program from its command line to its end: the program folder, the real message boxes,
// the start-up of the main window and the event loop.
#include <QString>
#include <QStringList>

class QApplication;

namespace qdl {

// Reads `--program-folder DIR` from `arguments`; empty when not given.
QString programFolderArgument(const QStringList &arguments);

int runProgram(QApplication &app);

} // namespace qdl
