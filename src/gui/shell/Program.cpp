/*
 * Starts the program: takes the program folder from the command line, installs the real message
 * boxes, the busy pointer and the screen, grid and button helpers, then returns whatever
 * runPlanning returns.
 */
#include "gui/shell/Program.h"

#include "core/platform/Folders.h"
#include "gui/platform/ButtonKeys.h"
#include "gui/platform/GridKeys.h"
#include "gui/platform/QtMessages.h"
#include "gui/platform/ScreenFit.h"
#include "gui/platform/WaitCursor.h"
#include "gui/shell/Planning.h"

#include <QApplication>
#include <QStringList>

namespace qdl {

QString programFolderArgument(const QStringList &arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        // Both forms count, a separate value or one after '='; the first match wins, and a
        // trailing flag with no value after it is passed over.
        if (a == QLatin1String("--program-folder") && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (a.startsWith(QLatin1String("--program-folder=")))
            return a.mid(int(sizeof("--program-folder=")) - 1);
    }
    return QString();
}

int runProgram(QApplication &app) {
    ProgramFolder::install(programFolderArgument(app.arguments()));
    // Static so that the installed service points at an object that lives for the rest of the
    // program.
    static QtMessages messages;
    MessageService::install(&messages);
    static WaitCursor waitCursor;
    BusyPointer::install(&waitCursor);
    installScreenFit();
    installGridKeys();
    installButtonKeys();
    return runPlanning();
}

} // namespace qdl
