#pragma once
// The options the board draws with: header names and colours, periods, event days, week-end and
// past marks, booking and category colours, label borders, the grid plane and the refresh.
#include "core/settings/OptionKeys.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qdl {

struct Global_State;

struct BoardOptions {
    QStringList Month_Name;       // twelve, January first
    QStringList Day_Name;         // seven, Sunday first
    QStringList Day_BackColor;    // five decimal colour texts: two header pairs, three periods
    QStringList Day_ForeColor;    // five: "0" black or "16777215" white
    QList<QDate> Schedule_Period; // six: start and end of three periods (null when unset)
    QString Param_BookingBorder = QStringLiteral("O");
    QString Grid_Plane = QStringLiteral("B"); // "F": day lines in front of the bookings
    QString Param_WkEnd = QStringLiteral("O");
    QString Param_RayePast = QStringLiteral("O");
    QString Param_RefreshScreen = QStringLiteral("N"); // "O": this station refreshes by timer now
    int Param_NbSecond = 30;
    QStringList Alarm_NbDays;   // four day counts as stored
    QList<int> Booking_Color;   // six
    QString Booking_TextFlags;  // six letters
    QList<int> Category_Color;  // six
    QString Category_TextFlags; // six letters

    // The colour value of a decimal colour text.
    static int colorValue(const QString &text) { return int(text.toLongLong()); }
    // Text colour for letter `index` of `flags`, the value of the text-colour row `row`: black
    // for "N", white otherwise.
    static int textColor(OptionId row, const QString &flags, int index);
};

// The options as the options loader left them in the state (copied: the board keeps the
// ones of its last drawing).
BoardOptions boardOptions(const Global_State &g);

} // namespace qdl
