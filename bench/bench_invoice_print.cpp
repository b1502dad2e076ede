// Printing a long invoice: 2,000 lines (services, modifiers and payments) printed by groups,
// about 65 pages. Measures the report built and laid out (the work table rewritten in the plan,
// the grouped set, every layout step and the pages), the same without the work table (a
// consulting station), and all pages painted into a PDF file.
#include "BenchPlans.h"

#include "core/invoice/InvoicePrintSteps.h"
#include "core/platform/db/Db.h"
#include "gui/invoice/ReportPainter.h"

#include <QApplication>
#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qdl;

namespace {

// Of every ten lines, eight are room services, one is a breakfast and one is a payment: 1,600, 200
// and 200 in all.
constexpr int invoiceLines = 2000;

// Takes the first nine cells. A shorter list leaves the rest empty, since QStringList::value
// returns an empty string past the end.
InvoiceLine lineOf(const QStringList &cells) {
    InvoiceLine line;
    for (int i = 0; i < 9; ++i)
        line[i] = cells.value(i);
    return line;
}

// A new plan file that holds only the Report work table. Its CHECK limits cap each text column: 50
// characters for Lib, and 10 or 20 for the others.
struct Plan {
    QTemporaryDir dir;
    ConnectionPtr connection;
    Plan() {
        connection = Connection::create(QDir(dir.path()).filePath(QStringLiteral("print.qdl")));
        const DbStatus st = connection->executeScript(QStringLiteral(
            "CREATE TABLE Report (\"Group\" INTEGER, "
            "Lib TEXT CHECK(length(Lib) <= 50), FromFixed TEXT CHECK(length(FromFixed) <= 10), "
            "ToRate TEXT CHECK(length(ToRate) <= 10), "
            "QuantityAmount TEXT CHECK(length(QuantityAmount) <= 20), "
            "UPriceIncluded TEXT CHECK(length(UPriceIncluded) <= 20), "
            "PriceNotIncluded TEXT CHECK(length(PriceNotIncluded) <= 20))"));
        if (!st)
            qFatal("%s", qPrintable(st.message));
    }
};

Plan &plan() {
    // Kept through qdlbench::keep, so endKept at the end of main closes the connection and removes
    // the folder while QApplication still exists.
    static Plan &p = qdlbench::keep(std::make_unique<Plan>());
    return p;
}

InvoicePrintInputs longInvoice() {
    InvoicePrintInputs in;
    in.PrintGroups = QStringLiteral("O");
    in.InvNb = QStringLiteral("1234");
    in.InvDate = QDate(2026, 12, 11);
    in.Nom = QStringLiteral("Conference of the Sea");
    in.Resource = QStringLiteral("R12");
    in.DtFrom = QStringLiteral("01/03/2026");
    in.DtTo = QStringLiteral("30/03/2026");
    in.IdText = {QStringLiteral("Hotel of the Sea"),
                 QStringLiteral("1 Harbour Street"),
                 QStringLiteral("Brest"),
                 {},
                 {},
                 {},
                 QStringLiteral("hotel@example.org")};
    in.NbIdLines = 3;
    in.HeaderHeight = 3 * 320 + 230;
    in.IdBorder = true;
    in.style.Symbol = QStringLiteral("EUR");
    for (int i = 0; i < invoiceLines; ++i) {
        switch (i % 10) {
        case 8:
            in.grid << lineOf({"  # Breakfast [5.00]", "5.00", "", "", "", "5.00", "Y", "2", "Y"});
            break;
        case 9:
            in.grid << InvoiceLine{{"Card", "02/03/2026", "", "", "", "-100.00", "", "3", ""}};
            break;
        default:
            // Four nights at 45.00 give the 180.00 total of each room line.
            in.grid << lineOf({QStringLiteral("Room %1 [45.00]").arg(i), "01/03/2026", "05/03/2026",
                               "4", "45.00", "180.00", "", "1", ""});
        }
    }
    return in;
}

void buildAndLayOut(benchmark::State &state, bool writeWorkTable) {
    // The inputs are built once, outside the timing, and the pages counter shows the page count of
    // the last layout.
    const InvoicePrintInputs in = longInvoice();
    int pages = 0;
    for (auto _ : state) {
        // With writeWorkTable set, the Report table in the plan is rewritten each iteration.
        // Without it, as at a consulting station, only the layout is built.
        const InvoiceLayout layout = layOutInvoice(plan().connection, writeWorkTable, in);
        if (!layout.ok())
            state.SkipWithError("layout failed");
        pages = layout.pages.pageCount;
    }
    state.counters["pages"] = pages;
}

void BM_BuildAndLayOut(benchmark::State &state) {
    buildAndLayOut(state, true);
}
void BM_BuildAndLayOutWithoutWorkTable(benchmark::State &state) {
    buildAndLayOut(state, false);
}

void BM_AllPagesToPdf(benchmark::State &state) {
    // Laid out once, without the work table, so the loop times only the painting. Each iteration
    // writes to the same file name again.
    const InvoiceLayout layout = layOutInvoice(plan().connection, false, longInvoice());
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QDir(dir.path()).filePath(QStringLiteral("invoice.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        if (!printReport(printer, layout.pages))
            state.SkipWithError("printing failed");
    }
    state.counters["pages"] = layout.pages.pageCount;
}

} // namespace

BENCHMARK(BM_BuildAndLayOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildAndLayOutWithoutWorkTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllPagesToPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv) {
    // Offscreen only when no platform is set, so another one can still be chosen from the
    // environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Releases the kept Plan while QApplication still exists.
    qdlbench::endKept();
    return 0;
}
