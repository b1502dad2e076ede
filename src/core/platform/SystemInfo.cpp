#include "core/platform/SystemInfo.h"

#include "core/platform/SeamSlot.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>

#include <pwd.h>
#include <unistd.h>

namespace qdl {

namespace {
const SystemInfo realSystem;
SeamSlot<const SystemInfo> slot(realSystem);
} // namespace

QString SystemInfo::computerName() const {
    return QSysInfo::machineHostName();
}

QString SystemInfo::loginName() const {
    if (const passwd *pw = getpwuid(geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

bool SystemInfo::capsLockOn() const {
    // The keyboard LEDs the kernel exposes: any Caps Lock LED that is lit.
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const auto names = leds.entryList({QStringLiteral("*capslock*")}, QDir::Dirs | QDir::System);
    for (const QString &name : names) {
        QFile f(leds.filePath(name + QStringLiteral("/brightness")));
        if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

ScreenFacts SystemInfo::screen() const {
    ScreenFacts facts;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *s = QGuiApplication::primaryScreen()) {
            facts.width = s->size().width();
            facts.height = s->size().height();
            facts.largeFonts = qRound(s->logicalDotsPerInch()) != 96;
            facts.colourDepth = s->depth();
            facts.freeWidth = s->availableGeometry().width();
            facts.freeHeight = s->availableGeometry().height();
        }
    }
    return facts;
}

RegionalFacts SystemInfo::regional() const {
    const QLocale locale = QLocale::system();
    RegionalFacts facts;
    facts.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    facts.decimalSymbol = locale.decimalPoint();
    facts.thousandSymbol = locale.groupSeparator();
    return facts;
}

const SystemInfo &SystemInfo::current() {
    return slot.current();
}

const SystemInfo *SystemInfo::install(const SystemInfo *info) {
    return slot.install(info);
}

} // namespace qdl
