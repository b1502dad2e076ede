#pragma once
// The large plans of the benches: 60 resources "Room 01" to "Room 60" and about a given number
// of bookings (about 4,000 a year) that end on the same day, a tenth of them first parts of split
// bookings and one in twenty group members; and the choice of plan sizes on the command line,
// each size run in a process of its own.
#include "core/platform/db/Db.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace qdlbench {

inline const QDate Origin(2022, 1, 1);
inline const QDate Today(2024, 6, 3);
// The bookings of every plan end here; a larger plan reaches further into the past.
inline const QDate PlanEnd = Origin.addYears(5);

// Stops the bench with `what` when a statement that fills its plan fails.
void must(const qdl::DbStatus &status);
// A new, empty plan `name` in `folder`, opened for update; `path` receives its path.
qdl::ConnectionPtr newPlan(const QString &folder, const QString &name, QString *path);

struct BigPlan {
    explicit BigPlan(int wantedBookings);
    QTemporaryDir dir;
    QString path;
    int rows = 0;
};

// The sizes asked for with --bookings=N[,M...], taken out of the arguments (default 20,000 and
// 200,000).
QList<int> takeSizes(int &argc, char **argv);

// Runs this bench once per size, each in a process of its own, with the other arguments.
int runEachSize(const QList<int> &sizes, int argc, char **argv);

// What a bench keeps for its whole run (a plan with its connection, a station on a plan), made
// when first asked for, is ended by endKept() before the bench's main returns, the last kept
// first: never by the program's exit, when what it needs to close may be gone already.
void keepUntilEnd(std::shared_ptr<void> object);
void endKept();

template <class T> T &keep(std::unique_ptr<T> made) {
    T &kept = *made;
    keepUntilEnd(std::shared_ptr<void>(std::move(made)));
    return kept;
}

} // namespace qdlbench
