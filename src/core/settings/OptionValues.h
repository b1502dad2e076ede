#pragma once
// Reading the values of the options file: lists of items each followed by "\", the leading
// number of an item (the flags are read through the option table, OptionKeys.h).
#include "core/strings/LeadingNumber.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qdl {

// The first `count` items of a list value ("a\b\c\"). Items beyond `count` are ignored;
// nothing when the value holds fewer than `count` separators (a damaged list).
std::optional<QStringList> splitIniList(const QString &value, int count);

// The items of a string-table text ("JANUARY\FEBRUARY\...\"): each "\" ends an item, text after
// the last "\" is ignored. Nothing when the text holds more than `capacity` items.
std::optional<QStringList> splitTextItems(const QString &text, int capacity);

// `value` rounded to the nearest integer, halves to the even one; nothing when the result does
// not fit between `min` and `max`.
std::optional<int> roundedInt(double value, int min, int max);

// A day count of the alarms ([Alarm] NbDays) in whole days: the number the options window takes
// for it (read with the station's regional symbols), its fraction dropped ("2." and "2.5" are 2,
// "-1.5" is -1); 0 for a text that is no number. Counts beyond the int range are held at its
// ends.
int alarmDayCount(const QString &count);

} // namespace qdl
