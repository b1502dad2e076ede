#include "core/settings/RegionalDates.h"

#include "core/settings/IniDates.h"

namespace qdl {

QDate readRegionalDate(const QString &text, const QString &shortDateFormat, QDate today) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QDate();
    if (shortDateFormat.contains(QLatin1String("yyyy")) ||
        !shortDateFormat.contains(QLatin1String("yy")))
        return QDate::fromString(t, shortDateFormat);
    const QDate four = QDate::fromString(
        t, QString(shortDateFormat).replace(QLatin1String("yy"), QLatin1String("yyyy")));
    if (four.isValid())
        return four;
    // Qt reads two digits as a year of the 1900s: the year is put in the program's window.
    const QDate two = QDate::fromString(t, shortDateFormat);
    if (!two.isValid())
        return QDate();
    return QDate(fullYear(two.year() % 100, today), two.month(), two.day());
}

} // namespace qdl
