// The customer and agent list window on a real plan, driven through its named controls: the
// filling and the two modes, the rows kept in view, the pick for a new booking, the editor,
// grouping, the black-list button, the mail link, the export and the printed list.
#include "TestMain.h"

#include "AccentedNames.h"
#include "CustomerStation.h"
#include "ListPlaces.h"
#include "PlanHeld.h"
#include "UserPress.h"
#include "core/customers/CustomerExport.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/customers/CustomMerge.h"
#include "gui/customers/Customer.h"
#include "gui/customers/CustomerUpdate.h"
#include "gui/customers/CustomerWindows.h"
#include "gui/customers/ListGrid.h"
#include "gui/platform/ModalRunner.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

using namespace qdl;
using namespace qdltest;

namespace {

// Pads the number to two digits, so guest(4) gives "Guest04" and guest(20) gives "Guest20".
// Without the padding, "Guest10" would fall between "Guest1" and "Guest2" in a text order, and row
// i would no longer hold guest(i) as the checks below expect.
QString guest(int i) {
    return QStringLiteral("Guest%1").arg(i, 2, 10, QLatin1Char('0'));
}

void addGuests(CustomerPlan &plan, int count) {
    for (int i = 1; i <= count; ++i)
        plan.addCustomer(guest(i), QStringLiteral("g%1@x.org").arg(i), QString());
}

// Takes a 1-based row, the same way the window's currentRow and selectRow count, and turns it into
// the grid's 0-based index. A cell with no item reads as an empty string, so the one blank row of
// an empty list gives one empty text per column.
QStringList rowTexts(const QTableWidget *grid, int row) {
    QStringList cells;
    for (int c = 0; c < grid->columnCount(); ++c)
        cells.append(grid->item(row - 1, c) ? grid->item(row - 1, c)->text() : QString());
    return cells;
}

// Looks up the button by its object name through control(), which calls qFatal when the name is
// missing. A renamed button therefore stops the whole run instead of failing one check.
void click(QDialog &d, const char *name) {
    control<QPushButton>(d, name)->click();
}

} // namespace

