/*
 * Builds a new plan file in a temporary folder and lets a test fill it through its own update
 * connection. It also sets a station's state as if the station had opened that plan with default
 * options. exec keeps only the first failure in error, so ok() reports whether every step went
 * through.
 */
#include "BoardPlan.h"

#include "core/plandb/Creation.h"
#include "core/plandb/StoredQueries.h"
#include "core/strings/ResText.h"

#include <QDir>

namespace qdltest {

using namespace qdl;

BoardPlan::BoardPlan() {
    path = QDir(dir.path()).filePath(QStringLiteral("board.qdl"));
    Global_State g;
    g.Flg_FromConvert = true; // tables and queries only
    // After a failed creation no connection is opened, and writer stays null.
    if (!Create_DB(g, path)) {
        error = QStringLiteral("Create_DB failed");
        return;
    }
    DbStatus status;
    writer = Connection::open(path, ConnectMode::Update, &status);
    if (!writer)
        error = status.message;
}

void BoardPlan::exec(const QString &sql, const QVariantList &params) {
    const DbStatus status = writer->execute(sql, params);
    if (!status && error.isEmpty())
        error = sql + QStringLiteral(": ") + status.message;
}

void BoardPlan::addResource(const QString &name, int color, int order) {
    exec(QStringLiteral("INSERT INTO Resource (Resource, Color, \"Order\") VALUES (?, ?, ?)"),
         {name, color, order});
}

void BoardPlan::addBooking(const QString &resource, QDate from, QDate to, const QString &name,
                           int couleur, const QString &split, int groupNb) {
    // Each booking is unblocked, for one person, in group kind 'C'. Only the bound values come
    // from the caller.
    exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, "
                        "Nom, HowMany, Split, GroupId, GroupNb) VALUES (?, ?, ?, 0, ?, ?, 1, ?, "
                        "'C', ?)"),
         {resource, from, to, couleur, name, split, groupNb});
}

void BoardPlan::addDayColor(QDate day, int color) {
    exec(QStringLiteral("INSERT INTO DayColor (IdDay, Color) VALUES (?, ?)"), {day, color});
}

void BoardPlan::openFor(Global_State &g, ConnectMode mode) const {
    g.Cnt_DB = Connection::open(path, mode);
    g.QD = planQuery(g.Cnt_DB, QStringLiteral("RQ_Reservation"));
    g.QR = planQuery(g.Cnt_DB, QStringLiteral("RQ_Resource"));
    g.RR = g.QR ? g.QR->open() : nullptr;
    // The plan counts as open only when the connection, the booking query and the resource
    // recordset were all obtained.
    g.DB_Open = g.Cnt_DB && g.QD && g.RR;
    g.r = 0;
    // The board starts at today's day index, on the first resource row.
    g.D = g.WanNi;
    g.D_Old = g.R_Old = -1;
}

void setDefaultOptions(Global_State &g, QDate origin) {
    // Month and day names come from resource texts in the station's language, split at
    // backslashes. value(i) yields an empty name wherever a text has fewer parts.
    const QStringList months = Res_Text(110 + g.Id_Lg).split(QLatin1Char('\\'));
    const QStringList days = Res_Text(111 + g.Id_Lg).split(QLatin1Char('\\'));
    for (int i = 0; i < 12; ++i)
        g.Month_Name[i] = months.value(i);
    for (int i = 0; i < 7; ++i)
        g.Day_Name[i] = days.value(i);
    g.Day_BackColor = {16761087, 16744703, 13434879, 8454143, 62708};
    g.Day_ForeColor = {0, 0, 0, 0, 0};
    g.Schedule_Period = {};
    g.Param_Border = g.Param_BookingBorder = QStringLiteral("O");
    g.Grid_Line = QStringLiteral("L");
    g.Grid_Plane = QStringLiteral("B");
    g.Param_WkEnd = g.Param_RayePast = QStringLiteral("O");
    g.Param_Update = QStringLiteral("O");
    g.Param_RefreshScreen = QStringLiteral("N");
    g.Param_NbSecond = 30;
    g.Alarm_NbDays = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                      QStringLiteral("0")};
    g.Booking_Color = {65280, 16576, 16711935, 16711680, 65535, 255};
    g.Booking_TextFlags = QStringLiteral("NOOONO");
    g.Category_Color = {32768, 128, 10420383, 10485760, 65535, 202};
    g.Category_TextFlags = QStringLiteral("NOOONO");
    // The first use and the board's day 0 both fall on origin.
    g.FirstUse = g.FirstDate = origin;
}

} // namespace qdltest
