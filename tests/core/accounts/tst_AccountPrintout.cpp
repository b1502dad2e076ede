// The printed account lists as lines of text at character columns.
#include "TestMain.h"

#include "core/accounts/AccountPrintout.h"

using namespace qdl;

namespace {

// A line as its characters would stand in a font of one width: each cell at its column.
QString columnsOf(const PrintedLine &line) {
    // Columns count from 1, so a cell at column 8 on an empty text gets seven spaces first. A cell
    // whose column the text has already passed is appended at once, with no overlap check.
    QString text;
    for (const auto &[column, cell] : line.cells) {
        if (text.size() < column - 1)
            text += QString(column - 1 - text.size(), QLatin1Char(' '));
        text += cell;
    }
    return text;
}

// Name, size and an optional bold mark in one string, such as "Arial 12 bold", so a font compares
// as a whole.
QString fontOf(const PrintedLine &line) {
    return QStringLiteral("%1 %2%3")
        .arg(line.fontName)
        .arg(line.fontSize)
        .arg(line.bold ? " bold" : "");
}

AccountEntry serviceAccount(const QString &name, const char *price) {
    AccountEntry a;
    a.name = name;
    // The parsed price is dereferenced without a check, so callers pass only prices that parse.
    a.UnitPrice = *Currency::parse(QString::fromLatin1(price));
    return a;
}

} // namespace

class AccountPrintout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // With no accounts each of the three blocks still prints its heading between rules, giving 15
    // lines. The arguments are services, modifiers, payments, the language code and the decimal
    // symbol.
    void emptyPlanPrintsThreeHeadings() {
        const QList<PrintedLine> lines = accountsPrintout({}, {}, {}, 0, '.');
        QCOMPARE(lines.size(), 15);
        const QString rule(130, '-');
        QStringList texts, fonts;
        for (const PrintedLine &l : lines) {
            texts << columnsOf(l);
            fonts << fontOf(l);
        }
        // Two blank lines, the rule of 130 dashes, then the Services heading at column 8 with Unit
        // Price at column 27.
        QCOMPARE(texts.mid(0, 5),
                 QStringList({"", "", rule, "       Services           Unit Price", ""}));
        QCOMPARE(texts[7], rule);
        QCOMPARE(texts[12], rule);
        QCOMPARE(texts[13], QString("       Payments"));
        // The first rule in the printer's own font; the next ones in the heading font still in
        // force after an empty block.
        QCOMPARE(fonts[2], QString("Arial 10"));
        QCOMPARE(fonts[3], QString("Arial 12 bold"));
        QCOMPARE(fonts[7], QString("Arial 12 bold"));
    }

    // Language code 0 gives English headings and Y/N flags, and 1000 gives French ones with O/N.
    // The decimal symbol, passed separately, replaces the point in prices.
    void figuresRightAlignedFlagsAtTheirColumns_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("decimal");
        QTest::addColumn<QString>("service");
        QTest::addColumn<QString>("modifier");
        QTest::addColumn<QString>("heading");
        QTest::newRow("English") << 0 << "."
                                 << "       Breakfast              12.5"
                                 << "       Discount                  0            -10             "
                                    "  Y         N         Y"
                                 << "       Modifiers              Fixed            Rate           "
                                    "Included   Add up     Printed";
        QTest::newRow("French") << 1000 << ","
                                << "       Breakfast              12,5"
                                << "       Discount                  0            -10              "
                                   " O         N         O"
                                << "       Modificateurs          Forfait          Taux           "
                                   "Compris    Cumulé     Imprimé";
    }
    void figuresRightAlignedFlagsAtTheirColumns() {
        QFETCH(int, lg);
        QFETCH(QString, decimal);
        QFETCH(QString, service);
        QFETCH(QString, modifier);
        QFETCH(QString, heading);
        AccountEntry m;
        m.name = "Discount";
        m.Rate = Currency::fromWhole(-10);
        m.Included = true;
        m.Printed = true;
        AccountEntry p;
        p.name = "Card";
        const QList<PrintedLine> lines =
            accountsPrintout({serviceAccount("Breakfast", "12.5")}, {m}, {p}, lg, decimal.front());
        QCOMPARE(columnsOf(lines[5]), service);
        QCOMPARE(fontOf(lines[5]), QString("Courier New 10"));
        QCOMPARE(fontOf(lines[8]), QString("Courier New 10")); // the rule after a full block
        QCOMPARE(columnsOf(lines[9]), heading);
        // The unset Fixed prints as 0 and the Rate of -10 as a whole number, both right-aligned.
        // The flags print Y or O for true and N for false, in the order Included, Add up, Printed.
        QCOMPARE(columnsOf(lines[11]), modifier);
        QCOMPARE(columnsOf(lines.last()), QString("       Card"));
    }

    // Ending at column 34, a 14-character figure would start at column 21, yet it is expected
    // whole at column 25. The one-character zero still ends at column 34.
    void wideFigurePrintsWholeAtItsColumn() {
        const QList<PrintedLine> lines = accountsPrintout(
            {serviceAccount("Hall", "123456789012.5"), serviceAccount("Zero", "0")}, {}, {}, 0,
            '.');
        QCOMPARE(lines[5].cells[1], std::pair(25, QString("123456789012.5")));
        QCOMPARE(columnsOf(lines[6]), QString("       Zero                      0"));
    }
};

QDL_TEST(AccountPrintout)
#include "tst_AccountPrintout.moc"
