// The column printer: cells at character columns, a passed column continued on the next line,
// nothing clipped, a new page when a line does not fit; and the job read back from its PDF.
#include "TestMain.h"

#include "gui/platform/LinePrinter.h"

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

    // A title row drawn back at the right edge: a title that would pass the printable width
    // ends at it, the others keep their columns; without the rule it runs off.
    void titlesDrawnBackAtTheRightEdge() {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const double width = printer.pageLayout().paintRectPixels(printer.resolution()).width();
        PrintedLine title;
        title.fontSize = 12;
        title.bold = true;
        QFont bold(title.fontName);
        bold.setPointSize(12);
        bold.setBold(true);
        const double unit = QFontMetricsF(bold, &printer).averageCharWidth();
        const int last = int(width / unit) - 2; // starts inside, ends outside
        title.cells = {{1, QStringLiteral("Modifiers")},
                       {last - 20, QStringLiteral("Add")},
                       {last, QStringLiteral("Printed")}};
        QList<PlacedText> placed = layOutLines({title}, printer);
        QVERIFY(placed[2].rect.right() > width);
        title.drawnBackAtRightEdge = true;
        placed = layOutLines({title}, printer);
        QCOMPARE(placed.size(), 3);
        QCOMPARE(placed[0].rect.left(), 0.0);
        QCOMPARE(placed[1].rect.left(), (last - 21) * unit);
        QVERIFY(qAbs(placed[2].rect.right() - width) < 0.01);
        QCOMPARE(placed[2].rect.top(), placed[1].rect.top());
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
