#pragma once
// A station for the main window's tests: a temporary program folder holding the options file,
// a fixed today, scripted message boxes and common boxes, and the station's facts.
#include "Fixtures.h"

#include "core/platform/Version.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/DefaultIni.h"
#include "core/state/GlobalState.h"

#include <QAction>
#include <QMenu>

namespace qdltest {

struct MainWindowStation {
    TempProgramFolder folder;
    FixedToday today{QDate(2026, 12, 11)};
    ScriptedMessages messages;
    ScriptedDialogs dialogs;
    FakeSystem system;
    qdl::Global_State g;

    MainWindowStation() {
        g.PathPerso = folder.path();
        // The personal folder of the station is the temporary folder too.
        folder.write(QStringLiteral("Registry.ini"),
                     "[Shell Folders]\nPersonal=" + folder.path().toUtf8() + "\n");
        g.PathIni = folder.file(QStringLiteral("Quendalimbar.ini"));
        qdl::Create_DefaultIni(g.PathIni, g.PathPerso);
        qdl::Ini_Write(QStringLiteral("Remember"), QStringLiteral("Language"), QStringLiteral("En"),
                       g.PathIni);
        qdl::Ini_Write(QStringLiteral("Remember"), QStringLiteral("Version"), qdl::runningVersion(),
                       g.PathIni);
    }
    QString ini(const QString &section, const QString &key) const {
        return qdl::Ini_Read(section, key, QStringLiteral("<none>"), g.PathIni);
    }
    void setIni(const QString &section, const QString &key, const QString &value) const {
        qdl::Ini_Write(section, key, value, g.PathIni);
    }
};

// An entry of the window by name: an action, or a menu's action.
inline QAction *entry(QObject *window, const char *name) {
    return window->findChild<QAction *>(QString::fromLatin1(name));
}

} // namespace qdltest
