// The booking results window on real plans: its frame for the worked example, the table as the
// menu entry opens it (months, year mark, cells, rows by resource and by category, occupants
// with a maximum kept across openings, scroll bars), the plan held by another station (at the
// opening, at a redraw, at the printout), and its printout read back from a PDF file.
#include "TestMain.h"

#include "BoardStation.h"
#include "CutTitles.h"
#include "PlanHeld.h"
#include "core/platform/ini/Ini_File.h"
#include "core/strings/ResText.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/reports/Result.h"
#include "gui/reports/ResultsPrinting.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>
#include <QScrollBar>
#include <optional>

using namespace qdl;
using namespace qdltest;

namespace {

const QDate Origin(2024, 1, 1);
const QDate Today(2025, 3, 10);

QString room(int i) {
    return QStringLiteral("Room %1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

// `rooms` rooms, categories 0, 1, 2 in turn, the last `leftOut` of them named with a final "*";
// one booking of 3 nights and 2 persons on the first room, from 30 March.
struct ResultStation : BoardStation {
    explicit ResultStation(int rooms = 3, int leftOut = 0) : BoardStation(Origin, Today) {
        withOptionsFile();
        g.PathIni = folder.file(QStringLiteral("Quendalimbar.ini"));
        for (int i = 0; i < rooms; ++i)
            addResource(i >= rooms - leftOut ? room(i) + QLatin1Char('*') : room(i), i % 3, i + 1);
        exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, "
                            "Couleur, Nom, HowMany, Split, GroupId, GroupNb) VALUES (?, ?, ?, 0, "
                            "0, 'Guest', 2, '0', 'C', 0)"),
             {room(0), QDate(2025, 3, 30), QDate(2025, 4, 2)});
        g.LastDate = QDate(2027, 8, 31);
        g.Category_Name = {"Single", "Double", "Suite", "C3", "C4", "C5"};
        open();
        context.board = board.get();
        context.Redraw_Screen = [this](const QString &mode) { board->Redraw_Screen(mode); };
    }
    // Opens the results from the menu; `act` works in the window shown.
    void openResults(const std::function<void(Result &)> &act) {
        windows.then([act](QDialog &d) { act(static_cast<Result &>(d)); });
        Result::M_BookingResult_Click(context);
    }
    OpenerContext context{g};
};

QStringList texts(const QList<QLineEdit *> &boxes, int from, int count) {
    QStringList t;
    for (int i = from; i < from + count; ++i)
        t << boxes[i]->text();
    return t;
}

// Every figure the table shows, none for an empty box.
QStringList figureTexts(const Result &w) {
    QStringList t;
    for (const QList<QLineEdit *> *boxes : {&w.Total, &w.Total_L, &w.Total_C, &w.Taux_C})
        for (const QLineEdit *b : *boxes)
            if (!b->text().isEmpty())
                t << b->objectName() + QLatin1Char('=') + b->text();
    for (const QLineEdit *b : {w.Total_G, w.Taux_G})
        if (!b->text().isEmpty())
            t << b->objectName() + QLatin1Char('=') + b->text();
    return t;
}

int pdfPages(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return int(pages.size());
}

} // namespace

class ResultWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The window's titles show whole in both languages: its two frames ("Results in number of"
    // the longer in French) and the month and total titles.
    void titlesShowWhole_data() { addLanguageRows(); }
    void titlesShowWhole() {
        QFETCH(int, lg);
        ResultStation s;
        s.g.Id_Lg = lg;
        bool seen = false;
        s.openResults([&](Result &w) {
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(cutTitles(w), QStringList());
            // The options reach their frame's right edge.
            for (const QRadioButton *b : {w.optRes, w.optCat, w.optDays, w.optCustomers})
                QVERIFY2(b->width() >= b->sizeHint().width(), qPrintable(b->text()));
            seen = true;
            w.close();
        });
        QVERIFY(seen);
    }

    void frameRows_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("fonts");
        QTest::addColumn<int>("column"); // L3
        QTest::addColumn<int>("bar");    // L14
        QTest::newRow("800, large") << 800 << "L" << 585 << 250;
        QTest::newRow("1024, small") << 1024 << "S" << 770 << 250;
        QTest::newRow("1280, large") << 1280 << "L" << 800 << 250;
        QTest::newRow("1280, small") << 1280 << "S" << 1000 << 300;
    }
    void frameRows() {
        QFETCH(int, width);
        QFETCH(QString, fonts);
        QFETCH(int, column);
        QFETCH(int, bar);
        const std::array<int, 14> L = Result::frameNumbers(width, fonts);
        QCOMPARE(L[2], column);
        QCOMPARE(L[13], bar);
    }

    void workedExampleFrame() {
        StationFixture f(Today);
        f.withOptionsFile();
        f.g.Ecran_H = 1024;
        f.g.Ecran_F = QStringLiteral("L");
        f.g.Nam_W = 1390;
        f.g.PasV = 250;
        f.g.Nam_Nb = 20;
        Result w(f.g);
        w.Form_Load();
        QCOMPARE(w.Nb_Rows, 20);
        QCOMPARE(w.Res_Lib.size(), 20);
        QCOMPARE(w.Total.size(), 240);
        QCOMPARE(w.Total[41]->objectName(), QStringLiteral("Total(41)"));
        const auto at = [](int twips) { return qRound(twips / 15.0); };
        // Row 3, month column 5.
        QCOMPARE(w.Total[41]->geometry().topLeft(), QPoint(at(1430 + 5 * 800), at(290 + 3 * 250)));
        QCOMPARE(w.Mois[0]->geometry().topLeft(), QPoint(at(1430), at(40)));
        QCOMPARE(w.Total_L[0]->x(), at(11030));
        QCOMPARE(w.Total_C[0]->y(), at(5290));
        QCOMPARE(w.Taux_C[0]->y(), at(5540));
        QCOMPARE(w.HScroll->geometry(), QRect(at(1430), at(5800), at(9600), at(250)));
        QCOMPARE(w.VScroll->geometry(), QRect(at(12030), at(290), at(230), at(5000)));
        QCOMPARE(w.frm1->geometry().topLeft(), QPoint(at(12490), at(290)));
        QCOMPARE(w.frm2->geometry().topLeft(), QPoint(at(12490), at(1890)));
    }

    void openedFromTheMenu() {
        ResultStation s(3, 1);
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.setIni(QStringLiteral("Remember"), QStringLiteral("MaxAll"), QString());
        s.openResults([&](Result &w) {
            QVERIFY(w.Flg_Shown);
            QVERIFY(w.optRes->isChecked());
            QVERIFY(w.optDays->isChecked());
            QVERIFY(!w.MaxAll->isVisibleTo(&w));
            QCOMPARE(texts(w.Mois, 0, 12), QStringList({"MAR", "APR", "MAY", "JUN", "JUL", "AUG",
                                                        "SEP", "OCT", "NOV", "DEC", "JAN", "FEB"}));
            QCOMPARE(w.ChYear->text(), QStringLiteral("2026"));
            QCOMPARE(w.ChYear->x(), w.Mois[10]->x());
            QCOMPARE(w.Res_Lib[0]->text(), room(0));
            QCOMPARE(w.Res_Lib[1]->text(), room(1));
            QCOMPARE(w.Res_Lib[2]->text(), QString()); // the left-out room has no row
            QCOMPARE(texts(w.Total, 0, 2), QStringList({"2", "1"}));
            QCOMPARE(w.Total_L[0]->text(), QStringLiteral("3"));
            QCOMPARE(w.Total[12]->text(), QStringLiteral("0"));
            QCOMPARE(w.Total[24]->text(), QString()); // a line without a row
            QCOMPARE(w.Total_G->text(), QStringLiteral("3"));
            // 2 nights of 2 rooms in a 31-day month.
            QCOMPARE(w.Taux_C[0]->text(), QStringLiteral("3.2"));
            QCOMPARE(w.MaxAll->text(), QStringLiteral("2"));
            QCOMPARE(w.VScroll->maximum(), 0);
            QCOMPARE(w.HScroll->value(), 14);

            // Occupants against a maximum of 4: 4 occupant-nights in March.
            w.optCustomers->setChecked(true);
            QVERIFY(w.MaxAll->isVisibleTo(&w));
            w.MaxAll->setText(QStringLiteral("4"));
            QCOMPARE(w.Total[0]->text(), QStringLiteral("4"));
            QCOMPARE(w.Taux_C[0]->text(), QStringLiteral("50.0"));
            // A maximum that is no number gives ratios of 0.0; emptied, nothing is redrawn.
            w.MaxAll->setText(QStringLiteral("abc"));
            QCOMPARE(w.Taux_C[0]->text(), QStringLiteral("0.0"));
            w.MaxAll->setText(QStringLiteral("8"));
            QCOMPARE(w.Taux_C[0]->text(), QStringLiteral("25.0"));

            // A month later, then by category: back to the current month and the first row.
            w.HScroll->setValue(15);
            QCOMPARE(w.Mois[0]->text(), QStringLiteral("APR"));
            QCOMPARE(w.Total[0]->text(), QStringLiteral("2"));
            w.optCat->setChecked(true);
            QVERIFY(!s.g.Flg_Element);
            QCOMPARE(w.Mois[0]->text(), QStringLiteral("MAR"));
            QCOMPARE(w.Res_Lib[0]->text(), QStringLiteral("Single"));
            QCOMPARE(w.Res_Lib[1]->text(), QStringLiteral("Double"));
        });
        QCOMPARE(s.windows.shownNames, QStringList{QStringLiteral("Result")});
        QCOMPARE(s.ini(QStringLiteral("Remember"), QStringLiteral("MaxAll")), QStringLiteral("8"));

        // The maximum comes back at the next opening.
        s.openResults([&](Result &w) { QCOMPARE(w.MaxAll->text(), QStringLiteral("8")); });
    }

    // Opened while another station holds the plan, with no maximum stored: the plan busy, said
    // once in the station's language; the window shows no row and no figure (no 0 for a month)
    // and closes without writing a maximum.
    void busyAtTheOpening_data() { addLanguageRows(); }
    void busyAtTheOpening() {
        QFETCH(int, lg);
        ResultStation s;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        s.g.Id_Lg = lg;
        QCOMPARE(s.ini(QStringLiteral("Remember"), QStringLiteral("MaxAll")),
                 QStringLiteral("<none>"));
        PlanHeld other(s);
        QVERIFY(other.held());
        bool seen = false;
        s.openResults([&](Result &w) {
            QCOMPARE(s.messages.ids(), QList<int>{927});
            QCOMPARE(s.messages.shown.first().text, Res_Text(927 + lg));
            QCOMPARE(w.Mois[0]->text(), s.g.Month_Name[2].left(3)); // the months all the same
            QCOMPARE(w.Res_Lib[0]->text(), QString());
            QCOMPARE(figureTexts(w), QStringList());
            QCOMPARE(w.MaxAll->text(), QString());
            seen = true;
            other.release(); // the board is drawn again as the window closes
        });
        QVERIFY(seen);
        QCOMPARE(s.messages.ids(), QList<int>{927});
        QCOMPARE(s.ini(QStringLiteral("Remember"), QStringLiteral("MaxAll")),
                 QStringLiteral("<none>"));
    }

    // Closed while another station holds the plan: the board's redraw, which nobody asked for,
    // says nothing and keeps the resource names and booking labels it showed.
    void closedWhileThePlanIsHeld() {
        ResultStation s;
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        // As the main window has the board drawn after a window it opened.
        s.context.Redraw_Screen = [&s](const QString &mode) {
            s.board->Redraw_Screen(mode, DrawingFor::Nobody);
        };
        const auto board = [&] {
            QStringList shown;
            for (const auto &row : s.board->model.Res_Lib)
                shown << row.Caption;
            return shown.join('|') + '/' + QString::number(s.g.Nb_Lab);
        };
        const QString before = board();
        QVERIFY2(before.startsWith(room(0) + '|' + room(1)), qPrintable(before));
        std::optional<PlanHeld> other;
        s.openResults([&](Result &) { QVERIFY(other.emplace(s).held()); });
        other.reset();
        QVERIFY(s.messages.shown.isEmpty());
        QCOMPARE(board(), before);
        // The plan free, the board is read again as it holds it now.
        s.exec(QStringLiteral("UPDATE Resource SET Resource = 'Room 00' WHERE Resource = ?"),
               {room(0)});
        s.openResults([](Result &) {});
        QCOMPARE(board().section('|', 0, 0), QStringLiteral("Room 00"));
    }

    // Each redraw the user asks for reads the plan again: once it is free, the month scroll bar
    // shows the rows and figures (the rows read with them); held again, the occupants count says
    // it once and shows no figure, and the rows stay; the maximum written at the close is the one
    // the plan answered for.
    void busyThenFreeThenBusy() {
        ResultStation s(3, 1);
        QVERIFY(s.planOk());
        auto other = std::make_unique<PlanHeld>(s);
        QVERIFY(other->held());
        s.openResults([&](Result &w) {
            QCOMPARE(s.messages.ids(), QList<int>{927});
            other.reset();
            w.HScroll->setValue(15);
            QCOMPARE(w.Mois[0]->text(), QStringLiteral("APR"));
            QCOMPARE(w.Res_Lib[0]->text(), room(0));
            QCOMPARE(w.Total[0]->text(), QStringLiteral("1")); // 1 April
            QCOMPARE(w.Total_G->text(), QStringLiteral("1"));
            QCOMPARE(w.MaxAll->text(), QStringLiteral("2"));
            QCOMPARE(s.messages.ids(), QList<int>{927});

            PlanHeld again(s);
            QVERIFY(again.held());
            w.optCustomers->setChecked(true);
            QCOMPARE(s.messages.ids(), (QList<int>{927, 927}));
            QCOMPARE(w.Res_Lib[0]->text(), room(0));
            QCOMPARE(figureTexts(w), QStringList());
            // The rows' scroll bar shows no figure either.
            w.VScroll->setValue(0);
            QCOMPARE(figureTexts(w), QStringList());
            again.release();
        });
        QCOMPARE(s.messages.ids(), (QList<int>{927, 927}));
        QCOMPARE(s.ini(QStringLiteral("Remember"), QStringLiteral("MaxAll")), QStringLiteral("2"));
    }

    // The printout of every page with the plan held by another station: said once, and no page
    // is printed without its figures.
    void printWhileThePlanIsBusy() {
        ResultStation s(30);
        QVERIFY(s.planOk());
        s.dialogs.pdfPath = s.folder.file(QStringLiteral("results.pdf"));
        s.dialogs.printers.enqueue({true, false});
        s.openResults([&](Result &w) {
            QCOMPARE(w.Total[0]->text(), QStringLiteral("2"));
            PlanHeld other(s);
            QVERIFY(other.held());
            w.Printer->trigger();
            QCOMPARE(s.messages.ids(), QList<int>{927});
            QCOMPARE(figureTexts(w), QStringList());
            QCOMPARE(w.Res_Lib[0]->text(), room(0));
            other.release();
        });
        QCOMPARE(s.messages.ids(), QList<int>{927});
        QVERIFY(!QFile::exists(s.dialogs.pdfPath));
    }

    // The page on the screen printed after the opening's reading was refused (another station
    // holding the plan): its figures are read first, and no page is printed without them.
    // Refused again, said once more and nothing printed; read, the page shows its rows and
    // figures and prints.
    void printTheShownPageAfterARefusal_data() { addHeldAgainRows(); }
    void printTheShownPageAfterARefusal() {
        QFETCH(bool, heldAgain);
        QFETCH(int, lg);
        ResultStation s(30);
        QVERIFY(s.planOk());
        s.g.Id_Lg = lg;
        s.dialogs.pdfPath = s.folder.file(QStringLiteral("results.pdf"));
        s.dialogs.printers.enqueue({true, true});
        std::optional<PlanHeld> other(std::in_place, s);
        QVERIFY(other->held());
        s.openResults([&](Result &w) {
            QCOMPARE(s.messages.ids(), QList<int>{927});
            QCOMPARE(figureTexts(w), QStringList());
            if (!heldAgain)
                other.reset();
            w.Printer->trigger();
            QCOMPARE(s.messages.ids(), heldAgain ? QList<int>({927, 927}) : QList<int>{927});
            QCOMPARE(s.messages.shown.last().text, Res_Text(927 + lg));
            QCOMPARE(w.Res_Lib[0]->text(), heldAgain ? QString() : room(0));
            QCOMPARE(figureTexts(w).isEmpty(), heldAgain);
            other.reset(); // the board is drawn again as the window closes
        });
        QCOMPARE(pdfPages(s.dialogs.pdfPath), heldAgain ? -1 : 1);
    }

    void scrollingRows() {
        ResultStation s(30);
        QVERIFY(s.planOk());
        s.openResults([&](Result &w) {
            QCOMPARE(w.VScroll->maximum(), 30 - s.g.Nam_Nb);
            w.VScroll->setValue(5);
            QCOMPARE(s.g.R_R, 5);
            QCOMPARE(w.Res_Lib[0]->text(), room(5));
        });
    }

    void printedPages_data() {
        QTest::addColumn<int>("rooms");
        QTest::addColumn<int>("leftOut");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<int>("pages");
        QTest::newRow("two screens of rows") << 30 << 0 << false << 2;
        QTest::newRow("one screen") << 5 << 0 << false << 1;
        QTest::newRow("rows of the table, not resources") << 30 << 25 << false << 1;
        QTest::newRow("every resource left out") << 4 << 4 << false << 1;
        QTest::newRow("the page on the screen") << 30 << 0 << true << 1;
    }
    void printedPages() {
        QFETCH(int, rooms);
        QFETCH(int, leftOut);
        QFETCH(bool, selection);
        QFETCH(int, pages);
        ResultStation s(rooms, leftOut);
        QVERIFY(s.planOk());
        QCOMPARE(s.g.Nam_Nb, 22);
        s.dialogs.pdfPath = s.folder.file(QStringLiteral("results.pdf"));
        s.dialogs.printers.enqueue({true, selection});
        s.openResults([&](Result &w) {
            w.VScroll->setValue(w.VScroll->maximum());
            const int before = s.g.R_R;
            w.Printer->trigger();
            QVERIFY(s.g.Flg_OkCl);
            QCOMPARE(s.g.R_R, before);
        });
        QCOMPARE(pdfPages(s.dialogs.pdfPath), pages);
        QVERIFY(s.messages.shown.isEmpty());
    }

    void printWithoutResources() {
        ResultStation s(0);
        QVERIFY(s.planOk());
        s.openResults([&](Result &w) {
            QCOMPARE(w.Res_Lib[0]->text(), QString());
            w.Printer->trigger();
        });
        QCOMPARE(s.messages.ids(), QList<int>{356});
        QVERIFY(s.dialogs.printerOptions.isEmpty());
    }
};

QDL_TEST(ResultWindow)
#include "tst_ResultWindow.moc"
