#pragma once
// A plan for the board tests: a new plan file in a temporary folder, resources and bookings
// written by the test through its own connection, and the state of a station that has the plan
// open with the options at their defaults.
#include "core/platform/db/Db.h"
#include "core/state/GlobalState.h"

#include <QDate>
#include <QTemporaryDir>

namespace qdltest {

class BoardPlan {
public:
    BoardPlan(); // ok() says whether the plan was made
    bool ok() const { return writer != nullptr && error.isEmpty(); }
    QString path;
    qdl::ConnectionPtr writer; // the test's own connection, in update mode
    QString error;             // the first failure of the fixture

    void exec(const QString &sql, const QVariantList &params = {});
    void addResource(const QString &name, int color, int order);
    void addBooking(const QString &resource, QDate from, QDate to, const QString &name,
                    int couleur = 0, const QString &split = QStringLiteral("0"), int groupNb = 0);
    void addDayColor(QDate day, int color);

    // Opens the plan for the station `g` as the open sequence does (connection, booking and
    // resource queries, first row and today's day index).
    void openFor(qdl::Global_State &g, qdl::ConnectMode mode = qdl::ConnectMode::Update) const;

private:
    QTemporaryDir dir;
};

// The options of a station as the options loader sets them from a new options file, and the
// board's day 0 at `origin`.
void setDefaultOptions(qdl::Global_State &g, QDate origin);

} // namespace qdltest
