// The invoice registers on real plans: the rebuild of the work table, the sources of every mode
// and key, the lines and their filter, the amounts and totals, the opening of a line and the
// printed lines.
#include "TestMain.h"

#include "RegisterPlan.h"
#include "core/finance/InvoiceOpening.h"
#include "core/finance/InvoiceRegister.h"
#include "core/finance/RegisterAmounts.h"
#include "core/finance/RegisterPrintout.h"

using namespace qdl;
using namespace qdltest;

namespace {

// The "nb|resource|split" text shows null fields as empty, so a cash sale reads "7||". On a failed
// read the status message comes back as the only row, so a failed comparison shows why.
QStringList invoiceAllRows(RegisterPlan &plan) {
    QStringList rows;
    QList<RegisterRecord> records;
    const DbStatus st =
        readRegisterSource(*plan.g.Cat_DB, QStringLiteral("InvoiceAllNb"), {}, &records);
    if (!st)
        return {st.message};
    for (const RegisterRecord &r : records)
        rows << QStringLiteral("%1|%2|%3")
                    .arg(r.invoiceNb)
                    .arg(r.resource.toString(), r.split.toString());
    return rows;
}

// Builds the number with "/split" appended when the split cell is not empty: "4/1" for a part, "3"
// for a cash sale.
QStringList numbers(const QList<RegisterLine> &lines) {
    QStringList out;
    for (const RegisterLine &l : lines)
        out << l.cell(ColNumber) +
                   (l.cell(ColSplit).isEmpty() ? QString() : QLatin1Char('/') + l.cell(ColSplit));
    return out;
}

// Builds a line as the register would show it. Dates are written dd/MM/yyyy, and the remark is
// "remark " plus the split, so a test can tell which line a remark came from.
RegisterLine lineOf(int number, const QString &customer, const QString &split,
                    const QString &resource = QStringLiteral("Room 1"),
                    QDate from = QDate(2026, 1, 12), QDate to = QDate(2026, 1, 15)) {
    RegisterLine l;
    l.invoiceNb = number;
    l.cells[ColNumber] = QString::number(number);
    l.cells[ColCustomer] = customer;
    l.cells[ColSplit] = split;
    l.cells[ColResource] = resource;
    l.dateDeb = from;
    l.dateFin = to;
    l.cells[ColDateDeb] = from.toString(QStringLiteral("dd/MM/yyyy"));
    l.cells[ColDateFin] = to.toString(QStringLiteral("dd/MM/yyyy"));
    l.cells[ColRemarque] = QStringLiteral("remark ") + split;
    return l;
}

} // namespace

