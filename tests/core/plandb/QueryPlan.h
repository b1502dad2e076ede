#pragma once
// A small plan for the stored-query tests: a station's plan file with the plan's tables, rows
// inserted by the test, and the rows a stored query gives, read back through the plan-database
// layer as texts.
#include "StationFixture.h"

#include <QStringList>
#include <QVariantList>

namespace qdltest {

class QueryPlan : public StationFixture {
public:
    // The plan's tables only, or the plan as the conversion makes it (tables and views); ok()
    // says whether it worked. Today is the system's, as in the views that outside tools read.
    explicit QueryPlan(Make make = Make::TablesOnly);
    bool ok() { return connection() != nullptr && planOk(); }
    QString error() const { return planError(); }
    QString path() const { return plan; }

    // The rows the stored query `name` gives with `params`, each row its `columns` joined by
    // "|" (Null as "<null>", dates as YYYY-MM-DD), in the query's order. A failure gives one
    // row "ERROR: ..." so that the comparison shows it.
    QStringList rows(const QString &name, const QVariantList &params, const QStringList &columns);
    // Executes the action query `name`; the rows it wrote, or -1 on failure.
    int run(const QString &name, const QVariantList &params = {});

    // The fixture shared by the booking and invoice query tests: resources, bookings (single,
    // split, two groups), black list, accounts and groups, day colours and invoices. The
    // comments in QueryPlan.cpp list every row.
    void fillFixture();
};

// The 42 parameters of RQ_Reservation: the two days, then the resource names by their slot
// (1 to 40); the other slots the empty text, as the board passes them.
QVariantList reservationParams(const QDate &first, const QDate &last,
                               const QList<QPair<int, QString>> &slots);

// Compares the rows a query gave with those expected: in order, or as a set when the query has
// no order.
void compareRows(QStringList got, QStringList expected, bool ordered);

inline QDate day(const char *iso) {
    return QDate::fromString(QLatin1String(iso), Qt::ISODate);
}

} // namespace qdltest
