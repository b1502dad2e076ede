// The accounts with a large catalogue: 1,000 services, 1,000 modifiers and 1,000 payments, and
// an invoicing group of 500 of them. Measures the group window drawing the accounts of that
// group (each looked up among the 3,000), the same look-ups without the window, the invoice
// editor's three lists for that group, and the reading of the three account lists that the
// windows fill.
#include "StationFixture.h"
#include "core/accounts/AccountGroups.h"
#include "core/accounts/AccountKinds.h"
#include "core/accounts/VerifyAccount.h"
#include "core/invoice/InvoiceAccountLists.h"
#include "core/platform/db/Transaction.h"
#include "gui/accounts/InvoicingGroups.h"

#include <QApplication>
#include <QTableWidget>
#include <benchmark/benchmark.h>

using namespace qdl;

namespace {

// Fills a new plan in one transaction. A last group row has no account, and the checks below still
// expect 500.
struct Catalogue : qdltest::StationFixture {
    Catalogue() {
        withPlan(QStringLiteral("accounts.qdl"), Make::TablesAndViews);
        openStation(ConnectMode::Update);
        const ConnectionPtr c = connection();
        Transaction t(c);
        const char *tables[] = {"Designation", "Modification", "Payment"};
        // i % 3 spreads the 3,000 accounts over the three tables, 1,000 each, with names such as
        // "Designation 0000", "Modification 0001" and "Payment 0002".
        for (int i = 0; i < 3000; ++i) {
            const QString table = QString::fromLatin1(tables[i % 3]);
            const QString name = QStringLiteral("%1 %2").arg(table).arg(i, 4, 10, QLatin1Char('0'));
            (void)c->execute(QStringLiteral("INSERT INTO %1 (%1) VALUES (?)").arg(quoted(table)),
                             {name});
            // Every sixth index (0, 6, 12 and so on) joins the group 'Big': 3,000 / 6 = 500
            // members.
            if (i % 6 == 0) // 500 of them, of every kind
                (void)c->execute(QStringLiteral("INSERT INTO AccountGroup (\"Group\", Account, "
                                                "Sign) VALUES ('Big', ?, ' ')"),
                                 {name});
        }
        (void)c->execute(QStringLiteral("INSERT INTO AccountGroup (\"Group\", Account, Sign) "
                                        "VALUES ('Big', NULL, ' ')"));
        (void)t.commit();
    }
};

// Points at the Catalogue that main builds before any benchmark runs, and is null again after they
// end.
Catalogue *plan = nullptr;

// The window is shown once, outside the loop. Each iteration redraws its accounts, read afresh,
// and only the count left after the last iteration is checked against 500.
void BM_GroupWindowAccounts(benchmark::State &state) {
    InvoicingGroups window(plan->g);
    window.show();
    for (auto _ : state) {
        window.Dessin_Account(Reading::Afresh);
        benchmark::DoNotOptimize(window.Nb_Account);
    }
    if (window.Nb_Account != 500)
        state.SkipWithError("the group does not show its 500 accounts");
}
BENCHMARK(BM_GroupWindowAccounts)->Unit(benchmark::kMillisecond);

// Each iteration reads the group's rows and the whole directory of 3,000 accounts, both inside the
// timing, then looks up every member in it.
void BM_GroupAccountsLookedUp(benchmark::State &state) {
    for (auto _ : state) {
        QList<GroupAccount> accounts;
        (void)readGroupAccounts(plan->g.Cnt_DB, GroupKind::Invoicing, QStringLiteral("Big"),
                                accounts);
        const DbRead<AccountDirectory> directory = AccountDirectory::read(plan->g.Cnt_DB);
        if (!directory.ok())
            state.SkipWithError("the accounts were not read");
        int found = 0;
        for (const GroupAccount &a : accounts)
            found += directory.value.find(a.Account).found ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_GroupAccountsLookedUp)->Unit(benchmark::kMillisecond);

// The check runs inside the timed loop, so its cost is part of the measure.
void BM_EditorGroupLists(benchmark::State &state) {
    for (auto _ : state) {
        const InvoiceAccountLists lists =
            groupAccountLists(plan->g.Cnt_DB, QStringLiteral("Big"), QLatin1Char('.'));
        benchmark::DoNotOptimize(lists.Designation.size());
        if (lists.Designation.size() + lists.Modification.size() + lists.Payment.size() != 500)
            state.SkipWithError("the editor's lists do not hold the group's 500 accounts");
    }
}
BENCHMARK(BM_EditorGroupLists)->Unit(benchmark::kMillisecond);

// Fresh lists each iteration, with one read per kind.
void BM_AccountLists(benchmark::State &state) {
    for (auto _ : state) {
        QList<AccountEntry> d, m, p;
        (void)readAccounts(plan->g.Cnt_DB, AccountKind::Service, d);
        (void)readAccounts(plan->g.Cnt_DB, AccountKind::Modifier, m);
        (void)readAccounts(plan->g.Cnt_DB, AccountKind::Payment, p);
        benchmark::DoNotOptimize(d.size() + m.size() + p.size());
    }
}
BENCHMARK(BM_AccountLists)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv) {
    // Set before QApplication is built, so the window can be shown without a display. Unlike the
    // other benches, it overrides any platform already chosen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The plan is built before benchmark::Initialize, so that work is never timed, and it is built
    // whichever benchmarks the filter selects.
    Catalogue catalogue;
    plan = &catalogue;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Cleared before catalogue goes out of scope, so nothing is left pointing at it.
    plan = nullptr;
    return 0;
}
