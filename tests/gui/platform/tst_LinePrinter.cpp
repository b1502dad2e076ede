// The column printer: cells at character columns, a passed column continued on the next line,
// nothing clipped, a new page when a line does not fit; and the job read back from its PDF.
#include "TestMain.h"

#include "InvoicePlan.h"
#include "PdfText.h"
#include "core/accounts/AccountGroups.h"
#include "core/accounts/AccountPrintout.h"
#include "core/customers/ListPrintout.h"
#include "core/finance/RegisterPrintout.h"
#include "core/finance/ResultPrintouts.h"
#include "core/reports/AlarmPrintout.h"
#include "core/reports/HistoryPrintout.h"
#include "core/strings/ResText.h"
#include "gui/platform/LinePrinter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

using namespace qdl;
using namespace qdltest;

namespace {

// The fonts that the printouts' columns count in.
struct ColumnFont {
    const char *family;
    int size;
    bool bold;
};
constexpr ColumnFont Arial10{"Arial", 10, false};
constexpr ColumnFont Arial12{"Arial", 12, false};
constexpr ColumnFont Arial12Bold{"Arial", 12, true};
constexpr ColumnFont Courier10{"Courier New", 10, false};

// The letter average of `font` on `printer`, in points.
double unitOf(const ColumnFont &font, QPrinter &printer) {
    QFont f(QString::fromLatin1(font.family));
    f.setPointSize(font.size);
    f.setBold(font.bold);
    return letterAverageWidth(QFontMetricsF(f, &printer)) * 72 / printer.resolution();
}

// A word of a printout that starts a cell: the cell's column and the font its line counts the
// columns in; where it must stand, within `slack` points.
struct Place {
    QString word;
    int column;
    ColumnFont font;
    double slack = 0.5;
};

// A title right-aligned over a field of figures: the point from the printable area's left edge
// where it ends, and the figure whose field must hold it.
struct TitleEnd {
    QString word;
    double end;
    QString figure;
};

struct Printout {
    QList<PrintedLine> lines;
    QList<Place> places;
    QList<TitleEnd> titles;
    // The group list's accounts at column 47 of Courier New 10: 96 columns of it are wider than
    // the printable width of A4, so that a name of 50 characters reaches into the margin.
    bool intoTheMargin = false;
};

// Remarks and addresses as long as the printouts let them through: a 40-character address and
// running text that the printouts cut into their longest remark lines.
const QString LongAddress = QStringLiteral("reservations.department@grandhotel.co.uk");
const QString LongRemark = QStringLiteral(
    "Arrives late by the night train from the coast and asks for a quiet room on the garden "
    "side, away from the lift, with an extra blanket and breakfast served at seven.");
// A 50-character account name, the most an account holds.
const QString LongAccount = QStringLiteral("Continental breakfast with eggs served in the room");

Current_Booking booking(const QString &name, const QString &email, const QString &remark) {
    Current_Booking b;
    b.Res_L = QStringLiteral("Room 12");
    b.DD_L = QDate(2026, 12, 11);
    b.DF_L = QDate(2026, 12, 14);
    b.Nom_L = name;
    b.Email_L = email;
    b.Rem_L = remark;
    b.Split_L = QStringLiteral("0");
    b.GroupId_L = QStringLiteral("C");
    return b;
}

Printout printoutOf(const QString &family) {
    const auto text = [](int id) { return Res_Text(id); };
    const auto first = [](const QString &cell) { return cell.trimmed().section(u' ', 0, 0); };
    Printout p;
    if (family == QLatin1String("customer and agent lists")) {
        p.lines = listPrintout(ListPrintStyle::Customers, text(277) + QStringLiteral("11/12/2026"),
                               {{QStringLiteral("Ashdown"), LongAddress, LongRemark}});
        p.places = {{first(text(277)), 9, Arial12},
                    {QStringLiteral("Ashdown"), 10, Arial10},
                    {LongAddress, 40, Arial10},
                    {QStringLiteral("Arrives"), 40, Arial10}};
    } else if (family == QLatin1String("black list")) {
        p.lines = listPrintout(ListPrintStyle::BlackList, text(247) + QStringLiteral("11/12/2026"),
                               {{QStringLiteral("Blackmore"), QString(), LongRemark}});
        p.places = {{first(text(247)), 9, Arial12}, {QStringLiteral("Arrives"), 45, Arial10}};
    } else if (family == QLatin1String("alarm list")) {
        AlarmState state = alarmStateOn(QDate(2026, 12, 11), {"0", "0", "0", "0"}, false);
        state.RS_Alarm = {booking(QStringLiteral("Carrington"), LongAddress, LongRemark)};
        p.lines = alarmPrintout(state, {});
        p.places = {{first(text(238)), 8, Arial12},
                    {first(text(244)), 10, Arial10},
                    {QStringLiteral("Carrington"), 50, Arial10},
                    {LongAddress, 80, Arial10}};
    } else if (family == QLatin1String("history printout")) {
        // The last cell of a booking line goes on below where it does not fit.
        p.lines = historyPrintout({booking(QStringLiteral("Dunmore"),
                                           QStringLiteral("dunmore@mail.fr"), LongRemark),
                                   booking(QStringLiteral("Ellery"), LongAddress, QString())},
                                  SplitPartIndex(), 757, 0, QDate(2026, 12, 11))
                      .lines;
        p.places = {{first(text(399)), 9, Arial12},
                    {first(text(757)), 10, Arial10},
                    {QStringLiteral("Dunmore"), 58, Arial10},
                    {QStringLiteral("dunmore@mail.fr"), 88, Arial10},
                    {QStringLiteral("Arrives"), 58, Arial10}};
    } else if (family == QLatin1String("account lists")) {
        AccountEntry service;
        service.name = LongAccount;
        AccountEntry modifier;
        modifier.name = QStringLiteral("Discount");
        p.lines = accountsPrintout({service}, {modifier}, {}, 0, u'.');
        // The headings keep the places they had.
        p.places = {{text(433), 8, Arial12Bold, 0.1},
                    {first(text(426)), 27, Arial12Bold, 0.1},
                    {text(565), 85, Arial12Bold, 0.1},
                    {first(LongAccount), 8, Courier10},
                    {QStringLiteral("Discount"), 8, Courier10}};
    } else if (family == QLatin1String("group lists")) {
        InvoicePlan plan;
        plan.exec("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES (?, ?, ?)",
                  {QStringLiteral("Lodging"), LongAccount, QStringLiteral("+")});
        if (!groupsPrintout(plan.station, GroupKind::Accounting, 0, p.lines).ok())
            p.lines.clear();
        p.intoTheMargin = true;
        p.places = {{first(text(750)), 10, Arial12Bold},
                    {text(583), 47, Arial12Bold},
                    {QStringLiteral("Lodging"), 10, Courier10},
                    {first(LongAccount), 47, Courier10}};
    } else if (family == QLatin1String("registers")) {
        RegisterSection section = registerSectionTexts(QStringLiteral("PdIv"), false, 0);
        section.rows = {{QStringLiteral("Room"), QStringLiteral("-12"), QStringLiteral("Fairbanks"),
                         QStringLiteral("11/12/2026"), QStringLiteral("120.00")}};
        section.total = QStringLiteral("120.00");
        p.lines =
            registerPrintout(QStringLiteral("Tuesday"), QStringLiteral("Friday"), {section}, 0);
        // The titles over the rows count in the rows' unit and keep the places they had.
        p.places = {{text(296), 2, Arial12Bold},
                    {first(section.heading), 4, Arial12Bold},
                    {text(334), 5, Courier10, 0.1},
                    {text(276), 35, Courier10, 0.1},
                    {QStringLiteral("Room"), 5, Courier10},
                    {QStringLiteral("Fairbanks"), 35, Courier10}};
    } else {
        const int lg = family.endsWith(QLatin1String("French")) ? 1000 : 0;
        ResultAccounts accounts;
        AccountCounters breakfast;
        breakfast.name = QStringLiteral("Breakfast");
        breakfast.Day = Currency::fromWhole(11);
        breakfast.Month = Currency::fromWhole(222);
        breakfast.Year = Currency::fromWhole(3333);
        accounts.of(AccountKind::Service) << breakfast;
        p.lines = printDetailLines(
            accounts, FigureChoice::Posted,
            {QStringLiteral("Friday, 11 December 2026"), QStringLiteral("Posted"), lg, 2},
            QChar(u'S'));
        p.places = {{QStringLiteral("Friday,"), 5, Arial12Bold},
                    {Res_Text(433 + lg), 5, Arial12Bold},
                    {QStringLiteral("Breakfast") + QString(21, u'.'), 5, Courier10}};
        // Each title ends inside the field of the figures it names.
        const QString day = QStringLiteral("11.00"), month = QStringLiteral("222.00"),
                      year = QStringLiteral("3333.00");
        p.titles = lg ? QList<TitleEnd>{{Res_Text(1554), 280.9, day},
                                        {Res_Text(1555), 408.6, month},
                                        {Res_Text(1556), 518.3, year}}
                      : QList<TitleEnd>{{Res_Text(554), 291.7, day},
                                        {Res_Text(555), 408.1, month},
                                        {Res_Text(556), 527.0, year}};
    }
    return p;
}

} // namespace

