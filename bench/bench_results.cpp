// The financial results of a year: a plan of 20,000 bookings and their invoices (a service, a
// modifier and a payment line each), 150 accounts (100 services, 30 modifiers, 20 payments) whose
// running totals hold the year's invoices, and 20 result groups of 8 accounts. Measures the four
// views of the results window (services, modifiers, payments, one result group), the accounts
// export, the result groups export, the notes block, and all of them together (the year).
#include "core/finance/ResultFiles.h"
#include "core/finance/ResultViews.h"
#include "core/plandb/Creation.h"
#include "core/platform/AnsiText.h"
#include "core/platform/Clock.h"
#include "core/platform/Folders.h"
#include "core/platform/Messages.h"
#include "core/platform/db/Db.h"
#include "core/platform/ini/Ini_File.h"
#include "core/state/GlobalState.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "BenchPlans.h"

using namespace qdl;
using qdlbench::must;

namespace {

// Installed as the clock in main and passed to resultsNoteBlock. All plan dates lie in 2026, and
// the day totals go to 2026-12-30.
const QDate Today(2026, 12, 31);

// Builds the whole year plan once. It keeps the connection open for every bench and keeps the
// result group names for the group view.
struct YearPlan {
    QTemporaryDir dir;
    QString path;
    ConnectionPtr connection;
    QStringList groups;

    YearPlan() {
        connection = qdlbench::newPlan(dir.path(), QStringLiteral("year.qdl"), &path);
        ConnectionPtr c = connection;
        must(c->execute(QStringLiteral("BEGIN")));
        // Empties the account tables and the groups first, so the counts are exactly 150 accounts
        // and 20 groups, which main prints.
        for (const char *table : {"Designation", "Modification", "Payment"})
            must(c->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table))));
        must(c->execute(QStringLiteral("DELETE FROM AccountGroup")));
        // Account names carry a three-digit number, for example "Service 007" or "Payment 019".
        const struct {
            const char *table;
            const char *prefix;
            int count;
        } kinds[3] = {{"Designation", "Service", 100},
                      {"Modification", "Modifier", 30},
                      {"Payment", "Payment", 20}};
        // Names follow insertion order: services at 0-99, modifiers at 100-129, payments at
        // 130-149. The index ranges used in the booking loop rely on this order.
        QStringList names;
        for (const auto &k : kinds)
            for (int i = 0; i < k.count; ++i) {
                const QString name = QStringLiteral("%1 %2")
                                         .arg(QLatin1String(k.prefix))
                                         .arg(i, 3, 10, QLatin1Char('0'));
                names << name;
                // The name column has the same name as its table, hence %1 twice. Every running
                // total starts at zero.
                must(c->execute(QStringLiteral("INSERT INTO %1 (%1, Day, Month, Year, Day_NC, "
                                               "Month_NC, Year_NC) VALUES (?, 0, 0, 0, 0, 0, 0)")
                                    .arg(QLatin1String(k.table)),
                                {name}));
            }
        // A fixed seed, so each run builds the same plan.
        QRandomGenerator rnd(20261231);
        // Each group takes 8 members drawn at random from all 150 accounts, possibly repeated.
        // Members m = 2 and 5 (m % 3 == 2) get the sign "-", so two of the eight are subtracted.
        for (int g = 0; g < 20; ++g) {
            const QString group = QStringLiteral("Result %1").arg(g, 2, 10, QLatin1Char('0'));
            groups << group;
            for (int m = 0; m < 8; ++m)
                must(c->execute(QStringLiteral("INSERT INTO AccountGroup (\"Group\", Account, "
                                               "Sign) VALUES (?, ?, ?)"),
                                {group, names.at(int(rnd.bounded(150))),
                                 m % 3 == 2 ? QStringLiteral("-") : QStringLiteral("+")}));
        }
        // A year of bookings, each with its posted invoice (every tenth still waiting).
        for (int b = 0; b < 20000; ++b) {
            const QDate from = QDate(2026, 1, 1).addDays(int(rnd.bounded(365)));
            // Every tenth booking gets a negative number, its invoice still waiting. For example b
            // = 0 gives -1, b = 10 gives -11, and b = 11 gives 12, so all numbers stay distinct.
            const int number = b % 10 == 0 ? -(b + 1) : b + 1;
            must(
                c->execute(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                          "Blocage, Couleur, Nom, HowMany, Split, GroupId, "
                                          "InvNb) VALUES (?, ?, ?, 0, 1, 'Guest', 2, '0', 'C', ?)"),
                           {QStringLiteral("Room %1").arg(b % 60), from, from.addDays(3), number}));
            // Only posted (positive) invoices get a "From" date; waiting ones store NULL.
            must(c->execute(QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, \"From\") "
                                           "VALUES (?, '0', 'Guest', ?)"),
                            {number, number > 0 ? QVariant(from) : QVariant()}));
            // A random amount from 0.00 to 999.99, in whole cents.
            const double amount = double(rnd.bounded(100000)) / 100.0;
            const QString service = names.at(int(rnd.bounded(100)));
            const QString modifier = names.at(100 + int(rnd.bounded(30)));
            const QString payment = names.at(130 + int(rnd.bounded(20)));
            // Waiting invoices add to the _NC columns and posted ones to the plain Day, Month and
            // Year columns.
            const char *suffix = number > 0 ? "" : "_NC";
            // Three lines per invoice: the service at the amount, the modifier at a tenth of it,
            // and the payment at 1.1 times it. For example, 200.00 gives 20.00 and 220.00.
            for (const auto &[typ, label, value] :
                 {std::tuple{"1", service, amount}, std::tuple{"2", modifier, amount / 10},
                  std::tuple{"3", payment, amount * 1.1}}) {
                must(c->execute(QStringLiteral("INSERT INTO Invoice (InvoiceNb, Typ, Lib, "
                                               "PriceNotIncluded) VALUES (?, ?, ?, ?)"),
                                {number, QLatin1String(typ), label, value}));
                const QString table = QLatin1String(typ[0] == '1'   ? "Designation"
                                                    : typ[0] == '2' ? "Modification"
                                                                    : "Payment");
                // The year total always grows, the month total only for December bookings, and the
                // day total only for bookings starting 2026-12-30.
                const bool thisMonth = from.month() == 12;
                // The numbered parameters ?1 to ?4 bind in list order: year, month, day, then the
                // account name.
                must(c->execute(QStringLiteral("UPDATE %1 SET Year%2 = Year%2 + ?1, Month%2 = "
                                               "Month%2 + ?2, Day%2 = Day%2 + ?3 WHERE %1 = ?4")
                                    .arg(table, QLatin1String(suffix)),
                                {value, thisMonth ? value : 0.0,
                                 from == QDate(2026, 12, 30) ? value : 0.0, label}));
            }
        }
        // All inserts share one transaction.
        must(c->execute(QStringLiteral("COMMIT")));
    }
};

