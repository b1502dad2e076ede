#pragma once
// The booking results: for twelve calendar months, the nights (or occupant-nights) booked on
// each resource or each resource category, with the row, column and grand totals, the monthly
// occupancy ratios and their mean. Plain functions over the plan's resources and the bookings
// of the twelve months, so that the rules are tested without the window that shows them.
//
// Resources whose name ends in "*" are left out: no row, their bookings do not count, and they
// do not count among the resources the ratios divide by.
#include "core/board/ResourceList.h"
#include "core/platform/RegionalNumber.h"
#include "core/platform/db/Db.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace qdl {

struct Global_State;

// A booking row of the twelve months (RQ_Result). A booking without a number of persons
// carries 0.
struct ResultBooking {
    QString Resource;
    QDate Date_Deb;
    QDate Date_Fin;
    int HowMany = 0;
};

// The rows of the table: their names and categories (as text, "0" to "5").
struct ResultRows {
    QStringList R_Lib;
    QStringList R_Cat;
    int Sv_Nb_Res_R = 0; // resources whose name does not end in "*"
    int count() const { return int(R_Lib.size()); }
};

// Whether a resource takes part in the reports: its name does not end in "*".
bool countedResource(const QString &name);

// One row per counted resource, in board order.
ResultRows resultRowsByResource(const QList<RowResource> &resources);
// One row per category that has a counted resource, in the order its first resource stands;
// each row named after its category. A resource whose category lies outside 0 to 5 makes no
// row (it still counts among the resources).
ResultRows resultRowsByCategory(const QList<RowResource> &resources,
                                const std::array<QString, 6> &categoryNames);

enum class ResultCount { Days, Occupants };

struct ResultFigures {
    QDate D0;                     // first day of the first month
    QDate D1;                     // last day of the twelfth month
    std::array<int, 12> R_Mois{}; // month of each column, 0 = January
    std::vector<std::array<qint64, 12>> R_Tab;
    std::vector<qint64> R_TotL;
    std::array<qint64, 12> R_TotC{};
    qint64 R_TotG = 0;
    std::array<double, 12> R_TauxC{};
    double R_TauxG = 0;
};

// Calendar-month boundaries from `from` to `to` (negative when `to` lies in an earlier month).
int monthsBetween(QDate from, QDate to);
// The first day of the month `R_D` months after the month of `FirstDate`.
QDate resultFirstDay(QDate FirstDate, int R_D);
// The column where the year mark stands: the first January among the columns (0 when the
// first column is a January), and the year it shows (that of the last column).
int yearMarkColumn(QDate D0);
int yearMarkYear(QDate D0);
// The month of today as the first column: never before the first month of the board (an
// origin date after today starts the table at its own month).
int currentResultMonth(QDate FirstDate, QDate today);

// The maximum number typed for the occupants ratio, read with the regional `symbols`; 0 when it
// is empty, not a number or not above 0 (the ratios then show 0).
double maxAllNumber(const QString &text, const NumberSymbols &symbols);

// The table for the twelve months from `D0`: `byResource` chooses how a booking finds its row
// (the row of its resource's name; else the row of its resource's category, category 0 for a
// resource not in the list). Each booking's resource is looked up once by name, first match,
// case counting. N is the number of counted resources; `maxAll` the occupants' maximum. A
// divisor of 0 leaves the ratios at 0.
ResultFigures computeResults(const ResultRows &rows, bool byResource,
                             const QList<RowResource> &resources,
                             const QList<ResultBooking> &bookings, QDate D0, ResultCount count,
                             int N, double maxAll);

// The resources of the open plan in board order, read again through the shared list RR (left
// after its end). Refused (no plan open, or the plan did not answer): no resource read.
DbRead<QList<RowResource>> readResultResources(Global_State &g);
// The bookings of the open plan that touch the days from D0 to D1 (RQ_Result). Refused: no
// booking read.
DbRead<QList<ResultBooking>> readResultBookings(Global_State &g, QDate D0, QDate D1);

// The rows of `query` (its parameters set), of which only `columns` and the two dates are read:
// the columns first, then the arrival and the departure as day numbers (dayOf), so that a large
// reading spends nothing on the other columns and on reading dates as text.
[[nodiscard]] RecordsetPtr openDaysOf(const ConnectionPtr &connection, const CommandPtr &query,
                                      const QString &columns, DbStatus *status);
// The day of a day number read so; an invalid date for Null.
QDate dayOf(const QVariant &dayNumber);

// Figures as the table shows them: thousands grouped with the system's separator, rounded to
// whole numbers ("#,###,##0") or to one decimal ("#,###,##0.0").
QString formatResultCount(qint64 value);
QString formatResultRatio(double value);

} // namespace qdl
