// The board's printout on a real plan, printed to a PDF file and read back: one page per screen
// of resource rows, the date of the day on each, the board put back afterwards.
#include "TestMain.h"

#include "PlanHeld.h"
#include "StationFixture.h"
#include "core/state/GlobalState.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/board/Board.h"
#include "gui/board/BoardPrinting.h"
#include "gui/platform/PrintDialogue.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>
#include <optional>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Today(2026, 3, 10);

QString roomName(int i) {
    return QStringLiteral("Room %1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

// A plan of `rooms` resources, one booking on each room (its guest named after the room), and a
// station that has it open on a board of 10 rows per screen.
class PrintFixture : public StationFixture {
public:
    explicit PrintFixture(int rooms) : StationFixture(Today) {
        withOptionsFile("[ScreenDrawing]\r\nResNb=10\r\n");
        withPlan(QStringLiteral("board.qdl"), Make::TablesAndViews);
        for (int i = 0; i < rooms && planOk(); ++i) {
            addResource(roomName(i), i % 6, i + 1);
            addBooking(roomName(i), Today.addDays(2), Today.addDays(6),
                       QStringLiteral("Guest%1").arg(i + 1, 2, 10, QLatin1Char('0')), i % 6);
        }
        error = planError();
        if (!error.isEmpty())
            return;

        setDefaultOptions(g, Today.addDays(-5));

        board = std::make_unique<Board>(g);
        board->Draw_Planning_Frame();
        board->resize(board->sizeHint());
        openPlan();
        if (!g.DB_Open)
            error = QStringLiteral("the plan does not open");
    }

    bool ok() const { return error.isEmpty(); }

    // Shows the board from row `r`, as a scroll of the user does.
    void showFrom(int r) {
        g.r = r;
        g.D = 0;
        g.D_Old = g.R_Old = -1;
        board->Dessiner_Ecran();
    }

    std::unique_ptr<Board> board;
    QString error;
};

// The text of each page of a PDF file.
QStringList pdfPages(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The horizontal span of the words of each page of a PDF file, in points.
QList<QPair<double, double>> pdfWordSpans(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QList<QPair<double, double>> spans;
    static const QRegularExpression tag(
        QStringLiteral("<page |<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\""));
    for (const QRegularExpressionMatch &m : tag.globalMatch(QString::fromUtf8(p.readAll()))) {
        if (m.captured(1).isEmpty()) {
            spans.append({1e9, 0});
        } else if (!spans.isEmpty()) {
            spans.last().first = std::min(spans.last().first, m.captured(1).toDouble());
            spans.last().second = std::max(spans.last().second, m.captured(2).toDouble());
        }
    }
    return spans;
}

} // namespace

class BoardPrinting : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pages_data() {
        QTest::addColumn<int>("rooms");
        QTest::addColumn<int>("startRow");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QList<int>>("firstRows"); // first resource row of each printed page

        QTest::newRow("30 rows") << 30 << 10 << false << QList<int>{0, 10, 20};
        QTest::newRow("25 rows") << 25 << 0 << false << QList<int>{0, 10, 20};
        QTest::newRow("21 rows") << 21 << 11 << false << QList<int>{0, 10, 20};
        QTest::newRow("4 rows") << 4 << 0 << false << QList<int>{0};
        QTest::newRow("page on the screen") << 30 << 12 << true << QList<int>{12};
    }
    void pages() {
        QFETCH(int, rooms);
        QFETCH(int, startRow);
        QFETCH(bool, selection);
        QFETCH(QList<int>, firstRows);

        PrintFixture f(rooms);
        QVERIFY2(f.ok(), qPrintable(f.error));
        f.g.Param_RefreshScreen = QStringLiteral("O"); // a consulting station's refresh
        f.g.Param_Update = QStringLiteral("N");
        f.showFrom(startRow);
        QCOMPARE(f.g.Nam_Nb, 10);
        QCOMPARE(f.g.Nb_Res, rooms);
        QCOMPARE(f.board->model.Res_Lib[0].Caption, roomName(startRow));

        ScriptedDialogs dialogs;
        dialogs.pdfPath = f.folder.file(QStringLiteral("board.pdf"));
        dialogs.printers.enqueue({true, selection});
        printBoard(f.g, *f.board);
        QVERIFY(f.g.Flg_OkCl);
        QCOMPARE(f.g.Is_It_Selection, selection);
        QCOMPARE(dialogs.printerOptions.size(), 1);
        QVERIFY(dialogs.printerOptions[0].selectionEnabled);
        QVERIFY(f.messages.shown.isEmpty());

        const QStringList pages = pdfPages(dialogs.pdfPath);
        QCOMPARE(pages.size(), firstRows.size());
        const QString date = QStringLiteral("10/03/2026");
        for (int p = 0; p < pages.size(); ++p) {
            const QString &text = pages[p];
            QVERIFY2(text.contains(date), qPrintable(QString::number(p)));
            // The page's own rows with their bookings, and no row of another page.
            for (int i = 0; i < rooms; ++i) {
                const bool onPage = i >= firstRows[p] && i < firstRows[p] + 10;
                const QString guest = QStringLiteral("Guest%1").arg(i + 1, 2, 10, QLatin1Char('0'));
                QVERIFY2(text.contains(roomName(i)) == onPage,
                         qPrintable(QStringLiteral("page %1, %2").arg(p).arg(roomName(i))));
                QVERIFY2(text.contains(guest) == onPage,
                         qPrintable(QStringLiteral("page %1, %2").arg(p).arg(guest)));
            }
        }

        // Each page shows the board across the page: from 800 twips (40 points) on, and nearly
        // the 15000 twips (750 points) of its place.
        const QList<QPair<double, double>> spans = pdfWordSpans(dialogs.pdfPath);
        QCOMPARE(spans.size(), pages.size());
        for (const auto &[from, to] : spans) {
            QVERIFY2(from >= 40 && to - from > 600 && to <= 40 + 750 + 40,
                     qPrintable(QStringLiteral("%1 to %2").arg(from).arg(to)));
        }

        // The board is back on its row, without the date, and the refresh runs again after the
        // pages were drawn (one page on the screen draws nothing, so it stays stopped).
        QCOMPARE(f.g.r, startRow);
        QCOMPARE(f.board->model.Res_Lib[0].Caption, roomName(startRow));
        QVERIFY(!f.board->model.Lbl_PrintDate.Visible);
        QCOMPARE(f.board->RefreshScreen->isActive(), !selection);
        QVERIFY(!f.g.Flg_Dessin);
    }

    // A printout while another station holds the plan, or of a page the plan refused to draw:
    // no page is printed without its resources and bookings. Every page: the first refused
    // drawing is said once and ends the printout. The page on the screen after a refused drawing
    // is drawn first: refused again, said once more and nothing printed; read, it prints with
    // its rows and bookings.
    void noPageWithoutItsBookings_data() {
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("heldAgain");
        QTest::addColumn<int>("lg");
        QTest::newRow("every page, English") << false << true << 0;
        QTest::newRow("every page, French") << false << true << 1000;
        QTest::newRow("page on the screen, plan free, French") << true << false << 1000;
        QTest::newRow("page on the screen, held again, English") << true << true << 0;
    }
    void noPageWithoutItsBookings() {
        QFETCH(bool, selection);
        QFETCH(bool, heldAgain);
        QFETCH(int, lg);
        PrintFixture f(30);
        QVERIFY2(f.ok(), qPrintable(f.error));
        f.g.Id_Lg = lg;
        f.showFrom(0);
        QList<int> said;
        std::optional<PlanHeld> other(std::in_place, f);
        QVERIFY(other->held());
        if (selection) {
            f.showFrom(10); // refused: the rows and bookings of this window are not drawn
            said << PlanBusyRead;
            QCOMPARE(f.board->model.Res_Lib[0].Caption, QString());
            if (!heldAgain)
                other.reset();
        }
        ScriptedDialogs dialogs;
        dialogs.pdfPath = f.folder.file(QStringLiteral("board.pdf"));
        dialogs.printers.enqueue({true, selection});
        printBoard(f.g, *f.board);
        if (heldAgain)
            said << PlanBusyRead;
        QCOMPARE(f.messages.ids(), said);
        QCOMPARE(f.messages.shown.last().text, Res_Text(PlanBusyRead + lg));
        other.reset();
        const QStringList pages = pdfPages(dialogs.pdfPath);
        if (heldAgain) {
            QCOMPARE(pages, QStringList());
            return;
        }
        QCOMPARE(pages.size(), 1);
        QVERIFY2(pages[0].contains(roomName(10)) && pages[0].contains("Guest11"),
                 qPrintable(pages[0]));
        QCOMPARE(f.board->model.Res_Lib[0].Caption, roomName(10));
    }

    void cancelledPrintsNothing() {
        PrintFixture f(30);
        QVERIFY2(f.ok(), qPrintable(f.error));
        f.g.Param_RefreshScreen = QStringLiteral("O"); // a consulting station's refresh
        f.g.Param_Update = QStringLiteral("N");
        f.showFrom(10);
        QVERIFY(f.board->RefreshScreen->isActive());

        ScriptedDialogs dialogs;
        dialogs.pdfPath = f.folder.file(QStringLiteral("board.pdf"));
        printBoard(f.g, *f.board); // no scripted answer: the box is cancelled
        QVERIFY(!f.g.Flg_OkCl);
        QVERIFY(!QFile::exists(dialogs.pdfPath));
        QCOMPARE(f.g.r, 10);
        QVERIFY(!f.board->model.Lbl_PrintDate.Visible);
        QVERIFY(!f.board->RefreshScreen->isActive());
        QVERIFY(f.messages.shown.isEmpty());
    }

    void availabilityViewPrintsEveryPage() {
        // With the availability view shown the box offers no selection, and every page is drawn
        // with the view that is shown.
        PrintFixture f(25);
        QVERIFY2(f.ok(), qPrintable(f.error));
        f.showFrom(0);
        int drawn = 0;
        f.board->availabilityShown = [] { return true; };
        // A second printout asked for while the pages are drawn is refused.
        bool nestedRefused = false;
        f.board->drawAvailable = [&] {
            if (++drawn == 2) {
                printBoard(f.g, *f.board);
                nestedRefused = !f.g.Flg_OkCl;
                f.g.Flg_OkCl = true;
            }
        };

        ScriptedDialogs dialogs;
        dialogs.pdfPath = f.folder.file(QStringLiteral("board.pdf"));
        dialogs.printers.enqueue({true, false});
        const int labelsBefore = f.g.Nb_Lab;
        printBoard(f.g, *f.board);
        QVERIFY(f.g.Lock_Selection);
        QVERIFY(!f.g.Set_Portrait);
        QVERIFY(!dialogs.printerOptions.value(0).selectionEnabled);
        QCOMPARE(pdfPages(dialogs.pdfPath).size(), 3);
        QCOMPARE(drawn, 3 + 1); // each page, then the board put back
        QVERIFY(nestedRefused);
        QCOMPARE(dialogs.printerOptions.size(), 1);
        QCOMPARE(f.g.Nb_Lab, labelsBefore); // the bookings were not drawn over the view
        QCOMPARE(f.g.r, 0);
    }

    void printerThatCannotStart() {
        PrintFixture f(12);
        QVERIFY2(f.ok(), qPrintable(f.error));
        f.showFrom(2);

        ScriptedDialogs dialogs;
        dialogs.pdfPath = f.folder.file(QStringLiteral("no such folder/board.pdf"));
        dialogs.printers.enqueue({true, false});
        printBoard(f.g, *f.board);
        QVERIFY(!f.g.Flg_OkCl);
        QCOMPARE(f.messages.ids(), QList<int>{895});
        QCOMPARE(f.g.r, 2);
        QCOMPARE(f.board->model.Res_Lib[0].Caption, roomName(2));
        QVERIFY(!f.board->model.Lbl_PrintDate.Visible);
        QVERIFY(!QFile::exists(dialogs.pdfPath));
    }
};

QDL_TEST(BoardPrinting)
#include "tst_BoardPrinting.moc"
