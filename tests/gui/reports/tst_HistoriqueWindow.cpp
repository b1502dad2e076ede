// The booking history window on a plan with today fixed: its opening, the periods and both
// orders, the press in the header row, twin lines, the cursor after a period change and after a
// print, the booking frame, the e-mail button and the printout read back from PDF.
#include "TestMain.h"

#include "PlanHeld.h"
#include "ReportsPlan.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/platform/PictureBox.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/reports/Historique.h"

#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTableView>

using namespace qdl;
using namespace qdltest;

namespace {

QStringList column(const QTableView *grid, int c) {
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

// The user moves the current line to `line` (1 the first), as with the keyboard.
void moveTo(Historique &w, int line) {
    w.ListHistorique->setCurrentIndex(
        w.ListHistorique->model()->index(line - 1, w.ListHistorique->currentIndex().column()));
}

// The window opened and shown, the whole history in customer order, the cursor on `line`.
void showAllByCustomer(Historique &w, int line) {
    w.Dessin_Historique();
    w.Flg_FirstShow = true;
    w.show();
    w.optAll->click();
    w.ListHistorique_MouseDown(100, 0);
    moveTo(w, line);
}

// A station with bookings in each period: Pat (past), Dee (leaves today), a split booking of Lee
// in use (part 1 on Room 3 to tomorrow, part 2 on Room 4), Cy and Fay in the future, and a
// future booking on a "*" resource.
struct HistoryStation : ReportsPlan {
    HistoryStation() {
        book("Room 1", -4, 3, "Pat");
        book("Room 2", -2, 2, "Dee");
        ReportRow lee;
        lee.resource = "Room 3";
        lee.from = day(-1);
        lee.to = day(1);
        lee.name = "Lee";
        lee.email = "lee@x.org";
        lee.remark = "Quiet room\r\n\r\nLate arrival";
        lee.split = "1";
        lee.couleur = 1;
        book(lee);
        lee.resource = "Room 4";
        lee.from = day(1);
        lee.to = day(3);
        lee.split = "2";
        lee.remark = QVariant();
        book(lee);
        book("Room 5", 2, 2, "Fay");
        book("Room 6", 2, 2, "Cy");
        book("Star*", 2, 1, "Hidden");
    }
};

} // namespace

class HistoriqueWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // From the menu: the future in date order, and line 1's booking shown at the first showing.
    void opensOnTheFuture() {
        HistoryStation s;
        WindowOpeners openers;
        openers.add("M_BookingHistory", &Historique::M_BookingHistory_Click);
        OpenerContext c(s.g);
        bool seen = false;
        s.windows.then([&](QDialog &d) {
            auto &w = static_cast<Historique &>(d);
            seen = true;
            QVERIFY(w.optFutur->isChecked());
            QVERIFY(w.Flg_ByDate);
            QCOMPARE(column(w.ListHistorique, 0), (QStringList{"Lee", "Cy", "Fay", "Hidden"}));
            QCOMPARE(column(w.ListHistorique, 1).first(), "11/03/2026");
            QCOMPARE(w.currentLine(), 1);
            QCOMPARE(w.ListHistorique->currentIndex().column(), 0);
            QCOMPARE(w.frame.Resource->text(), "Room 4");
            QCOMPARE(w.frame.NB_Jour->text(), "2");
            QVERIFY(w.frame.Split->isVisible() && w.frame.Lib_split->isVisible());
            QCOMPARE(w.frame.Split->text(), "2");
            QCOMPARE(w.frame.Email->text(), "lee@x.org");
            QCOMPARE(w.frame.Remarque->toPlainText(), QString());
            w.OK->click();
        });
        QVERIFY(openers.open("M_BookingHistory", c));
        QVERIFY(seen);
    }

    void periodsAndOrders_data() {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("byDate");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("all by date")
            << "optAll" << true << QStringList{"Pat", "Dee", "Lee", "Lee", "Cy", "Fay", "Hidden"};
        QTest::newRow("past") << "optPast" << true << QStringList{"Pat"};
        QTest::newRow("in use by customer") << "optIn" << false << QStringList{"Dee", "Lee"};
        QTest::newRow("future by customer")
            << "optFutur" << false << QStringList{"Cy", "Fay", "Hidden", "Lee"};
    }
    void periodsAndOrders() {
        QFETCH(QString, option);
        QFETCH(bool, byDate);
        HistoryStation s;
        Historique w(s.g);
        w.Flg_ByDate = byDate;
        w.Dessin_Historique();
        w.Flg_FirstShow = true;
        w.show();
        w.findChild<QRadioButton *>(option)->click();
        QTEST(column(w.ListHistorique, 0), "names");
        QCOMPARE(w.ListHistorique->currentIndex().column(), byDate ? 0 : 1);
    }

