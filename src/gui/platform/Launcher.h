#pragma once
// Handing a file, a web page or a mail link to the desktop, starting a program with an argument
// list (never through a shell), and opening the desktop's regional settings. Tests install their
// own launcher and read what was asked of it.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace qdl {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Opens `url` (a local file, a web page, a mailto link) with the desktop's program for it;
    // false when no program took it.
    virtual bool openUrl(const QUrl &url);
    // Starts `program` with `arguments`, without waiting for it; false when it did not start.
    virtual bool startDetached(const QString &program, const QStringList &arguments);
    // Opens the desktop's regional settings (date format, decimal and thousand symbols); false
    // when no settings panel could be started.
    virtual bool openRegionalSettings();

    // The launcher in force. install() puts another in force (nullptr: the desktop) and returns
    // the one it replaces (see ScopedOverride).
    static Launcher &current();
    static Launcher *install(Launcher *launcher);
};

} // namespace qdl
