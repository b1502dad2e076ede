// The report data of an invoice print: printed lines from the editor's lines, the work table,
// and the grouped set of services and payments with their totals.
#include "TestMain.h"

#include "InvoicePlan.h"
#include "core/invoice/ReportData.h"

using namespace qdl;
using namespace qdltest;

// Q_DECLARE_METATYPE lets QTest::addColumn<InvoiceLine> and QFETCH keep whole editor lines in the
// data table of printedLine.
Q_DECLARE_METATYPE(qdl::InvoiceLine)

namespace {

// A line of the editor: label, five values, add-up flag, type, printed flag.
InvoiceLine gridLine(const QString &typ, const QString &lib, const QString &c1 = {},
                     const QString &c2 = {}, const QString &c3 = {}, const QString &c4 = {},
                     const QString &c5 = {}, const QString &printed = {}) {
    // The arguments put the type first, but the braces place each value in the line's own field
    // order, with the add-up flag left empty in every line these tests build.
    return InvoiceLine{{lib, c1, c2, c3, c4, c5, QString(), typ, printed}};
}

// Only the symbol, its side and the number of decimals are set; every other format keeps
// AmountStyle's defaults, which datesPrintWhole changes by hand.
AmountStyle style(const QString &symbol = QStringLiteral("EUR"), bool before = false,
                  int decimals = 2) {
    AmountStyle s;
    s.Symbol = symbol;
    s.SymbolBefore = before;
    s.formats.NbDecimal = decimals;
    return s;
}

// Flattens a printed line into one string, group number first, so each expected row is a single
// value; empty fields show as adjacent bars, e.g. "1|TOTAL|||||".
QString joined(const ReportLine &l) {
    return QStringList{
        QString::number(l.Group), l.Lib, l.FromFixed, l.ToRate, l.QuantityAmount, l.UPriceIncluded,
        l.PriceNotIncluded}
        .join(QLatin1Char('|'));
}

} // namespace

class ReportDataBuild : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printedLine_data() {
        QTest::addColumn<InvoiceLine>("line");
        QTest::addColumn<QString>("groups");
        QTest::addColumn<bool>("before");
        QTest::addColumn<QString>("printed"); // empty: the line is skipped

