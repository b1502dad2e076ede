// The invoice registers with 10,000 invoices: cash sales and invoices of bookings, waiting and
// posted (paid and unpaid), single bookings, split bookings and groups. Measures the refill of
// each mode of the register by period in core (the source read, its lines, count and total; for
// "All" with the rebuild of the work table) and in the window (the same shown in its grid), and
// the loading of a list of posted invoices (rebuild and its five orders).
#include "RegisterPlan.h"
#include "core/finance/InvoiceRegister.h"
#include "core/finance/RegisterAmounts.h"
#include "core/platform/db/Db.h"
#include "gui/finance/InvoiceControl.h"
#include "gui/finance/InvoiceHistory.h"
#include "gui/platform/PlanWindows.h"
#include "gui/platform/WindowOpeners.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

using namespace qdl;

namespace {

// The five modes, picked by the benchmark argument 0 to 4 that DenseRange(0, 4) gives each mode
// bench. Index 4, "All", is the only mode whose core refill rebuilds the work table, and it is the
// mode windowRefill's final else falls to.
const QStringList modes{QStringLiteral("PdCs"), QStringLiteral("PdIv"), QStringLiteral("PtCs"),
                        QStringLiteral("PtIv"), QStringLiteral("All")};

// Fills the register tables with two recursive SQL counters instead of 10,000 separate inserts.
// Invoice numbers are negative (-i) for kinds 0, 2, 3 and 9. Those waiting kinds get a "To" date
// and no "From" date, and the posted kinds the reverse. Only kind 6 has Fixed = 1, and only kinds
// 0 and 1 have AddUp 'Y'.
struct BigRegister : qdltest::RegisterPlan {
    BigRegister() {
        // Every date in both inserts is an offset from this day. "From" goes up to 339 days later
        // and "To" up to 359 days later, so all of them fall within 2026.
        g.BgAcPeriod = QDate(2026, 1, 1);
        setIni(QStringLiteral("Company"), QStringLiteral("NbDecimal"), QStringLiteral("2"));
        // Kind by i % 10: 0 waiting cash sale, 1 posted cash sale, 2-3 waiting single booking,
        // 4-5 posted paid, 6 posted unpaid, 7 posted split, 8 posted group, 9 waiting split.
        exec(QStringLiteral(
            "INSERT INTO Invoice (InvoiceNb, Typ, Lib, \"From\", \"To\", Fixed, UPriceIncluded, "
            "PriceNotIncluded, AddUp, Printed) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000) "
            "SELECT CASE WHEN i % 10 IN (0, 2, 3, 9) THEN -i ELSE i END, '0', 'Customer ' || "
            "(i % 997), CASE WHEN i % 10 IN (0, 2, 3, 9) THEN NULL ELSE date('2026-01-01', '+' "
            "|| (i % 340) || ' days') END, CASE WHEN i % 10 IN (0, 2, 3, 9) THEN date("
            "'2026-01-01', '+' || (i % 360) || ' days') END, CASE WHEN i % 10 = 6 THEN 1 ELSE "
            "0 END, (i % 500) + 0.25, (i % 700) + 0.5, CASE WHEN i % 10 IN (0, 1) THEN 'Y' ELSE "
            "'N' END, 'N' FROM n"));
        // The cross join with parts (p = 1, 2) keeps p = 2 only for kinds 7 and 9, whose two rows
        // carry Split 1 and 2. Kinds 0 and 1 get no booking. That gives 8,000 values of i with a
        // booking, plus 2,000 second parts, for 10,000 rows. Kind 8 is the only one with Split '3'
        // and GroupId 'L'. InvNb copies the invoice number's sign, and each booking spans three
        // days.
        exec(QStringLiteral(
            "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, Couleur, Nom, "
            "HowMany, Remarque, Split, GroupId, GroupNb, InvNb) "
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000), "
            "parts(p) AS (SELECT 1 UNION ALL SELECT 2) "
            "SELECT 'Room ' || (i % 60), date('2026-01-01', '+' || (i % 340) || ' days'), "
            "date('2026-01-04', '+' || (i % 340) || ' days'), 0, 1, 'Customer ' || (i % 997), "
            "1, 'remark', CASE WHEN i % 10 IN (7, 9) THEN p WHEN i % 10 = 8 THEN '3' ELSE '0' "
            "END, CASE WHEN i % 10 = 8 THEN 'L' ELSE 'C' END, i, CASE WHEN i % 10 IN (2, 3, "
            "9) THEN -i ELSE i END FROM n, parts WHERE i % 10 NOT IN (0, 1) AND (p = 1 OR i % "
            "10 IN (7, 9))"));
        // A plan error is only printed, and main goes on to run the benches.
        if (!planOk())
            std::fprintf(stderr, "%s\n", qPrintable(planError()));
    }
};

// Points at main's stack-held plan while RunSpecifiedBenchmarks runs and is reset afterwards.
// Every bench dereferences it without a check.
BigRegister *plan = nullptr;

