#pragma once
// A small plan for the stored-query tests: a new plan file in a temporary folder with the plan's
// tables, rows inserted by the test, and the rows a stored query gives, read back through the
// plan-database layer as texts.
#include "core/platform/db/Db.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

namespace qdltest {

class QueryPlan {
public:
    enum class Make {
        Tables,  // the plan's tables only
        NewPlan, // the plan as the program creates it (tables and views)
    };
    explicit QueryPlan(Make make = Make::Tables); // ok() says whether it worked
    bool ok() const { return connection_ != nullptr && error_.isEmpty(); }
    QString error() const { return error_; }
    QString path() const { return path_; }
    qdl::ConnectionPtr connection() const { return connection_; }

    // Runs one statement of the test (rows of the fixture); records the first failure.
    void exec(const QString &sql, const QVariantList &params = {});

    // The rows the stored query `name` gives with `params`, each row its `columns` joined by
    // "|" (Null as "<null>", dates as YYYY-MM-DD), in the query's order. A failure gives one
    // row "ERROR: ..." so that the comparison shows it.
    QStringList rows(const QString &name, const QVariantList &params,
                     const QStringList &columns) const;
    // Executes the action query `name`; the rows it wrote, or -1 on failure.
    int run(const QString &name, const QVariantList &params = {}) const;

    // The fixture shared by the booking and invoice query tests: resources, bookings (single,
    // split, two groups), black list, accounts and groups, day colours and invoices. The
    // comments in QueryPlan.cpp list every row.
    void fillFixture();

private:
    QTemporaryDir dir_;
    QString path_;
    qdl::ConnectionPtr connection_;
    QString error_;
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
