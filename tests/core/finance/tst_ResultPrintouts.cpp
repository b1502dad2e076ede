// The printed results as lines at character columns: fonts, columns, signed figures, totals,
// long names and figures printed whole, and the sections or groups of a print of the selection.
#include "TestMain.h"

#include "ResultsPlan.h"
#include "core/finance/ResultPrintouts.h"

using namespace qdl;
using namespace qdltest;

namespace {

// A line as "font size[b]: col=text col=text".
QString described(const PrintedLine &l) {
    // Bold adds a "b" after the size. A line with no cells ends at the colon, as the empty lines
    // in the expectations show.
    QString text = l.fontName + QLatin1Char(' ') + QString::number(l.fontSize) +
                   (l.bold ? QStringLiteral("b") : QString()) + QLatin1Char(':');
    for (const auto &[column, cell] : l.cells)
        text += QStringLiteral(" %1=%2").arg(column).arg(cell);
    return text;
}

QStringList described(const QList<PrintedLine> &lines) {
    QStringList out;
    for (const PrintedLine &l : lines)
        out << described(l);
    return out;
}

// Language 0 and 2 decimals give English column headings and figures like 20.00, against the
// French heading's 1000 and 1 further down.
const ResultPrintHeading English{QStringLiteral("Friday, 11 December 2026"),
                                 QStringLiteral("Posted"), 0, 2};

} // namespace

class ResultPrintouts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aGroupWithSignedMembers() {
        ResultsPlan s;
        // With a single triple Breakfast is posted only, so the Posted print shows 20.00 for its
        // day.
        s.account("Designation", "Breakfast", {20, 0, 0});
        s.account("Modification", "Discount", {12.5, 0, -1234567890123.5});
        ResultAccounts accounts;
        QVERIFY(readResultAccounts(s.g.Cnt_DB, accounts).ok());
        // Members print in the given order. Gone names no account and gets no line.
        const QList<ResultGroup> groups{{QStringLiteral("Lodging"),
                                         {{QStringLiteral("Discount"), true, QStringLiteral("-")},
                                          {QStringLiteral("Breakfast"), true, QStringLiteral("+")},
                                          {QStringLiteral("Gone"), true, QStringLiteral("+")}}}};
        const QStringList lines =
            described(printByGroupsLines(accounts, groups, FigureChoice::Posted, English));
        // Discount's "-" flips its figures: 12.5 gives -12.50, and the year's -1234567890123.5
        // gives 1234567890123.50. That figure is sixteen characters, printed whole in a column
        // where the others take fifteen. TOTAL day is 20 − 12.5 = 7.50, and names are filled to 30
        // columns with dots.
        QCOMPARE(lines, QStringList({
                            "Arial 12b: 5=Friday, 11 December 2026  :  Posted",
                            "Courier New 10:",
                            "Courier New 10: 1=" + QString(90, QLatin1Char('-')),
                            "Arial 12b: 5=Lodging 41=            Day 60=          Month "
                            "82=           Year",
                            "Courier New 10:",
                            "Courier New 10: 5=Discount...................... 35=         -12.50 "
                            "55=           0.00 75=1234567890123.50",
                            "Courier New 10: 5=Breakfast..................... 35=          20.00 "
                            "55=           0.00 75=           0.00",
                            "Courier New 10:",
                            "Courier New 10b: 5=TOTAL......................... 35=           7.50 "
                            "55=           0.00 75=1234567890123.50",
                        }));
    }

    // Only four lines are expected: the date heading, an empty line, the rule and Empty's title.
    // Nothing of Next follows.
    void aGroupWithoutMembersEndsThePrint() {
        ResultAccounts accounts;
        const QList<ResultGroup> groups{{QStringLiteral("Empty"), {}},
                                        {QStringLiteral("Next"), {}}};
        const QStringList lines =
            described(printByGroupsLines(accounts, groups, FigureChoice::Posted, English));
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines.last().startsWith("Arial 12b: 5=Empty"));
    }

    void detailOfTheThreeSections() {
        ResultsPlan s;
        // At exactly 30 characters, the name leaves no room for dots.
        const QString thirty(30, QLatin1Char('N'));
        // Together adds posted and not posted: 1+1, 2+1 and 3+1 give 2.0, 3.0 and 4.0 with one
        // decimal.
        s.account("Designation", thirty, {1, 2, 3}, {1, 1, 1});
        // Longer than 30 columns, this name is printed whole here, unlike in the notes file, where
        // names are cut.
        s.account("Designation", "A name longer than its thirty columns", {1, 1, 1});
        s.account("Payment", "C", {-4, 0, 0});
        ResultAccounts accounts;
        QVERIFY(readResultAccounts(s.g.Cnt_DB, accounts).ok());
        const ResultPrintHeading french{QStringLiteral("vendredi 11 décembre 2026"),
                                        QStringLiteral("Ensemble"), 1000, 1};
        const QStringList lines =
            described(printDetailLines(accounts, FigureChoice::Together, french));
        QVERIFY(lines.contains("Courier New 10: 5=" + thirty +
                               " 35=            2.0 "
                               "55=            3.0 75=            4.0"));
        QVERIFY(lines.contains("Courier New 10: 5=A name longer than its thirty columns "
                               "35=            1.0 55=            1.0 75=            1.0"));
        QVERIFY(lines.contains("Courier New 10: 5=C............................. "
                               "35=           -4.0 55=            0.0 75=            0.0"));
        // The French headings sit at other columns (39, 61, 81) than the English ones (41, 60,
        // 82).
        QVERIFY(lines.contains("Arial 12b: 5=Services 39=           Jour 61=           Mois "
                               "81=             An"));
        // No modifiers: the title's font stays for the empty line and rule of the payments.
        int modifiers = -1;
        for (int i = 0; i < lines.size() && modifiers < 0; ++i)
            if (lines.at(i).startsWith(QStringLiteral("Arial 12b: 5=Modificateurs")))
                modifiers = i;
        QVERIFY(modifiers > 0);
        QCOMPARE(lines.at(modifiers + 1), QStringLiteral("Arial 12b:"));
        QVERIFY(lines.at(modifiers + 2).startsWith("Arial 12b: 1=---"));
        // The print ends with the payments' bold total, -4.0 from C alone.
        QCOMPARE(lines.last(), QStringLiteral("Courier New 10b: 5=TOTAL......................... "
                                              "35=           -4.0 55=            0.0 "
                                              "75=            0.0"));

        // The selection: the section of the view alone.
        const QStringList payments =
            described(printDetailLines(accounts, FigureChoice::Together, french, QChar('P')));
        // With 'P' only the payments print. The date heading, empty line and rule come first, so
        // the section title is at index 3.
        QCOMPARE(payments.size(), 8);
        QVERIFY(payments.at(3).startsWith("Arial 12b: 5=Paiements"));
    }
};

QDL_TEST(ResultPrintouts)
#include "tst_ResultPrintouts.moc"
