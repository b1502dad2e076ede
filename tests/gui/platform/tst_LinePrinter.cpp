// The column printer: cells at character columns, a passed column continued on the next line,
// nothing clipped, a new page when a line does not fit; and the job read back from its PDF.
#include "TestMain.h"

#include "gui/platform/LinePrinter.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

using namespace qdl;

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
        QCOMPARE(placed[1].rect.left(), 9 * metrics.averageCharWidth());
        QCOMPARE(placed[0].rect.top(), placed[1].rect.top());
        // "12.50" ends past column 12: "passed" goes to column 12 of the next line, whole.
        QCOMPARE(placed[2].rect.left(), 11 * metrics.averageCharWidth());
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
        title.cells = {{41, QStringLiteral("Day")}};
        title.columnFontName = QStringLiteral("Courier New");
        title.columnFontSize = 10;
        const QList<PlacedText> placed = layOutLines({title}, printer);
        QFont unit(QStringLiteral("Courier New"));
        unit.setPointSize(10);
        QCOMPARE(placed[0].rect.left(), 40 * QFontMetricsF(unit, &printer).averageCharWidth());
        QCOMPARE(placed[0].font.pointSize(), 12); // the text keeps its own font
    }

    // A heading row that counts its columns in letter widths: the unit is the weighted average
    // of the font's lower-case letters and space, which for the headings' Arial 12 bold is about
    // 5.74 pt (980 of its 2048 units to the em), narrower than the average over every sign that
    // the font reports; a fixed-pitch font has one width for both.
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
        heading.columnsInLetterWidths = true;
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
