// The alarms and the booking history with large plans of 20,000 and 200,000 bookings (the
// benchmark's argument; see BenchPlans.h), today in the middle of their last years: the alarm
// lists built as the alarm window opens them (with the overstays shown: bookings ended in the
// last two weeks have no posted invoice), the whole window's opening, the whole history filled
// into its grid in either order, the printed history laid out (its lines built and placed on
// pages), whose time grows linearly with the bookings (the complexity run over parts of the
// largest list), and the customer list (every booking has a name of its own) read and shown.
#include "BenchPlans.h"
#include "StationFixture.h"
#include "core/customers/CustomerEntries.h"
#include "core/plandb/StoredQueries.h"
#include "core/platform/Clock.h"
#include "core/platform/db/Db.h"
#include "core/platform/ini/Ini_File.h"
#include "core/reports/AlarmLists.h"
#include "core/reports/HistoryLists.h"
#include "core/reports/HistoryPrintout.h"
#include "core/state/GlobalState.h"
#include "gui/customers/Customer.h"
#include "gui/platform/LinePrinter.h"
#include "gui/reports/Alarm.h"
#include "gui/reports/Historique.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QRadioButton>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace qdl;
using namespace qdlbench;

namespace {

// The program's frame for widgets and printers, made once whoever's main runs the benches.
void needApplication() {
    if (qApp)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "bench_reports";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static FixedClock clock(Today);
    Clock::install(&clock);
}

// A plan of `size` bookings with e-mail addresses, a remark of 130 characters on every third
// booking, and a posted invoice on every booking that ended more than two weeks before today;
// and a station's state open on it, the alarms shown with counts 3, 3, 7 and 14.
struct Station {
    BigPlan plan;
    Global_State g;
    explicit Station(int size) : plan(size) {
        ConnectionPtr c = Connection::open(plan.path, ConnectMode::Update);
        const auto must = [](const DbStatus &st) {
            if (!st)
                qFatal("The bench plan cannot be completed: %s", qPrintable(st.message));
        };
        must(c->execute(QStringLiteral("UPDATE Reservation SET Email = 'guest' || rowid || "
                                       "'@example.org'")));
        must(c->execute(QStringLiteral("UPDATE Reservation SET Remarque = ? WHERE rowid % 3 = 0"),
                        {QString(130, QLatin1Char('r'))}));
        must(c->execute(QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, \"From\", AddUp) "
                                       "VALUES (1, '0', 'line', '2024-01-01', 'N')")));
        must(c->execute(QStringLiteral("UPDATE Reservation SET InvNb = 1 WHERE Date_Fin < ?"),
                        {Today.addDays(-14)}));
        c.reset();

        qdltest::setDefaultOptions(g, Origin);
        g.Alarm_NbDays = {QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("7"),
                          QStringLiteral("14")};
        g.PathIni = QDir(plan.dir.path()).filePath(QStringLiteral("Quendalimbar.ini"));
        Ini_Write(QStringLiteral("Alarm"), QStringLiteral("Extension"), QStringLiteral("O"),
                  g.PathIni);
        g.Param_Update = QStringLiteral("O");
        g.Cnt_DB = Connection::open(plan.path, ConnectMode::Update);
        g.Cat_DB = planCatalog(g.Cnt_DB);
        g.DB_Open = true;
    }
};

// One station per plan size, made when first asked for and closed before the bench ends.
Station &station(int size) {
    needApplication();
    static std::map<int, Station *> stations;
    Station *&s = stations[size];
    if (!s)
        s = &keep(std::make_unique<Station>(size));
    return *s;
}

// The second argument: the overstays shown (1) or not (0).
void BM_AlarmLists(benchmark::State &state) {
    Station &s = station(int(state.range(0)));
    int lines = 0;
    for (auto _ : state) {
        AlarmState alarms = alarmStateOn(today(), s.g.Alarm_NbDays, state.range(1) != 0);
        if (!readAlarms(*s.g.Cat_DB, alarms)) {
            state.SkipWithError("the alarms cannot be read");
            break;
        }
        lines = 0;
        for (const QList<int> &list : alarms.lines)
            lines += int(list.size());
    }
    state.counters["bookings"] = s.plan.rows;
    state.counters["lines"] = lines;
}

