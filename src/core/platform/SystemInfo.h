#pragma once
// Facts about the station that the program reads from the system: its names, the user's home
// folder, the Caps Lock state, the screen, the regional formats and whether it is on a network.
// Tests install their own answers.
#include <QSize>
#include <QString>

struct sockaddr;
class QLocale;

namespace qdl {

struct ScreenFacts {
    int width = 1280;        // pixels
    int height = 1024;       // pixels
    bool largeFonts = false; // the font class: false "S" (96 logical dpi), true "L"
    int colourDepth = 32;    // bits per pixel
    // The free area: the screen less the desktop's panels, in pixels; 0 for the whole screen.
    int freeWidth = 0;
    int freeHeight = 0;

    QSize freeArea() const {
        return {freeWidth > 0 ? freeWidth : width, freeHeight > 0 ? freeHeight : height};
    }
};

struct RegionalFacts {
    QString shortDateFormat = QStringLiteral("dd/MM/yyyy"); // in the system's own pattern letters
    QString decimalSymbol = QStringLiteral(".");
    QString thousandSymbol = QStringLiteral(",");
    QString negativeSign = QStringLiteral("-");
    // The region whose alphabetical order the lists of names follow (see NameOrder.h).
    QString sortLocale = QStringLiteral("en_US");
};

// The regional formats of `locale`, as the system's are read.
RegionalFacts regionalFactsOf(const QLocale &locale);

// The blanks a regional symbol may be: the space, the no-break space and the narrow no-break
// space that some systems give for it. Each stands for the others.
bool isRegionalBlank(QChar c);

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual QString computerName() const;
    virtual QString loginName() const;
    // The home folder of the user's account, as the system's user database names it (whatever
    // HOME a session may have set); empty where it names none.
    virtual QString accountHome() const;
    virtual bool capsLockOn() const;
    virtual ScreenFacts screen() const;
    virtual RegionalFacts regional() const;
    // Whether the station is on a network (its connection state): some interface of its own
    // brings one (see bringsNetwork). Says nothing of any server beyond it.
    virtual bool networkUp() const;

    // The facts in force. install() puts other ones in force (nullptr: the real system) and
    // returns the ones it replaces (see ScopedOverride).
    static const SystemInfo &current();
    static const SystemInfo *install(const SystemInfo *info);
};

// Whether an interface with the flags `interfaceFlags` (IFF_UP, IFF_RUNNING, IFF_LOOPBACK ...)
// holding `address` puts the station on a network: up with its link, not the loopback, and an
// IPv4 address or an IPv6 one other than the link-local address each interface takes by itself.
bool bringsNetwork(unsigned interfaceFlags, const sockaddr *address);

} // namespace qdl
