#pragma once
// Handing a file, a web page or a mail link to the desktop, or starting a program with an
// argument list (never through a shell). Tests install their own launcher and read what was
// asked of it.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace qdl {

class Launcher {
public:
    virtual ~Launcher() = default;
    // Opens `url` (a local file, a web page, a mailto link) with the desktop's program for it.
    virtual bool openUrl(const QUrl &url);
    // Starts `program` with `arguments`, without waiting for it.
    virtual bool startDetached(const QString &program, const QStringList &arguments);

    static Launcher &current();
    static void install(Launcher *launcher); // nullptr: the desktop
};

} // namespace qdl
