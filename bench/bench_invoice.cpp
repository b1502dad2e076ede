// The invoice editor's plan work on a large plan: 10,000 invoices of ten rows each (posted since
// the start of the accounting period, with some numbers missing) and 20,000 bookings. Measures
// posting with the gap search (the waiting rows deleted, the final number found, the bookings
// given it, the rows stored with their accounts' totals), saving a 100-line invoice again under
// its number (its labels kept as read, or picked from the account lists), and reading it back.
#include "BenchPlans.h"
#include "core/bookings/InvoiceNumbers.h"
#include "core/invoice/InvoiceStorage.h"
#include "core/platform/db/Db.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

using namespace qdl;

namespace {

const QDate PeriodStart(2026, 1, 1);

// The bench plan (qdlbench::BigPlan: 20,000 bookings) with accounts, a booking in two carrying
// the number of a stored invoice, and 10,000 posted invoices numbered from 1, every 1,000th number
// missing, of a header and nine lines each.
struct InvoicePlan {
    qdlbench::BigPlan big{20000};
    ConnectionPtr c;
    InvoicePlan() {
        c = Connection::open(big.path, ConnectMode::Update);
        const auto must = [](const DbStatus &st) {
            if (!st)
                qFatal("The bench plan cannot be filled: %s", qPrintable(st.message));
        };
        must(c->execute(QStringLiteral("BEGIN")));
        for (int i = 0; i < 40; ++i) {
            must(c->execute(QStringLiteral("INSERT INTO Designation (Designation, UnitPrice) "
                                           "VALUES (?, 45)"),
                            {QStringLiteral("Room %1").arg(i)}));
            must(c->execute(QStringLiteral("INSERT INTO Payment (Payment) VALUES (?)"),
                            {QStringLiteral("Pay %1").arg(i)}));
        }
        // The bookings carry numbers of stored invoices only: a number a booking carries is in
        // use, and the missing numbers are the gaps the posting finds.
        must(c->execute(QStringLiteral("UPDATE Reservation SET InvNb = rowid / 2 + 1 WHERE rowid % "
                                       "2 = 0 AND (rowid / 2 + 1) % 1000 <> 500")));
        must(c->execute(QStringLiteral(
            "INSERT INTO Invoice (InvoiceNb, Typ, Lib, \"From\", PriceNotIncluded) WITH "
            "RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10010), "
            "k(j) AS (SELECT 0 UNION ALL SELECT j + 1 FROM k WHERE j < 9) SELECT i, CASE WHEN j "
            "= 0 THEN '0' ELSE '1' END, CASE WHEN j = 0 THEN 'Guest' ELSE 'Room ' || (j % 40) || "
            "' [45]' END, CASE WHEN j = 0 THEN '2026-06-01' END, 45 FROM n, k "
            "WHERE i % 1000 <> 500 ORDER BY i, j")));
        must(c->execute(QStringLiteral("UPDATE DataBaseInfo SET MaxInvNb = 10010")));
        if (qEnvironmentVariableIsSet("QDL_BENCH_INDEXES")) {
            must(c->execute(QStringLiteral("CREATE INDEX IF NOT EXISTS InvoiceNumber ON Invoice "
                                           "(InvoiceNb)")));
            must(c->execute(QStringLiteral("CREATE INDEX IF NOT EXISTS ReservationInvNb ON "
                                           "Reservation (InvNb)")));
        }
        must(c->execute(QStringLiteral("COMMIT")));
    }
};

InvoicePlan &plan() {
    static InvoicePlan &p = qdlbench::keep(std::make_unique<InvoicePlan>());
    return p;
}

// A waiting invoice of `lines` lines: services of 45 on the accounts "Room 0" to "Room 39" and a
// payment of their sum, their labels come by as `label` says.
InvoiceDocument invoiceOf(int lines, InvoiceLine::Label label = InvoiceLine::Label::Kept) {
    InvoiceDocument d;
    d.Nom = QStringLiteral("Guest");
    d.leavingDate = QDate(2026, 6, 3);
    d.postingDate = QDate(2026, 6, 3);
    d.formats.OnlyIfDecExist = false;
    for (int i = 0; i < lines - 1; ++i) {
        InvoiceLine l;
        l.cells = {QStringLiteral("Room %1 [45]").arg(i % 40),
                   QStringLiteral("01/06/2026"),
                   QStringLiteral("03/06/2026"),
                   QStringLiteral("1"),
                   QStringLiteral("45.00"),
                   QStringLiteral("45.00"),
                   QString(),
                   QStringLiteral("1"),
                   QString()};
        l.label = label;
        d.lines << l;
    }
    InvoiceLine pay;
    pay.cells = {QStringLiteral("Pay 1"),
                 QString(),
                 QString(),
                 QString(),
                 QString(),
                 QString::number(-45 * (lines - 1)),
                 QString(),
                 QStringLiteral("3"),
                 QString()};
    pay.label = label;
    d.lines << pay;
    return d;
}

NumberWriter bookingsWriter(const ConnectionPtr &c) {
    return [c](const QString &o, const QString &n) {
        const BookingOutcome b = UpdateInvNbInReservation(c, o, n);
        return b ? InvoiceOutcome() : InvoiceOutcome::failed(b.messageId, b.insert);
    };
}

void must(const InvoiceOutcome &o, benchmark::State &state) {
    if (!o)
        state.SkipWithError(
            qPrintable(QStringLiteral("sequence failed: %1 %2").arg(o.messageId).arg(o.insert)));
}

// Posting a waiting invoice of ten lines with the gap search: the period's first gap is 500.
void BM_PostWithStopgap(benchmark::State &state) {
    const ConnectionPtr c = plan().c;
    const InvoiceDocument d = invoiceOf(10);
    for (auto _ : state) {
        state.PauseTiming();
        const InvoiceOutcome waiting = saveInvoiceSequence(c, d, QString(), {}, {});
        state.ResumeTiming();
        const InvoiceOutcome posted = postInvoiceSequence(c, d, waiting.number, waiting.identity,
                                                          true, PeriodStart, bookingsWriter(c));
        state.PauseTiming();
        must(posted, state);
        must(deleteInvoiceSequence(c, posted.number, posted.identity, {}), state);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PostWithStopgap)->Unit(benchmark::kMillisecond);

// Saving a 100-line waiting invoice again: its rows and totals out, then in again.
void saveHundredLines(benchmark::State &state, InvoiceLine::Label label) {
    const ConnectionPtr c = plan().c;
    const InvoiceDocument d = invoiceOf(100, label);
    InvoiceOutcome saved = saveInvoiceSequence(c, d, QString(), {}, {});
    for (auto _ : state) {
        saved = saveInvoiceSequence(c, d, saved.number, saved.identity, bookingsWriter(c));
        must(saved, state);
    }
    (void)deleteInvoiceSequence(c, saved.number, saved.identity, {});
}

void BM_SaveHundredLines(benchmark::State &state) {
    saveHundredLines(state, InvoiceLine::Label::Kept);
}
BENCHMARK(BM_SaveHundredLines)->Unit(benchmark::kMillisecond);

// The same with every line picked from the editor's account lists: the save also finds each
// line's account, inside its transaction.
void BM_SaveHundredPickedLines(benchmark::State &state) {
    saveHundredLines(state, InvoiceLine::Label::Picked);
}
BENCHMARK(BM_SaveHundredPickedLines)->Unit(benchmark::kMillisecond);

// Reading a 100-line invoice back into lines.
void BM_RestoreHundredLines(benchmark::State &state) {
    const ConnectionPtr c = plan().c;
    const InvoiceDocument d = invoiceOf(100);
    const InvoiceOutcome first = saveInvoiceSequence(c, d, QString(), {}, {});
    for (auto _ : state) {
        const StoredInvoice s = readStoredInvoice(c, first.number, d.formats);
        if (s.lines.size() != 100)
            state.SkipWithError("lines missing");
        benchmark::DoNotOptimize(s);
    }
    (void)deleteInvoiceSequence(c, first.number, first.identity, {});
}
BENCHMARK(BM_RestoreHundredLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    plan();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    qdlbench::endKept();
    return 0;
}
