#pragma once
// The large plans the benches measure on: 60 resources and a number of bookings given as
// --bookings=N[,M...] (default 20,000 and 200,000: five and fifty years of bookings that end at
// the same day), each size run in a process of its own that reports its peak memory at its end.
#include "core/state/GlobalState.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

namespace bench {

extern const QDate Origin;
extern const QDate Today;
// The bookings of every plan end here; a larger plan reaches further into the past.
extern const QDate PlanEnd;

struct BigPlan {
    BigPlan();
    QTemporaryDir dir;
    QString path;
    int rows = 0;
};

// The plan of the size this process measures, made at its first use.
BigPlan &plan();

// The options a new options file gives, with a schedule period and alarms, and today's day.
void setOptions(qdl::Global_State &g);
// The options file of the bench's stations: an updating station.
QString benchIni();

// The main of a bench: runs each size asked for in a process of its own, or, in that process,
// the benchmarks on a wide screen, silent message boxes and today's date fixed.
int runOnPlans(int argc, char **argv);

} // namespace bench
