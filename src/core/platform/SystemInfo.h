#pragma once
// Facts about the station that the program reads from the system: its names, the Caps Lock
// state, the screen and the regional formats. Tests install their own answers.
#include <QSize>
#include <QString>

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
};

class SystemInfo {
public:
    virtual ~SystemInfo() = default;
    virtual QString computerName() const;
    virtual QString loginName() const;
    virtual bool capsLockOn() const;
    virtual ScreenFacts screen() const;
    virtual RegionalFacts regional() const;

    // The facts in force. install() puts other ones in force (nullptr: the real system) and
    // returns the ones it replaces (see ScopedOverride).
    static const SystemInfo &current();
    static const SystemInfo *install(const SystemInfo *info);
};

} // namespace qdl