        // The From cell "01/03/2007 and more" prints as "01/03/2007", since only the date is kept,
        // and the two amount columns get the symbol on the side the style asks.
        QTest::newRow("service, plain, symbol after")
            << gridLine("1", "Room 12 [45.00]", "01/03/2007 and more", "05/03/2007", "4", "45.00",
                        "180.00")
            << "N" << false << "1|Room 12 [45.00]|01/03/2007|05/03/2007|4|45.00EUR|180.00EUR";
        QTest::newRow("service, plain, symbol before")
            << gridLine("1", "Room", "01/03/2007", "05/03/2007", "1", "120.00", "120.00") << "N"
            << true << "1|Room|01/03/2007|05/03/2007|1|EUR120.00|EUR120.00";
        // With groups "O", the fifth value still gets the symbol, but the sixth column prints as
        // typed ("120.00") without it.
        QTest::newRow("service, grouped: sixth column as the editor wrote it")
            << gridLine("1", "Room", "01/03/2007", "05/03/2007", "1", "120.00", "120.00") << "O"
            << false << "1|Room|01/03/2007|05/03/2007|1|120.00EUR|120.00";
        // For a modifier, a first value of 0 leaves FromFixed blank, the second value prints as a
        // rate ("5 %"), and the zero sixth value prints blank.
        QTest::newRow("modifier with a rate")
            << gridLine("2", "  # Tax [5%]", "0", "5", "200.00", "10.00", "0") << "N" << false
            << "1|  # Tax [5%]||5 %|200.00|10.00EUR|";
        // With no rate and no fixed amount, only the label remains; the zeros in the other columns
        // all print blank.
        QTest::newRow("modifier of no rate and no fixed amount")
            << gridLine("2", "  # Nothing", "0", "0", "0", "0", "0") << "N" << false
            << "1|  # Nothing|||||";
        // A fixed amount shows bare in FromFixed, while the sixth column carries the symbol.
        QTest::newRow("modifier with a fixed amount")
            << gridLine("2", "  # Cleaning", "25.00", "", "", "", "25.00") << "N" << false
            << "1|  # Cleaning|25.00||||25.00EUR";
        // A printed flag of "N" drops the line entirely, so data.lines stays empty.
        QTest::newRow("modifier not printed")
            << gridLine("2", "  # Hidden", "1", "", "", "", "1.00", "N") << "N" << false << "";
        // Payments go to group 2 and keep only their date and amount.
        QTest::newRow("payment") << gridLine("3", "Cash", "06/03/2007", "", "", "", "-50.00") << "N"
                                 << false << "2|Cash|06/03/2007||||-50.00EUR";
        // For a type 4 line, the fifth and sixth amounts are appended to the label with "  =  "
        // before each, and every value column is left empty.
        QTest::newRow("modifier totals: amounts join the label")
            << gridLine("4", "Total modifiers", "", "", "", "10.00", "25.00") << "N" << false
            << "1|Total modifiers  =  10.00EUR  =  25.00EUR|||||";
        // Only the non-empty amount joins the label, in grouped mode as in plain mode.
        QTest::newRow("modifier totals, one amount")
            << gridLine("4", "Mods", "", "", "", "", "7.50") << "O" << false
            << "1|Mods  =  7.50EUR|||||";
        QTest::newRow("total line, plain")
            << gridLine("5", "TOTAL") << "N" << false << "1|TOTAL|||||";
        // Total (type 5) and subtotal (type 6) lines print in plain mode but vanish when grouped.
        QTest::newRow("total line, grouped") << gridLine("5", "TOTAL") << "O" << false << "";
        QTest::newRow("subtotal line, grouped") << gridLine("6", "Sub") << "O" << false << "";
        QTest::newRow("voided line")
            << gridLine("9", "*VOID* [Room 45.00]") << "N" << false << "1|*VOID* [Room 45.00]|||||";
        // Cells that hold no date keep their text ("x", "y"), while a quantity or amount that
        // cannot be read prints blank rather than as 0 with a symbol.
        QTest::newRow("unreadable amounts count as 0")
            << gridLine("1", "Room", "x", "y", "abc", "1,2,3x", "zz") << "N" << false
            << "1|Room|x|y|||";
        // Amounts with thousands separators are read ("2" times "1,250.00") and printed with their
        // separators intact.
        QTest::newRow("grouping separators in amounts")
            << gridLine("1", "Hall", "", "", "2", "1,250.00", "2,500.00") << "N" << false
            << "1|Hall|||2|1,250.00EUR|2,500.00EUR";
    }
    void printedLine() {
        QFETCH(InvoiceLine, line);
        QFETCH(QString, groups);
        QFETCH(bool, before);
        QFETCH(QString, printed);
        // Builds the report from a grid of just this one line; the last argument stays 0 in every
        // row.
        const qdl::ReportData data = reportDataOf({line}, groups, style("EUR", before), 0);
        if (printed.isEmpty()) {
            QVERIFY(data.lines.isEmpty());
            return;
        }
        QCOMPARE(data.lines.size(), 1);
        QCOMPARE(joined(data.lines.first()), printed);
        // Flg_Modifiers is expected to be set exactly when the one printed line is a modifier
        // (type 2); rows whose line is skipped return before this check.
        QCOMPARE(data.Flg_Modifiers, line.Typ() == QLatin1String("2"));
    }

    void groupedSetHoldsServicesThenPayments_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("payments");
        QTest::addColumn<QString>("services");
        QTest::newRow("two decimals") << 2 << "-70.00EUR"
                                      << "300.00EUR";
        QTest::newRow("no decimal") << 0 << "-70EUR"
                                    << "300EUR";
    }
    void groupedSetHoldsServicesThenPayments() {
        QFETCH(int, decimals);
        QFETCH(QString, payments);
        QFETCH(QString, services);
        // Services, payments and a total line are interleaved so the test shows the grouping sorts
        // lines by kind: services total 180 + 120 = 300, payments total -50 - 20 = -70, and the
        // TOTAL line belongs to neither group.
        const InvoiceLines grid = {
            gridLine("1", "Room", "01/03/2007", "05/03/2007", "4", "45.00", "180.00"),
            gridLine("3", "Cash", "06/03/2007", "", "", "", "-50.00"),
            gridLine("1", "Hall", "", "", "1", "120.00", "120.00"), gridLine("5", "TOTAL"),
            gridLine("3", "Card", "07/03/2007", "", "", "", "-20.00")};
        const qdl::ReportData data =
            reportDataOf(grid, QStringLiteral("O"), style("EUR", false, decimals), 0);
        QVERIFY(data.grouped);
        // Exactly two parents are expected, services first and payments second, whatever order the
        // lines come in.
        QCOMPARE(data.source.parents.size(), 2);
        const ReportParent &s = data.source.parents[0];
        const ReportParent &p = data.source.parents[1];
        QCOMPARE(s.fields.value("Group"), QStringLiteral("Total services"));
        QCOMPARE(p.fields.value("Group"), QStringLiteral("Total payments"));
        QCOMPARE(s.fields.value("TotalGroup"), services);
        QCOMPARE(p.fields.value("TotalGroup"), payments);
        // The lines of a group come in the invoice's order.
        QCOMPARE(s.children.size(), 2);
        QCOMPARE(s.children[0].value("Lib"), QStringLiteral("Room"));
        QCOMPARE(s.children[1].value("Lib"), QStringLiteral("Hall"));
        // Card is the second payment because Cash comes before it in the grid.
        QCOMPARE(p.children[1].value("Lib"), QStringLiteral("Card"));
        // Each child's amount follows the style's decimals, just as the group total does.
        QCOMPARE(p.children[1].value("PriceNotIncluded"),
                 decimals == 2 ? QStringLiteral("-20.00EUR") : QStringLiteral("-20EUR"));
    }

    // Dates of services and payments print whole in a long date form; only what follows the
    // date is cut.
    void datesPrintWhole() {
        AmountStyle long_ = style();
        // A long date form makes the cells longer than ten characters, so this case tests that the
        // cut keeps the whole date rather than a fixed width.
        long_.formats.shortDateFormat = QStringLiteral("d MMM yyyy");
        const InvoiceLines grid = {
            gridLine("1", "Room", "14 Dec 2026", "17 Dec 2026 (late)", "3", "80", "240"),
            gridLine("3", "Cash", "13 December 2026", "", "", "", "-240")};
        const qdl::ReportData data = reportDataOf(grid, QStringLiteral("N"), long_, 0);
        // "17 Dec 2026 (late)" loses only the text that follows the date.
        QCOMPARE(data.lines[0].FromFixed, QStringLiteral("14 Dec 2026"));
        QCOMPARE(data.lines[0].ToRate, QStringLiteral("17 Dec 2026"));
        QCOMPARE(data.lines[1].FromFixed, QStringLiteral("13 December 2026")); // as typed
        // A cell that holds no date keeps its first ten characters.
        const qdl::ReportData other =
            reportDataOf({gridLine("1", "Room", "not a date at all", "", "1", "1", "1")},
                         QStringLiteral("N"), long_, 0);
        // "not a date at all" is cut to its first ten characters, "not a date".
        QCOMPARE(other.lines[0].FromFixed, QStringLiteral("not a date"));
    }

    // The grid holds only a service, so the payments group has no lines.
    void groupedSetInFrench() {
        const qdl::ReportData data = reportDataOf({gridLine("1", "Room", "", "", "1", "1", "1")},
                                                  QStringLiteral("O"), style(), 1000);
        QCOMPARE(data.source.parents[1].fields.value("Group"), QStringLiteral("Total paiements"));
        // A group without lines is still there, with a total of 0.
        QVERIFY(data.source.parents[1].children.isEmpty());
        // The empty group's total still prints with the style's two decimals and symbol.
        QCOMPARE(data.source.parents[1].fields.value("TotalGroup"), QStringLiteral("0.00EUR"));
    }

    void noLinesGiveNoRows_data() {
        QTest::addColumn<QString>("groups");
        QTest::newRow("plain") << "N";
        QTest::newRow("grouped") << "O";
        QTest::newRow("neither O nor N counts as O") << "x";
    }
    void noLinesGiveNoRows() {
        QFETCH(QString, groups);
        for (const InvoiceLines &grid :
             {InvoiceLines(), InvoiceLines{gridLine("2", "  # x", "", "", "", "", "1.00", "N")}}) {
            const qdl::ReportData data = reportDataOf(grid, groups, style(), 0);
            QVERIFY(data.lines.isEmpty());
            QVERIFY(data.source.rows.isEmpty());
            QVERIFY(data.source.parents.isEmpty());
            // The grouped flag follows the groups value even when no rows come out: any value
            // other than "N" counts as grouped.
            QCOMPARE(data.grouped, groups != QLatin1String("N"));
        }
    }

    void workTableIsRewrittenWithCutTexts() {
        InvoicePlan plan;
        // A leftover row is seeded to show that building the report replaces the table's contents
        // rather than appending to them.
        QVERIFY(plan.exec("INSERT INTO Report (\"Group\", Lib) VALUES (1, 'old line')"));
        const QString longLabel = QString(70, QLatin1Char('L'));
        const InvoiceLines grid = {
            gridLine("1", longLabel, "01/03/2007", "05/03/2007", "4", "45.00", "180.00"),
            gridLine("3", "Cash", "06/03/2007", "", "", "", "-50.00")};
        const ReportBuild build =
            BuildReportData(plan.station, true, grid, QStringLiteral("N"), style(), 0);
        QVERIFY2(build.status.ok(), qPrintable(build.status.message));
        // The count is 2, one per grid line, so the old row is gone.
        QCOMPARE(plan.scalar("SELECT count(*) FROM Report").toInt(), 2);
        // The table keeps only the first 50 of the label's 70 characters.
        QCOMPARE(plan.scalar("SELECT Lib FROM Report ORDER BY rowid LIMIT 1").toString(),
                 longLabel.left(50));
        // The payment is stored with group 2, the same number used on the printed line.
        QCOMPARE(plan.scalar("SELECT \"Group\" FROM Report WHERE Lib = 'Cash'").toInt(), 2);
        // The report itself keeps the whole label.
        QCOMPARE(build.data.source.rows.first().value("Lib"), longLabel);
    }

    void consultingStationWritesNothing() {
        InvoicePlan plan;
        QVERIFY(plan.exec("INSERT INTO Report (\"Group\", Lib) VALUES (1, 'old line')"));
        // This case uses a connection opened in Consult mode instead of the plan's station, with
        // false as the second argument.
        const ConnectionPtr consult = plan.openConnection(ConnectMode::Consult);
        const ReportBuild build = BuildReportData(
            consult, false, {gridLine("1", "Room", "", "", "1", "1", "1")}, "N", style(), 0);
        QVERIFY(build.status.ok());
        QCOMPARE(build.data.lines.size(), 1);
        // The report is still built in memory, but the seeded row remains the only one in the
        // table.
        QCOMPARE(plan.scalar("SELECT Lib FROM Report").toString(), QStringLiteral("old line"));
    }

    void failedWriteLeavesTheTable() {
        InvoicePlan plan;
        QVERIFY(plan.exec("INSERT INTO Report (\"Group\", Lib) VALUES (1, 'old line')"));
        QVERIFY(plan.exec("DROP TABLE Report"));
        // The CHECK accepts group 1 only, so the Cash line (group 2) makes the write fail partway
        // through.
        QVERIFY(plan.exec("CREATE TABLE Report (\"Group\" INTEGER CHECK (\"Group\" < 2), Lib TEXT, "
                          "FromFixed TEXT, ToRate TEXT, QuantityAmount TEXT, UPriceIncluded "
                          "TEXT, PriceNotIncluded TEXT)"));
        QVERIFY(plan.exec("INSERT INTO Report (\"Group\", Lib) VALUES (1, 'old line')"));
        const ReportBuild build = BuildReportData(plan.station, true,
                                                  {gridLine("1", "Room", "", "", "1", "1", "1"),
                                                   gridLine("3", "Cash", "", "", "", "", "-1")},
                                                  "N", style(), 0);
        QVERIFY(!build.status.ok());
        // The Room row would pass the check, yet the count stays 1: none of the new rows is kept
        // and the old row is not deleted.
        QCOMPARE(plan.scalar("SELECT count(*) FROM Report").toInt(), 1);
        QCOMPARE(plan.scalar("SELECT Lib FROM Report").toString(), QStringLiteral("old line"));
    }
};
QDL_TEST(ReportDataBuild)

#include "tst_ReportData.moc"
