/*
 * Answers each SystemInfo question from the running system: the host name and the user database,
 * the kernel's LED files, the primary screen, the system locale and the interface list. The real
 * instance lives in a slot, and current() returns whatever install() last put there, so every
 * caller reads either these answers or a test's.
 */
#include "core/platform/SystemInfo.h"

#include "core/platform/SeamSlot.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>

#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <pwd.h>
#include <unistd.h>

namespace qdl {

namespace {
const SystemInfo realSystem;
// The slot holds a reference to realSystem, so realSystem has to be defined above it; both are
// constructed in order within this file.
SeamSlot<const SystemInfo> slot(realSystem);
} // namespace

QString SystemInfo::computerName() const {
    return QSysInfo::machineHostName();
}

QString SystemInfo::loginName() const {
    // USER is read only when the user database has no entry for the effective user id.
    if (const passwd *pw = getpwuid(geteuid()))
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

QString SystemInfo::accountHome() const {
    passwd entry = {};
    passwd *found = nullptr;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may give -1 when it suggests no size, and 16384 bytes is then the start.
    QByteArray buffer(suggested > 0 ? suggested : 16384, Qt::Uninitialized);
    // On ERANGE the buffer doubles up to 1 MiB: from 16384 that is six doublings, and then the
    // loop gives up with found left null.
    while (::getpwuid_r(::geteuid(), &entry, buffer.data(), size_t(buffer.size()), &found) ==
               ERANGE &&
           buffer.size() < (1 << 20))
        buffer.resize(buffer.size() * 2);
    return found && found->pw_dir ? QFile::decodeName(found->pw_dir) : QString();
}

bool SystemInfo::capsLockOn() const {
    // The keyboard LEDs the kernel exposes: any Caps Lock LED that is lit.
    const QDir leds(QStringLiteral("/sys/class/leds"));
    // No matching LED, or none readable, gives false.
    const auto names = leds.entryList({QStringLiteral("*capslock*")}, QDir::Dirs | QDir::System);
    for (const QString &name : names) {
        QFile f(leds.filePath(name + QStringLiteral("/brightness")));
        // A brightness above 0 counts as lit; an unreadable or non-numeric file reads as 0.
        if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed().toInt() > 0)
            return true;
    }
    return false;
}

ScreenFacts SystemInfo::screen() const {
    ScreenFacts facts;
    // Only a GUI application has screens: under a core application, or with no primary screen, the
    // ScreenFacts defaults stand.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (const QScreen *s = QGuiApplication::primaryScreen()) {
            facts.width = s->size().width();
            facts.height = s->size().height();
            // Any rounded logical dpi other than 96 counts as large fonts: 120 gives true, and
            // 96.4 rounds to 96 and gives false.
            facts.largeFonts = qRound(s->logicalDotsPerInch()) != 96;
            facts.colourDepth = s->depth();
            facts.freeWidth = s->availableGeometry().width();
            facts.freeHeight = s->availableGeometry().height();
        }
    }
    return facts;
}

RegionalFacts regionalFactsOf(const QLocale &locale) {
    RegionalFacts facts;
    facts.shortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    facts.decimalSymbol = locale.decimalPoint();
    facts.thousandSymbol = locale.groupSeparator();
    facts.negativeSign = locale.negativeSign();
    facts.sortLocale = locale.collation().name();
    return facts;
}

bool SystemInfo::networkUp() const {
    ifaddrs *list = nullptr;
    if (getifaddrs(&list) != 0)
        return false;
    bool up = false;
    // The loop stops at the first interface that brings a network. The list is freed on every path
    // once getifaddrs succeeds, and a failure of getifaddrs reads as no network.
    for (const ifaddrs *i = list; i && !up; i = i->ifa_next)
        up = bringsNetwork(i->ifa_flags, i->ifa_addr);
    freeifaddrs(list);
    return up;
}

bool bringsNetwork(unsigned interfaceFlags, const sockaddr *address) {
    if (!address || (interfaceFlags & IFF_LOOPBACK) || !(interfaceFlags & IFF_UP) ||
        !(interfaceFlags & IFF_RUNNING))
        return false;
    if (address->sa_family == AF_INET)
        return true;
    if (address->sa_family == AF_INET6) {
        const auto *v6 = reinterpret_cast<const sockaddr_in6 *>(address);
        // Only fe80::/10 addresses are excluded. Families other than IPv4 and IPv6 give false.
        return !IN6_IS_ADDR_LINKLOCAL(&v6->sin6_addr);
    }
    return false;
}

bool isRegionalBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QChar(0xA0) || c == QChar(0x202F);
}

RegionalFacts SystemInfo::regional() const {
    return regionalFactsOf(QLocale::system());
}

const SystemInfo &SystemInfo::current() {
    return slot.current();
}

const SystemInfo *SystemInfo::install(const SystemInfo *info) {
    return slot.install(info);
}

} // namespace qdl
