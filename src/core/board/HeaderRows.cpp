/*
 * Computes the header and band columns by pure date arithmetic on the board's day index, where
 * `origin` is index 0 and the window is `count` columns from `firstIndex`. headerColumns walks the
 * days in order and carries state from column to column, so the month name and then its year are
 * spread one character per column. The other functions turn dates into 0-based window columns.
 */
#include "core/board/HeaderRows.h"

#include <algorithm>

namespace qdl {

QList<HeaderColumn> headerColumns(const QDate &origin, int firstIndex, int count,
                                  const QStringList &monthNames, const QStringList &dayNames,
                                  const QString &back0, const QString &back1) {
    QList<HeaderColumn> columns;
    columns.reserve(std::max(count, 0));
    bool inName = false;
    bool inYear = false;
    int k = 0;
    QString yearText;
    QString currentBack = back0;
    int pair = 0;
    for (int i = 0; i < count; ++i) {
        const QDate date = origin.addDays(firstIndex + i);
        HeaderColumn col;
        // dayOfWeek runs from 1 (Monday) to 7 (Sunday); % 7 turns Sunday into 0 to match dayNames.
        // A missing name gives an empty initial.
        const QString dayName = dayNames.value(date.dayOfWeek() % 7);
        col.dayText = dayName.left(1) + QStringLiteral("\r\n") + QString::number(date.day());

        const QString name = monthNames.value(date.month() - 1);
        // The month name is centred in a 30-day span, and day d shows letter d - pad. A 7-letter
        // name gives pad 11, so days 11 to 17 show letters 0 to 6.
        const int pad = (30 - int(name.size())) / 2;
        const int day = date.day();
        QChar c = QLatin1Char(' ');
        if (day >= pad && day <= pad + name.size() - 1)
            c = name.at(day - pad);
        // Any blank ends the name, including a blank inside the name itself.
        if (c != QLatin1Char(' ')) {
            col.monthText = c;
            inName = true;
        } else if (inName) {
            inName = false;
            inYear = true;
            k = 0;
            yearText = QString::number(date.year());
        } else if (inYear) {
            ++k;
            col.monthText = yearText.mid(k - 1, 1);
            if (k == 4)
                inYear = false;
        }

        // Every first of the month flips the pair, and pair starts at 0. A window starting on the
        // 28th gives pair 0 up to the 31st, pair 1 from the 1st, then pair 0 again from the next
        // 1st.
        if (day == 1) {
            if (currentBack == back0) {
                pair = 1;
                currentBack = back1;
            } else {
                pair = 0;
                currentBack = back0;
            }
        }
        col.monthPair = pair;
        columns.append(col);
    }
    return columns;
}

QList<int> weekendColumns(const QList<HeaderColumn> &columns) {
    QList<int> result;
    for (int i = 0; i < columns.size(); ++i) {
        const QString &t = columns[i].dayText;
        // Only the first character of the day text counts, which is the initial of the day name.
        if (t.startsWith(QLatin1Char('S')) || t.startsWith(QLatin1Char('D')))
            result.append(i);
    }
    return result;
}

std::optional<int> eventColumn(const QDate &today, int days, const QDate &origin, int firstIndex,
                               int count) {
    if (days == 0)
        return std::nullopt;
    // n is the board index of the event day. With firstIndex 100, count 40 and n 105, the answer
    // is column 5.
    const qint64 n = origin.daysTo(today.addDays(days));
    const qint64 last = qint64(firstIndex) + count - 1;
    if (n < firstIndex || n > last)
        return std::nullopt;
    return int(n - firstIndex);
}

int pastColumns(const QDate &today, const QDate &origin, int firstIndex) {
    // A first visible date 3 days before today gives 3; the cap of 40 holds whatever `count` is.
    const qint64 n = origin.addDays(firstIndex).daysTo(today);
    if (n <= 0)
        return 0;
    return int(std::min<qint64>(n, 40));
}

std::optional<ColumnSpan> periodColumns(QDate start, QDate end, const QDate &origin, int firstIndex,
                                        int count) {
    if (!start.isValid() && !end.isValid())
        return std::nullopt;
    if (!start.isValid())
        start = end;
    if (!end.isValid())
        end = start;
    if (end < start)
        std::swap(start, end);
    const qint64 last = qint64(firstIndex) + count - 1;
    // The year of the last visible day bounds the search below.
    const int yearLast = origin.addDays(last).year();
    // Each pass shifts the period one year later until it overlaps the window, or until it starts
    // after that year. An overlap is clipped: period indices 95 to 110 in a window of 100 to 139
    // give columns 0 to 10.
    for (;;) {
        if (start.year() > yearLast)
            return std::nullopt;
        qint64 iA = origin.daysTo(start);
        qint64 iB = origin.daysTo(end);
        if (iA > last || iB < firstIndex) {
            start = start.addYears(1);
            end = end.addYears(1);
            continue;
        }
        iA = std::max<qint64>(iA, firstIndex);
        iB = std::min<qint64>(iB, last);
        return ColumnSpan{int(iA - firstIndex), int(iB - firstIndex)};
    }
}

} // namespace qdl
