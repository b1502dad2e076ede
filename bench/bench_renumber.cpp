// Renumbering the invoices of an accounting period: 10,000 posted invoices of six lines each,
// dated out of number order, each carried by two bookings, in a plan of 20,000 bookings. Each
// iteration renumbers the whole period in one transaction (the numbers are shuffled back between
// iterations, outside the measure).
#include "BenchPlans.h"
#include "core/options/InvoiceRenumbering.h"
#include "core/plandb/Creation.h"
#include "core/platform/db/Db.h"
#include "core/platform/ini/Ini_File.h"
#include "core/state/GlobalState.h"

#include <QCoreApplication>
#include <QDir>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qdl;
using qdlbench::must;

namespace {

constexpr int kInvoices = 10000;
const QDate Begin(2025, 1, 1);

struct InvoicePlan {
    QTemporaryDir dir;
    QString path;
    InvoicePlan() {
        const ConnectionPtr c =
            qdlbench::newPlan(dir.path(), QStringLiteral("invoices.qdl"), &path);
        must(c->execute(QStringLiteral("BEGIN")));
        QRandomGenerator rnd(20250101);
        for (int i = 0; i < kInvoices; ++i) {
            const int number = 100 + 2 * i; // gaps between the numbers
            const QDate date = Begin.addDays(int(rnd.bounded(360)));
            must(c->execute(QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, \"From\") "
                                           "VALUES (?, '0', 'Guest', ?)"),
                            {number, date}));
            for (int line = 0; line < 5; ++line)
                must(c->execute(QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib) "
                                               "VALUES (?, '1', 'Room')"),
                                {number}));
            for (int b = 0; b < 2; ++b)
                must(c->execute(
                    QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                   "Blocage, Couleur, Nom, HowMany, Split, GroupId, InvNb) "
                                   "VALUES (?, ?, ?, 0, 1, 'Guest', 1, '0', 'C', ?)"),
                    {QStringLiteral("Room %1").arg(i % 60), date, date.addDays(2), number}));
        }
        must(c->execute(QStringLiteral("COMMIT")));
    }
};

void renumberPeriod(benchmark::State &state) {
    static InvoicePlan plan;
    const ConnectionPtr c = Connection::open(plan.path, ConnectMode::Update);
    for (auto _ : state) {
        state.PauseTiming();
        // Numbers with gaps again, in another order than the dates.
        must(c->execute(QStringLiteral("UPDATE Invoice SET InvoiceNb = InvoiceNb * 2 + 1")));
        must(c->execute(QStringLiteral("UPDATE Reservation SET InvNb = InvNb * 2 + 1")));
        state.ResumeTiming();
        if (renumberPeriodInvoices(c, Begin).outcome != RenumberOutcome::Done)
            state.SkipWithError("the renumbering failed");
    }
    state.counters["invoices"] = kInvoices;
}
BENCHMARK(renumberPeriod)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
