// Money as ten-thousandths: typed and stored amounts read back exactly, roundings by the two
// halfway rules, written forms, and the range that no operation may leave silently.
#include "TestMain.h"

#include "core/platform/Currency.h"

using namespace qdl;

// Each slot works through Currency's public calls only and compares raw units, where one whole is
// 10000 units (12 reads back as 120000), so every expected number below is the amount times ten
// thousand.
class CurrencyType : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row gives the text, its decimal sign, its group sign (an empty string for none) and,
    // for valid text, the units expected. The grouped row traces as 1234567.89 × 10000 =
    // 12345678900; a fifth decimal of 5 is half a unit and rounds up to 1, while 4 rounds down to
    // 0.
    void parsing_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<qint64>("units");
        QTest::newRow("whole") << "12"
                               << "."
                               << "" << true << qint64(120000);
        QTest::newRow("decimals") << " 12.34 "
                                  << "."
                                  << "" << true << qint64(123400);
        QTest::newRow("negative") << "-0.5"
                                  << "."
                                  << "" << true << qint64(-5000);
        QTest::newRow("plus sign") << "+3"
                                   << "."
                                   << "" << true << qint64(30000);
        QTest::newRow("comma decimal") << "1 234,5"
                                       << ","
                                       << " " << true << qint64(12345000);
        QTest::newRow("grouped") << "1,234,567.89"
                                 << "."
                                 << "," << true << qint64(12345678900);
        QTest::newRow("fifth decimal rounds up") << "0.00005"
                                                 << "."
                                                 << "" << true << qint64(1);
        QTest::newRow("fifth decimal rounds down") << "0.00004"
                                                   << "."
                                                   << "" << true << qint64(0);
        QTest::newRow("only a point") << "."
                                      << "."
                                      << "" << false << qint64(0);
        QTest::newRow("empty") << ""
                               << "."
                               << "" << false << qint64(0);
        QTest::newRow("letters") << "12abc"
                                 << "."
                                 << "" << false << qint64(0);
        // Exponent notation is refused even though 1e12 fits, so only plain decimal text counts as
        // an amount.
        QTest::newRow("exponent") << "1e12"
                                  << "."
                                  << "" << false << qint64(0);
        QTest::newRow("two points") << "1.2.3"
                                    << "."
                                    << "" << false << qint64(0);
        // The largest text is qint64's maximum, 9223372036854775807 units, written with four
        // decimals; one more unit must be refused rather than wrap to a negative amount.
        QTest::newRow("largest") << "922337203685477.5807"
                                 << "."
                                 << "" << true << std::numeric_limits<qint64>::max();
        QTest::newRow("past the largest") << "922337203685477.5808"
                                          << "."
                                          << "" << false << qint64(0);
        QTest::newRow("far past") << "99999999999999999999999"
                                  << "."
                                  << "" << false << qint64(0);
    }
    void parsing() {
        QFETCH(QString, text);
        QFETCH(QString, decimal);
        QFETCH(QString, group);
        QFETCH(bool, valid);
        QFETCH(qint64, units);
        // An empty group column becomes a null QChar, passed to parse as having no group sign;
        // decimal.at(0) needs the decimal column never to be empty.
        const auto c =
            Currency::parse(text, decimal.at(0), group.isEmpty() ? QChar() : group.at(0));
        QCOMPARE(c.has_value(), valid);
        // Units are read only after a successful parse, because dereferencing an empty optional is
        // undefined.
        if (valid)
            QCOMPARE(c->units(), units);
    }

    void writtenForms_data() {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("even");
        QTest::addColumn<QString>("text");
        // 12345678 units is 1234.5678; the third decimal, 7, rounds up to 1234.57, and the whole
        // part is grouped by threes with the given space.
        QTest::newRow("two decimals") << qint64(12345678) << 2 << false << "1 234.57";
        // 25000 units is 2.5: away from zero gives 3, to even gives 2; 35000 is 3.5, which goes to
        // even 4, so HalfEven is not plain truncation.
        QTest::newRow("none, half away") << qint64(25000) << 0 << false << "3";
        QTest::newRow("none, half even") << qint64(25000) << 0 << true << "2";
        QTest::newRow("odd half even") << qint64(35000) << 0 << true << "4";
        QTest::newRow("negative half away") << qint64(-25000) << 0 << false << "-3";
        // -1 unit is -0.0001, which rounds to zero at two decimals, and the expected text carries
        // no minus sign.
        QTest::newRow("tiny negative is 0") << qint64(-1) << 2 << false << "0.00";
        QTest::newRow("one decimal") << qint64(-1234567) << 1 << false << "-123.5";
        QTest::newRow("largest") << std::numeric_limits<qint64>::max() << 4 << false
                                 << "922 337 203 685 477.5807";
        // The smallest value, -922337203685477.5808, rounds away from zero to ...478, so rounding
        // at the lower bound must not overflow.
        QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << 0 << false
                                  << "-922 337 203 685 478";
    }
    void writtenForms() {
        QFETCH(qint64, units);
        QFETCH(int, decimals);
        QFETCH(bool, even);
        QFETCH(QString, text);
        QCOMPARE(Currency::fromUnits(units).toString(decimals, QLatin1Char('.'), QLatin1Char(' '),
                                                     even ? Rounding::HalfEven
                                                          : Rounding::HalfAwayFromZero),
                 text);
    }

    // The short form drops trailing zero decimals and, when none remain, the separator too: 12500
    // gives 1.25, -30000 gives -3, and one unit keeps all four decimals.
    void shortestForm() {
        QCOMPARE(Currency::fromUnits(12500).toShortString(), QStringLiteral("1.25"));
        QCOMPARE(Currency::fromUnits(-30000).toShortString(QLatin1Char(',')), QStringLiteral("-3"));
        QCOMPARE(Currency::fromUnits(1).toShortString(QLatin1Char(',')), QStringLiteral("0,0001"));
    }

    // Sums of many stored amounts are exact where doubles drift.
    void sumsAreExact() {
        // 0.1 becomes 1000 units; a thousand of them add to exactly 1000000 units, equal to
        // fromWhole(100), where summing doubles would not land exactly.
        Currency total;
        for (int i = 0; i < 1000; ++i)
            total += *Currency::fromDouble(0.1);
        QCOMPARE(total, Currency::fromWhole(100));
        QCOMPARE(total - Currency::fromWhole(100), Currency());
    }

    void storedValues() {
        bool ok = false;
        // A null QVariant reads as zero with ok set, so an empty stored value is no error.
        QCOMPARE(Currency::fromVariant(QVariant(), &ok), Currency());
        QVERIFY(ok);
        QCOMPARE(Currency::fromVariant(QVariant(19.99), &ok).units(), qint64(199900));
        QCOMPARE(Currency::fromVariant(QVariant(qlonglong(7))).units(), qint64(70000));
        QCOMPARE(Currency::fromVariant(QVariant(QStringLiteral("2.5"))).units(), qint64(25000));
        // Text that does not parse and a double beyond the range both give zero with ok cleared;
        // the caller must check ok to tell them from a real zero.
        QCOMPARE(Currency::fromVariant(QVariant(QStringLiteral("x")), &ok), Currency());
        QVERIFY(!ok);
        QCOMPARE(Currency::fromVariant(QVariant(1e300), &ok), Currency());
        QVERIFY(!ok);
        // fromDouble returns an optional, and NaN gives an empty one.
        QVERIFY(!Currency::fromDouble(std::nan("")));
        QCOMPARE(Currency::fromUnits(199900).toVariant().toDouble(), 19.99);
    }

    void productsAndQuotients() {
        const Currency price = *Currency::parse(u"19.99");
        // Both factors are amounts, so the raw product is scaled back by 10000: 199900 × 30000 /
        // 10000 = 599700, and with 0.5 it is 99950.
        QCOMPARE(price.times(*Currency::parse(u"3"))->units(), qint64(599700));
        QCOMPARE(price.times(*Currency::parse(u"0.5"))->units(), qint64(99950));
        // 1/3 of 1 rounds to the nearest ten-thousandth.
        QCOMPARE(Currency::fromWhole(1).dividedBy(Currency::fromWhole(3))->units(), qint64(3333));
        // -2/3 is -0.66666…, which rounds at the fourth decimal to -0.6667, away from zero.
        QCOMPARE(Currency::fromWhole(-2).dividedBy(Currency::fromWhole(3))->units(), qint64(-6667));
        // Dividing by zero and overflowing a product or sum give an empty optional instead of a
        // wrapped value.
        QVERIFY(!Currency::fromWhole(1).dividedBy(Currency()));
        QVERIFY(!Currency::max().times(Currency::fromWhole(2)));
        QVERIFY(!Currency::max().checkedPlus(Currency::fromUnits(1)));
        // 12345 units is 1.2345, which rounds to two decimals as 1.23, that is 12300 units.
        QCOMPARE(Currency::fromUnits(12345).rounded(2).units(), qint64(12300));
        // -12350 is -1.235, exactly half: away from zero gives -1.24; to even also gives -1.24
        // because 4 is even, while -1.225 goes to even -1.22.
        QCOMPARE(Currency::fromUnits(-12350).rounded(2).units(), qint64(-12400));
        QCOMPARE(Currency::fromUnits(-12350).rounded(2, Rounding::HalfEven).units(),
                 qint64(-12400));
        QCOMPARE(Currency::fromUnits(-12250).rounded(2, Rounding::HalfEven).units(),
                 qint64(-12200));
    }
};

QDL_TEST(CurrencyType)
#include "tst_Currency.moc"
