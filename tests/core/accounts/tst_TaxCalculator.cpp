// The price and tax calculator's rules, per edited zone, value kept and number of decimals.
#include "TestMain.h"

#include "core/accounts/TaxCalculator.h"

using namespace qdl;

class TaxCalculatorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A form, one zone typed into (then left when `leave`), and the four zones after.
    void rules_data() {
        // The decimals option is text: 0 and 1 are used as given, and the other values shown count
        // as 2, as decimalsOfTheOption checks.
        QTest::addColumn<QString>("decimals");
        QTest::addColumn<int>("fixed");
        QTest::addColumn<QStringList>("before"); // P, R, T, X
        QTest::addColumn<int>("edited");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("leave");
        QTest::addColumn<QStringList>("after");
        // The fixed zone is the one the calculator keeps when another changes. The edited zone
        // keeps its typed text until it is left, when it is rewritten formatted.
        const int P = int(TaxZone::WithoutTax), R = int(TaxZone::Rate), T = int(TaxZone::WithTax);
        const QStringList zeros{"0", "0", "0", "0"};
        QTest::newRow("price typed, rate fixed") << "2" << R << zeros << P << "100" << false
                                                 << QStringList{"100", "0", "100.00", "0.00"};
        QTest::newRow("price typed and left") << "2" << R << zeros << P << "100" << true
                                              << QStringList{"100.00", "0", "100.00", "0.00"};
        QTest::newRow("rate typed, rate fixed")
            << "2" << R << QStringList{"100", "0", "100.00", "0.00"} << R << "19.6" << false
            << QStringList{"100", "19.6", "119.60", "19.60"};
        // With the price with tax fixed at 119.60 and a rate of 5.5, the price is 119.60 / 1.055 =
        // 113.364..., shown 113.36, and the taxes are 119.60 - 113.36 = 6.24.
        QTest::newRow("rate typed, price with tax fixed")
            << "2" << T << QStringList{"0", "0", "119.60", "0"} << R << "5.5" << false
            << QStringList{"113.36", "5.5", "119.60", "6.24"};
        // With the price fixed at 100 and 110 typed with tax, the rate becomes (110 - 100) / 100 x
        // 100 = 10.00.
        QTest::newRow("price with tax typed, price fixed")
            << "2" << P << QStringList{"100", "0", "0", "0"} << T << "110" << false
            << QStringList{"100", "10.00", "110", "10.00"};
        // A price of 0 gives no rate, so the rate keeps 7 and the whole 119.60 counts as taxes.
        QTest::newRow("price 0, price with tax fixed")
            << "2" << T << QStringList{"5", "7", "119.60", "0"} << P << "0" << false
            << QStringList{"0", "7", "119.60", "119.60"};
        QTest::newRow("price with tax typed over price 0")
            << "2" << P << QStringList{"0", "7", "0", "0"} << T << "50" << false
            << QStringList{"0", "7", "50", "50.00"};
        // With no decimals, 10 x 1.196 = 11.96 shows as 12 and the taxes as 12 - 10 = 2. The rate
        // itself takes two decimals once it is left.
        QTest::newRow("no decimals") << "0" << R << QStringList{"10", "0", "0", "0"} << R << "19.6"
                                     << false << QStringList{"10", "19.6", "12", "2"};
        QTest::newRow("no decimals, rate left")
            << "0" << R << QStringList{"10", "0", "0", "0"} << R << "19.6" << true
            << QStringList{"10", "19.60", "12", "2"};
        // 1000 x 1.055 = 1055, shown with the group symbol as 1,055.
        QTest::newRow("no decimals, rate 5.5 left")
            << "0" << R << QStringList{"1000", "0", "0", "0"} << R << "5.5" << true
            << QStringList{"1000", "5.50", "1,055", "55"};
        // (316 - 300) / 300 x 100 = 5.333..., shown 5.33.
        QTest::newRow("no decimals, rate of two prices")
            << "0" << P << QStringList{"300", "0", "0", "0"} << T << "316" << true
            << QStringList{"300", "5.33", "316", "16"};
        // 100 x 1.05555 = 105.555, shown 105.6 at one decimal, with taxes of 5.6, while the rate
        // rounds to 5.56.
        QTest::newRow("one decimal, rate left")
            << "1" << R << QStringList{"100", "0", "0", "0"} << R << "5.555" << true
            << QStringList{"100", "5.56", "105.6", "5.6"};
        QTest::newRow("rate 0, large price")
            << "2" << R << zeros << P << "1,234,567.89" << false
            << QStringList{"1,234,567.89", "0", "1,234,567.89", "0.00"};
        // With a rate of 0 the price equals the price with tax, 80, formatted because it is
        // computed.
        QTest::newRow("rate 0 gives the price with tax")
            << "2" << T << QStringList{"5", "0", "0", "0"} << T << "80" << false
            << QStringList{"80.00", "0", "80", "0.00"};
        // A rate of -100 makes 1 + rate / 100 zero, so no price is derived from 80. The price
        // stays 5 and the taxes show 80 - 5 = 75.00, and a rate below -100 is handled the same
        // way.
        QTest::newRow("rate -100 refused")
            << "2" << T << QStringList{"5", "0", "80", "0"} << R << "-100" << false
            << QStringList{"5", "-100", "80", "75.00"};
        QTest::newRow("rate below -100 refused")
            << "2" << T << QStringList{"5", "0", "80", "0"} << R << "-150" << false
            << QStringList{"5", "-150", "80", "75.00"};
        // Text that is no number stays as typed and nothing else is computed. Leaving restores the
        // last number, passed to leftZone as before[edited], in two-decimal form.
        QTest::newRow("a letter changes nothing")
            << "2" << R << QStringList{"100", "0", "100.00", "0.00"} << P << "10x" << false
            << QStringList{"10x", "0", "100.00", "0.00"};
        QTest::newRow("a letter left takes back the last number")
            << "2" << R << QStringList{"100", "0", "100.00", "0.00"} << P << "10x" << true
            << QStringList{"100.00", "0", "100.00", "0.00"};
        // With "," as the group symbol, "5,5" is a misplaced group and no number, so 19.6 comes
        // back as 19.60.
        QTest::newRow("a rate grouped amiss left takes back the last number")
            << "2" << R << QStringList{"100", "19.6", "119.60", "19.60"} << R << "5,5" << true
            << QStringList{"100", "19.60", "119.60", "19.60"};
        // An empty rate stops the computation, so only the price that was left is formatted.
        QTest::newRow("another zone not a number")
            << "2" << R << QStringList{"100", "", "100.00", "0.00"} << P << "50" << true
            << QStringList{"50.00", "", "100.00", "0.00"};
        // A price with tax beyond the range is not written, so it keeps 7 and the taxes come from
        // 7 - 900000000000000.
        QTest::newRow("beyond the range not written")
            << "2" << R << QStringList{"0", "100", "7", "0"} << P << "900000000000000" << false
            << QStringList{"900000000000000", "100", "7", "-899,999,999,999,993.00"};
        // 0.25 x 1.1 = 0.275, which rounds to 0.3 at one decimal.
        QTest::newRow("one decimal")
            << "1" << R << QStringList{"0", "10", "0", "0"} << P << "0.25" << false
            << QStringList{"0.25", "10", "0.3", "0.1"}; // X = 0.3 - 0.25, read back
        QTest::newRow("decimals out of range count as 2")
            << "7" << R << QStringList{"0", "10", "0", "0"} << P << "1" << false
            << QStringList{"1", "10", "1.10", "0.10"};
    }
    void rules() {
        QFETCH(QString, decimals);
        QFETCH(int, fixed);
        QFETCH(QStringList, before);
        QFETCH(int, edited);
        QFETCH(QString, typed);
        QFETCH(bool, leave);
        QFETCH(QStringList, after);
        const TaxCalculator c(decimals, '.', ',');
        TaxForm f{before[0], before[1], before[2], before[3], TaxZone(fixed)};
        // Edited index 0 picks the price and 1 the rate, and any other value, here only 2, picks
        // the price with tax.
        QString &zone = edited == 0 ? f.WithoutTax : edited == 1 ? f.Rate : f.WithTax;
        zone = typed;
        c.changed(f, TaxZone(edited));
        if (leave)
            c.leftZone(f, TaxZone(edited), before[edited]);
        QCOMPARE(QStringList({f.WithoutTax, f.Rate, f.WithTax, f.Taxes}), after);
    }

    void decimalsOfTheOption_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("decimals");
        QTest::newRow("empty") << "" << 2;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("3") << "3" << 2;
        QTest::newRow("-1") << "-1" << 2;
        QTest::newRow("text") << "two" << 2;
    }
    // Only 0 and 1 among these rows are kept; 3, -1, empty text and a word all give 2.
    void decimalsOfTheOption() {
        QFETCH(QString, option);
        QFETCH(int, decimals);
        QCOMPARE(TaxCalculator(option, '.', ',').decimals(), decimals);
    }

    // The zones read numbers as every number zone does: under German formats a misplaced group
    // symbol makes no number; under French ones a "." is the decimal symbol.
    void regionalNumbers_data() {
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("withTax"); // with a rate of 20
        // Under German grouping 1.250 is 1250, and with a rate of 20 it gives 1500, shown
        // 1.500,00.
        QTest::newRow("German grouped") << ","
                                        << "."
                                        << "1.250"
                                        << "1.500,00";
        // In 12.50 the group symbol stands in the wrong place, so no number is read and the price
        // with tax shows 0.
        QTest::newRow("German misplaced group") << ","
                                                << "."
                                                << "12.50"
                                                << "0";
        // The narrow no-break space U+202F is the group symbol, so "." is free to be read as the
        // decimal one: 12.50 x 1.2 = 15, shown 15,00.
        QTest::newRow("French point") << "," << QString(QChar(0x202F)) << "12.50"
                                      << "15,00";
    }
    void regionalNumbers() {
        QFETCH(QString, decimal);
        QFETCH(QString, group);
        QFETCH(QString, typed);
        QFETCH(QString, withTax);
        const TaxCalculator c(QStringLiteral("2"), decimal.front(), group.front());
        TaxForm form;
        form.Rate = QStringLiteral("20");
        form.WithoutTax = typed;
        c.changed(form, TaxZone::WithoutTax);
        QCOMPARE(form.WithTax, withTax);
    }
};

QDL_TEST(TaxCalculatorTest)
#include "tst_TaxCalculator.moc"
