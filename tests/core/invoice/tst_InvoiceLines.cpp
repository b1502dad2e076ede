// The invoice line model without a window: the amount rule and patterns, the line built from
// the zones and its stored row per type and back, the totals, subtotals and modifier totals,
// and the decimals shown or removed on every line.
#include "TestMain.h"

#include "Fixtures.h"
#include "core/invoice/InvoiceLine.h"

using namespace qdl;

namespace {

// Builds formats with only the decimal count and the only-if-decimals flag set. Every other field
// keeps its default, which regionalSymbols overrides where it needs other symbols or a date
// format.
InvoiceFormats formats(int nbDecimal, bool onlyIfDecExist) {
    InvoiceFormats f;
    f.NbDecimal = nbDecimal;
    f.OnlyIfDecExist = onlyIfDecExist;
    return f;
}

// Builds a line holding only a label in cell 0, an amount in cell 5 and a type code in cell 7.
// These are the three cells the total and decimal functions read in these tests.
InvoiceLine money(const char *typ, const QString &amount, const QString &label = "Room") {
    InvoiceLine l;
    l[0] = label;
    l[5] = amount;
    l[7] = typ;
    return l;
}

} // namespace

class InvoiceLines_ : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the decimal count, the only-if flag, the typed text, the text expected back
    // and whether decimals were reported. The rounding rows go half to even: 0.125 gives 0.12,
    // 0.135 gives 0.14, -3.25 gives -3.2, and 1234567.5 at no decimals gives 1,234,568 with
    // grouping added. Under only-if a whole number stays as typed with no decimals reported, while
    // 12.5 still gains a second digit. Text that is not a number, empty text and 17 digits all
    // come back unchanged with no decimals. Five decimals keeps the text but reports decimals.
    void amountRule_data() {
        QTest::addColumn<int>("nbDecimal");
        QTest::addColumn<bool>("onlyIf");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("decExist");
        QTest::newRow("two decimals") << 2 << false << "100"
                                      << "100.00" << true;
        QTest::newRow("whole kept as typed") << 2 << true << "1000"
                                             << "1000" << false;
        QTest::newRow("decimals under only-if") << 2 << true << "12.5"
                                                << "12.50" << true;
        QTest::newRow("half to even down") << 2 << false << "0.125"
                                           << "0.12" << true;
        QTest::newRow("half to even up") << 2 << false << "0.135"
                                         << "0.14" << true;
        QTest::newRow("no decimals, grouped") << 0 << false << "1234567.5"
                                              << "1,234,568" << true;
        QTest::newRow("one decimal") << 1 << false << "-3.25"
                                     << "-3.2" << true;
        QTest::newRow("payment form") << 2 << false << "- 100"
                                      << "-100.00" << true;
        QTest::newRow("grouped input") << 2 << false << "1,250.5"
                                       << "1,250.50" << true;
        QTest::newRow("odd NbDecimal keeps text") << 5 << false << "12.345"
                                                  << "12.345" << true;
        QTest::newRow("not a number") << 2 << false << "abc"
                                      << "abc" << false;
        QTest::newRow("empty") << 2 << false << ""
                               << "" << false;
        QTest::newRow("beyond the range") << 2 << false << "99999999999999999"
                                          << "99999999999999999" << false;
    }
    void amountRule() {
        QFETCH(int, nbDecimal);
        QFETCH(bool, onlyIf);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, decExist);
        // dec is only an output flag; it starts false so each row sees just what amountCellRule
        // sets.
        bool dec = false;
        QCOMPARE(amountCellRule(typed, formats(nbDecimal, onlyIf), dec), shown);
        QCOMPARE(dec, decExist);
    }

    void regionalSymbols() {
        // Uses a comma for decimals, a space for grouping and a dotted day-month-year date, so
        // parsing and printing must follow the formats and not fixed characters. The amount -12,5
        // reads as -125000, so one unit of money is 10000 Currency units.
        InvoiceFormats f = formats(2, false);
        f.decimalSymbol = ',';
        f.groupSymbol = ' ';
        f.shortDateFormat = "dd.MM.yyyy";
        bool dec = false;
        QCOMPARE(amountCellRule("1 234,5", f, dec), QString("1 234,50"));
        QCOMPARE(readAmount("- 12,5", f), std::optional<Currency>(Currency::fromUnits(-125000)));
        QCOMPARE(readDate("03.01.2027", f), std::optional<QDate>(QDate(2027, 1, 3)));
        QCOMPARE(dateText(QDate(2027, 1, 3), f), QString("03.01.2027"));
        // A date with a trailing character is refused. An exponent still counts as a number, and
        // empty text does not.
        QVERIFY(!readDate("2027/01/03x", f));
        QVERIFY(isNumber("1e3", f));
        QVERIFY(!isNumber("", f));
    }

    // Each row gives the nine cells, the stored row shown as text (invalid values as null, dates
    // in ISO form) and the cells read back. Cell 7 holds the type that leads the row. On the way
    // back, amounts gain two decimals and a zero Fixed on a modifier reads back empty. Texts that
    // are not dates are stored as null. The type-9 voided line keeps its Y and N flags, but its
    // numeric cells come back empty. The 70-character total label is stored as its first 50
    // characters: 9 for the prefix plus 41 digits.
    void lineToRowAndBack_data() {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QStringList>("back");
        // Typ, Lib, From, To, Fixed, Rate, QuantityAmount, UPriceIncluded, PriceNotIncluded,
        // AddUp, Printed
        QTest::newRow("service") << QStringList{"Room [45]", "10/12/2026", "12/12/2026",
                                                "2",         "45.00",      "90.00",
                                                "",          "1",          ""}
                                 << "1|Room [45]|2026-12-10|2026-12-12|0|0|2|45|90||"
                                 << QStringList{"Room [45]", "10/12/2026", "12/12/2026",
                                                "2",         "45.00",      "90.00",
                                                "",          "1",          ""};
        QTest::newRow("service without dates")
            << QStringList{"Bar", "1200", "1350.5", "", "0", "15", "", "1", ""}
            << "1|Bar|null|null|0|0|0|0|15||"
            << QStringList{"Bar", "", "", "", "0.00", "15.00", "", "1", ""};
        QTest::newRow("modifier")
            << QStringList{"  # Tax [0\\20\\Y\\N\\Y]",
                           "0",
                           "20",
                           "120",
                           "20.00",
                           "0",
                           "Y",
                           "2",
                           "N"}
            << "2|  # Tax [0\\20\\Y\\N\\Y]|null|null|0|20|120|20|0|Y|N"
            << QStringList{
                   "  # Tax [0\\20\\Y\\N\\Y]", "", "20", "120", "20.00", "0.00", "Y", "2", "N"};
        QTest::newRow("payment") << QStringList{"Cash",  "11/12/2026", "",  "", "",
                                                "- 100", "",           "3", ""}
                                 << "3|Cash|2026-12-11|null|0|0|0|0|-100||"
                                 << QStringList{"Cash",    "11/12/2026", "",  "", "0.00",
                                                "-100.00", "",           "3", ""};
        QTest::newRow("voided modifier keeps its flags")
            << QStringList{"*VOID* [ Tax = 5]", "", "", "", "", "", "Y", "9", "N"}
            << "9|*VOID* [ Tax = 5]|null|null|0|0|0|0|0|Y|N"
            << QStringList{"*VOID* [ Tax = 5]", "", "", "", "", "", "Y", "9", "N"};
        QTest::newRow("long total label is cut")
            << QStringList{"Total = [" + QString(60, '9') + "]", "", "", "", "", "", "", "5", ""}
            << "5|Total = [" + QString(41, '9') + "|null|null|0|0|0|0|0||"
            << QStringList{"Total = [" + QString(41, '9'), "", "", "", "", "", "", "5", ""};
    }
    void lineToRowAndBack() {
        QFETCH(QStringList, cells);
        QFETCH(QString, row);
        QFETCH(QStringList, back);
        const InvoiceFormats f = formats(2, false);
        InvoiceLine line;
        // Only the nine data cells are set; the whole line is compared, so any further cell must
        // equal its default.
        for (int i = 0; i < 9; ++i)
            line[i] = cells.at(i);
        // The tab-separated text of a line must parse back to an equal line before the stored row
        // is checked.
        QCOMPARE(InvoiceLine::fromText(line.text()), line);
        const QVariantList values = lineRowValues(line, f);
        QStringList shown;
        for (const QVariant &v : values)
            shown << (!v.isValid()                     ? QString("null")
                      : v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                       : v.toString());
        QCOMPARE(shown.join('|'), row);
        QVariantMap stored;
        const QStringList columns = lineRowColumns();
        // The row goes into a map keyed by column name, so lineOfRow is checked on names, not
        // positions.
        for (int i = 0; i < columns.size(); ++i)
            stored.insert(columns.at(i), values.at(i));
        bool dec = false;
        const InvoiceLine read = lineOfRow(stored, f, dec);
        QStringList readCells(read.cells.begin(), read.cells.end());
        QCOMPARE(readCells, back);
    }

    // A payment typed without a sign gets "- " in front, and one already negative is kept. An
    // empty amount gives no line and leaves dec false. With two fixed decimals, 50 becomes -50.00.
    void builtLines() {
        const InvoiceFormats f = formats(2, true);
        bool dec = false;
        QCOMPARE(paymentLine("Card", "", "50", f, dec)->cells[5], QString("- 50"));
        QCOMPARE(paymentLine("Card", "", "-50", f, dec)->cells[5], QString("-50"));
        QVERIFY(!paymentLine("Card", "", "", f, dec));
        QVERIFY(!dec);
        const InvoiceFormats two = formats(2, false);
        QCOMPARE(paymentLine("Card", "", "50", two, dec)->cells[5], QString("-50.00"));
        // modifierLine adds the "  # " prefix, type 2 and two decimals. It puts its seventh
        // argument in cell 6 and its eighth in cell 8.
        const InvoiceLine m =
            modifierLine("Tax [0\\20\\Y\\N\\Y]", "0", "20", "120", "20", "0", "N", "Y", two, dec);
        QCOMPARE(m.text(), QString("  # Tax [0\\20\\Y\\N\\Y]\t0\t20\t120\t20.00\t0.00\tN\t2\tY"));
        // The last argument picks the wording: 0 gives *VOID*, and 1000 gives *NUL* here and
        // Sous-total below.
        QCOMPARE(voidedLine(money("3", "-100.00", "Card"), 0)[0],
                 QString("*VOID* [ Card = -100.00]"));
        QCOMPARE(voidedLine(money("3", "-100.00", "Card"), 1000)[0],
                 QString("*NUL* [ Card = -100.00]"));
        QCOMPARE(totalLine("250.00", 0).text(), QString("Total = [250.00]\t\t\t\t\t\t\t5\t"));
        QCOMPARE(subtotalLine("3", 1000)[0], QString("Sous-total = [3]"));
    }

    void totals() {
        const InvoiceFormats f = formats(2, false);
        // Types 1, 2 and 3 count toward the total: 100.00 + 12.50 + 0.10 - 112.60 = 0. The 999 on
        // type 5, the 5 on type 6 and the empty type 9 are left out. The subtotal -112.50 is 0.10
        // - 112.60, the counted lines after the type-6 line. Payments come back as 112.60, the
        // type-3 amount with its sign turned.
        InvoiceLines lines{money("1", "100.00"), money("5", "999"),  money("2", "12.50"),
                           money("6", "5"),      money("1", "0.10"), money("3", "-112.60"),
                           money("9", "")};
        QCOMPARE(invoiceTotal(lines, f), Currency());
        QCOMPARE(subtotalAmount(lines, f), Currency::fromUnits(-1125000));
        QCOMPARE(paymentsAmount(lines, f), Currency::fromUnits(1126000));
        // A large invoice paid in full is exactly 0: no binary fractions on the way.
        InvoiceLines large;
        // 1000 times (0.10 + 1,234,567.89) is 1,234,567,990.00, which the single payment cancels
        // exactly.
        for (int i = 0; i < 1000; ++i)
            large << money("1", "0.10") << money("1", "1,234,567.89");
        large << money("3", "- 1,234,567,990.00");
        QCOMPARE(invoiceTotal(large, f), Currency());
        bool dec = false;
        Currency zero;
        // Zero prints as 0 and leaves dec false even with two fixed decimals. 100 prints bare
        // under only-if, and as 100.00 otherwise, which sets dec.
        QCOMPARE(sumText(zero, f, dec, true), QString("0"));
        QVERIFY(!dec);
        Currency t = Currency::fromUnits(1000000);
        QCOMPARE(sumText(t, formats(2, true), dec, true), QString("100"));
        QCOMPARE(sumText(t, f, dec, true), QString("100.00"));
        QVERIFY(dec);
    }

    // The two Tax lines share a label, so their not-included amounts 10 and 5 merge into one total
    // of 15. Vat has only an included 3.5, shown as 3.50, which sets dec. Both has included 1 and
    // not-included 2, each in its own brackets. The all-zero Nil line, the voided type-9 line and
    // the type-1 service give no total line. Each total is type 4 and puts "Total " where the "  #
    // " prefix was.
    void modifierTotals() {
        const InvoiceFormats f = formats(2, true);
        InvoiceLine tax = money("2", "10", "  # Tax [x]");
        tax[6] = "Y";
        InvoiceLine tax2 = tax;
        tax2[5] = "5";
        InvoiceLine incl = money("2", "0", "  # Vat [y]");
        incl[4] = "3.5";
        incl[6] = "Y";
        InvoiceLine zero = money("2", "0", "  # Nil");
        zero[6] = "Y";
        InvoiceLine voided = zero;
        voided[0] = "*VOID* [ x = 1]";
        voided[7] = "9";
        InvoiceLine both = money("2", "2", "  # Both");
        both[4] = "1";
        both[6] = "Y";
        bool dec = false;
        const InvoiceLines out =
            modifierTotalLines({tax, incl, money("1", "100"), tax2, zero, voided, both}, f, dec, 0);
        QStringList labels;
        for (const InvoiceLine &l : out) {
            QCOMPARE(l.Typ(), QString("4"));
            labels << l[0];
        }
        QCOMPARE(labels, QStringList({"Total Tax [x] = [15]", "Total Vat [y] = [3.50]",
                                      "Total Both = [1][2]"}));
        QVERIFY(dec);
    }

    // PutDecimale widens 100 to 100.00. After the 12.50 line is dropped, RemoveDecimale strips the
    // zero decimals back to 100 and clears dec, since no amount keeps a fraction. Once 1,000.25 is
    // added, that amount is kept as is and dec is set. PutDecimale leaves text that is not an
    // amount unchanged.
    void decimalsShownAndRemoved() {
        const InvoiceFormats f = formats(2, true);
        InvoiceLines lines{money("1", "100"), money("1", "12.50")};
        PutDecimale(lines, f);
        QCOMPARE(lines[0][5], QString("100.00"));
        bool dec = true;
        lines.removeLast();
        RemoveDecimale(lines, f, dec);
        QVERIFY(!dec);
        QCOMPARE(lines[0][5], QString("100"));
        lines << money("1", "1,000.25");
        RemoveDecimale(lines, f, dec);
        QVERIFY(dec);
        QCOMPARE(lines[1][5], QString("1,000.25"));
        lines[1][5] = "not an amount";
        PutDecimale(lines, f);
        QCOMPARE(lines[1][5], QString("not an amount"));
    }
};

QDL_TEST(InvoiceLines_)
#include "tst_InvoiceLines.moc"