void coreRefill(benchmark::State &state) {
    const QString mode = modes.at(state.range(0));
    RegisterFormat format;
    // The format is fixed once per mode, outside the timed loop. Posted modes set excludedFixed to
    // 1, the Fixed value that only kind 6 invoices carry.
    format.cashSaleLayout = isCashSaleMode(mode);
    if (isPostedMode(mode))
        format.excludedFixed = 1;
    // Holds the line count of the last iteration for the label.
    int lines = 0;
    for (auto _ : state) {
        // For "All" the rebuild sits inside the timed loop, so its time is part of that mode's
        // figure. workTableRebuild measures the rebuild alone for comparison.
        if (mode == QLatin1String("All") && !FillInvoiceAll(*plan->g.Cat_DB, plan->g.BgAcPeriod))
            state.SkipWithError("rebuild failed");
        QList<RegisterRecord> records;
        if (!readRegisterSource(*plan->g.Cat_DB, registerSource(mode, QStringLiteral("Nb")),
                                plan->g.BgAcPeriod, &records))
            state.SkipWithError("read failed");
        const QList<RegisterLine> shown = registerLines(records, format);
        // DoNotOptimize keeps the total and the count computed even though their values are
        // unused.
        benchmark::DoNotOptimize(CumulTotal(shown));
        benchmark::DoNotOptimize(invoiceCount(shown));
        lines = int(shown.size());
    }
    state.SetLabel(qPrintable(mode + QStringLiteral(", %1 lines").arg(lines)));
}
// One run per mode, from arguments 0 to 4.
BENCHMARK(coreRefill)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The rebuild of the work table of "All" alone.
void workTableRebuild(benchmark::State &state) {
    for (auto _ : state)
        if (!FillInvoiceAll(*plan->g.Cat_DB, plan->g.BgAcPeriod))
            state.SkipWithError("rebuild failed");
}
BENCHMARK(workTableRebuild)->Unit(benchmark::kMillisecond);

// The floor of a refill: the source's query alone, read into a recordset.
void sourceQuery(benchmark::State &state) {
    const QString mode = modes.at(state.range(0));
    for (auto _ : state) {
        DbStatus st;
        const QString name = registerSource(mode, QStringLiteral("Nb"));
        // Looks the source name up among the views case-insensitively, and otherwise treats it as
        // a procedure.
        CommandPtr command = plan->g.Cat_DB->viewQueries().contains(name, Qt::CaseInsensitive)
                                 ? plan->g.Cat_DB->view(name, &st)
                                 : plan->g.Cat_DB->procedure(name, &st);
        // The period start is bound only when the command takes parameters.
        if (command && command->parameterCount() > 0)
            command->setParameter(0, plan->g.BgAcPeriod);
        RecordsetPtr rs = command ? command->open(&st) : nullptr;
        // A null command or recordset yields a count of 0, so the iteration still counts.
        benchmark::DoNotOptimize(rs ? rs->recordCount() : 0);
    }
    state.SetLabel(qPrintable(mode));
}
BENCHMARK(sourceQuery)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void windowRefill(benchmark::State &state) {
    const QString mode = modes.at(state.range(0));
    OpenerContext context(plan->g);
    // The window is built and loaded once, outside the timing. Each iteration times only the
    // mode's option click.
    auto *window = new InvoiceControl(context);
    window->Form_Load();
    window->show();
    for (auto _ : state) {
        if (mode == QLatin1String("PdCs"))
            window->optPdCs_Click();
        else if (mode == QLatin1String("PdIv"))
            window->optPdIv_Click();
        else if (mode == QLatin1String("PtCs"))
            window->optPtCs_Click();
        else if (mode == QLatin1String("PtIv"))
            window->optPtIv_Click();
        else
            window->optAll_Click();
        // Lets the queued grid updates run inside the timed iteration.
        QApplication::processEvents();
    }
    state.SetLabel(qPrintable(mode));
    // Closes the window after the timed loop, and the following processEvents lets the close
    // finish before the next bench opens its own window.
    closePlanWindows();
    QApplication::processEvents();
}
BENCHMARK(windowRefill)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

void postedListLoad(benchmark::State &state) {
    OpenerContext context(plan->g);
    for (auto _ : state) {
        // Each iteration builds, loads, shows and closes a fresh window, so the whole load is
        // timed every time.
        auto *window = new InvoiceHistory(context, false);
        window->Form_Load();
        window->show();
        QApplication::processEvents();
        window->close();
        QApplication::processEvents();
    }
}
BENCHMARK(postedListLoad)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // Must be set before QApplication is built, so windows can show without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // The plan is built once, before and outside all timing, and lives until main returns.
    BigRegister big;
    plan = &big;
    benchmark::RunSpecifiedBenchmarks();
    // Reset before big is destroyed, so the pointer never dangles.
    plan = nullptr;
    benchmark::Shutdown();
    return 0;
}