// Each private slot is a QtTest case. A slot ending in _data adds the rows that the slot of the
// same name reads back with QFETCH. Every CustomerStation is built on 10 March 2026, which is
// where the printed date 10/03/2026 comes from.
class CustomerWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The grid keeps px(8400) from 0 up to 21 entries and widens only at 22. These rows pin that
    // step; the black-list grid shows the same step, from px(7500) to px(7750).
    void fillingAndModes_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("width");
        QTest::newRow("none") << 0 << px(8400);
        QTest::newRow("21 entries") << 21 << px(8400);
        QTest::newRow("22 entries") << 22 << px(8650);
    }
    void fillingAndModes() {
        QFETCH(int, entries);
        QFETCH(int, width);
        CustomerStation s;
        addGuests(s, entries);
        // Stops the case with the plan's own error text when the guests could not be stored,
        // before any window check can fail for that reason.
        QVERIFY2(s.planOk(), qPrintable(s.planError()));
        Customer w(s.g);
        w.Dessin_Customer();
        QCOMPARE(w.Nb_Custom, entries);
        // An empty list still shows one blank row: 0 entries give 1 row while Nb_Custom stays 0.
        // From 1 entry on, the row count equals the entry count.
        QCOMPARE(w.ListClient->rowCount(), std::max(1, entries));
        QCOMPARE(w.ListClient->width(), width);
        QCOMPARE(w.ListClient->horizontalHeaderItem(0)->text(), QStringLiteral("Customer"));
        QCOMPARE(w.ListClient->horizontalHeaderItem(1)->text(), QStringLiteral("Email"));
        QCOMPARE(w.ListClient->horizontalHeaderItem(2)->text(), QStringLiteral("Remark"));
        if (entries > 0)
            QCOMPARE(rowTexts(w.ListClient, 2), QStringList({guest(2), "g2@x.org", ""}));
        // Uses isHidden and not isVisible because this window is never shown. isVisible is false
        // for every child of an unshown window, so it could not tell the two modes apart.
        QVERIFY(!w.Add_BL->isHidden() && w.Copy->isHidden());
        QCOMPARE(w.cmdSendEmail->text(), QStringLiteral("Send &Email"));

        // Pick mode with no typed name. It hides the editing, export and print buttons and shows
        // Copy, the mail button and Sortir.
        w.setPickMode(QString());
        for (QPushButton *b : {w.Modify, w.Add_BL, w.Export, w.Printer, w.Unify})
            QVERIFY(b->isHidden());
        for (QPushButton *b : {w.Copy, w.cmdSendEmail, w.Sortir})
            QVERIFY(!b->isHidden());

        // An empty list: the entry buttons do nothing (no window, no message).
        if (entries == 0) {
            // Records the name of every modal window that opens. An empty record after all six
            // presses shows that no button opened anything on an empty list.
            ModalScript windows;
            for (QPushButton *b : {w.Add_BL, w.Export, w.Unify, w.Modify, w.Printer, w.Copy})
                b->click();
            QVERIFY(windows.shownNames.isEmpty());
            QVERIFY(s.messages.shown.isEmpty());
        }
    }

    // Id_Lg 1000 gives the French texts. The list is RQ_Agent, so only Tours, added with group
    // "A", is counted. Smith, added without a group, is left out, which makes Nb_Custom 1.
    void agentsAndFrench() {
        CustomerStation s(ConnectMode::Update, QStringLiteral("RQ_Agent"));
        s.g.Id_Lg = 1000;
        s.addCustomer(QStringLiteral("Tours"), QVariant(), QVariant(), QStringLiteral("A"));
        s.addCustomer(QStringLiteral("Smith"), QVariant(), QVariant());
        Customer w(s.g);
        w.Dessin_Customer();
        QCOMPARE(w.Nb_Custom, 1);
        QCOMPARE(w.ListClient->horizontalHeaderItem(0)->text(), Res_Text(1493));
        QCOMPARE(w.ListClient->horizontalHeaderItem(2)->text(), QStringLiteral("Remarque"));
        QCOMPARE(w.Unify->text(), QStringLiteral("&Regrouper"));
        QCOMPARE(w.Add_BL->text(), QStringLiteral("Ajouter à la\n&Liste noire"));
    }

    // Going down, the current row ends at the bottom of the view. With row 30 current and row 14
    // on top, seventeen rows are in view. Going up, the current row ends at the top: row 10 is
    // both current and top.
    void keyboardKeepsTheRowInView() {
        CustomerStation s;
        addGuests(s, 40);
        Customer w(s.g);
        w.Dessin_Customer();
        w.show();
        QCOMPARE(w.currentRow(), 1);
        QCOMPARE(w.topRow(), 1);
        w.ListClient->setFocus();
        for (int i = 1; i < 30; ++i)
            QTest::keyClick(w.ListClient, Qt::Key_Down);
        QCOMPARE(w.currentRow(), 30);
        QCOMPARE(w.topRow(), 14);
        // The selection model counts from 0, so shown row 30 is model row 29. This checks that the
        // highlight follows the keyboard, not only the current row.
        QCOMPARE(w.ListClient->selectionModel()->selectedRows().value(0).row(), 29);
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(w.ListClient, Qt::Key_Up);
        QCOMPARE(w.currentRow(), 10);
        QCOMPARE(w.topRow(), 10);
    }

    // The typed name chooses the opening row. guest(20) opens on row 20 with row 15 on top, and
    // guest(4) on row 4 with the view unscrolled. The match keeps letter case, so a lowercased
    // name finds nothing and, like an unknown name, opens on row 1.
    void pickForANewBooking_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("top");
        QTest::newRow("name beyond row 10") << guest(20) << 20 << 15;
        QTest::newRow("name near the top") << guest(4) << 4 << 1;
        QTest::newRow("other letter case") << guest(20).toLower() << 1 << 1;
        QTest::newRow("not in the list") << "Nobody" << 1 << 1;
    }
    // Customer_From_Reservation runs the list window modally for a new booking. The script checks
    // the opening row and view, checks that Modify is hidden in this mode, then takes row 31 with
    // Copy. The pick that comes back carries that entry's fields.
    void pickForANewBooking() {
        QFETCH(QString, typed);
        QFETCH(int, row);
        QFETCH(int, top);
        CustomerStation s;
        addGuests(s, 30);
        // Zeta sorts after the thirty Guest names, so it is row 31.
        s.addCustomer(QStringLiteral("Zeta"), QVariant(), QStringLiteral("Late\r\nCash"));
        ModalScript windows;
        windows.then([&](QDialog &d) {
            auto &w = static_cast<Customer &>(d);
            QCOMPARE(w.currentRow(), row);
            QCOMPARE(w.topRow(), top);
            QVERIFY(w.Modify->isHidden());
            // The user takes the last entry.
            w.selectRow(31);
            click(d, "Copy");
        });
        const std::optional<CustomerPick> pick =
            Customer_From_Reservation(s.g, nullptr, QStringLiteral("RQ_Customer"), typed);
        QCOMPARE(windows.shownNames, QStringList({"Customer"}));
        QVERIFY(pick.has_value());
        QCOMPARE(pick->Nom, QStringLiteral("Zeta"));
        // An address stored as a null QVariant comes back as an empty string. The remark keeps its
        // CRLF as stored.
        QCOMPARE(pick->Email, QString());
        QCOMPARE(pick->Remarque, QStringLiteral("Late\r\nCash"));
    }

    // In the agent list, Ann sorts before Tours, so typing Tours opens on row 2. Sortir leaves
    // with no pick, so the optional is empty. The station's CustomOrAgent is left as the list kind
    // the call was given, RQ_Agent, not the RQ_Customer it was built with.
    void pickLeftByExit() {
        CustomerStation s;
        s.addCustomer(QStringLiteral("Tours"), QVariant(), QVariant(), QStringLiteral("A"));
        s.addCustomer(QStringLiteral("Ann"), QVariant(), QVariant(), QStringLiteral("A"));
        ModalScript windows;
        windows.then([](QDialog &d) {
            QCOMPARE(static_cast<Customer &>(d).currentRow(), 2);
            click(d, "Sortir");
        });
        QVERIFY(!Customer_From_Reservation(s.g, nullptr, QStringLiteral("RQ_Agent"),
                                           QStringLiteral("Tours")));
        QCOMPARE(s.g.CustomOrAgent, QStringLiteral("RQ_Agent"));
    }

    // Two bookings with equal fields make one row, so the list starts with Adams and Smith. The
    // edit writes to only one of the bookings, which splits them: the list refills to three rows,
    // and the changed Smith stays selected on row 2.
    void editAnEntry() {
        CustomerStation s;
        s.addCustomer(QStringLiteral("Adams"), QVariant(), QVariant());
        const qint64 a = s.addCustomer(QStringLiteral("Smith"), QStringLiteral("s@x.org"),
                                       QStringLiteral("Late\r\nCash"));
        const qint64 b = s.addCustomer(QStringLiteral("Smith"), QStringLiteral("s@x.org"),
                                       QStringLiteral("Late\r\nCash"));
        Customer w(s.g);
        w.Dessin_Customer();
        w.show();
        w.selectRow(2);
        ModalScript windows;
        windows.then([](QDialog &d) {
            auto &e = static_cast<CustomerUpdate &>(d);
            QCOMPARE(e.OK->text(), QStringLiteral("&Modify"));
            QCOMPARE(e.Nom->text(), QStringLiteral("Smith"));
            QCOMPARE(e.Remark->toPlainText(), QStringLiteral("Late\nCash"));
            e.Email->setText(QStringLiteral("new@x.org"));
            e.OK->click();
            QVERIFY(e.isHidden());
        });
        QTest::keyClick(w.ListClient, Qt::Key_Return); // Enter edits the row
        QCOMPARE(windows.shownNames, QStringList({"CustomerUpdate"}));
        // One booking takes the change; the other keeps the entry; the new one is selected.
        QCOMPARE(s.booking(a), QStringList({"Smith", "new@x.org", "Late\r\nCash"}));
        QCOMPARE(s.booking(b), QStringList({"Smith", "s@x.org", "Late\r\nCash"}));
        QCOMPARE(w.Nb_Custom, 3);
        QCOMPARE(w.currentRow(), 2);
        QCOMPARE(rowTexts(w.ListClient, 2).mid(0, 2), QStringList({"Smith", "new@x.org"}));
        QVERIFY(s.messages.shown.isEmpty());
    }

    // Three ways to leave the editor with nothing changed: Cancel after typing, typing the old
    // remark back before OK, and closing the window.
    void editWithoutAChange_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel after typing") << "cancel";
        QTest::newRow("typed and taken back") << "revert";
        QTest::newRow("closed by its title bar") << "close";
    }
    // Another booking is added while the editor is open, so a refill would raise Nb_Custom to 3.
    // Staying at 2 proves that no way of leaving without a change refills the list or writes. A
    // null address reads as "<null>" in booking().
    void editWithoutAChange() {
        QFETCH(QString, how);
        CustomerStation s;
        s.addCustomer(QStringLiteral("Adams"), QVariant(), QVariant());
        const qint64 a = s.addCustomer(QStringLiteral("Smith"), QVariant(), QStringLiteral("x"));
        Customer w(s.g);
        w.Dessin_Customer();
        w.selectRow(2);
        ModalScript windows;
        windows.then([&](QDialog &d) {
            auto &e = static_cast<CustomerUpdate &>(d);
            // Another station adds a booking meanwhile: a refill would show it.
            s.addCustomer(QStringLiteral("Brown"), QVariant(), QVariant());
            e.Remark->setPlainText(QStringLiteral("xy"));
            if (how == QLatin1String("cancel"))
                e.Cancel->click();
            else if (how == QLatin1String("close"))
                e.close();
            else {
                e.Remark->setPlainText(QStringLiteral("x"));
                e.OK->click();
            }
        });
        // Calls the slot directly; the editor opens on row 2 as if Modify had been pressed.
        w.Modify_Click();
        QCOMPARE(s.booking(a), QStringList({"Smith", "<null>", "x"}));
        QCOMPARE(w.Nb_Custom, 2); // not refilled
        QCOMPARE(w.currentRow(), 2);
    }

    // Three refusals in one editor session: an empty name, a remark over length, and a booking
    // removed before OK. Their message ids come in that order. After the last one the list refills
    // empty, back to row 1.
    void editRefusals() {
        CustomerStation s;
        const qint64 a = s.addCustomer(QStringLiteral("Smith"), QVariant(), QVariant());
        Customer w(s.g);
        w.Dessin_Customer();
        ModalScript windows;
        windows.then([&](QDialog &d) {
            auto &e = static_cast<CustomerUpdate &>(d);
            e.Nom->clear();
            e.OK->click();
            QVERIFY(e.isVisible()); // the empty name is refused
            e.Nom->setText(QStringLiteral("Smith"));
            // 249 letters, a line break and one more letter make 251 characters typed. The break
            // is stored as CRLF, which makes the 252 characters that get refused.
            e.Remark->setPlainText(QString(249, QLatin1Char('r')) + QStringLiteral("\nr"));
            e.OK->click(); // 252 characters stored
            QVERIFY(e.isVisible());
            // The address box itself limits typing to 40 characters.
            QCOMPARE(e.Email->maxLength(), 40);
            // Another station removes the booking before OK.
            s.exec(QStringLiteral("DELETE FROM Reservation"));
            e.Remark->setPlainText(QStringLiteral("ok"));
            e.OK->click();
        });
        w.Modify_Click();
        QCOMPARE(s.messages.ids(), QList<int>({347, 967, 346}));
        QVERIFY(s.booking(a).isEmpty());
        QCOMPARE(w.Nb_Custom, 0);
        QCOMPARE(w.currentRow(), 1);
    }

    // At a consulting station Modify, Unify and Add_BL are disabled, while Export and Printer stay
    // enabled. Calling the slots directly gets past the disabled buttons, and each call is still
    // refused with 961 and opens no window.
    void consultingStationAndBusyPlan() {
        CustomerStation consult(ConnectMode::Consult);
        const qint64 a = consult.addCustomer(QStringLiteral("Smith"), QVariant(), QVariant());
        {
            Customer w(consult.g);
            w.Dessin_Customer();
            for (QPushButton *b : {w.Modify, w.Unify, w.Add_BL})
                QVERIFY(!b->isEnabled());
            QVERIFY(w.Export->isEnabled() && w.Printer->isEnabled());
            ModalScript windows; // no editor may open
            w.ListClient_DblClick();
            w.Unify_Click();
            QVERIFY(windows.shownNames.isEmpty());
            QCOMPARE(consult.messages.ids(), QList<int>({961, 961}));
        }

        // At an updating station, a plan that another station keeps busy: nothing written, and
        // said once.
        CustomerStation s;
        const qint64 b = s.addCustomer(QStringLiteral("Smith"), QVariant(), QVariant());
        Customer w(s.g);
        w.Dessin_Customer();
        // Opens a write transaction that holds the plan, the way another station would, until the
        // ROLLBACK below. The Modify attempt in between is refused once with 963, and both
        // stations' bookings stay unchanged.
        QVERIFY(s.connection()->execute(QStringLiteral("BEGIN IMMEDIATE")).ok());
        ModalScript windows;
        windows.then([](QDialog &d) {
            auto &e = static_cast<CustomerUpdate &>(d);
            e.Email->setText(QStringLiteral("s@x.org"));
            e.OK->click();
        });
        w.Modify_Click();
        QVERIFY(s.connection()->execute(QStringLiteral("ROLLBACK")).ok());
        QCOMPARE(s.messages.ids(), QList<int>({963}));
        QCOMPARE(s.booking(b), QStringList({"Smith", "<null>", "<null>"}));
        QCOMPARE(consult.booking(a), QStringList({"Smith", "<null>", "<null>"}));
    }

    // A list the plan refused as the window opened (another station holding it) is no empty
    // list: the next press that needs it reads it first. Refused again, it is said once more and
    // nothing acts (no editor, question, mail, file or printout). Read, a press on an entry stops
    // with the list shown and the row the opening selects (in pick mode, the typed name's), for
    // the user to choose the entry; the export and the printout go on with the list read.
    void aListThePlanRefusedIsReadAtThePress_data() {
        // Each pair is a row label and a button's object name, which control() looks up below. The
        // helper also supplies the heldAgain and lg columns.
        addHeldAgainRows({{"Modify", "Modify"},
                          {"Group", "Unify"},
                          {"Add to the black list", "Add_BL"},
                          {"Send Email", "cmdSendEmail"},
                          {"Copy", "Copy"},
                          {"Export", "Export"},
                          {"Print", "Printer"}});
    }
    // Exported and printed files only appear when the plan is free at the press. Copy runs in pick
    // mode with "Smith" typed, so once the list is read its opening row is 2 and not 1.
    void aListThePlanRefusedIsReadAtThePress() {
        QFETCH(QString, button);
        QFETCH(bool, heldAgain);
        QFETCH(int, lg);
        CustomerStation s;
        s.g.Id_Lg = lg;
        for (const char *name : {"Adam", "Smith", "Zoe"})
            s.addCustomer(QLatin1String(name), QStringLiteral("%1@x.org").arg(name), QVariant());
        // A nonzero language writes the clients' file name, and 0 writes the customers' one.
        const QString file = s.folder.file(lg ? QStringLiteral("Qdl_Clients.txt")
                                              : QStringLiteral("Qdl_Customers.txt"));
        s.dialogs.pdfPath = s.folder.file(QStringLiteral("list.pdf"));
        Customer w(s.g);
        if (button == "Copy")
            w.setPickMode(QStringLiteral("Smith"));
        std::optional<PlanHeld> other;
        readWhileHeld(s, other, heldAgain, [&] {
            w.Dessin_Customer();
            w.show();
        });

        ModalScript windows; // no editor nor grouping dialog may open
        if (button == "Printer" && !heldAgain)
            s.dialogs.printers.enqueue({true, false});
        if (button == "Export" && !heldAgain)
            s.messages.answers.enqueue(MsgAnswer::Ok); // its question, once the list is read
        control<QPushButton>(w, qPrintable(button))->click();
        if (button == "Export" && !heldAgain) {
            QCOMPARE(s.messages.ids(), QList<int>({PlanBusyRead, 388}));
            // Export asks its question, 388, after reading the list. Dropping that message leaves
            // only the refusals for the shared check on the next line.
            s.messages.shown.removeLast();
        }
        refusalSaidAgainOnlyWhenHeld(s, heldAgain, lg);
        if (heldAgain) {
            QCOMPARE(w.Nb_Custom, 0);
            QCOMPARE(rowTexts(w.ListClient, 1), QStringList({"", "", ""}));
        } else {
            QCOMPARE(w.Nb_Custom, 3);
            QCOMPARE(rowTexts(w.ListClient, 2), QStringList({"Smith", "Smith@x.org", ""}));
            // Pick mode's typed name selects Smith on row 2; the other buttons leave the first row
            // selected.
            QCOMPARE(w.currentRow(), button == "Copy" ? 2 : 1);
        }
        QVERIFY(windows.shownNames.isEmpty());
        // No mail link was opened, nothing was added to the black list, and Copy neither picked
        // nor closed the window: the press that read the list only read it.
        QVERIFY(s.launcher.urls.isEmpty());
        QVERIFY(s.blackList().isEmpty());
        QVERIFY(!w.picked);
        QVERIFY(w.isVisible());
        QCOMPARE(QFile::exists(file), button == "Export" && !heldAgain);
        QCOMPARE(QFile::exists(s.dialogs.pdfPath), button == "Printer" && !heldAgain);
        if (button == "Printer" && !heldAgain)
            QVERIFY(pdfText(s.dialogs.pdfPath).contains(QStringLiteral("Smith@x.org")));

        // The list read, the entry buttons act on the entry chosen.
        if (!heldAgain && button == "cmdSendEmail") {
            w.selectRow(3);
            w.cmdSendEmail->click();
            QCOMPARE(s.launcher.urls, QList<QUrl>{QUrl(QStringLiteral("mailto:Zoe@x.org"))});
        }
    }

    // The buttons act on the row shown highlighted, wherever the user presses. Opened while
    // another station held the plan, the list is read by the first press that needs it and
    // shows its first row; a press on a row then chooses it, and one in the empty area under the
    // rows or on the title strip leaves the row shown as it was: Modify and Add to the black
    // list take the entry of that row.
    void theButtonsActOnTheRowShown_data() { addListPlaceRows(); }
    // The plan is freed before the first press, so that press only reads the list and selects row
    // 1. After that, a press on row 3 chooses it, and a press under the rows or on the header
    // leaves row 1. Modify and Add_BL then both take the entry of the row shown.
    void theButtonsActOnTheRowShown() {
        QFETCH(ListPlace, place);
        QFETCH(int, lg);
        CustomerStation s;
        s.g.Id_Lg = lg;
        const QStringList names{"Adam", "Smith", "Zoe"};
        for (const QString &name : names)
            s.addCustomer(name, name + QStringLiteral("@x.org"), QVariant());
        Customer w(s.g);
        std::optional<PlanHeld> other;
        readWhileHeld(s, other, false, [&] {
            w.Dessin_Customer();
            w.show();
            w.activateWindow();
            // Waits until the window is active so that the simulated mouse presses reach it.
            QVERIFY(QTest::qWaitForWindowActive(&w));
        });
        ModalScript windows; // an editor opens only where the test says
        pressOnList(w.ListClient, place);
        pressAsTheUser(*w.Modify, Press::Mouse);
        QCOMPARE(w.Nb_Custom, 3);
        QVERIFY(windows.shownNames.isEmpty());
        QCOMPARE(rowsShownSelected(w.ListClient), QList<int>{1});

        pressOnList(w.ListClient, place, 3);
        // A press in the empty area under the rows must not move the highlight chosen by the press
        // before it.
        pressOnList(w.ListClient, ListPlace::UnderTheRows);
        const int shown = place == ListPlace::Row ? 3 : 1;
        QCOMPARE(rowsShownSelected(w.ListClient), QList<int>{shown});
        windows.then([&](QDialog &d) {
            QCOMPARE(static_cast<CustomerUpdate &>(d).Nom->text(), names.at(shown - 1));
            d.reject();
        });
        pressAsTheUser(*w.Modify, Press::Mouse);
        QCOMPARE(windows.shownNames, QStringList({"CustomerUpdate"}));
        pressOnList(w.ListClient, place, 3);
        pressOnList(w.ListClient, ListPlace::UnderTheRows);
        s.messages.answers.enqueue(MsgAnswer::Yes);
        pressAsTheUser(*w.Add_BL, Press::Mouse);
        QCOMPARE(s.blackList(),
                 QList<QStringList>({{names.at(shown - 1), names.at(shown - 1) + "@x.org"}}));
        QCOMPARE(rowsShownSelected(w.ListClient), QList<int>{shown});
        // 282 is the question Add_BL asks, as in addToTheBlackList. It follows the single refusal
        // from the opening.
        QCOMPARE(s.messages.ids(), QList<int>({PlanBusyRead, 282}));
    }

    // Grouping joins bookings of the same name across the whole list. It fills a missing address
    // from the other booking and joins the remarks with CRLF. The dialog's choice only matters for
    // a pair whose joined remark would be too long; here that is the Lee pair, 200 + 2 + 59 = 261
    // characters.
    void grouping() {
        CustomerStation s;
        const QString longA(200, QLatin1Char('a'));
        const QString longB(59, QLatin1Char('b'));
        const qint64 a = s.addCustomer(QStringLiteral("Lee"), QStringLiteral("l@x.org"), longA);
        const qint64 b = s.addCustomer(QStringLiteral("Lee"), QVariant(), longB);
        const qint64 c = s.addCustomer(QStringLiteral("Smith"), QStringLiteral("s@x.org"),
                                       QStringLiteral("Late"));
        const qint64 d = s.addCustomer(QStringLiteral("Smith"), QVariant(), QStringLiteral("Cash"));
        Customer w(s.g);
        w.Dessin_Customer();
        w.show();
        QCOMPARE(w.Nb_Custom, 4);

        ModalScript windows;
        // First press: Don't group is offered; cancelled, nothing happens.
        windows.then([](QDialog &dlg) {
            auto &m = static_cast<CustomMerge &>(dlg);
            // On the first opening, Leave is checked. Cancel then writes nothing and sends no
            // message.
            QVERIFY(m.Leave->isChecked());
            m.Cancel->click();
        });
        // Second press: Don't group.
        windows.then([](QDialog &dlg) { static_cast<CustomMerge &>(dlg).OK->click(); });
        // Third press: the previous answer, then Cut the end.
        windows.then([](QDialog &dlg) {
            auto &m = static_cast<CustomMerge &>(dlg);
            QVERIFY(m.Leave->isChecked());
            m.Cut->click();
            m.OK->click();
        });
        w.selectRow(3);
        w.Unify_Click();
        QCOMPARE(w.Nb_Custom, 4);
        QVERIFY(s.messages.shown.isEmpty());

        w.Unify_Click();
        QCOMPARE(s.messages.ids(), QList<int>({291}));
        // The count of 1 is the Lee pair left as it was: booking a is unchanged below, while the
        // Smith pair is joined.
        QCOMPARE(s.messages.shown[0].text, QStringLiteral("Don't group (number of times) : 1"));
        QCOMPARE(s.booking(c), QStringList({"Smith", "s@x.org", "Late\r\nCash"}));
        QCOMPARE(s.booking(d), QStringList({"Smith", "s@x.org", "Late\r\nCash"}));
        QCOMPARE(s.booking(a), QStringList({"Lee", "l@x.org", longA}));
        QCOMPARE(w.Nb_Custom, 3);
        QCOMPARE(w.currentRow(), 3);

        w.Unify_Click();
        // The choice made is kept as "c" and offered at the next opening, the same way Leave was
        // remembered from the second press to the third.
        QCOMPARE(w.Last_Choix, QStringLiteral("c"));
        QCOMPARE(s.messages.ids(), QList<int>({291, 278}));
        // Cut keeps the first 250 characters: the 200 a's, the CRLF and 48 b's. Both Lee bookings
        // get that remark and Lee's address.
        const QString cut = (longA + QStringLiteral("\r\n") + longB).left(250);
        QCOMPARE(s.booking(a), QStringList({"Lee", "l@x.org", cut}));
        QCOMPARE(s.booking(b), QStringList({"Lee", "l@x.org", cut}));
        QCOMPARE(w.Nb_Custom, 2);
        // Two entries remain, so the row 3 selected earlier is past the end, and the last row is
        // taken.
        QCOMPARE(w.currentRow(), 2); // beyond the last row: the last row
    }

    // Setting Last_Choix to "s" preselects Stopper. The five guests have no pair. The grouping
    // ends with no message and row 7, the second Lee, current: the entry whose joined remark would
    // run long.
    void groupingStopsAtTheLongRemark() {
        CustomerStation s;
        for (int i = 1; i <= 5; ++i)
            s.addCustomer(guest(i), QVariant(), QVariant(QStringLiteral("x")));
        s.addCustomer(QStringLiteral("Lee"), QVariant(), QString(200, QLatin1Char('a')));
        s.addCustomer(QStringLiteral("Lee"), QVariant(), QString(59, QLatin1Char('b')));
        Customer w(s.g);
        w.Dessin_Customer();
        w.Last_Choix = QStringLiteral("s");
        ModalScript windows;
        windows.then([](QDialog &dlg) {
            auto &m = static_cast<CustomMerge &>(dlg);
            QVERIFY(m.Stopper->isChecked());
            m.OK->click();
        });
        w.selectRow(2);
        w.Unify_Click();
        QVERIFY(s.messages.shown.isEmpty());
        QCOMPARE(w.currentRow(), 7);
    }

    // No leaves the black list empty. Yes adds the name with the address as its remark. A third
    // press on a pair already listed gives 363 with no question, so the ids are the two questions,
    // then 363.
    void addToTheBlackList() {
        CustomerStation s;
        s.addCustomer(QStringLiteral("Smith"), QStringLiteral("s@x.org"), QStringLiteral("Unpaid"));
        Customer w(s.g);
        w.Dessin_Customer();
        s.messages.answers.enqueue(MsgAnswer::No);
        w.Add_BL->click();
        QVERIFY(s.blackList().isEmpty());
        s.messages.answers.enqueue(MsgAnswer::Yes);
        w.Add_BL->click();
        // The name with the e-mail address as its remark.
        QCOMPARE(s.blackList(), QList<QStringList>({{"Smith", "s@x.org"}}));
        w.Add_BL->click(); // a duplicate is said before any question
        QCOMPARE(s.messages.ids(), QList<int>({282, 282, 363}));
    }

    // Every character that could start a query, a fragment or a mail header is percent-encoded, so
    // the whole stored text stays in the address part of the link. An empty address gives a bare
    // "mailto:".
    void mailLink_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("link");
        QTest::newRow("address") << "anna@x.org"
                                 << "mailto:anna@x.org";
        QTest::newRow("empty: a message without address") << ""
                                                          << "mailto:";
        QTest::newRow("headers and body stay in the address")
            << "a@x.org?cc=b@y&body=hi#z"
            << "mailto:a@x.org%3Fcc%3Db@y%26body%3Dhi%23z";
        QTest::newRow("line breaks stay in the address") << "a@x.org\r\nBcc: c@y"
                                                         << "mailto:a@x.org%0D%0ABcc%3A%20c@y";
    }
    void mailLink() {
        QFETCH(QString, email);
        QFETCH(QString, link);
        CustomerStation s;
        s.addCustomer(QStringLiteral("Smith"), email, QVariant());
        Customer w(s.g);
        w.Dessin_Customer();
        ScriptedLauncher &launcher = s.launcher;
        w.cmdSendEmail->click();
        QCOMPARE(launcher.urls.size(), 1);
        const QUrl url = launcher.urls[0];
        QCOMPARE(QString::fromLatin1(url.toEncoded()), link);
        // A link with no query and no fragment proves that "?" and "#" did not reach the URL
        // parser as separators.
        QVERIFY(!url.hasQuery() && !url.hasFragment());
        // A launcher that fails to open the link is reported once with 968.
        launcher.opens = false;
        w.cmdSendEmail->click();
        QCOMPARE(s.messages.ids(), QList<int>({968}));
    }

    void exportFile() {
        CustomerStation s;
        s.addCustomer(QStringLiteral("Smith"), QVariant(), QStringLiteral("a\r\nb"));
        Customer w(s.g);
        w.Dessin_Customer();
        const QString file = s.folder.file(QStringLiteral("Qdl_Customers.txt"));
        s.messages.answers.enqueue(MsgAnswer::Cancel);
        w.Export->click();
        QVERIFY(!QFile::exists(file));
        w.Export->click();
        QCOMPARE(s.messages.ids(), QList<int>({388, 388}));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("Smith \\  \\ a;b\r\n"));

        // French: the clients' file; a folder in its way is said, with no half file.
        s.g.Id_Lg = 1000;
        QVERIFY(QDir(s.folder.path()).mkdir(QStringLiteral("Qdl_Clients.txt")));
        w.Export->click();
        QCOMPARE(s.messages.ids(), QList<int>({388, 388, 388, 964}));
        QVERIFY(s.messages.shown.last().text.contains(QStringLiteral("Qdl_Clients.txt")));
        QVERIFY(QFileInfo(s.folder.file(QStringLiteral("Qdl_Clients.txt"))).isDir());
    }

    // A station of an English or a French region lists names with accents among their letters,
    // case set aside, as people read them: in the list, its export and its printout.
    void namesAsPeopleReadThem_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("list");
        for (const char *locale : {"en_US", "fr_FR"})
            for (const char *list : {"RQ_Customer", "RQ_Agent"})
                QTest::addRow("%s %s", locale, list) << locale << list;
    }
    // Each name gets the group that matches the list kind, and the locale is set after the names
    // are stored. Then the grid, the export's first fields and the printout must all follow
    // accentedNamesInOrder.
    void namesAsPeopleReadThem() {
        QFETCH(QString, locale);
        QFETCH(QString, list);
        const QStringList inOrder = accentedNamesInOrder();
        CustomerStation s(ConnectMode::Update, list);
        for (const QString &name : accentedNames())
            s.addCustomer(name, QVariant(), QVariant(),
                          list == QLatin1String("RQ_Agent") ? QStringLiteral("A")
                                                            : QStringLiteral("C"));
        openStationIn(s, locale);
        Customer w(s.g);
        w.Dessin_Customer();
        w.show();
        QCOMPARE(columnTexts(w.ListClient), inOrder);

        w.Export->click();
        QFile exported(s.folder.file(exportFileName(listKindOf(list), s.g.Id_Lg)));
        QVERIFY(exported.open(QIODevice::ReadOnly));
        QStringList lines;
        for (const QByteArray &line : exported.readAll().split('\n'))
            if (!line.isEmpty())
                lines << QString::fromLatin1(line).section(QStringLiteral(" \\ "), 0, 0);
        QCOMPARE(lines, inOrder);

        ScriptedDialogs dialogs;
        dialogs.pdfPath = s.folder.file(QStringLiteral("list.pdf"));
        dialogs.printers.enqueue({true, false});
        w.Printer->click();
        const QString text = pdfText(dialogs.pdfPath);
        qsizetype at = 0;
        // Each name is searched for only after the end of the one before it, so the printout's
        // order is checked, not just whether each name is there.
        for (const QString &name : inOrder) {
            const qsizetype found = text.indexOf(name, at);
            QVERIFY2(found >= at, qPrintable(name));
            at = found + name.size();
        }
    }

    // With selection on, the print starts at the top row of the view, row 5, and ends at row 22.
    // Without it, all thirty guests are printed.
    void printedList_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("customers, all") << "RQ_Customer" << false << 1 << 30;
        QTest::newRow("customers, selection from row 5") << "RQ_Customer" << true << 5 << 22;
        QTest::newRow("agents") << "RQ_Agent" << false << 1 << 30;
    }
    void printedList() {
        QFETCH(QString, list);
        QFETCH(bool, selection);
        QFETCH(int, first);
        QFETCH(int, last);
        CustomerStation s(ConnectMode::Update, list);
        const QString group =
            list == QLatin1String("RQ_Agent") ? QStringLiteral("A") : QStringLiteral("C");
        for (int i = 1; i <= 30; ++i)
            s.addCustomer(
                guest(i), QStringLiteral("g%1@x.org").arg(i),
                i == 7 ? QVariant(QString(72, QLatin1Char('r')) + QStringLiteral("\r\nSecond line"))
                       : QVariant(),
                group);
        Customer w(s.g);
        w.Dessin_Customer();
        w.show();
        // Puts row 5 at the top of the view; the selection print starts there.
        w.setTopRow(5);
        QCOMPARE(w.topRow(), 5);

        ScriptedDialogs dialogs;
        dialogs.pdfPath = s.folder.file(QStringLiteral("list.pdf"));
        dialogs.printers.enqueue({true, selection});
        w.Printer->click();
        // Printing sets the station to portrait.
        QVERIFY(s.g.Set_Portrait);
        // The printer options offered a selection choice.
        QVERIFY(dialogs.printerOptions.value(0).selectionEnabled);
        QVERIFY(s.messages.shown.isEmpty());
        const QString text = pdfText(dialogs.pdfPath);
        QVERIFY2(!text.isEmpty(), "no PDF text");
        QVERIFY(text.contains(list == QLatin1String("RQ_Agent") ? QStringLiteral("AGENT :")
                                                                : QStringLiteral("CUSTOMER :")));
        QVERIFY(text.contains(QStringLiteral("10/03/2026")));
        for (int i = 1; i <= 30; ++i) {
            const bool printed = i >= first && i <= last;
            QVERIFY2(text.contains(guest(i)) == printed, qPrintable(guest(i)));
            QVERIFY2(text.contains(QStringLiteral("g%1@x.org").arg(i)) == printed,
                     qPrintable(guest(i)));
        }
        // The remark of 72 characters on two lines, then its second line.
        if (first <= 7) {
            // Guest 7's remark is 72 r's followed by a second line. The printout breaks the run,
            // so 71 r's appear together but never 72, and the second line follows.
            QVERIFY(text.contains(QString(71, QLatin1Char('r'))));
            QVERIFY(!text.contains(QString(72, QLatin1Char('r'))));
            QVERIFY(text.contains(QStringLiteral("Second line")));
        }

        // Cancelled: nothing printed.
        QFile::remove(dialogs.pdfPath);
        // No printer answer is left queued, so this press prints nothing and no PDF appears.
        w.Printer->click();
        QVERIFY(!QFile::exists(dialogs.pdfPath));
    }
};

QDL_TEST(CustomerWindow)
#include "tst_CustomerWindow.moc"
