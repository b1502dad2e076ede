/*
 * Keeps the calendar's days as owned objects in a vector, in the order they were added, and finds
 * them either by 1-based position or by the key text that FormatKey builds from a date. Every key
 * lookup goes through positionOf. That function formats each stored date again and compares it
 * with the key, so one search costs one formatting per stored day.
 */
#include "core/bookings/clsDayInfoCol.h"

#include <QLocale>

namespace qdl {

clsDayInfo &clsDayInfoCol::Add(const QDate &date, bool selected, int backColor, int foreColor,
                               int rectColor, bool bold) {
    auto day = std::make_unique<clsDayInfo>();
    day->setDateTime(date);
    day->setSelected(selected);
    day->setBackColor(backColor);
    day->setForeColor(foreColor);
    day->setRectColor(rectColor);
    day->setBold(bold);
    // A day with the same key takes the old one's place, so the order of adding is kept. The old
    // object is destroyed, and a reference returned for it by an earlier Add no longer refers to a
    // live day.
    const int existing = positionOf(FormatKey(date));
    if (existing >= 0) {
        days_[size_t(existing)] = std::move(day);
        return *days_[size_t(existing)];
    }
    days_.push_back(std::move(day));
    return *days_.back();
}

clsDayInfo *clsDayInfoCol::Item(int index) {
    return index >= 1 && index <= Count() ? days_[size_t(index - 1)].get() : nullptr;
}

const clsDayInfo *clsDayInfoCol::Item(int index) const {
    return index >= 1 && index <= Count() ? days_[size_t(index - 1)].get() : nullptr;
}

clsDayInfo *clsDayInfoCol::Item(const QString &key) {
    // positionOf gives -1 for an unknown key, which becomes position 0, and Item then returns
    // nullptr.
    return Item(positionOf(key) + 1);
}

const clsDayInfo *clsDayInfoCol::Item(const QString &key) const {
    return Item(positionOf(key) + 1);
}

void clsDayInfoCol::Remove(int index) {
    if (index >= 1 && index <= Count())
        days_.erase(days_.begin() + (index - 1));
}

void clsDayInfoCol::Remove(const QString &key) {
    // An unknown key becomes position 0, which Remove(int) ignores.
    Remove(positionOf(key) + 1);
}

QString clsDayInfoCol::FormatKey(const QDate &date) {
    if (!date.isValid())
        return QString();
    // The month name comes from QLocale::system(), so the keys depend on the system's language
    // when they are built and compared.
    return QStringLiteral("%1 %2 %3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLocale::system().monthName(date.month(), QLocale::ShortFormat))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

int clsDayInfoCol::positionOf(const QString &key) const {
    for (size_t i = 0; i < days_.size(); ++i)
        if (FormatKey(days_[i]->DateTime()) == key)
            return int(i);
    return -1;
}

} // namespace qdl
