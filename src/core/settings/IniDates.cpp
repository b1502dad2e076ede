#include "core/settings/IniDates.h"

#include "core/settings/OptionValues.h"

#include <cmath>

namespace qdl {

namespace {

// The number of characters `from` (0-based) to `from + 2` as an integer part of a date.
int datePart(const QString &text, int from) {
    return int(std::lround(leadingNumber(text.mid(from, 2))));
}

} // namespace

int fullYear(int yy, QDate today) {
    const int first = today.year() - 70;
    return first + ((yy - first) % 100 + 100) % 100;
}

QDate dateSerial(int year, int month, int day, QDate today) {
    if (year >= 0 && year <= 99)
        year = fullYear(year, today);
    // Carry the months into the year first, then the days from the first of that month.
    const long long months = (long long)year * 12 + (month - 1);
    const long long y = months >= 0 ? months / 12 : -((-months + 11) / 12);
    const int m = int(months - y * 12) + 1;
    if (y < 100 || y > 9999)
        return QDate();
    const QDate result = QDate(int(y), m, 1).addDays(day - 1);
    if (!result.isValid() || result.year() < 100 || result.year() > 9999)
        return QDate();
    return result;
}

QDate iniDate(const QString &yymmdd, QDate today) {
    return dateSerial(datePart(yymmdd, 0), datePart(yymmdd, 2), datePart(yymmdd, 4), today);
}

QDate iniDateDdmmyy(const QString &ddmmyy, QDate today) {
    return dateSerial(datePart(ddmmyy, 4), datePart(ddmmyy, 2), datePart(ddmmyy, 0), today);
}

QString toIniDate(QDate date) {
    return date.toString(QStringLiteral("yyMMdd"));
}

QString toIniDateDdmmyy(QDate date) {
    return date.toString(QStringLiteral("ddMMyy"));
}

} // namespace qdl
