// The figures of the financial results: the number format, the number of decimals, and the lines
// of each view for each choice of figures, read from a real plan.
#include "TestMain.h"

#include "ResultsPlan.h"
#include "core/finance/ResultViews.h"

using namespace qdl;
using namespace qdltest;

namespace {

// Callers pass text that Currency::parse accepts, because the parsed value is dereferenced with no
// check.
Currency amount(const char *text) {
    return *Currency::parse(QString::fromLatin1(text));
}

// The lines as "name d/m/y" with two decimals.
QStringList shown(const QList<ResultLine> &lines) {
    // Each line becomes one string of its day, month and year figures, always with a period as the
    // separator so the expected strings do not depend on the region. For example, Room with posted
    // 12.5, null and 100 reads "Room 12.50/0.00/100.00".
    QStringList out;
    for (const ResultLine &l : lines)
        out << l.name + QLatin1Char(' ') + SetDecimal(l.figures.day, 2, QLatin1Char('.')) +
                   QLatin1Char('/') + SetDecimal(l.figures.month, 2, QLatin1Char('.')) +
                   QLatin1Char('/') + SetDecimal(l.figures.year, 2, QLatin1Char('.'));
    return out;
}

} // namespace

class ResultFigures : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows round halves away from zero ("2.345" gives "2.35", "-2.345" gives "-2.35", "2.5"
    // and "3.5" give "3" and "4"). A negative that rounds to zero loses its sign. Any count of
    // decimals outside 0 to 2 gives empty text.
    void setDecimal_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("text");
        QTest::newRow("0 decimals") << "1234.56" << 0 << "."
                                    << "1235";
        QTest::newRow("1 decimal") << "1234.56" << 1 << "."
                                   << "1234.6";
        QTest::newRow("2 decimals") << "1234.56" << 2 << "."
                                    << "1234.56";
        QTest::newRow("negative, 0") << "-12.34" << 0 << "."
                                     << "-12";
        QTest::newRow("negative, 1") << "-12.34" << 1 << "."
                                     << "-12.3";
        QTest::newRow("zero, 0") << "0" << 0 << "."
                                 << "0";
        QTest::newRow("zero, 1") << "0" << 1 << "."
                                 << "0.0";
        QTest::newRow("zero, 2") << "0" << 2 << "."
                                 << "0.00";
        QTest::newRow("half up") << "2.345" << 2 << "."
                                 << "2.35";
        QTest::newRow("half of a negative") << "-2.345" << 2 << "."
                                            << "-2.35";
        QTest::newRow("half to a whole") << "2.5" << 0 << "."
                                         << "3";
        QTest::newRow("even half to a whole") << "3.5" << 0 << "."
                                              << "4";
        QTest::newRow("a negative that rounds to 0") << "-0.004" << 2 << "."
                                                     << "0.00";
        QTest::newRow("12.4 without decimals") << "12.4" << 0 << "."
                                               << "12";
        QTest::newRow("large, written in full") << "123456789012.3456" << 2 << "."
                                                << "123456789012.35";
        QTest::newRow("French decimal comma") << "-12.5" << 2 << ","
                                              << "-12,50";
        QTest::newRow("3 decimals: nothing") << "12.5" << 3 << "."
                                             << "";
        QTest::newRow("-1 decimals: nothing") << "12.5" << -1 << "."
                                              << "";
    }
    // Only the first character of the symbol column is passed as the decimal symbol.
    void setDecimal() {
        QFETCH(QString, value);
        QFETCH(int, decimals);
        QFETCH(QString, symbol);
        QFETCH(QString, text);
        QCOMPARE(SetDecimal(*Currency::parse(value), decimals, symbol.at(0)), text);
    }

    // With no symbol given, SetDecimal takes the decimal symbol from the SystemInfo in force,
    // which the ScopedOverride replaces with the fake until the end of the test.
    void systemDecimalSymbol() {
        FakeSystem system;
        system.regionalFacts.decimalSymbol = QStringLiteral(",");
        const ScopedOverride<SystemInfo> french(&system);
        QCOMPARE(SetDecimal(amount("1234.5"), 2), QStringLiteral("1234,50"));
    }

    // An empty option means 2 decimals and a letter means 0. A fraction rounds half to even, so
    // "2.5" and "1.5" both give 2. Leading blanks are skipped, and a negative count comes back
    // unchanged.
    void decimalCount_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("count");
        QTest::newRow("empty") << "" << 2;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("2") << "2" << 2;
        QTest::newRow("3") << "3" << 3;
        QTest::newRow("a letter") << "a" << 0;
        QTest::newRow("a half to even, down") << "2.5" << 2;
        QTest::newRow("a half to even, up") << "1.5" << 2;
        QTest::newRow("blanks before") << " 1" << 1;
        QTest::newRow("negative") << "-1" << -1;
    }
    void decimalCount() {
        QFETCH(QString, option);
        QFETCH(int, count);
        QCOMPARE(qdl::decimalCount(option), count);
    }

    // Choice 1 reads the not-posted counters, 2 the posted ones, and 3 their sum: Room's day is
    // 12.50 + 7.25 = 19.75 and its year 100 + -5 = 95. In the group view a "-" member flips the
    // sign, so Discount's 2 shows as -2. Lines come out in name order, with Breakfast before Room
    // although Room was added first.
    void figuresByChoiceAndView_data() {
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("missing");
        const int nc = 1, posted = 2, together = 3;
        QTest::newRow("services, not posted")
            << "S" << nc << QStringList{"Breakfast 1.00/2.00/3.00", "Room 7.25/0.00/-5.00"} << 0;
        QTest::newRow("services, posted")
            << "S" << posted << QStringList{"Breakfast 10.00/20.00/30.00", "Room 12.50/0.00/100.00"}
            << 0;
        QTest::newRow("services, together")
            << "S" << together
            << QStringList{"Breakfast 11.00/22.00/33.00", "Room 19.75/0.00/95.00"} << 0;
        QTest::newRow("modifiers")
            << "M" << posted << QStringList{"Discount 2.00/10.00/50.00"} << 0;
        QTest::newRow("payments, empty table") << "P" << posted << QStringList{} << 0;
        QTest::newRow("group, signs and missing members")
            << "G" << posted
            << QStringList{"Breakfast 10.00/20.00/30.00", "Discount -2.00/-10.00/-50.00",
                           "Room 12.50/0.00/100.00"}
            << 2;
        QTest::newRow("group, together")
            << "G" << together
            << QStringList{"Breakfast 11.00/22.00/33.00", "Discount -2.00/-10.00/-50.00",
                           "Room 19.75/0.00/95.00"}
            << 2;
    }
    void figuresByChoiceAndView() {
        QFETCH(QString, view);
        QFETCH(int, choice);
        QFETCH(QStringList, lines);
        QFETCH(int, missing);
        ResultsPlan s;
        // The first triple fills the posted counters and the second the not-posted ones, as the
        // "nc" part of counters() shows below. A null posted month is shown as 0.00.
        s.account("Designation", "Room", {12.5, QVariant(), 100}, {7.25, QVariant(), -5});
        s.account("Designation", "Breakfast", {10, 20, 30}, {1, 2, 3});
        s.account("Modification", "Discount", {2, 10, 50}, {0, 0, 0});
        s.member("Lodging", "Room", "+");
        s.member("Lodging", "Breakfast", "+");
        s.member("Lodging", "Discount", "-");
        // Together with "Room " below, these make missing 2. The member with no name is not
        // counted, and the "Other" group is never drawn.
        s.member("Lodging", "room", "+");     // letter case counts: no such account
        s.member("Lodging", "Room ", "+");    // nor with a blank
        s.member("Lodging", QVariant(), "+"); // no name: neither shown nor counted
        s.member("Other", "Room", "+");

        ResultViewLines out;
        QVERIFY(drawResultView(s.g.Cnt_DB, view.at(0), FigureChoice(choice),
                               QStringLiteral("Lodging"), out)
                    .ok());
        QCOMPARE(shown(out.lines), lines);
        QCOMPARE(out.missing, missing);
    }

    // Drawing with both choices sums posted 0/5/0 and not-posted null/1/1 into 0/6/1. Only the
    // posted nulls of the drawn view's accounts are written as 0. The not-posted nulls stay null,
    // and so does the Payment account, which the 'S' view leaves alone.
    void drawingAViewOfAccountsMakesNullPostedCountersZero() {
        ResultsPlan s;
        s.account("Designation", "Room", {QVariant(), 5, QVariant()}, {QVariant(), 1, 1});
        s.account("Payment", "Cash", {QVariant(), 1, 1});
        ResultViewLines out;
        QVERIFY(drawResultView(s.g.Cnt_DB, QLatin1Char('S'), FigureChoice::Together, QString(), out)
                    .ok());
        QCOMPARE(shown(out.lines), QStringList{"Room 0.00/6.00/1.00"});
        QCOMPARE(s.counters("Designation", "Room"), QStringLiteral("0/5/0 nc null/1/1"));
        QCOMPARE(s.counters("Payment", "Cash"), QStringLiteral("null/1/1 nc 0/0/0"));
    }

    // A consulting station draws the same figures, 0.00 for a null, but its posted counters keep
    // their null.
    void aConsultingStationWritesNothingWhenItDraws() {
        ResultsPlan s(QDate(2026, 12, 11), ConnectMode::Consult);
        s.account("Designation", "Room", {QVariant(), 5, 5});
        ResultViewLines out;
        QVERIFY(drawResultView(s.g.Cnt_DB, QLatin1Char('S'), FigureChoice::Posted, QString(), out)
                    .ok());
        QCOMPARE(shown(out.lines), QStringList{"Room 0.00/5.00/5.00"});
        QCOMPARE(s.counters("Designation", "Room"), QStringLiteral("null/5/5 nc 0/0/0"));
    }

    // A group name with a quote, a semicolon and a comment marker finds its member exactly. A name
    // shaped to widen a textual query finds nothing, so the name reaches the query as a bound
    // value.
    void theGroupNameIsBoundAsItIs() {
        ResultsPlan s;
        s.account("Designation", "Room", {1, 1, 1});
        s.member("It's; --", "Room", "+");
        ResultViewLines out;
        QVERIFY(drawResultView(s.g.Cnt_DB, QLatin1Char('G'), FigureChoice::Posted,
                               QStringLiteral("It's; --"), out)
                    .ok());
        QCOMPARE(out.lines.size(), 1);
        QVERIFY(drawResultView(s.g.Cnt_DB, QLatin1Char('G'), FigureChoice::Posted,
                               QStringLiteral("' OR 1=1 --"), out)
                    .ok());
        QCOMPARE(out.lines.size(), 0);
    }

    // When a service and a payment share a name, the group's line takes the service figures, 1
    // rather than 5.
    void aServiceIsFoundBeforeAPaymentOfTheSameName() {
        ResultsPlan s;
        s.account("Payment", "Voucher", {5, 5, 5});
        s.account("Designation", "Voucher", {1, 1, 1});
        s.member("G", "Voucher", "+");
        ResultViewLines out;
        QVERIFY(drawResultView(s.g.Cnt_DB, QLatin1Char('G'), FigureChoice::Posted,
                               QStringLiteral("G"), out)
                    .ok());
        QCOMPARE(shown(out.lines), QStringList{"Voucher 1.00/1.00/1.00"});
    }

    // Totals add the figures as rounded for display. 0.4 shows as 0 twice and totals 0, not the 1
    // that 0.8 would round to. 0.005 shows as 0.01 twice and totals 0.02, not 0.01. With 3
    // decimals nothing is shown, so the total is "0". No lines also give "0".
    void totalsAddTheFiguresAsShown_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QStringList>("figures");
        QTest::addColumn<QString>("day");
        QTest::newRow("0.40 twice, no decimals") << 0 << QStringList{"0.4", "0.4"} << "0";
        QTest::newRow("signs, 2 decimals") << 2 << QStringList{"-12.5", "20"} << "7.50";
        QTest::newRow("halves, 2 decimals") << 2 << QStringList{"0.005", "0.005"} << "0.02";
        QTest::newRow("no figures: 3 decimals") << 3 << QStringList{"1", "2"} << "0";
        QTest::newRow("no lines") << 2 << QStringList{} << "0";
    }
    void totalsAddTheFiguresAsShown() {
        QFETCH(int, decimals);
        QFETCH(QStringList, figures);
        QFETCH(QString, day);
        QList<ResultLine> lines;
        for (const QString &f : figures)
            lines.append({QStringLiteral("x"), {*Currency::parse(f), {}, {}}});
        FakeSystem system;
        const ScopedOverride<SystemInfo> facts(&system);
        // Index 0 is the total of the day column.
        QCOMPARE(gridTotalTexts(lines, decimals)[0], day);
    }
};

QDL_TEST(ResultFigures)
#include "tst_ResultFigures.moc"
