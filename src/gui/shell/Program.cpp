#include "Program.h"

#include "platform/Folders.h"
#include "platform/QtMessages.h"
#include "settings/StartupSettings.h"
#include "shell/Planning.h"
#include "shell/GlobalState.h"

#include <QApplication>
#include <QStringList>

namespace qdl {

QString programFolderArgument(const QStringList &arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments.at(i);
        if (a == QLatin1String("--program-folder") && i + 1 < arguments.size())
            return arguments.at(i + 1);
        if (a.startsWith(QLatin1String("--program-folder=")))
            return a.mid(int(sizeof("--program-folder=")) - 1);
    }
    return QString();
}

int runProgram(QApplication &app)
{
    setProgramFolder(programFolderArgument(app.arguments()));
    static QtMessages messages;
    MessageService::install(&messages);
    // An installation prepares the options file in the program folder (created with every
    // default, or brought up to date, with the language and the running version) without
    // opening the main window.
    if (app.arguments().contains(QLatin1String("--prepare-options"))) {
        Global_State g;
        return Load_StartupSettings(g) ? 0 : 1;
    }
    return runPlanning();
}

} // namespace qdl
