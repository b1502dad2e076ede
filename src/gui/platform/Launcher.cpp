/*
 * The desktop launcher hands URLs to Qt's desktop services and programs to QProcess. current() and
 * install() go through a file-local SeamSlot whose default is the desktop launcher.
 * openRegionalSettings() calls startDetached() virtually, so a launcher a test installs sees each
 * attempt.
 */
#include "gui/platform/Launcher.h"

#include "core/platform/SeamSlot.h"

#include <QDesktopServices>
#include <QProcess>

namespace qdl {

namespace {
Launcher desktopLauncher;
SeamSlot<Launcher> slot(desktopLauncher);
} // namespace

bool Launcher::openUrl(const QUrl &url) {
    return QDesktopServices::openUrl(url);
}

bool Launcher::startDetached(const QString &program, const QStringList &arguments) {
    return QProcess::startDetached(program, arguments);
}

bool Launcher::openRegionalSettings() {
    // The settings panels of the common desktops, the first that starts.
    const QList<QStringList> panels = {
        {QStringLiteral("gnome-control-center"), QStringLiteral("region")},
        {QStringLiteral("systemsettings"), QStringLiteral("kcm_regionandlang")},
    };
    for (const QStringList &panel : panels) {
        // The first string is the program and the rest are its arguments; the loop stops at the
        // first panel that starts.
        if (startDetached(panel.first(), panel.mid(1)))
            return true;
    }
    return false;
}

Launcher &Launcher::current() {
    return slot.current();
}

Launcher *Launcher::install(Launcher *launcher) {
    return slot.install(launcher);
}

} // namespace qdl
