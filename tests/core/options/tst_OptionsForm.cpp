// The options window's rules without the window: colour lists and letter rows, typed numbers,
// the date form of its fields and the layout row of its Restore buttons.
#include "TestMain.h"

#include "core/options/OptionsForm.h"

using namespace qdl;

class OptionsForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void colourLists_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QString>("colours");
        // Items are separated by backslashes, and the trailing backslash ends the last one. Fewer
        // items than count gives no list, and items beyond count are dropped.
        QTest::newRow("six") << "65280\\16576\\16711935\\16711680\\65535\\255\\" << 6 << true
                             << "65280 16576 16711935 16711680 65535 255";
        QTest::newRow("five for six") << "1\\2\\3\\4\\5\\" << 6 << false << "";
        QTest::newRow("more than needed") << "1\\2\\3\\" << 2 << true << "1 2";
        // "abc" reads as 0 (black), and "12xy" reads as its leading 12.
        QTest::newRow("letters are black") << "abc\\12xy\\" << 2 << true << "0 12";
        // 16777216 is refused even though 0 beside it is a valid colour.
        QTest::newRow("no colour") << "16777216\\0\\" << 2 << false << "";
        // Halves round up: 2.5 gives 3 and 3.5 gives 4.
        QTest::newRow("rounded") << "2.5\\3.5\\" << 2 << true << "3 4";
    }
    void colourLists() {
        QFETCH(QString, value);
        QFETCH(int, count);
        QFETCH(bool, valid);
        QFETCH(QString, colours);
        const auto items = colourListItems(value, count);
        QCOMPARE(items.has_value(), valid);
        if (!valid)
            return;
        QStringList texts;
        for (int c : *items)
            texts << QString::number(c);
        QCOMPARE(texts.join(QLatin1Char(' ')), colours);
        // Writing the items back with colourList and reading them again must give the same items.
        QCOMPARE(colourListItems(colourList(*items), count), items);
    }

    void letterRows() {
        // Only index 0 of "NO" gives 0. Indexes 1 to 5 give 16777215, and so does a lowercase "n".
        QCOMPARE(letterRowColour(QStringLiteral("NO"), 0), 0);
        for (int i = 1; i < 6; ++i)
            QCOMPARE(letterRowColour(QStringLiteral("NO"), i), 16777215);
        QCOMPARE(letterRowColour(QStringLiteral("n"), 0), 16777215);
        // A 0 becomes "N" and any other value becomes "O", so 0, 16777215, 5, 0 gives "NOON".
        QCOMPARE(letterRow({0, 16777215, 5, 0}), QStringLiteral("NOON"));
    }

    void typedNumbers() {
        const NumberSymbols english{QLatin1Char('.'), QLatin1Char(',')};
        const NumberSymbols german{QLatin1Char(','), QLatin1Char('.')};
        for (const char *yes : {"1", " -2 ", "1.5", "1e3", "+7", "1,000"})
            QVERIFY2(isLocaleNumber(QString::fromLatin1(yes), english), yes);
        // With English symbols "1,000" is accepted but "1,5" is refused. Empty or blank text is
        // refused as well.
        for (const char *no : {"", "  ", "a", "1,5x", "--1", "1,5"})
            QVERIFY2(!isLocaleNumber(QString::fromLatin1(no), english), no);
        QVERIFY(isLocaleNumber(QStringLiteral("1,5"), german));
        QVERIFY(!isLocaleNumber(QStringLiteral("1.5"), german));
        // With ',' as the decimal mark and no group separator, "1.5" is still accepted.
        QVERIFY(isLocaleNumber(QStringLiteral("1.5"), NumberSymbols{QLatin1Char(','), QChar()}));
        // Both bounds are inclusive. 2147483648 is one past them, and "1.0" is refused because it
        // is not written as a whole number.
        QCOMPARE(wholeNumberIn(QStringLiteral("2147483647"), 0, 2147483647), 2147483647);
        QVERIFY(!wholeNumberIn(QStringLiteral("2147483648"), 0, 2147483647));
        QVERIFY(!wholeNumberIn(QStringLiteral("-1"), 0, 9));
        QVERIFY(!wholeNumberIn(QStringLiteral("1.0"), 0, 9));
    }

    void dateForms() {
        // A two-digit year widens to four digits, and a form that already has four digits stays as
        // it is.
        QCOMPARE(dateFieldFormat(QStringLiteral("dd/MM/yy")), QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(dateFieldFormat(QStringLiteral("M/d/yyyy")), QStringLiteral("M/d/yyyy"));
    }

    void restoreRows_data() {
        QTest::addColumn<QString>("fonts");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("row");
        QTest::newRow("800 large") << "L" << 800 << 115;
        QTest::newRow("800 small") << "S" << 800 << 116;
        QTest::newRow("1024 large") << "L" << 1024 << 117;
        QTest::newRow("1024 small") << "S" << 1024 << 118;
        QTest::newRow("1280 large") << "L" << 1280 << 119;
        // 640 and 900 with small fonts both give row 120.
        QTest::newRow("640 small") << "S" << 640 << 120;
        QTest::newRow("900 small") << "S" << 900 << 120;
    }
    void restoreRows() {
        QFETCH(QString, fonts);
        QFETCH(int, width);
        QFETCH(int, row);
        QCOMPARE(restoreLayoutId(fonts, width), row);
        const QList<int> numbers = layoutRowNumbers(
            QStringLiteral("30\\0\\250\\248\\38\\1280\\8\\260\\8\\55\\460\\8\\250\\8\\"));
        QCOMPARE(numbers.size(), 14);
        QCOMPARE(numbers[9], 55);
        QCOMPARE(numbers[12], 250);
    }
};

QDL_TEST(OptionsForm)
#include "tst_OptionsForm.moc"
