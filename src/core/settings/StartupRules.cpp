/*
 * Pure checks and conversions for the start-up loader. None of them touches shared state, and only
 * boardOrigin parses a stored value, which it does through iniDate.
 */
#include "core/settings/StartupRules.h"

#include "core/settings/IniDates.h"

namespace qdl {

bool calendarYearAccepted(QDate today) {
    // Both ends are inclusive, so 1930 and 2500 are accepted.
    return today.year() >= 1930 && today.year() <= 2500;
}

int languageOffset(const QString &language) {
    if (language == QLatin1String("En"))
        return 0;
    if (language == QLatin1String("Fr"))
        return 1000;
    return -1;
}

QString installerLanguageText(const QString &code) {
    if (code == QLatin1String("1033"))
        return QStringLiteral("En");
    if (code == QLatin1String("1036"))
        return QStringLiteral("Fr");
    return QString();
}

bool screenDefinitionSupported(int width, int height, const QString &fontClass) {
    const bool size = (width == 800 && height == 600) || (width == 1024 && height == 768) ||
                      (width == 1280 && height == 1024);
    return size && (fontClass == QLatin1String("L") || fontClass == QLatin1String("S"));
}

BoardOrigin boardOrigin(const QString &storedFirstUse, QDate today) {
    BoardOrigin origin;
    origin.firstUse = iniDate(storedFirstUse, today);
    // An unreadable value is returned as it is, with wanNi left at 0.
    if (!origin.firstUse.isValid())
        return origin;
    // Clamping keeps wanNi from going negative, so a stored day of tomorrow gives wanNi 0.
    if (origin.firstUse > today)
        origin.firstUse = today;
    // A first use of 1 March with today 11 March gives 10.
    origin.wanNi = int(origin.firstUse.daysTo(today));
    return origin;
}

} // namespace qdl
