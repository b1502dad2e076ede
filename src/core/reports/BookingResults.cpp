/*
 * Builds the twelve-month booking results from plain lists. resultRowsByResource or
 * resultRowsByCategory sets the table's rows. readResultResources and readResultBookings fetch the
 * plan's resources and the period's bookings. computeResults then spreads each booking's nights
 * over the month columns of its row, sums the rows, columns and grand total, and derives the
 * monthly ratios. Bookings are read through openDaysOf, which wraps the stored query so both dates
 * arrive as day numbers that dayOf turns back into dates. The two format functions give the
 * figures their regional text.
 */
#include "core/reports/BookingResults.h"

#include "core/plandb/StoredQueries.h"
#include "core/platform/SystemInfo.h"
#include "core/state/GlobalState.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>

namespace qdl {

bool countedResource(const QString &name) {
    return !name.endsWith(QLatin1Char('*'));
}

// Sv_Nb_Res_R ends equal to the row count here, since each counted resource makes exactly one row;
// a name listed twice gives two rows, and computeResults sends its bookings to the first.
ResultRows resultRowsByResource(const QList<RowResource> &resources) {
    ResultRows rows;
    for (const RowResource &r : resources) {
        if (!countedResource(r.Resource))
            continue;
        rows.R_Lib << r.Resource;
        rows.R_Cat << QString::number(r.Color);
    }
    rows.Sv_Nb_Res_R = rows.count();
    return rows;
}

ResultRows resultRowsByCategory(const QList<RowResource> &resources,
                                const std::array<QString, 6> &categoryNames) {
    ResultRows rows;
    for (const RowResource &r : resources) {
        if (!countedResource(r.Resource))
            continue;
        // The count rises before the range check, so an out-of-range category still counts toward
        // N while making no row: categories 2, 2 and 9 give Sv_Nb_Res_R 3 and the single row "2".
        ++rows.Sv_Nb_Res_R;
        if (r.Color < 0 || r.Color > 5)
            continue;
        const QString cat = QString::number(r.Color);
        // A category keeps the row of its first resource; later resources of the same category add
        // nothing.
        if (rows.R_Cat.contains(cat))
            continue;
        rows.R_Lib << categoryNames[size_t(r.Color)];
        rows.R_Cat << cat;
    }
    return rows;
}

// Only years and months take part: from month 11 of one year to month 1 of the next gives 12 + 1 -
// 11 = 2, whatever the days.
int monthsBetween(QDate from, QDate to) {
    return (to.year() - from.year()) * 12 + to.month() - from.month();
}

QDate resultFirstDay(QDate FirstDate, int R_D) {
    // Moving to day 1 before adding months keeps addMonths from clamping a late day of the month
    // and drifting the column.
    return QDate(FirstDate.year(), FirstDate.month(), 1).addMonths(R_D);
}

int yearMarkColumn(QDate D0) {
    // For a first column in March the columns run from March to February, and January stands at 12
    // - 2 = 10.
    return D0.month() == 1 ? 0 : 12 - (D0.month() - 1);
}

int yearMarkYear(QDate D0) {
    // The twelfth column lies eleven months after D0, so a March start shows the year of the
    // following February.
    return D0.addMonths(11).year();
}

int currentResultMonth(QDate FirstDate, QDate today) {
    return std::max(0, monthsBetween(FirstDate, today));
}

double maxAllNumber(const QString &text, const NumberSymbols &symbols) {
    const double v = regionalNumber(text, symbols).value_or(0.0);
    // value_or(0) turns unreadable text into 0, and zero or negative values clamp to 0, which
    // later makes computeResults skip the occupants ratios.
    return v > 0 ? v : 0.0;
}

ResultFigures computeResults(const ResultRows &rows, bool byResource,
                             const QList<RowResource> &resources,
                             const QList<ResultBooking> &bookings, QDate D0, ResultCount count,
                             int N, double maxAll) {
    ResultFigures f;
    f.D0 = D0;
    // The period ends the day before D0 plus twelve months, so it covers exactly twelve calendar
    // months when D0 is a first day.
    f.D1 = D0.addMonths(12).addDays(-1);
    for (int k = 0; k < 12; ++k)
        f.R_Mois[size_t(k)] = (D0.month() - 1 + k) % 12;
    const int nRows = rows.count();
    f.R_Tab.assign(size_t(nRows), {});
    f.R_TotL.assign(size_t(nRows), 0);

    // Each name and each category to its first row; each resource name to its first category.
    QHash<QString, int> rowOf;
    QHash<QString, int> rowOfCat;
    // Walking from the last row up lets each insert overwrite later rows, so every key ends on its
    // first row.
    for (int r = nRows - 1; r >= 0; --r) {
        rowOf.insert(rows.R_Lib[r], r);
        rowOfCat.insert(rows.R_Cat[r], r);
    }
    QHash<QString, int> categoryOf;
    // Needed only by category; filled backwards so the first resource of a repeated name decides
    // its category.
    if (!byResource)
        for (int i = int(resources.size()) - 1; i >= 0; --i)
            categoryOf.insert(resources[i].Resource, resources[i].Color);

    // The first day of each month column and the day after the twelfth.
    std::array<QDate, 13> monthStart;
    for (int k = 0; k <= 12; ++k)
        monthStart[size_t(k)] = D0.addMonths(k);
    // Stays are cut at this day, so the last night counted is the last day of the twelfth month.
    const QDate after = monthStart[12];

    // The row of each resource name met, found once.
    QHash<QString, int> rowOfBooking;
    for (const ResultBooking &b : bookings) {
        // Bookings with no resource name or on a starred resource never reach any row.
        if (b.Resource.isEmpty() || !countedResource(b.Resource))
            continue;
        // Each name is resolved once and cached, including -1 for a name without a row, so its
        // later bookings are skipped without another lookup.
        auto found = rowOfBooking.constFind(b.Resource);
        if (found == rowOfBooking.cend()) {
            int row = -1;
            if (byResource) {
                row = rowOf.value(b.Resource, -1);
            } else {
                // A name missing from the resource list falls to category 0 and counts in row "0"
                // when that row exists.
                const int cat = categoryOf.value(b.Resource, 0);
                row = rowOfCat.value(QString::number(cat), -1);
            }
            found = rowOfBooking.insert(b.Resource, row);
        }
        const int row = *found;
        // A null date read from the query becomes an invalid QDate and skips the booking.
        if (row < 0 || !b.Date_Deb.isValid() || !b.Date_Fin.isValid())
            continue;
        // The stay is clipped to the period: a booking arriving before D0 counts from D0, and its
        // departure day itself is never counted as a night.
        const QDate s = std::max(b.Date_Deb, D0);
        const QDate e = std::min(b.Date_Fin, after);
        // A stay wholly outside the period, or one whose departure is not after its arrival,
        // leaves nothing to count.
        if (e <= s)
            continue;
        // In occupants mode each night weighs the booking's HowMany, so a booking with 0 persons
        // adds nothing there.
        const qint64 per = count == ResultCount::Days ? 1 : b.HowMany;
        // The nights of each month column the stay crosses.
        auto &cells = f.R_Tab[size_t(row)];
        // s is never before D0, so the starting column is never negative.
        int k = monthsBetween(D0, s);
        // A stay from the 28th of a 31-day first-column month to the 3rd of the next gives column
        // 0 four nights (28th up to the 1st) and column 1 two (1st up to the 3rd).
        while (k < 12 && monthStart[size_t(k)] < e) {
            const QDate from = std::max(s, monthStart[size_t(k)]);
            const QDate to = std::min(e, monthStart[size_t(k + 1)]);
            if (to > from)
                cells[size_t(k)] += per * from.daysTo(to);
            ++k;
        }
    }

    for (int r = 0; r < nRows; ++r) {
        for (int k = 0; k < 12; ++k) {
            const qint64 cell = f.R_Tab[size_t(r)][size_t(k)];
            f.R_TotL[size_t(r)] += cell;
            f.R_TotC[size_t(k)] += cell;
        }
        f.R_TotG += f.R_TotL[size_t(r)];
    }

    // With no booking or no counted resource the ratios stay at 0, and so does their mean.
    if (bookings.isEmpty() || N <= 0)
        return f;
    // Without an occupants' maximum there is no divisor, so those ratios stay 0.
    if (count == ResultCount::Occupants && maxAll <= 0)
        return f;
    double sum = 0;
    for (int k = 0; k < 12; ++k) {
        const double divisor =
            count == ResultCount::Days ? double(monthStart[size_t(k)].daysInMonth()) : maxAll;
        // Days mode: with 2 resources and 31 nights booked in a 31-day month, 31 / 2 * 100 / 31
        // gives 50.0. Occupants mode divides every month by maxAll instead.
        f.R_TauxC[size_t(k)] = double(f.R_TotC[size_t(k)]) / N * 100.0 / divisor;
        sum += f.R_TauxC[size_t(k)];
    }
    // A plain mean of the twelve monthly ratios, each month weighing the same whatever its length.
    f.R_TauxG = sum / 12.0;
    return f;
}

DbRead<QList<RowResource>> readResultResources(Global_State &g) {
    DbRead<QList<RowResource>> read;
    if (!g.RR) {
        read.status = DbStatus::failure(DbError::NotOpen, QStringLiteral("no planning is open"));
        return read;
    }
    // The list as the file holds it now, whatever changed since the board last read it.
    read.status = g.RR->requery();
    // A refused requery leaves value empty and returns the failure as it is.
    if (!read.ok())
        return read;
    read.value = resourcesOf(*g.RR);
    return read;
}

DbRead<QList<ResultBooking>> readResultBookings(Global_State &g, QDate D0, QDate D1) {
    DbRead<QList<ResultBooking>> read;
    CommandPtr query;
    // The catalog's procedure is preferred; otherwise the stored query is taken from the
    // connection; with neither, the read fails as no plan open.
    if (g.Cat_DB)
        query = g.Cat_DB->procedure(QStringLiteral("RQ_Result"), &read.status);
    else if (g.Cnt_DB)
        query = planQuery(g.Cnt_DB, QStringLiteral("RQ_Result"), &read.status);
    else
        read.status = DbStatus::failure(DbError::NotOpen, QStringLiteral("no planning is open"));
    // Any failure to get the query has already been written to read.status.
    if (!query)
        return read;
    // The two parameters are the period's bounds, first and last day.
    query->setParameter(0, D0);
    query->setParameter(1, D1);
    // The selected columns fix the indices read below: 0 the resource, 1 HowMany, 2 the arrival
    // and 3 the departure as day numbers.
    const RecordsetPtr rs =
        openDaysOf(g.Cnt_DB, query, QStringLiteral("Resource, HowMany"), &read.status);
    if (!rs)
        return read;
    read.value.reserve(rs->recordCount());
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        read.value.append({rs->value(0).toString(), dayOf(rs->value(2)), dayOf(rs->value(3)),
                           rs->value(1).toInt()});
    return read;
}

// A date-only value has a julianday ending in .5; adding 0.5 and truncating gives the whole day
// number that QDate::fromJulianDay takes.
RecordsetPtr openDaysOf(const ConnectionPtr &connection, const CommandPtr &query,
                        const QString &columns, DbStatus *status) {
    // Julian day numbers: julianday() counts from noon.
    const QString sql = QStringLiteral("SELECT %1, CAST(julianday(Date_Deb) + 0.5 AS INTEGER), "
                                       "CAST(julianday(Date_Fin) + 0.5 AS INTEGER) FROM (%2)")
                            .arg(columns, query->sql());
    // The stored query's text becomes a subquery, so its placeholders keep their order and are
    // bound to the query's own parameter values.
    QVariantList params;
    for (int i = 0; i < query->parameterCount(); ++i)
        params << query->parameter(i);
    return Recordset::openSql(connection, sql, params, status);
}

QDate dayOf(const QVariant &dayNumber) {
    // Null or missing day numbers give an invalid QDate, which computeResults skips.
    return dayNumber.isValid() && !dayNumber.isNull() ? QDate::fromJulianDay(dayNumber.toLongLong())
                                                      : QDate();
}

namespace {
QString grouped(double value, int decimals) {
    const RegionalFacts facts = SystemInfo::current().regional();
    // QString::number always writes "." as its decimal point, so the text is split on "." before
    // the system's symbols are put in.
    QString text = QString::number(std::abs(value), 'f', decimals);
    QString whole = decimals > 0 ? text.section(QLatin1Char('.'), 0, 0) : text;
    const QString fraction = decimals > 0 ? text.section(QLatin1Char('.'), 1) : QString();
    // Separators go in from the right every three digits: "1234567" gets them before positions 4
    // and 1, giving 1,234,567 with "," standing for the system's symbol.
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, facts.thousandSymbol);
    QString out = whole;
    if (decimals > 0)
        out += facts.decimalSymbol + fraction;
    // The sign is added only when a non-zero digit survives rounding, so -0.04 at one decimal
    // prints as 0.0 and not -0.0.
    const bool negative = value < 0 && text.contains(QRegularExpression(QStringLiteral("[1-9]")));
    return negative ? QLatin1Char('-') + out : out;
}
} // namespace

QString formatResultCount(qint64 value) {
    return grouped(double(value), 0);
}

QString formatResultRatio(double value) {
    return grouped(value, 1);
}

} // namespace qdl
