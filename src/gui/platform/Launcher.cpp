#include "gui/platform/Launcher.h"

#include <QDesktopServices>
#include <QProcess>

namespace qdl {

namespace {
Launcher desktopLauncher;
Launcher *installed = nullptr;
} // namespace

bool Launcher::openUrl(const QUrl &url) {
    return QDesktopServices::openUrl(url);
}

bool Launcher::startDetached(const QString &program, const QStringList &arguments) {
    return QProcess::startDetached(program, arguments);
}

Launcher &Launcher::current() {
    return installed ? *installed : desktopLauncher;
}

void Launcher::install(Launcher *launcher) {
    installed = launcher;
}

} // namespace qdl
