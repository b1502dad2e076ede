// The booking reports on the large plans of BenchPlans.h: a year of booking results from the
// current month (by resource and by category, and scrolled month by month through the plan),
// the results query alone, and the availability tables of 365 days from today. The program's
// main is here; the other report benches are compiled into the same program.
#include "BenchPlans.h"

#include "core/reports/AvailabilityTables.h"
#include "core/reports/BookingResults.h"
#include "core/shell/PlanFiles.h"

#include <benchmark/benchmark.h>

using namespace qdl;
using namespace bench;

namespace {

// An updating station with the big plan open as the opening leaves it.
struct ReportStation {
    Global_State g;
    PlanFiles files{g};
    ReportStation() {
        g.PathIni = benchIni();
        setOptions(g);
        g.Param_Update = QStringLiteral("O");
        g.LastCompact = Today; // no weekly compaction in the measure
        g.DF_nom = plan().path;
        if (!files.Open_DB(g.DF_nom))
            qFatal("The bench plan does not open");
        g.Category_Name = {"C0", "C1", "C2", "C3", "C4", "C5"};
    }
    ~ReportStation() { files.Close_DB(); }

    // The whole computation of the results window for the twelve months from `D0`.
    ResultFigures year(QDate D0, bool byResource) {
        const QList<ResultResource> resources = readResultResources(g);
        const ResultRows rows = byResource ? resultRowsByResource(resources)
                                           : resultRowsByCategory(resources, g.Category_Name);
        const QList<ResultBooking> bookings =
            readResultBookings(g, D0, D0.addMonths(12).addDays(-1));
        return computeResults(rows, byResource, resources, bookings, D0, ResultCount::Days,
                              rows.Sv_Nb_Res_R, 0);
    }
};

// The first day of today's month (made when first asked: today is another file's constant).
QDate currentMonth() {
    return QDate(Today.year(), Today.month(), 1);
}

void BM_ResultsYear_ByResource(benchmark::State &state) {
    ReportStation s;
    qint64 nights = 0;
    for (auto _ : state)
        nights = s.year(currentMonth(), true).R_TotG;
    state.counters["nights"] = double(nights);
}

void BM_ResultsYear_ByCategory(benchmark::State &state) {
    ReportStation s;
    for (auto _ : state)
        benchmark::DoNotOptimize(s.year(currentMonth(), false).R_TotG);
}

// The month scroll bar moved through the plan's last years, one month a step.
void BM_ResultsYear_Scrolled(benchmark::State &state) {
    ReportStation s;
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 48;
        benchmark::DoNotOptimize(s.year(PlanEnd.addMonths(-60 + step), true).R_TotG);
    }
}

void BM_ResultsQueryOnly(benchmark::State &state) {
    ReportStation s;
    int rows = 0;
    for (auto _ : state)
        rows = int(readResultBookings(s.g, currentMonth(), currentMonth().addMonths(12).addDays(-1))
                       .size());
    state.counters["bookings"] = rows;
}

void BM_AvailabilityTables_365Days(benchmark::State &state) {
    ReportStation s;
    AvailabilityTables tables;
    for (auto _ : state)
        benchmark::DoNotOptimize(SetAvailabilityTables(s.g, 365, tables));
}

} // namespace

BENCHMARK(BM_ResultsYear_ByResource)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsYear_ByCategory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsYear_Scrolled)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsQueryOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AvailabilityTables_365Days)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    return runOnPlans(argc, argv);
}