// The window as the menu opens it, up to the showing: captions, options, the alarms, the lists
// and the first line's booking.
void BM_AlarmWindowOpening(benchmark::State &state) {
    Station &s = station(int(state.range(0)));
    for (auto _ : state) {
        Alarm window(s.g);
        window.openAlarms();
        benchmark::DoNotOptimize(window.ListNb);
    }
}

// Every booking of the plan (the period "all") read and put into the grid, in date order.
void BM_HistoryFillAll(benchmark::State &state) {
    Station &s = station(int(state.range(0)));
    Historique window(s.g);
    window.optAll->setChecked(true);
    for (auto _ : state)
        window.Dessin_Historique();
    state.counters["lines"] = double(window.RHist.size());
}

// The same in customer order.
void BM_HistoryFillAllByName(benchmark::State &state) {
    Station &s = station(int(state.range(0)));
    Historique window(s.g);
    window.optAll->setChecked(true);
    window.Flg_ByDate = false;
    for (auto _ : state)
        window.Dessin_Historique();
    state.counters["lines"] = double(window.RHist.size());
}

// The customer list as its window reads it: one entry per booking, by name.
void BM_CustomerListRead(benchmark::State &state) {
    Station &s = station(int(state.range(0)));
    QList<CustomerEntry> entries;
    for (auto _ : state) {
        if (!readCustomerList(s.g.Cnt_DB, ListKind::Customers, entries)) {
            state.SkipWithError("the customer list cannot be read");
            break;
        }
    }
    state.counters["entries"] = double(entries.size());
}

// The customer list read and put into its window's grid.
void BM_CustomerWindowFill(benchmark::State &state) {
    Station &s = station(int(state.range(0)));
    s.g.CustomOrAgent = QStringLiteral("RQ_Customer");
    Customer window(s.g);
    for (auto _ : state)
        window.Dessin_Customer();
    state.counters["entries"] = double(window.Nb_Custom);
}

QPrinter &pdfPrinter() {
    static QPrinter printer(QPrinter::HighResolution);
    static const QString path = QDir::temp().filePath(QStringLiteral("bench_reports_history.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    return printer;
}

// The printout of the whole history as the print button makes it: the list and the split parts
// read, the lines built and laid out on pages.
void BM_HistoryPrintWhole(benchmark::State &state) {
    Station &s = station(int(state.range(0)));
    QPrinter &printer = pdfPrinter();
    qsizetype placed = 0;
    for (auto _ : state) {
        QList<Current_Booking> rows;
        SplitPartIndex parts;
        if (!readHistory(*s.g.Cat_DB, HistoryPeriod::All, true, &rows) || !parts.read(s.g.Cnt_DB)) {
            state.SkipWithError("the history cannot be read");
            break;
        }
        const HistoryPrintout p = historyPrintout(rows, parts, 757, 0, Today);
        placed = layOutLines(p.lines, printer).size();
    }
    state.counters["bookings"] = s.plan.rows;
    state.counters["texts"] = double(placed);
}

// The lines built and laid out for the first N bookings of the largest history: the time per
// booking stays the same (benchmark's complexity fit).
void BM_HistoryPrintLayout(benchmark::State &state) {
    static QList<Current_Booking> all;
    static SplitPartIndex parts;
    Station &s = station(200000);
    if (all.isEmpty() &&
        (!readHistory(*s.g.Cat_DB, HistoryPeriod::All, true, &all) || !parts.read(s.g.Cnt_DB))) {
        state.SkipWithError("the history cannot be read");
        return;
    }
    const QList<Current_Booking> rows = all.mid(0, state.range(0));
    QPrinter &printer = pdfPrinter();
    for (auto _ : state) {
        const HistoryPrintout p = historyPrintout(rows, parts, 757, 0, Today);
        benchmark::DoNotOptimize(layOutLines(p.lines, printer).size());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_AlarmLists)
    ->Args({20000, 1})
    ->Args({20000, 0})
    ->Args({200000, 1})
    ->Args({200000, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AlarmWindowOpening)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryFillAll)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryFillAllByName)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerListRead)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CustomerWindowFill)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryPrintWhole)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HistoryPrintLayout)
    ->RangeMultiplier(4)
    ->Range(2500, 160000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