class InvoiceRegister : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each kind of header goes into InvoiceAll (or not) by itself.
    void rebuildTakesEachKindOfHeader_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("period");
        QTest::addColumn<QStringList>("rows");
        // Shared empty list for the kinds that never reach the table.
        const QStringList none;
        // Each kind runs twice: from the period start, and with a null date for no lower bound.
        // Pending headers never enter. A cash sale of 30 November or an invoice posted in June
        // drops out only with the period, while one of 1 December or 9 December stays. A posted
        // invoice with no booking adds no row.
        for (bool period : {true, false}) {
            const QString p = period ? QStringLiteral(" since the begin") : QStringLiteral(" all");
            QTest::newRow(qPrintable("pending cash sale" + p)) << "pendingCash" << period << none;
            QTest::newRow(qPrintable("pending invoice" + p)) << "pendingInvoice" << period << none;
            QTest::newRow(qPrintable("cash sale posted before" + p))
                << "cashBefore" << period << (period ? none : QStringList{"7||"});
            QTest::newRow(qPrintable("cash sale posted on" + p))
                << "cashOn" << period << QStringList{"7||"};
            QTest::newRow(qPrintable("invoice posted after" + p))
                << "invoiceAfter" << period << QStringList{"8|Room 1|0"};
            QTest::newRow(qPrintable("invoice posted before" + p))
                << "invoiceBefore" << period << (period ? none : QStringList{"8|Room 1|0"});
            QTest::newRow(qPrintable("split" + p))
                << "split" << period << QStringList{"9|Room 1|1", "9|Room 2|2"};
            QTest::newRow(qPrintable("group head" + p))
                << "group" << period << QStringList{"10|Room 5|3"};
            QTest::newRow(qPrintable("posted invoice no booking carries" + p))
                << "orphan" << period << none;
        }
    }
    void rebuildTakesEachKindOfHeader() {
        QFETCH(QString, kind);
        QFETCH(bool, period);
        QFETCH(QStringList, rows);
        RegisterPlan plan;
        // Row 99 is in no expected list, so each case also proves the rebuild empties the table
        // first.
        plan.exec("INSERT INTO InvoiceAll (InvoiceNb, AddUp, Fixed) VALUES (99, 'N', 0)");
        if (kind == "pendingCash")
            plan.header(-1, "c", {}, 10, true);
        else if (kind == "pendingInvoice") {
            plan.header(-2, "i", {}, 10);
            plan.booking(-2, "Room 1", "2026-12-01", "2026-12-02");
        } else if (kind == "cashBefore")
            plan.header(7, "c", "2026-11-30", 10, true);
        else if (kind == "cashOn")
            plan.header(7, "c", "2026-12-01", 10, true);
        else if (kind == "invoiceAfter" || kind == "invoiceBefore") {
            // Both invoices have the same booking and differ only in the posting date, so the
            // posting date alone decides whether the invoice is kept.
            plan.header(8, "i", kind == "invoiceAfter" ? "2026-12-09" : "2026-06-01", 10);
            plan.booking(8, "Room 1", "2026-12-01", "2026-12-02");
        } else if (kind == "split") {
            plan.header(9, "s", "2026-12-09", 10);
            // A split header gives one row per booking, each with its own resource and split
            // number.
            plan.booking(9, "Room 1", "2026-12-01", "2026-12-02", "1");
            plan.booking(9, "Room 2", "2026-12-02", "2026-12-04", "2");
        } else if (kind == "group") {
            plan.header(10, "g", "2026-12-09", 10);
            // A group booking gives a single row carrying split 3.
            plan.booking(10, "Room 5", "2026-12-01", "2026-12-02", "3", 4);
        } else if (kind == "orphan")
            plan.header(11, "o", "2026-12-09", 10);
        QVERIFY(plan.planOk());
        // A null date means no lower bound, which is the "all" half of the data.
        const DbStatus st = FillInvoiceAll(*plan.g.Cat_DB, period ? plan.g.BgAcPeriod : QDate());
        QVERIFY2(st.ok(), qPrintable(st.message));
        QCOMPARE(invoiceAllRows(plan), rows);
    }

    // A rebuild that fails leaves the table as it was; a consulting station does not write.
    void rebuildFailsWhole() {
        RegisterPlan plan;
        // The sample plan gives four rows: one cash sale, two parts of invoice 4 and the group
        // head of invoice 5.
        plan.someInvoices();
        QVERIFY(FillInvoiceAll(*plan.g.Cat_DB, plan.g.BgAcPeriod).ok());
        const QStringList before = invoiceAllRows(plan);
        QCOMPARE(before.size(), 4);
        // A work table left by another program with one more rule, which the group head's row
        // breaks: the copy of the invoices of bookings fails after that of the cash sales.
        QString sql =
            plan.scalar("SELECT sql FROM sqlite_master WHERE name = 'InvoiceAll'").toString();
        // The CHECK goes in just before the closing parenthesis of the stored CREATE statement, so
        // the rebuilt table refuses a row with split 3.
        sql.insert(sql.lastIndexOf(QLatin1Char(')')), ", CHECK (Split IS NOT '3')");
        plan.exec("DROP TABLE InvoiceAll");
        plan.exec(sql);
        // A single row gives the failed rebuild something it must leave in place.
        plan.exec("INSERT INTO InvoiceAll (InvoiceNb, AddUp, Fixed) VALUES (99, 'N', 0)");
        const QStringList kept = invoiceAllRows(plan);
        QCOMPARE(kept, QStringList{"99||"});
        // Even after the cash sale has been copied, the whole rebuild is undone and row 99 is back
        // alone.
        QVERIFY(!FillInvoiceAll(*plan.g.Cat_DB, plan.g.BgAcPeriod).ok());
        QCOMPARE(invoiceAllRows(plan), kept);

        // A second connection in consult mode reaches the same catalog, and rebuilding through it
        // is refused as ReadOnly.
        const ConnectionPtr consult = plan.openConnection(ConnectMode::Consult);
        const DbStatus st = FillInvoiceAll(*planCatalog(consult), plan.g.BgAcPeriod);
        QCOMPARE(st.error, DbError::ReadOnly);
    }

    // The register's 23 sources and the lists' five views, each in its order.
    void everyModeAndKey_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("order");
        // The pending cash sale is numbered -1 and the posted one 3.
        const QStringList cashPending{"-1"}, cashPosted{"3"};
        // Cash sales have no resource query, so key Rm falls back to the number query. The same
        // holds for posted cash sales further down.
        QTest::newRow("PdCs Rm") << "PdCs"
                                 << "Rm"
                                 << "RQ_InvoicePdCsNb" << cashPending;
        QTest::newRow("PdCs Nb") << "PdCs"
                                 << "Nb"
                                 << "RQ_InvoicePdCsNb" << cashPending;
        QTest::newRow("PdCs Nm") << "PdCs"
                                 << "Nm"
                                 << "RQ_InvoicePdCsNm" << cashPending;
        QTest::newRow("PdCs Lv") << "PdCs"
                                 << "Lv"
                                 << "RQ_InvoicePdCsLv" << cashPending;
        QTest::newRow("PdCs Tt") << "PdCs"
                                 << "Tt"
                                 << "RQ_InvoicePdCsTt" << cashPending;
        // A pending invoice's split is "0", which is not empty, so its number reads "-2/0".
        const QStringList pendingIv{"-2/0"};
        for (const char *k : {"Rm", "Nb", "Nm", "Lv", "Tt"})
            QTest::newRow(qPrintable(QStringLiteral("PdIv ") + k))
                << "PdIv" << k << QStringLiteral("RQ_InvoicePdIv") + k << pendingIv;
        QTest::newRow("PtCs Rm") << "PtCs"
                                 << "Rm"
                                 << "RQ_InvoicePtCsNb" << cashPosted;
        QTest::newRow("PtCs Nb") << "PtCs"
                                 << "Nb"
                                 << "RQ_InvoicePtCsNb" << cashPosted;
        QTest::newRow("PtCs Nm") << "PtCs"
                                 << "Nm"
                                 << "RQ_InvoicePtCsNm" << cashPosted;
        // For posted items key Lv maps to the date query, "Dt".
        QTest::newRow("PtCs Lv") << "PtCs"
                                 << "Lv"
                                 << "RQ_InvoicePtCsDt" << cashPosted;
        QTest::newRow("PtCs Tt") << "PtCs"
                                 << "Tt"
                                 << "RQ_InvoicePtCsTt" << cashPosted;
        QTest::newRow("PtIv Rm") << "PtIv"
                                 << "Rm"
                                 << "RQ_InvoicePtIvRm" << QStringList{"4/1", "4/2", "5/3"};
        QTest::newRow("PtIv Nb") << "PtIv"
                                 << "Nb"
                                 << "RQ_InvoicePtIvNb" << QStringList{"4/1", "4/2", "5/3"};
        // Keys Nm and Tt put invoice 5 ahead of invoice 4, while Rm, Nb and Lv keep number order.
        QTest::newRow("PtIv Nm") << "PtIv"
                                 << "Nm"
                                 << "RQ_InvoicePtIvNm" << QStringList{"5/3", "4/1", "4/2"};
        QTest::newRow("PtIv Lv") << "PtIv"
                                 << "Lv"
                                 << "RQ_InvoicePtIvDt" << QStringList{"4/1", "4/2", "5/3"};
        QTest::newRow("PtIv Tt") << "PtIv"
                                 << "Tt"
                                 << "RQ_InvoicePtIvTt" << QStringList{"5/3", "4/1", "4/2"};
        QTest::newRow("All Rm") << "All"
                                << "Rm"
                                << "InvoiceAllRm" << QStringList{"3", "4/1", "4/2", "5/3"};
        QTest::newRow("All Nb") << "All"
                                << "Nb"
                                << "InvoiceAllNb" << QStringList{"3", "4/1", "4/2", "5/3"};
        QTest::newRow("All Nm") << "All"
                                << "Nm"
                                << "InvoiceAllNm" << QStringList{"3", "5/3", "4/1", "4/2"};
        QTest::newRow("All Lv") << "All"
                                << "Lv"
                                << "InvoiceAllDt" << QStringList{"3", "4/1", "4/2", "5/3"};
        QTest::newRow("All Tt") << "All"
                                << "Tt"
                                << "InvoiceAllTt" << QStringList{"5/3", "4/1", "4/2", "3"};
    }
    void everyModeAndKey() {
        QFETCH(QString, mode);
        QFETCH(QString, sort);
        QFETCH(QString, query);
        QFETCH(QStringList, order);
        RegisterPlan plan;
        plan.someInvoices();
        // The mode and key alone choose the source name, before any reading.
        QCOMPARE(registerSource(mode, sort), query);
        QVERIFY(FillInvoiceAll(*plan.g.Cat_DB, plan.g.BgAcPeriod).ok());
        QList<RegisterRecord> records;
        const DbStatus st = readRegisterSource(*plan.g.Cat_DB, query, plan.g.BgAcPeriod, &records);
        QVERIFY2(st.ok(), qPrintable(st.message));
        // Only the lists, mode All, need ties put back in the table's order.
        if (mode == "All")
            keepTableOrderInTies(records, sort);
        RegisterFormat format;
        // Cash-sale modes use the layout that blanks the resource and split cells.
        format.cashSaleLayout = isCashSaleMode(mode);
        QCOMPARE(numbers(registerLines(records, format)), order);
    }

    // An unknown mode or key gives an empty source name rather than a fallback.
    void unknownModesAndKeysHaveNoSource() {
        QCOMPARE(registerSource("PdCs", "Dt"), QString());
        QCOMPARE(registerSource("Xx", "Nb"), QString());
        QCOMPARE(invoiceAllSource("Lv"), QStringLiteral("InvoiceAllDt"));
        QCOMPARE(invoiceAllSource("Zz"), QString());
    }

    // Equal keys of the lists come in the table's order.
    void tiesKeepTheTableOrder() {
        RegisterPlan plan;
        // Three headers with the same name, date and amount tie on every key. The expected order
        // is 30, 10, 20, as inserted, not sorted by number.
        for (int n : {30, 10, 20}) {
            plan.header(n, "Same", "2026-12-05", 50, true);
        }
        QVERIFY(FillInvoiceAll(*plan.g.Cat_DB, {}).ok());
        for (const char *sort : {"Nm", "Dt", "Tt"}) {
            QList<RegisterRecord> records;
            QVERIFY(readRegisterSource(*plan.g.Cat_DB, invoiceAllSource(sort), {}, &records).ok());
            keepTableOrderInTies(records, sort);
            QCOMPARE(numbers(registerLines(records, {})), (QStringList{"30", "10", "20"}));
        }
    }

    // The lines: dates and amounts of pending and posted invoices, the group head, the
    // cash-sale layout, Null values and the paid/unpaid filter.
    void linesOfRecords() {
        // This record has no from date, so the date column shows the to date, and the amount shown
        // is the price excluding tax, 1,234.50.
        RegisterRecord pending;
        pending.invoiceNb = -4;
        pending.to = QDate(2026, 3, 9);
        pending.priceNotIncluded = 1234.5;
        pending.uPriceIncluded = 0.0;
        pending.resource = QStringLiteral("Room 1");
        pending.split = QStringLiteral("0");
        RegisterFormat f;
        f.groupWord = QStringLiteral("Group");
        RegisterLine l = registerLineOf(pending, f);
        QCOMPARE(l.cell(ColDate), QStringLiteral("09/03/2026"));
        QCOMPARE(l.cell(ColAmount), QStringLiteral("1,234.50"));
        QCOMPARE(l.cell(ColResource), QStringLiteral("Room 1"));
        // No customer was set, so the cell is empty rather than filled from anything else.
        QCOMPARE(l.cell(ColCustomer), QString());

        RegisterRecord posted = pending;
        posted.from = QDate(2026, 3, 10);
        posted.uPriceIncluded = 99.0;
        posted.split = QStringLiteral("3");
        // With a group id and split 3, the resource cell shows the format's group word and the
        // group number gets its own cell.
        posted.groupId = QStringLiteral("L");
        posted.groupNb = 12;
        // With from set, the line shows from's date and the unit price, 99.00.
        l = registerLineOf(posted, f);
        QCOMPARE(l.cell(ColDate), QStringLiteral("10/03/2026"));
        QCOMPARE(l.cell(ColAmount), QStringLiteral("99.00"));
        QCOMPARE(l.cell(ColResource), QStringLiteral("Group"));
        QCOMPARE(l.cell(ColGroupNb), QStringLiteral("12"));

        // The cash-sale layout blanks resource and split even for a group line.
        f.cashSaleLayout = true;
        l = registerLineOf(posted, f);
        QCOMPARE(l.cell(ColResource), QString());
        QCOMPARE(l.cell(ColSplit), QString());

        // A record holding only a number gives empty date and amount cells and no amount value.
        RegisterRecord nulls;
        nulls.invoiceNb = 8;
        l = registerLineOf(nulls, {});
        QCOMPARE(l.cell(ColDate), QString());
        QCOMPARE(l.cell(ColAmount), QString());
        QVERIFY(!l.amount);

        // excludedFixed = n drops records whose fixed value equals n. A record with no fixed value
        // is always kept, and a default format drops nothing.
        RegisterFormat unpaidOnly;
        unpaidOnly.excludedFixed = 0;
        RegisterRecord paid, unpaid, unknown;
        paid.fixed = 0.0;
        unpaid.fixed = 1.0;
        QVERIFY(excludedByFilter(paid, unpaidOnly));
        QVERIFY(!excludedByFilter(unpaid, unpaidOnly));
        QVERIFY(!excludedByFilter(unknown, unpaidOnly));
        QVERIFY(!excludedByFilter(paid, {}));
    }

    // Empty text gives the default of 2 decimals, spaces are trimmed, and 0.5 rounds half to even
    // down to 0. Out-of-range values come back clamped, -1 as 0 and 4 as 2, and are flagged
    // invalid.
    void decimalsOfTheOption_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("valid");
        QTest::newRow("empty") << "" << 2 << true;
        QTest::newRow("0") << "0" << 0 << true;
        QTest::newRow("1") << " 1 " << 1 << true;
        QTest::newRow("half to even") << "0.5" << 0 << true;
        QTest::newRow("not a number") << "two" << 2 << false;
        QTest::newRow("too many") << "4" << 2 << false;
        QTest::newRow("negative") << "-1" << 0 << false;
    }
    void decimalsOfTheOption() {
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(bool, valid);
        const DecimalCount count = decimalCountOf(text);
        QCOMPARE(count.decimals, decimals);
        QCOMPARE(count.valid, valid);
    }

    // Rounding is half to even: 2.5 gives 2, 3.5 gives 4, 1235.5 gives 1,236, and -1234567.125
    // gives ...567.12. A request for 7 decimals is held to 2, so 1.555 prints as 1.56.
    void amountTexts_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("french");
        QTest::addColumn<QString>("text");
        QTest::newRow("2 decimals") << 1234.5 << 2 << false << "1,234.50";
        QTest::newRow("1 decimal") << 1234.5 << 1 << false << "1,234.5";
        QTest::newRow("0 decimals") << 1234.5 << 0 << false << "1,234";
        QTest::newRow("half down to even") << 2.5 << 0 << false << "2";
        QTest::newRow("half up to even") << 3.5 << 0 << false << "4";
        QTest::newRow("1235.5 to even") << 1235.5 << 0 << false << "1,236";
        QTest::newRow("negative") << -1234567.125 << 2 << false << "-1,234,567.12";
        QTest::newRow("zero") << 0.0 << 1 << false << "0.0";
        QTest::newRow("French") << 1234567.5 << 2 << true << "1 234 567,50";
        QTest::newRow("French negative") << -0.5 << 1 << true << "-0,5";
        QTest::newRow("decimals held to 2") << 1.555 << 7 << false << "1.56";
    }
    void amountTexts() {
        QFETCH(double, amount);
        QFETCH(int, decimals);
        QFETCH(bool, french);
        QFETCH(QString, text);
        RegionalFacts regional;
        // Both symbols come from the regional facts, so the French case changes only those two
        // fields.
        if (french) {
            regional.decimalSymbol = QStringLiteral(",");
            regional.thousandSymbol = QStringLiteral(" ");
        }
        QCOMPARE(SetTotalDecimal(*Currency::fromDouble(amount), decimals, regional), text);
    }

    // The total adds each invoice once, whatever number of lines shows it, and the amounts as
    // the lines show them.
    void totalCountsEachInvoiceOnce() {
        RegisterPlan plan;
        plan.someInvoices();
        QList<RegisterRecord> records;
        // The posted-invoice source gives three lines for two invoices: invoice 4 in two parts and
        // invoice 5.
        QVERIFY(readRegisterSource(*plan.g.Cat_DB, "RQ_InvoicePtIvNb", plan.g.BgAcPeriod, &records)
                    .ok());
        RegisterFormat f;
        f.decimals = 0;
        const QList<RegisterLine> lines = registerLines(records, f);
        QCOMPARE(lines.size(), 3);
        QCOMPARE(invoiceCount(lines), 2);
        // Invoice 4 counts once, though it shows on two lines, giving a total of 1300.
        QCOMPARE(CumulTotal(lines), Currency::fromWhole(1300));
        f.excludedFixed = 1; // the paid ones
        // With excludedFixed set to 1, only 300 is left.
        QCOMPARE(CumulTotal(registerLines(records, f)), Currency::fromWhole(300));
        QCOMPARE(CumulTotal({}), Currency());

        RegisterRecord half;
        half.invoiceNb = 1;
        half.from = QDate(2026, 1, 1);
        half.uPriceIncluded = 2.5;
        RegisterRecord other = half;
        other.invoiceNb = 2;
        // 2 + 2 once each rounded: the total of what the lines show, not of the stored 5.
        QCOMPARE(CumulTotal(registerLines({half, other}, f)), Currency::fromWhole(4));
    }

    // Opening a line: the kind by the Split cell, the other part looked up in the list.
    void openingEachKindOfLine() {
        // Invoice 4 has both parts, invoice 7 only its second, and invoice 9 a second part with no
        // resource. Invoice 8 has split 0, and invoice 6 has no split, the cash-sale case.
        const QList<RegisterLine> lines{
            lineOf(4, "Smith", "1", "Room 2"),
            lineOf(4, "Smith", "2", "Room 3*", QDate(2026, 1, 15), QDate(2026, 1, 18)),
            lineOf(5, "Group co", "3", "Group"),
            lineOf(6, "Cash", ""),
            lineOf(7, "Lone", "2", "Room 9"),
            lineOf(8, "Single", "0", "Room 7*"),
            lineOf(9, "Bad", "1"),
            lineOf(9, "Bad", "2", "")};
        // Opening either part of invoice 4 gives part 1 as first and part 2 as second. The
        // trailing star is dropped from "Room 3*", and days are 18 - 15 = 3. The remark comes from
        // the line opened.
        InvoiceOpening o = invoiceOpeningOf(lines, 0);
        QCOMPARE(o.kind, InvoiceOpening::Kind::Split);
        QCOMPARE(o.first.resource, QStringLiteral("Room 2"));
        QCOMPARE(o.second.resource, QStringLiteral("Room 3"));
        QCOMPARE(o.second.days, 3);
        QCOMPARE(o.Remark, QStringLiteral("remark 1"));

        o = invoiceOpeningOf(lines, 1);
        QCOMPARE(o.kind, InvoiceOpening::Kind::Split);
        QCOMPARE(o.first.resource, QStringLiteral("Room 2"));
        QCOMPARE(o.second.resource, QStringLiteral("Room 3"));
        QCOMPARE(o.Remark, QStringLiteral("remark 2"));

        o = invoiceOpeningOf(lines, 2);
        QCOMPARE(o.kind, InvoiceOpening::Kind::Group);
        // A split of 3 opens as a group, and the start date is kept as the line's text.
        QCOMPARE(o.GrpDtFrom, QStringLiteral("12/01/2026"));

        // An empty split cell opens as a cash sale under the line's customer name.
        QCOMPARE(invoiceOpeningOf(lines, 3).kind, InvoiceOpening::Kind::CashSale);
        QCOMPARE(invoiceOpeningOf(lines, 3).Nom, QStringLiteral("Cash"));

        // Invoice 7 has no part 1 in the list, so it opens as a single invoice with the part
        // flagged missing.
        o = invoiceOpeningOf(lines, 4);
        QCOMPARE(o.kind, InvoiceOpening::Kind::Single);
        QVERIFY(o.partMissing);
        QCOMPARE(o.first.resource, QStringLiteral("Room 9"));

        // Split 0 opens as a complete single invoice, and days are 15 - 12 = 3.
        o = invoiceOpeningOf(lines, 5);
        QCOMPARE(o.kind, InvoiceOpening::Kind::Single);
        QVERIFY(!o.partMissing);
        QCOMPARE(o.first.resource, QStringLiteral("Room 7"));
        QCOMPARE(o.first.days, 3);

        QVERIFY(invoiceOpeningOf(lines, 6).partMissing); // the other part has no resource
        // A default line, or an index past the end, opens nothing.
        QCOMPARE(invoiceOpeningOf({RegisterLine()}, 0).kind, InvoiceOpening::Kind::Nothing);
        QCOMPARE(invoiceOpeningOf(lines, 99).kind, InvoiceOpening::Kind::Nothing);
    }

    // The printed register: sections, the empty lines between them, and a long name.
    void printedRegister() {
        // The second argument picks the date title: "And" when true, "Posted the :" when false.
        // 1000 picks the French texts.
        RegisterSection withRows = registerSectionTexts("PtIv", true, 0);
        QCOMPARE(withRows.dateTitle, QStringLiteral("And"));
        QCOMPARE(registerSectionTexts("PtIv", false, 0).dateTitle, QStringLiteral("Posted the :"));
        QCOMPARE(registerSectionTexts("PdCs", false, 1000).heading,
                 QStringLiteral("Ventes au comptant à comptabiliser"));
        // The heading of mode "All" is its option's caption, printed without its mnemonic.
        QCOMPARE(registerSectionTexts("All", false, 0).heading, QStringLiteral("Posted"));
        QCOMPARE(registerSectionTexts("All", false, 1000).heading,
                 QStringLiteral("Comptabilisées"));
        // The 50-character name checks that a long name is printed whole.
        withRows.rows << PrintedRow{"Room 1", " 4 ", QString(50, u'N'), "05/12/2026", "300.00"};
        withRows.total = QStringLiteral("300.00");
        RegisterSection empty = registerSectionTexts("PdCs", true, 0);
        // Empty sections before and after the full one test the spacing between sections.
        const QList<PrintedLine> lines =
            registerPrintout("1 December 2026", "11 December 2026", {empty, withRows, empty}, 0);
        // The first line joins the two dates with 19 spaces into one cell.
        QCOMPARE(lines.first().cells.first().second, QStringLiteral("From : 1 December 2026") +
                                                         QString(19, u' ') +
                                                         QStringLiteral("To : 11 December 2026"));
        // Period line, empty line, rule; 3 empty lines, heading, titles, rule (no rows); 3 empty
        // lines, heading, titles, rule, one row, short rule, total; 2 empty lines ...
        QCOMPARE(lines.size(), 3 + 6 + 9 + 5);
        // Index 3 + 6 + 6 is the row: within its section it follows three empty lines, the
        // heading, the titles and the rule.
        const PrintedLine &row = lines.at(3 + 6 + 6);
        QCOMPARE(row.fontName, QStringLiteral("Courier New"));
        // The name starts at column 35 and is printed whole at 50 characters, not cut.
        QCOMPARE(row.cells.at(2), (std::pair<int, QString>(35, QString(50, u'N'))));
        QCOMPARE(row.cells.at(4), (std::pair<int, QString>(84, QStringLiteral("300.00"))));
        QVERIFY(lines.at(3 + 6 + 9 + 1).cells.isEmpty()); // two empty lines after a total
        QVERIFY(!lines.at(3 + 6 + 9 + 2).cells.isEmpty());

        // A number too wide for its field prints whole from the field's start.
        const QList<PrintedLine> list =
            postedListPrintout("11 December 2026", {{"", "1", "c", "d", QString(17, u'9')}}, 0);
        // The heading of the amount column is at 84, where a too-wide number moves to 75.
        QCOMPARE(list.last().cells.at(4).first, 75);
        QCOMPARE(list.at(5).cells.at(4), (std::pair<int, QString>(84, QStringLiteral("Amount"))));
    }

    // Selections run from top and cover at most 24 rows. 10 gives 10 + 24 - 1 = 33, 18 would reach
    // 41 and stops at 40, and 5 entries from 1 stop at 5.
    void selectionOfTheLists() {
        QCOMPARE(postedListSelection(40, 10), (std::pair<int, int>(10, 33)));
        QCOMPARE(postedListSelection(40, 18), (std::pair<int, int>(18, 40)));
        QCOMPARE(postedListSelection(5, 1), (std::pair<int, int>(1, 5)));
    }
};

QDL_TEST(InvoiceRegister)
#include "tst_InvoiceRegister.moc"
