/*
 * Copies the option values that the options loader left in the global state into one BoardOptions
 * value, so the board draws with the values it read rather than with the live state. Most fields
 * are copied as they are; the header colours become texts, and the refresh flag is derived.
 */
#include "core/board/BoardOptions.h"

#include "core/settings/OptionsReader.h"
#include "core/state/GlobalState.h"

namespace qdl {

// Gives the white colour value when flagRowItem reports letter `index` of `flags` as set for
// `row`, and 0 otherwise.
int BoardOptions::textColor(OptionId row, const QString &flags, int index) {
    return flagRowItem(row, flags, index) ? 16777215 : 0;
}

BoardOptions boardOptions(const Global_State &g) {
    BoardOptions o;
    o.Month_Name = QStringList(g.Month_Name.begin(), g.Month_Name.end());
    o.Day_Name = QStringList(g.Day_Name.begin(), g.Day_Name.end());
    // Header and period colours are kept as decimal texts, so each integer is written with
    // QString::number, and colorValue reads it back.
    for (int c : g.Day_BackColor)
        o.Day_BackColor.append(QString::number(c));
    for (int c : g.Day_ForeColor)
        o.Day_ForeColor.append(QString::number(c));
    o.Schedule_Period = QList<QDate>(g.Schedule_Period.begin(), g.Schedule_Period.end());
    o.Param_BookingBorder = g.Param_BookingBorder;
    o.Grid_Plane = g.Grid_Plane;
    o.Param_WkEnd = g.Param_WkEnd;
    o.Param_RayePast = g.Param_RayePast;
    // The stored refresh setting is not copied. The flag says whether this station refreshes by
    // timer now, as refreshesByTimer decides.
    o.Param_RefreshScreen = flagText(refreshesByTimer(g));
    o.Param_NbSecond = g.Param_NbSecond;
    o.Alarm_NbDays = QStringList(g.Alarm_NbDays.begin(), g.Alarm_NbDays.end());
    o.Booking_Color = QList<int>(g.Booking_Color.begin(), g.Booking_Color.end());
    o.Booking_TextFlags = g.Booking_TextFlags;
    o.Category_Color = QList<int>(g.Category_Color.begin(), g.Category_Color.end());
    o.Category_TextFlags = g.Category_TextFlags;
    return o;
}

} // namespace qdl