class LinePrinter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cellsAtColumnsAndPassedColumnsOnTheNextLine() {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        PrintedLine line;
        line.cells = {{1, QStringLiteral("Name")},
                      {10, QStringLiteral("12.50")},
                      {12, QStringLiteral("passed")}};
        const QList<PlacedText> placed = layOutLines({line}, printer);
        QCOMPARE(placed.size(), 3);
        const QFontMetricsF metrics(placed[0].font, &printer);
        QCOMPARE(placed[1].rect.left(), 9 * letterAverageWidth(metrics));
        QCOMPARE(placed[0].rect.top(), placed[1].rect.top());
        // "12.50" ends past column 12: "passed" goes to column 12 of the next line, whole.
        QCOMPARE(placed[2].rect.left(), 11 * letterAverageWidth(metrics));
        QVERIFY(placed[2].rect.top() > placed[1].rect.top());
        QCOMPARE(placed[2].text, QStringLiteral("passed"));
        QCOMPARE(rightAlignedColumn(20, 10, QStringLiteral("12.50")), 16);
        QCOMPARE(rightAlignedColumn(20, 3, QStringLiteral("12345.50")), 18);
    }

    void columnsInTheUnitOfAnotherFont() {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        PrintedLine title;
        title.fontSize = 12;
        title.bold = true;
        title.cells = {{35, QStringLiteral("Customer")}};
        title.columnFontName = QStringLiteral("Courier New");
        title.columnFontSize = 10;
        const QList<PlacedText> placed = layOutLines({title}, printer);
        QFont unit(QStringLiteral("Courier New"));
        unit.setPointSize(10);
        QCOMPARE(placed[0].rect.left(), 34 * letterAverageWidth(QFontMetricsF(unit, &printer)));
        QCOMPARE(placed[0].font.pointSize(), 12); // the text keeps its own font
    }

    // Every line counts its columns in letter widths: the unit is the weighted average of the
    // font's lower-case letters and space, which for Arial 12 bold is about 5.74 pt (980 of its
    // 2048 units to the em), narrower than the average over every sign that the font reports; a
    // fixed-pitch font has one width for both.
    void columnsInLetterWidths_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<double>("points"); // the letter average
        QTest::newRow("Arial 12 bold") << "Arial" << 12 << true << 980.2 / 2048 * 12;
        QTest::newRow("Arial 10") << "Arial" << 10 << false << 904.0 / 2048 * 10;
        QTest::newRow("Courier New 10") << "Courier New" << 10 << false << 6.0;
    }
    void columnsInLetterWidths() {
        QFETCH(QString, family);
        QFETCH(int, size);
        QFETCH(bool, bold);
        QFETCH(double, points);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        PrintedLine heading;
        heading.fontName = family;
        heading.fontSize = size;
        heading.bold = bold;
        heading.cells = {{8, QStringLiteral("Modifiers")}, {85, QStringLiteral("Printed")}};
        const QList<PlacedText> placed = layOutLines({heading}, printer);
        QCOMPARE(placed.size(), 2);
        const QFontMetricsF metrics(placed[0].font, &printer);
        const double unit = letterAverageWidth(metrics);
        const double pointsPerPixel = 72.0 / printer.resolution();
        QVERIFY2(qAbs(unit * pointsPerPixel - points) < 0.05,
                 qPrintable(QString::number(unit * pointsPerPixel)));
        QCOMPARE(placed[0].rect.left(), 7 * unit);
        QCOMPARE(placed[1].rect.left(), 84 * unit);
        QCOMPARE(placed[1].rect.top(), placed[0].rect.top());
        if (QFontInfo(placed[0].font).fixedPitch())
            QVERIFY(qAbs(unit - metrics.averageCharWidth()) < 0.01 * unit);
        else
            QVERIFY(unit < metrics.averageCharWidth());
    }

    // Every printout on A4 paper, read back from its PDF: one heading and one row item of each
    // start at their columns counted in the letter average of the font their line counts in;
    // the longest addresses, remark lines and account names end inside the printable width.
    void everyPrintoutInItsColumnUnit_data() {
        QTest::addColumn<QString>("family");
        for (const char *family : {"customer and agent lists", "black list", "alarm list",
                                   "history printout", "account lists", "group lists", "registers",
                                   "financial results English", "financial results French"})
            QTest::newRow(family) << QString::fromLatin1(family);
    }
    void everyPrintoutInItsColumnUnit() {
        QFETCH(QString, family);
        const Printout printout = printoutOf(family);
        QVERIFY(!printout.lines.isEmpty());
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setOutputFileName(dir.filePath(QStringLiteral("printout.pdf")));
        QVERIFY(printLines(printer, printout.lines));
        const QRectF area = printer.pageLayout().paintRect(QPageLayout::Point);
        const QList<PdfWord> words = pdfWords(printer.outputFileName());
        QVERIFY(!words.isEmpty());
        const auto wordOf = [&](const QString &text) -> const PdfWord * {
            for (const PdfWord &word : words)
                if (word.text == text)
                    return &word;
            return nullptr;
        };
        for (const Place &place : printout.places) {
            const PdfWord *word = wordOf(place.word);
            QVERIFY2(word, qPrintable(place.word));
            const double left = word->box.left() - area.left();
            const double column = (place.column - 1) * unitOf(place.font, printer);
            QVERIFY2(qAbs(left - column) < place.slack,
                     qPrintable(QStringLiteral("\"%1\" at %2 pt, column %3 at %4 pt")
                                    .arg(place.word)
                                    .arg(left)
                                    .arg(place.column)
                                    .arg(column)));
        }
        for (const TitleEnd &title : printout.titles) {
            const PdfWord *word = wordOf(title.word);
            const PdfWord *figure = wordOf(title.figure);
            QVERIFY(word && figure);
            const double end = word->box.right() - area.left();
            const double fieldEnd = figure->box.right() - area.left();
            QVERIFY2(qAbs(end - title.end) < 0.5 && end <= fieldEnd &&
                         word->box.left() - area.left() >=
                             fieldEnd - 15 * unitOf(Courier10, printer),
                     qPrintable(QStringLiteral("\"%1\" ends at %2 pt, its figures at %3 pt")
                                    .arg(title.word)
                                    .arg(end)
                                    .arg(fieldEnd)));
        }
        for (const PdfWord &word : words) {
            if (word.text.count(u'-') == word.text.size())
                continue; // the rules are as long as the printouts make them
            const double right = printout.intoTheMargin ? word.pageSize.width() : area.right();
            QVERIFY2(word.box.left() >= area.left() - 0.5 && word.box.right() <= right,
                     qPrintable(QStringLiteral("\"%1\" from %2 to %3 pt, ending at most at %4 pt")
                                    .arg(word.text)
                                    .arg(word.box.left())
                                    .arg(word.box.right())
                                    .arg(right)));
        }
    }

    void newPageWhenFull() {
        QTemporaryDir dir;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("list.pdf")));
        QList<PrintedLine> lines;
        for (int i = 1; i <= 200; ++i) {
            PrintedLine line;
            line.cells = {{5, QStringLiteral("line %1").arg(i)}};
            lines << line;
        }
        const QList<PlacedText> placed = layOutLines(lines, printer);
        QVERIFY(placed.last().page >= 2);
        QVERIFY(printLines(printer, lines));
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), printer.outputFileName(), QStringLiteral("-")});
        QVERIFY(text.waitForFinished());
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(out.contains(QStringLiteral("line 1\n")));
        QVERIFY(out.contains(QStringLiteral("line 200")));
        QCOMPARE(out.count(QChar('\f')), placed.last().page + 1);
    }
};

QDL_TEST(LinePrinter)
#include "tst_LinePrinter.moc"
