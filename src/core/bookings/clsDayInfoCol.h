#pragma once
// The days of the month a calendar shows, in the order they were added and keyed by their
// date's key text ("05 Mar 2007").
#include "core/bookings/clsDayInfo.h"

#include <QString>
#include <memory>
#include <vector>

namespace qdl {

class clsDayInfoCol {
public:
    // Adds a day with these properties under the key of its date; an existing day of the same
    // key is replaced, so that a key never occurs twice.
    clsDayInfo &Add(const QDate &date, bool selected = false, int backColor = 0, int foreColor = 0,
                    int rectColor = 0, bool bold = false);

    // By position, 1 for the first day; nullptr outside 1 to Count().
    clsDayInfo *Item(int index);
    const clsDayInfo *Item(int index) const;
    // By key; nullptr when there is none.
    clsDayInfo *Item(const QString &key);
    const clsDayInfo *Item(const QString &key) const;

    int Count() const { return int(days_.size()); }
    void Remove(int index);
    void Remove(const QString &key);
    void Clear() { days_.clear(); }

    // The key of a date: two-digit day, the month's abbreviated name in the system's language,
    // four-digit year, single blanks between.
    static QString FormatKey(const QDate &date);

private:
    int positionOf(const QString &key) const; // 0-based; -1 when none
    std::vector<std::unique_ptr<clsDayInfo>> days_;
};

} // namespace qdl
