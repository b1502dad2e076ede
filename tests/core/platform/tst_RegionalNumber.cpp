// The one reading of typed numbers and the rule of what a number zone takes while one is typed,
// as a table over the regional formats of several locales.
#include "TestMain.h"

#include "core/platform/NumberEntry.h"
#include "core/platform/RegionalNumber.h"
#include "core/platform/SystemInfo.h"

#include <QLocale>

using namespace qdl;

namespace {

NumberSymbols symbolsOf(const QString &locale) {
    const RegionalFacts facts = regionalFactsOf(QLocale(locale));
    return NumberSymbols{facts.decimalSymbol.front(), facts.thousandSymbol.front()};
}

} // namespace

class RegionalNumber : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each text as a zone of the locale holds it: a number (and its C form), unfinished (some
    // digits typed after it, or one before a leading group symbol, make it one) or refused.
    void typedTexts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("plain"); // the C form of a number
        const auto row = [](const char *locale, const QString &text, const char *entry,
                            const char *plain = "") {
            QTest::addRow("%s \"%s\"", locale, qPrintable(text))
                << locale << text << entry << plain;
        };
        // English: "," groups, "." is the decimal symbol.
        row("en_US", "1,234.50", "number", "1234.50");
        row("en_US", "-1,234.50", "number", "-1234.50");
        row("en_US", "12,500,000.5", "number", "12500000.5");
        row("en_US", " 1234 ", "number", "1234");
        row("en_US", "1,234e3", "number", "1234e3");
        row("en_US", "12.", "number", "12.");
        row("en_US", "-.5", "number", "-.5");
        row("en_US", "12,50", "unfinished");
        row("en_US", "1,", "unfinished");
        row("en_US", "-", "unfinished");
        row("en_US", ".", "unfinished");
        row("en_US", "1e", "unfinished");
        row("en_US", ",234.50", "unfinished");
        row("en_US", "-,234.50", "unfinished");
        row("en_US", ",2", "unfinished");
        // No grouped number starts with a group of zeros: never 500 nor 50.
        row("en_US", "0,500", "unfinished");
        row("en_US", "-0,500", "unfinished");
        row("en_US", "0,050", "unfinished");
        row("en_US", "0,5", "unfinished");
        row("en_US", "000,500", "refused");
        row("en_US", "0.5", "number", "0.5");
        row("en_US", "01,250", "number", "01250");
        row("en_US", "0,5000", "refused");
        row("en_US", "1,2345", "refused");
        row("en_US", "1234,567", "refused");
        row("en_US", "12,5.", "refused");
        row("en_US", "1,,234", "refused");
        row("en_US", ",2345", "refused");
        row("en_US", "1.5.", "refused");
        row("en_US", "12a", "refused");
        row("C", "1,250", "number", "1250");
        row("C", "12,50", "unfinished");
        // German: "." groups, "," is the decimal symbol.
        row("de_DE", "1.250", "number", "1250");
        row("de_DE", "12.500,5", "number", "12500.5");
        row("de_DE", "12,50", "number", "12.50");
        row("de_DE", "-1.234,50", "number", "-1234.50");
        row("de_DE", "12.50", "unfinished");
        row("de_DE", "1.2", "unfinished");
        row("de_DE", ".234,50", "unfinished");
        row("de_DE", "-.234,50", "unfinished");
        row("de_DE", "0.250", "unfinished");
        row("de_DE", "0.5", "unfinished");
        row("de_DE", "0,5", "number", "0.5");
        row("de_DE", "1.2345", "refused");
        row("de_DE", "12.5,", "refused");
        row("de_DE", "12.5,0", "refused");
        row("es_ES", "12.50", "unfinished");
        row("es_ES", "1.250,5", "number", "1250.5");
        // French: a blank groups, "," is the decimal symbol and "." can mean nothing else.
        row("fr_FR", "12.50", "number", "12.50");
        row("fr_FR", "12,50", "number", "12.50");
        row("fr_FR", "-.5", "number", "-.5");
        row("fr_FR", "1 234.5", "number", "1234.5");
        row("fr_FR", QString("1") + QChar(0x202F) + "234,5", "number", "1234.5");
        row("fr_FR", QString("1") + QChar(0xA0) + "234,5", "number", "1234.5");
        row("fr_FR", "12.", "number", "12.");
        row("fr_FR", "12 50", "unfinished");
        row("fr_FR", "0 500", "unfinished");
        row("fr_FR", "0.5", "number", "0.5");
        row("fr_FR", "12.5,", "refused");
        row("fr_FR", "1.234,5", "refused");
        row("fr_FR", "1,5.", "refused");
    }
    void typedTexts() {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, entry);
        QFETCH(QString, plain);
        const NumberSymbols symbols = symbolsOf(locale);
        const auto isNumber = [&](const QString &t) {
            return plainNumberText(t, symbols).has_value();
        };
        const NumberEntry expected = entry == "number"       ? NumberEntry::Number
                                     : entry == "unfinished" ? NumberEntry::Unfinished
                                                             : NumberEntry::Refused;
        QCOMPARE(numberEntryOf(text, isNumber, symbols.group), expected);
        QCOMPARE(plainNumberText(text, symbols).value_or(QString()), plain);
    }

    // No text that is a number under the old reading of a French zone changes its value: "."
    // was never part of one.
    void pointReadOnlyWhereItIsNoGroup() {
        QVERIFY(symbolsOf("fr_FR").pointIsDecimal());
        QVERIFY(!symbolsOf("de_DE").pointIsDecimal());
        QVERIFY(!symbolsOf("es_ES").pointIsDecimal());
        QVERIFY(!symbolsOf("en_US").pointIsDecimal());
        QVERIFY((NumberSymbols{QLatin1Char(','), QChar()}).pointIsDecimal());
        QCOMPARE(regionalNumber(QStringLiteral("12.50"), symbolsOf("fr_FR")), 12.5);
        QCOMPARE(regionalNumber(QStringLiteral("12.50"), symbolsOf("de_DE")), std::nullopt);
    }
};

QDL_TEST(RegionalNumber)
#include "tst_RegionalNumber.moc"