    // A press in the header row: at 2300 twips by customer, further right by date; below the
    // header row nothing. The release shows line 1 of the sorted list.
    void headerPress() {
        HistoryStation s;
        Historique w(s.g);
        w.Dessin_Historique();
        w.Flg_FirstShow = true;
        w.show();
        moveTo(w, 3);
        QCOMPARE(w.frame.Nom->text(), "Fay");
        w.ListHistorique_MouseDown(2300, 200);
        QVERIFY(!w.Flg_ByDate);
        QCOMPARE(column(w.ListHistorique, 0).first(), "Cy");
        w.ListHistorique_MouseUp();
        QCOMPARE(w.frame.Nom->text(), "Cy");
        QCOMPARE(w.ListHistorique->currentIndex().column(), 1);
        w.ListHistorique_MouseDown(2301, 0);
        QVERIFY(w.Flg_ByDate);
        w.ListHistorique_MouseDown(100, 201);
        QVERIFY(w.Flg_ByDate);
        // With the mouse on the header: the customer title sorts by customer.
        QHeaderView *header = w.ListHistorique->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, 5));
        QVERIFY(!w.Flg_ByDate);
        QCOMPARE(w.frame.Nom->text(), "Cy");
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionPosition(1) + 10, 5));
        QVERIFY(w.Flg_ByDate);
        QCOMPARE(w.frame.Nom->text(), "Lee");
    }

    // Three members of one group from one day are three twin lines; each shows its own member.
    void twinLines() {
        ReportsPlan s;
        for (const QString room : {"Room 1", "Room 2", "Room 3"}) {
            ReportRow member;
            member.resource = room;
            member.from = s.day(2);
            member.to = s.day(4);
            member.name = "Tour_1";
            member.groupNb = 1;
            s.book(member);
        }
        Historique w(s.g);
        w.Dessin_Historique();
        w.Flg_FirstShow = true;
        w.show();
        QCOMPARE(w.frame.Resource->text(), "Room 1");
        moveTo(w, 3);
        QCOMPARE(w.Sel_Rank, 3);
        QCOMPARE(w.frame.Resource->text(), "Room 3");
        moveTo(w, 2);
        QCOMPARE(w.frame.Resource->text(), "Room 2");
        moveTo(w, 1);
        QCOMPARE(w.frame.Resource->text(), "Room 1");
        QVERIFY(s.messages.shown.isEmpty());
    }

    // After a period change the cursor goes back to the same line number (the last line of a
    // shorter list), the frame unchanged.
    void cursorAfterPeriodChange() {
        HistoryStation s;
        Historique w(s.g);
        w.Dessin_Historique();
        w.Flg_FirstShow = true;
        w.show();
        w.optAll->click();
        moveTo(w, 5);
        QCOMPARE(w.frame.Nom->text(), "Cy");
        w.optPast->click();
        QCOMPARE(w.currentLine(), 1);
        QCOMPARE(w.frame.Nom->text(), "Cy");
        w.optAll->click();
        QCOMPARE(w.currentLine(), 5);
        QVERIFY(w.ListHistorique->selectionModel()->isRowSelected(4, {}));
    }

    // Eighteen lines widen the grid for its scroll bar (250 twips); seventeen do not.
    void gridWidth() {
        ReportsPlan s;
        for (int i = 0; i < 17; ++i)
            s.book(QStringLiteral("Room %1").arg(i), 1 + i, 1, "Guest");
        Historique w(s.g);
        w.Dessin_Historique();
        const int narrow = w.ListHistorique->width();
        QVERIFY(narrow >= 3500 / 15);
        s.book("Room 99", 30, 1, "Guest");
        w.Dessin_Historique();
        QCOMPARE(w.ListHistorique->width(), narrow + 3750 / 15 - 3500 / 15);
    }

    // The text colour on the booking colour follows the text flags.
    void customerColours() {
        ReportsPlan s;
        s.g.Booking_TextFlags = "NOOONO";
        ReportRow r;
        r.from = s.day(1);
        r.to = s.day(2);
        r.name = "Black";
        s.book(r);
        r.from = s.day(3);
        r.to = s.day(4);
        r.name = "White";
        r.couleur = 1;
        s.book(r);
        r.from = s.day(5);
        r.to = s.day(6);
        r.name = "Odd";
        r.couleur = 9;
        s.book(r);
        Historique w(s.g);
        w.Dessin_Historique();
        w.Flg_FirstShow = true;
        w.show();
        QCOMPARE(w.frame.Nom->palette().color(QPalette::Text), QColor(Qt::black));
        QCOMPARE(w.frame.Nom->palette().color(QPalette::Base), windowsColor(s.g.Booking_Color[0]));
        moveTo(w, 2);
        QCOMPARE(w.frame.Nom->palette().color(QPalette::Text), QColor(Qt::white));
        moveTo(w, 3);
        QCOMPARE(w.frame.Nom->text(), "Odd");
        QCOMPARE(w.frame.Nom->palette().color(QPalette::Text), QColor(Qt::black));
    }

    // No booking in the period: a blank line, an empty frame, Print does nothing and the e-mail
    // button opens a message without address.
    void emptyList() {
        ReportsPlan s;
        s.book("Room 1", -5, 2, "Old");
        Historique w(s.g);
        w.Dessin_Historique();
        w.Flg_FirstShow = true;
        w.show();
        QVERIFY(w.Flg_Empty);
        QCOMPARE(w.ListHistorique->model()->rowCount(), 1);
        QCOMPARE(w.frame.Nom->text(), QString());
        w.Printer->click();
        QVERIFY(s.dialogs.printerOptions.isEmpty());
        w.frame.cmdSendEmail->click();
        QCOMPARE(s.launcher.urls.value(0).toString(), "mailto:");
        w.optAll->click();
        QVERIFY(!w.Flg_Empty);
        w.ListHistorique_MouseUp();
        QCOMPARE(w.frame.Nom->text(), "Old");
        QVERIFY(!w.frame.Split->isVisible());
    }

    // The printout from PDF: the period's heading, both split parts with each other's line,
    // the "*" row left out, the remark lines; in customer order the list is filled again and the
    // cursor put back on its line.
    void printout() {
        HistoryStation s;
        Historique w(s.g);
        showAllByCustomer(w, 4);
        s.dialogs.pdfPath = s.folder.file("history.pdf");
        s.dialogs.printers.enqueue({true, false});
        w.Printer->click();
        QVERIFY(!s.dialogs.printerOptions.value(0).selectionEnabled);
        QVERIFY(s.messages.shown.isEmpty());
        QCOMPARE(w.currentLine(), 4);
        QVERIFY(!w.Flg_ByDate);
        QCOMPARE(w.ListHistorique->currentIndex().column(), 1);
        const QString text = pdfText(s.dialogs.pdfPath);
        QVERIFY2(text.contains("HISTORIC : 10/03/2026"), qPrintable(text));
        QVERIFY(text.contains("ALL :"));
        QVERIFY(!text.contains("Hidden"));
        QCOMPARE(text.count("......"), 2);
        QVERIFY(text.contains("Quiet room"));
        QVERIFY(text.contains("Late arrival"));
        QVERIFY(text.indexOf("Cy") < text.indexOf("Dee"));
        QVERIFY(text.indexOf("Dee") < text.indexOf("Pat"));
    }

    // Print in customer order while another station holds the plan: the printout's refusal is
    // said once, in the station's language; the list keeps its lines and the cursor its line,
    // with no second read of the plan for the press. Once the plan is let go, Print prints and
    // fills the list again.
    void printWhileThePlanIsHeld_data() { addLanguageRows(); }
    void printWhileThePlanIsHeld() {
        QFETCH(int, lg);
        HistoryStation s;
        s.g.Id_Lg = lg;
        Historique w(s.g);
        showAllByCustomer(w, 4);
        const QStringList names = column(w.ListHistorique, 0);
        QCOMPARE(names.size(), 7);
        s.dialogs.pdfPath = s.folder.file("history.pdf");
        {
            const PlanHeld held(s);
            QVERIFY(held.held());
            s.dialogs.printers.enqueue({true, false});
            w.Printer->click();
        }
        QCOMPARE(s.messages.ids(), QList<int>{927});
        QCOMPARE(s.messages.shown.first().text, Res_Text(927 + lg));
        QVERIFY(!QFile::exists(s.dialogs.pdfPath));
        QCOMPARE(column(w.ListHistorique, 0), names);
        QCOMPARE(w.currentLine(), 4);

        s.book("Room 7", 5, 1, "Abe"); // another station
        s.dialogs.printers.enqueue({true, false});
        w.Printer->click();
        QVERIFY(pdfText(s.dialogs.pdfPath).contains("Abe"));
        QCOMPARE(column(w.ListHistorique, 0).first(), "Abe");
        QCOMPARE(s.messages.ids(), QList<int>{927});
    }

    // A list the plan refused as the window opened (another station holding it) is no empty
    // list: Print reads it first, as the opening does. Refused again, said once more and no
    // printer box; read, the lines show with the first booking in the frame, and the printout
    // goes on.
    void aPrintReadsTheListTheOpeningDidNotGet_data() { addHeldAgainRows(); }
    void aPrintReadsTheListTheOpeningDidNotGet() {
        QFETCH(bool, heldAgain);
        QFETCH(int, lg);
        HistoryStation s;
        s.g.Id_Lg = lg;
        Historique w(s.g);
        std::optional<PlanHeld> other;
        readWhileHeld(s, other, heldAgain, [&] {
            w.Dessin_Historique();
            w.Flg_FirstShow = true;
            w.show();
        });
        QVERIFY(w.Flg_Empty);
        printAfterARefusal(s, heldAgain, lg, *w.Printer, "history.pdf");
        if (heldAgain) {
            QVERIFY(w.Flg_Empty);
            QCOMPARE(w.frame.Nom->text(), QString());
            return;
        }
        QCOMPARE(column(w.ListHistorique, 0), (QStringList{"Lee", "Cy", "Fay", "Hidden"}));
        QCOMPARE(w.currentLine(), 1);
        QCOMPARE(w.frame.Resource->text(), "Room 4");
        QVERIFY(pdfText(s.dialogs.pdfPath).contains("Fay"));
    }

    // An e-mail address longer than the room left before the right margin goes on below itself
    // at its column: none of it is lost off the page.
    void longAddressGoesOnBelow() {
        HistoryStation s;
        ReportRow anna;
        anna.resource = "Room 1";
        anna.from = s.day(3);
        anna.to = s.day(5);
        anna.name = "Anna Keller";
        const QString address = "anna.keller@example-hotel-bookings.co.uk";
        anna.email = address;
        QVERIFY(s.book(anna) > 0);
        Historique w(s.g);
        w.Dessin_Historique();
        w.Flg_FirstShow = true;
        w.show();
        w.optAll->click();
        s.dialogs.pdfPath = s.folder.file("history.pdf");
        s.dialogs.printers.enqueue({true, false});
        w.Printer->click();
        const QString text = pdfText(s.dialogs.pdfPath);
        QVERIFY2(!text.contains(address), "the address fits one line: make it longer");
        QString joined = text;
        joined.remove(QRegularExpression("\\s"));
        QVERIFY2(joined.contains("AnnaKeller" + address), qPrintable(text));
    }

    // A part whose other part is gone is told (350, OK alone) and prints alone; a printer that
    // fails is told (895).
    void printEdges() {
        HistoryStation s;
        QVERIFY(s.exec("DELETE FROM Reservation WHERE Split = '2'"));
        Historique w(s.g);
        w.Dessin_Historique();
        w.optIn->click();
        s.dialogs.pdfPath = s.folder.file("history.pdf");
        s.dialogs.printers.enqueue({true, false});
        w.Printer->click();
        QCOMPARE(s.messages.ids(), QList<int>{350});
        QCOMPARE(s.messages.shown.first().buttons, MsgButtons::Ok);
        const QString text = pdfText(s.dialogs.pdfPath);
        QVERIFY(text.contains("IN USE :"));
        QVERIFY(text.contains("Lee"));
        QVERIFY(!text.contains("......"));
        s.messages.shown.clear();
        s.dialogs.pdfPath = s.folder.file("no/such/folder/history.pdf");
        s.dialogs.printers.enqueue({true, false});
        w.Printer->click();
        QCOMPARE(s.messages.ids(), (QList<int>{350, 895}));
    }

    void french() {
        HistoryStation s;
        s.g.Id_Lg = 1000;
        Historique w(s.g);
        w.Dessin_Historique();
        QCOMPARE(w.optAll->text(), "&Toutes");
        QCOMPARE(w.lblSelection->title(), "Sélection");
        QCOMPARE(w.ListHistorique->model()->headerData(0, Qt::Horizontal).toString(), "Client");
    }
};

QDL_TEST(HistoriqueWindow)
#include "tst_HistoriqueWindow.moc"
