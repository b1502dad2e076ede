// The booking reports on the large plans of BenchPlans.h (20,000 and 200,000 bookings): a year of
// booking results from the current month (by resource and by category, and scrolled month by
// month through the plan), the results query alone, and the availability tables of 365 days
// from today. The program's main is here; the other report benches are compiled into the same
// program and run with these.
#include "BenchPlans.h"

#include "StationFixture.h"
#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/platform/ini/Ini_File.h"
#include "core/reports/AvailabilityTables.h"
#include "core/reports/BookingResults.h"
#include "core/shell/PlanFiles.h"

#include <QApplication>
#include <QDir>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace qdl;
using namespace qdlbench;

namespace {

// An updating station with a big plan open as the opening leaves it.
struct ReportStation {
    BigPlan plan;
    Global_State g;
    PlanFiles files{g};
    explicit ReportStation(int size) : plan(size) {
        g.PathIni = QDir(plan.dir.path()).filePath(QStringLiteral("Quendalimbar.ini"));
        Ini_Write(QStringLiteral("Reservation"), QStringLiteral("Updating"), QStringLiteral("O"),
                  g.PathIni);
        qdltest::setDefaultOptions(g, Origin);
        g.WanNi = int(Origin.daysTo(Today));
        g.Param_Update = QStringLiteral("O");
        g.LastCompact = Today; // no weekly compaction in the measure
        g.DF_nom = plan.path;
        if (!files.Open_DB(g.DF_nom))
            qFatal("The bench plan does not open");
        g.Category_Name = {"C0", "C1", "C2", "C3", "C4", "C5"};
    }
    ~ReportStation() { files.Close_DB(); }

    // The whole computation of the results window for the twelve months from `D0`.
    ResultFigures year(QDate D0, bool byResource) {
        const DbRead<QList<RowResource>> resources = readResultResources(g);
        const DbRead<QList<ResultBooking>> bookings =
            readResultBookings(g, D0, D0.addMonths(12).addDays(-1));
        if (!resources.ok() || !bookings.ok())
            qFatal("The bench plan does not answer");
        const ResultRows rows = byResource ? resultRowsByResource(resources.value)
                                           : resultRowsByCategory(resources.value, g.Category_Name);
        return computeResults(rows, byResource, resources.value, bookings.value, D0,
                              ResultCount::Days, rows.Sv_Nb_Res_R, 0);
    }
};

// One station per plan size, made when first asked for and closed before the bench ends.
ReportStation &station(int size) {
    static std::map<int, ReportStation *> stations;
    ReportStation *&s = stations[size];
    if (!s)
        s = &keep(std::make_unique<ReportStation>(size));
    return *s;
}

// The first day of today's month.
QDate currentMonth() {
    return QDate(Today.year(), Today.month(), 1);
}

void BM_ResultsYear_ByResource(benchmark::State &state) {
    ReportStation &s = station(int(state.range(0)));
    qint64 nights = 0;
    for (auto _ : state)
        nights = s.year(currentMonth(), true).R_TotG;
    state.counters["nights"] = double(nights);
}

void BM_ResultsYear_ByCategory(benchmark::State &state) {
    ReportStation &s = station(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.year(currentMonth(), false).R_TotG);
}

// The month scroll bar moved through the plan's last years, one month a step.
void BM_ResultsYear_Scrolled(benchmark::State &state) {
    ReportStation &s = station(int(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        step = (step + 1) % 48;
        benchmark::DoNotOptimize(s.year(PlanEnd.addMonths(-60 + step), true).R_TotG);
    }
}

void BM_ResultsQueryOnly(benchmark::State &state) {
    ReportStation &s = station(int(state.range(0)));
    int rows = 0;
    for (auto _ : state)
        rows = int(readResultBookings(s.g, currentMonth(), currentMonth().addMonths(12).addDays(-1))
                       .value.size());
    state.counters["bookings"] = rows;
}

void BM_AvailabilityTables_365Days(benchmark::State &state) {
    ReportStation &s = station(int(state.range(0)));
    AvailabilityTables tables;
    for (auto _ : state)
        benchmark::DoNotOptimize(SetAvailabilityTables(s.g, 365, tables));
}

// Message boxes go to the error output.
struct Silent : MessageService {
    MsgAnswer show(const MessageRecord &m) override {
        std::fprintf(stderr, "message %d: %s\n", m.id, qPrintable(m.text));
        return m.defaultAnswer;
    }
    std::optional<QString> prompt(const QString &, const QString &) override { return {}; }
};

} // namespace

BENCHMARK(BM_ResultsYear_ByResource)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsYear_ByCategory)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsYear_Scrolled)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResultsQueryOnly)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AvailabilityTables_365Days)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    static FixedClock clock(Today);
    Clock::install(&clock);
    static Silent silent;
    MessageService::install(&silent);
    QTemporaryDir folder;
    ProgramFolder::install(folder.path());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    endKept();
    return 0;
}