YearPlan &plan() {
    // Built on the first call, which is the count print in main, so the build is never timed. keep
    // holds the plan until endKept.
    static YearPlan &p = qdlbench::keep(std::make_unique<YearPlan>());
    return p;
}

void views() {
    // Draws the four views S, M, P and G in turn. The first group's name is passed to each of
    // them.
    for (const QChar view : {QChar('S'), QChar('M'), QChar('P'), QChar('G')}) {
        ResultViewLines out;
        must(drawResultView(plan().connection, view, FigureChoice::Together, plan().groups.first(),
                            out));
        benchmark::DoNotOptimize(out.lines.size());
    }
}

void accountsExport() {
    ResultAccounts accounts;
    must(readResultAccounts(plan().connection, accounts));
    // The export goes into the plan's temporary folder under the name accountsExportName(0) gives,
    // and every iteration writes to that same path.
    if (!writeAnsiLines(QDir(plan().dir.path()).filePath(accountsExportName(0)),
                        accountsExportLines(accounts, 0, 2)))
        qFatal("The accounts export cannot be written");
}

void groupsExport() {
    ResultsData data;
    must(readResultsData(plan().connection, data));
    if (!writeAnsiLines(QDir(plan().dir.path()).filePath(groupsExportName(0)),
                        groupsExportLines(data, 0, 2)))
        qFatal("The groups export cannot be written");
}

void notesBlock() {
    const QString path = QDir(plan().dir.path()).filePath(resultsNoteName(0));
    QFile::remove(path); // one block a run, not a growing file
    ResultsData data;
    must(readResultsData(plan().connection, data));
    if (!appendResultsNote(path, resultsNoteBlock(data, 0, 2, Today), 0, nullptr))
        qFatal("The notes block cannot be written");
}

void BM_FourViews(benchmark::State &state) {
    for (auto _ : state)
        views();
}

void BM_AccountsExport(benchmark::State &state) {
    for (auto _ : state)
        accountsExport();
}

void BM_GroupsExport(benchmark::State &state) {
    for (auto _ : state)
        groupsExport();
}

void BM_NotesBlock(benchmark::State &state) {
    for (auto _ : state)
        notesBlock();
}

// Runs the four steps in sequence each iteration, so its time is close to the sum of the four
// separate benches.
void BM_TheYear(benchmark::State &state) {
    for (auto _ : state) {
        views();
        accountsExport();
        groupsExport();
        notesBlock();
    }
}

} // namespace

// No iteration counts are set, so the library chooses them.
BENCHMARK(BM_FourViews)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountsExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GroupsExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotesBlock)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TheYear)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    // QCoreApplication is enough because nothing here shows a window.
    const QCoreApplication app(argc, argv);
    // Code that asks the clock sees 2026-12-31 whatever the real date.
    static FixedClock clock(Today);
    Clock::install(&clock);
    // The program folder lies in a temporary directory that is removed when main returns.
    QTemporaryDir folder;
    ProgramFolder::install(folder.path());
    // This first plan() call builds the plan before benchmarking. It prints 150 accounts, 20
    // groups and 20,000 invoice headers (Typ '0').
    std::fprintf(stderr, "plan: %d accounts, %d result groups, %d invoices\n",
                 plan()
                     .connection
                     ->scalar(QStringLiteral("SELECT (SELECT count(*) FROM "
                                             "Designation) + (SELECT count(*) FROM "
                                             "Modification) + (SELECT count(*) FROM "
                                             "Payment)"),
                              {}, nullptr)
                     .toInt(),
                 int(plan().groups.size()),
                 plan()
                     .connection
                     ->scalar(QStringLiteral("SELECT count(*) FROM Invoice WHERE "
                                             "Typ = '0'"),
                              {}, nullptr)
                     .toInt());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Releases the kept plan while the clock, the folder and the application still exist.
    qdlbench::endKept();
    return 0;
}
