// The invoice editor on real plans, driven through its named controls: the cash sale from the
// menu's opener, the zones and their undo, each line operation, totals, saving, posting,
// un-posting, deleting, restoring, closing, a booking's number carried back into its dialog, a
// consulting station and a second opening.
#include "TestMain.h"

#include "AccentedNames.h"
#include "FocusAway.h"
#include "ListPlaces.h"
#include "PdfText.h"
#include "PlanDump.h"
#include "PlanHeld.h"
#include "PlanRefusals.h"
#include "StationFixture.h"
#include "UserPress.h"
#include "core/accounts/AccountWriters.h"
#include "core/bookings/BookingRows.h"
#include "core/invoice/InvoiceFormats.h"
#include "core/plandb/StoredValues.h"
#include "core/platform/ScopedOverride.h"
#include "core/platform/SystemInfo.h"
#include "core/platform/ini/Ini_File.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/accounts/AccountsD.h"
#include "gui/accounts/AccountsM.h"
#include "gui/bookings/DatePickers.h"
#include "gui/invoice/Invoice.h"
#include "gui/invoice/InvoiceOpening.h"
#include "gui/invoice/VerifyCreditCard.h"
#include "gui/platform/DateAsker.h"
#include "gui/platform/WindowOpeners.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTableWidget>
#include <QtMath>
#include <sqlite3.h>

using namespace qdl;
using namespace qdltest;

namespace {

struct EditorStation : StationFixture {
    EditorStation() {
        withOptionsFile();
        withPlan();
        openStation();
        g.Param_Update = "O";
        g.Param_UseGroups = "N";
        g.Param_LockInvoice = "N";
        g.Param_LockDelete = "N";
        g.BgAcPeriod = QDate(2026, 1, 1);
        setIni("Company", "NbDecimal", "2");
        setIni("Company", "OnlyIfDecExist", "N");
        setIni("Company", "HeaderType", "T");
        exec("INSERT INTO Designation (Designation, UnitPrice, Day, Month, Year, Day_NC, "
             "Month_NC, Year_NC) VALUES ('Room', 45.5, 0, 0, 0, 0, 0, 0)");
        exec("INSERT INTO Designation (Designation, UnitPrice, Day, Month, Year, Day_NC, "
             "Month_NC, Year_NC) VALUES ('Gift', 0, 0, 0, 0, 0, 0, 0)");
        exec("INSERT INTO Modification (Modification, Fixed, Rate, Included, AddUp, Printed, "
             "Day, Month, Year, Day_NC, Month_NC, Year_NC) "
             "VALUES ('Tax', 0, 20, 1, 1, 1, 0, 0, 0, 0, 0, 0)");
        exec("INSERT INTO Payment (Payment, Day, Month, Year, Day_NC, Month_NC, Year_NC) "
             "VALUES ('Cash', 0, 0, 0, 0, 0, 0)");
    }
    // Opens the editor on `r` and runs `act` on it while it is shown.
    void edit(const InvoiceRequest &r, const std::function<void(Invoice &)> &act) {
        windows.then([&](QDialog &d) {
            d.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&d));
            act(static_cast<Invoice &>(d));
        });
        openInvoiceEditor(g, r, nullptr);
    }
    static InvoiceRequest cashSale() {
        InvoiceRequest r;
        r.Nom = "Cash sale";
        return r;
    }
    // The invoice of a booking of room B2 (shown without its mark) for four days.
    static InvoiceRequest booking() {
        InvoiceRequest r;
        r.kind = InvoiceRequest::Kind::Booking;
        r.Nom = "Guest";
        r.Resource = "B2*";
        r.DtFrom = QDate(2026, 12, 10);
        r.DtTo = QDate(2026, 12, 14);
        r.Days = "4";
        return r;
    }
    // The invoice of group 5 (addGroupOfTours), new.
    static InvoiceRequest groupOfTours() {
        InvoiceRequest r;
        r.kind = InvoiceRequest::Kind::Group;
        r.Nom = "Tours";
        r.GrpNb = 5;
        return r;
    }
    // Group 5, from 10 to 16 March 2026: its head "Tours" (a customer's booking of several
    // rooms) and its member "Tours_1" in room R1.
    void addGroupOfTours() {
        const char *booking = "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, "
                              "Couleur, Nom, Email, HowMany, Remarque, Split, GroupId, GroupNb) "
                              "VALUES (?, '2026-03-10', '2026-03-16', 0, 1, ?, '', 2, '', ?, ?, 5)";
        exec(booking, {"", "Tours", "3", "L"});
        exec(booking, {"R1", "Tours_1", "0", "C"});
    }
    // Invoicing groups in use, the group A holding `accounts`.
    void useGroupA(const QStringList &accounts) {
        g.Param_UseGroups = "O";
        g.Param_LockGroups = "N";
        for (const QString &account : accounts)
            exec("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES ('A', ?, ' ')",
                 {account});
    }
    // A cash sale stored under the waiting number -1: its heading and a room for `price`.
    void storeCashSale(int price) {
        exec("INSERT INTO Invoice (InvoiceNb, Typ, Lib) VALUES (-1, '0', 'Cash sale')");
        exec("INSERT INTO Invoice (InvoiceNb, Typ, Lib, PriceNotIncluded) VALUES "
             "(-1, '1', 'Room', ?)",
             {price});
    }
    int counter(const char *column) {
        return scalar(QString("SELECT %1 FROM DataBaseInfo").arg(column)).toInt();
    }
    // From here on a second station on the same plan: an options file of its own, a copy of
    // this one with `nbDecimal` decimals.
    void becomeSecondStation(const QString &nbDecimal) {
        const QString second = QFileInfo(g.PathIni).dir().filePath("Second.ini");
        QVERIFY(QFile::copy(g.PathIni, second));
        QVERIFY(Ini_Write("Company", "NbDecimal", nbDecimal, second));
        g.PathIni = second;
    }
};

QStringList cells(const Invoice &w, int column) {
    QStringList out;
    for (const InvoiceLine &l : w.lines())
        out << l[column];
    return out;
}

void chooseService(Invoice &w, const QString &name) {
    w.Designation->setCurrentIndex(w.Designation->findText(name, Qt::MatchStartsWith));
    w.Designation_Click();
}

void addService(Invoice &w, const QString &name, const QString &quantity) {
    chooseService(w, name);
    w.Quantity->setText(quantity);
    w.CdAdd->click();
}

// Picks the entry of `list` that starts with `start` as the user does: a click in the list, its
// drop-down opened by its keys, the entry made current there and Return.
void pickInTheList(Invoice &w, QComboBox *list, const QString &start) {
    QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
    QTest::keyClick(w.windowHandle(), Qt::Key_Down, Qt::AltModifier);
    QVERIFY(list->view()->isVisible());
    const int entry = list->findText(start, Qt::MatchStartsWith);
    QVERIFY(entry >= 0);
    list->view()->setCurrentIndex(list->model()->index(entry, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
    QVERIFY(!list->view()->isVisible());
}

// What the editor shows of its account lists, the group box and the entry zones, and what it
// remembers of the choices, as "name=text" (a list: its entry, its text and its remembered
// choice).
QStringList shownZones(const Invoice &w) {
    QStringList shown;
    for (const QComboBox *list : {w.cboGroups, w.Designation, w.Modification, w.Payment})
        shown << QString("%1=%2:%3")
                     .arg(list->objectName())
                     .arg(list->currentIndex())
                     .arg(list->currentText());
    shown << QString("Sv=%1/%2/%3").arg(w.Sv_DesIndex).arg(w.Sv_ModIndex).arg(w.Sv_PayIndex);
    for (const QLineEdit *zone :
         {w.Debut, w.Fin, w.Quantity, w.UnitPrice, w.Price, w.Fixed, w.Rate, w.Amount, w.Included,
          w.NotIncluded, w.AddUp, w.Printed, w.DtPaid, w.Paid})
        shown << zone->objectName() + "=" + zone->text();
    shown << QString("Included=%1 group=%2").arg(w.Flg_Included).arg(w.ZoneGroup);
    return shown;
}

// The text a list shows where the plan did not give it; empty: none.
QString unreadText(const QComboBox *list) {
    return list->lineEdit() ? list->lineEdit()->placeholderText() : list->placeholderText();
}

void addPayment(Invoice &w, const QString &paid) {
    w.Payment->setCurrentIndex(0);
    w.Payment_Click();
    w.Paid->setText(paid);
    w.CdAdd->click();
}

// Types into `zone` as the user does: a leading "^" selects the whole text first, a leading "@n"
// puts the caret at n; "<" is BackSpace, "#" the numeric keypad's decimal key (the "." of the
// keypad), every other character a keystroke. `paste` is pasted after them.
void typeInto(QLineEdit *zone, QString keys, const QString &paste) {
    zone->setFocus();
    if (keys.startsWith('^')) {
        zone->selectAll();
        keys.remove(0, 1);
    } else if (keys.startsWith('@')) {
        zone->setCursorPosition(keys.mid(1, 1).toInt());
        keys.remove(0, 2);
    }
    for (const QChar key : keys) {
        if (key == '<')
            QTest::keyClick(zone, Qt::Key_Backspace);
        else if (key == '#')
            QTest::keyClick(zone, Qt::Key_Period, Qt::KeypadModifier);
        else
            QTest::keyClick(zone, key.toLatin1());
    }
    if (!paste.isEmpty()) {
        QGuiApplication::clipboard()->setText(paste);
        QTest::keySequence(zone, QKeySequence::Paste);
    }
}

// The messages of the test, answered as ScriptedMessages answers them; at each question, the
// lines the grid shows marked (white on dark red) and highlighted, 1 the first.
class LinesAtQuestions : public ScriptedMessages {
public:
    explicit LinesAtQuestions(const QTableWidget &grid) : grid_(grid) {}
    MsgAnswer show(const MessageRecord &message) override {
        if (message.buttons == MsgButtons::YesNo) {
            QList<int> marked;
            for (int r = 0; r < grid_.rowCount(); ++r)
                if (grid_.item(r, 0)->background().color() == QColor(192, 0, 0))
                    marked << r + 1;
            markedAtQuestions << marked;
            highlightedAtQuestions << rowsShownSelected(&grid_);
        }
        return ScriptedMessages::show(message);
    }
    QList<QList<int>> markedAtQuestions, highlightedAtQuestions;

private:
    const QTableWidget &grid_;
};

// How each line of the grid is drawn, as the user sees it on the screen, by the colour most of
// the pixels of each of its cells 0 to 5 show: "marked" white on dark red (192, 0, 0), the text
// drawn white, no darker; "chosen" in the highlight of the line chosen (the cell that has the
// keyboard a shade apart); "plain" on the grid's base; else the colours seen.
QStringList linesDrawn(const QTableWidget &grid) {
    const QImage image = grid.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal scale = image.devicePixelRatio();
    const QPalette::ColorGroup group =
        grid.isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    const QRgb highlight = grid.palette().color(group, QPalette::Highlight).rgb();
    const QRgb base = grid.palette().color(group, QPalette::Base).rgb();
    const QRgb darkRed = QColor(192, 0, 0).rgb();
    QStringList lines;
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList seen;
        bool whiteText = false, darkText = false;
        for (int c = 0; c <= 5; ++c) {
            const QRect cell = grid.visualRect(grid.model()->index(row, c)).adjusted(1, 1, -2, -2);
            QHash<QRgb, int> counts;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const QRgb pixel = image.pixel(qFloor(x * scale), qFloor(y * scale));
                    ++counts[pixel];
                    whiteText = whiteText ||
                                (qRed(pixel) > 230 && qGreen(pixel) > 230 && qBlue(pixel) > 230);
                    darkText = darkText || qRed(pixel) < 150;
                }
            QRgb most = 0;
            for (auto it = counts.cbegin(); it != counts.cend(); ++it)
                if (it.value() > counts.value(most))
                    most = it.key();
            // The style draws the cell that has the keyboard a shade apart.
            const auto near = [most](QRgb colour) {
                return qAbs(qRed(most) - qRed(colour)) + qAbs(qGreen(most) - qGreen(colour)) +
                           qAbs(qBlue(most) - qBlue(colour)) <=
                       12;
            };
            seen << (most == darkRed   ? QStringLiteral("marked")
                     : near(highlight) ? QStringLiteral("chosen")
                     : most == base    ? QStringLiteral("plain")
                                       : QColor(most).name());
        }
        seen.removeDuplicates();
        QString drawn = seen.join(QLatin1Char('+'));
        if (drawn == QLatin1String("marked") && (!whiteText || darkText))
            drawn += QStringLiteral(", its text not white");
        lines << drawn;
    }
    return lines;
}

// The messages of the test, answered as ScriptedMessages answers them; at each question, how the
// grid's lines are drawn on the screen (linesDrawn).
class LinesDrawnAtQuestions : public ScriptedMessages {
public:
    explicit LinesDrawnAtQuestions(const QTableWidget &grid) : grid_(grid) {}
    MsgAnswer show(const MessageRecord &message) override {
        if (message.buttons == MsgButtons::YesNo)
            drawnAtQuestions << linesDrawn(grid_);
        return ScriptedMessages::show(message);
    }
    QList<QStringList> drawnAtQuestions;

private:
    const QTableWidget &grid_;
};

// What each line is: its label, "void" for a voided line.
QStringList linesShown(const Invoice &w) {
    QStringList out;
    for (const InvoiceLine &l : w.lines())
        out << (l.Typ() == "9" ? QString("void") : l[0]);
    return out;
}

// A cash sale in the editor, in the language `lg`, of the lines Room, Gift, a subtotal and Bed,
// the zones a modified or inserted line is built from showing Cot; `act` runs on it while it is
// shown, with what each line is (linesShown), and leaves it.
void editFourLines(int lg, const std::function<void(Invoice &, QStringList)> &act) {
    EditorStation s;
    s.g.Id_Lg = lg;
    for (const char *name : {"Bed", "Cot"})
        s.exec("INSERT INTO Designation (Designation, UnitPrice, Day, Month, Year, Day_NC, "
               "Month_NC, Year_NC) VALUES (?, 30, 0, 0, 0, 0, 0, 0)",
               {name});
    s.edit(EditorStation::cashSale(), [&](Invoice &w) {
        addService(w, "Room", "1");
        chooseService(w, "Gift");
        w.Price->setText("5");
        w.CdAdd->click();
        w.cdAddSubTotal->click();
        addService(w, "Bed", "1");
        chooseService(w, "Cot");
        QCOMPARE(w.NbLines(), 4);
        act(w, linesShown(w));
    });
}

// The button of a line operation, by its name in the tests' rows.
QPushButton *lineButton(const Invoice &w, const QString &press) {
    return press == "Void"        ? w.cdVoid
           : press == "Delete"    ? w.CdDelete
           : press == "Delete it" ? w.cdDeleteTotal[1]
           : press == "Modify"    ? w.CdModify
                                  : w.CdInsert;
}

} // namespace

class InvoiceWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cashSaleFromTheMenu() {
        EditorStation s;
        WindowOpeners openers;
        registerInvoiceWindows(openers);
        OpenerContext context(s.g);
        s.windows.then([&](QDialog &d) {
            auto &w = static_cast<Invoice &>(d);
            QVERIFY(w.frBooking->isHidden());
            QCOMPARE(w.Nom->text(), QString("Cash sale"));
            QCOMPARE(w.Designation->count(), 2); // every account: groups are off
            QCOMPARE(w.lblInvoiceGroup->text(), QString("The option Groups is not activated"));
            QVERIFY(!w.cboGroups->isEnabled());
            QCOMPARE(w.Designation->itemText(1), QString("Room [45.5]"));
            QCOMPARE(w.Modification->itemText(0), QString("Tax [0\\20\\Y\\Y\\Y]"));
            addService(w, "Room", "2");
            QCOMPARE(w.Price->text(), QString("91"));
            QCOMPARE(w.txtTotal->text(), QString("91.00"));
            // Double-clicking the paid zone copies the balance.
            w.Payment->setCurrentIndex(0);
            w.Payment_Click();
            QTest::mouseDClick(w.Paid, Qt::LeftButton);
            QCOMPARE(w.Paid->text(), QString("91.00"));
            w.CdAdd->click();
            QCOMPARE(cells(w, 5), QStringList({"91.00", "-91.00"}));
            QCOMPARE(w.txtTotal->text(), QString("0"));
            w.CdSaveInv->click();
            QCOMPARE(w.InvNb->text(), QString("-1"));
            QVERIFY(w.lblTipInvNb->isVisibleTo(&w) == false); // a cash sale shows no tip
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.cdPayed->click();
            QCOMPARE(w.InvNb->text(), QString("1"));
            QVERIFY(w.Flg_Posted);
            QVERIFY(!w.CdAdd->isEnabled() && !w.CdSaveInv->isEnabled());
            QVERIFY(w.cmdUnpostInv->isVisibleTo(&w));
            w.CdExit->click();
        });
        QVERIFY(openers.open("M_CashSale", context));
        QCOMPARE(s.messages.ids(), QList<int>{545});
        QCOMPARE(s.invoiceLines(1), 3);
        QCOMPARE(s.invoiceLines(-1), 0);
        QCOMPARE(s.counter("MaxInvNb"), 1);
        QCOMPARE(s.counter("MaxWaitNb"), -1);
        QCOMPARE(s.scalar("SELECT Day || '/' || Day_NC FROM Designation WHERE Designation = "
                          "'Room'")
                     .toString(),
                 QString("91.0/0.0"));
        QCOMPARE(s.scalar("SELECT AddUp FROM Invoice WHERE Typ = '0'").toString(), QString("Y"));
        QVERIFY(!Invoice::openEditor());
    }

    void zonesAndUndo() {
        EditorStation s;
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            chooseService(w, "Room");
            QVERIFY(w.Quantity->hasFocus());
            QCOMPARE(w.Quantity->text(), QString("1"));
            QCOMPARE(w.ZoneGroup, 1);
            w.Quantity->setText("3");
            w.Quantity->clearFocus();
            w.Quantity->setFocus();
            w.Quantity->setText("12");
            w.Quantity->setText("12x"); // not a number: back to the text of the focus
            QCOMPARE(w.Quantity->text(), QString("3"));
            QCOMPARE(w.Price->text(), QString("136.5"));
            w.Quantity->setText("");
            QCOMPARE(w.Price->text(), QString("0"));
            // A service without a price puts the focus in the price.
            chooseService(w, "Gift");
            QVERIFY(w.Price->hasFocus());
            // Typing over a chosen account is refused once.
            QTest::keyClick(w.Designation->lineEdit(), Qt::Key_A);
            QCOMPARE(s.messages.ids().last(), 815);
            QCOMPARE(w.Designation->currentText(), QString(""));
            QTest::keyClick(w.Designation->lineEdit(), Qt::Key_B);
            QCOMPARE(w.Designation->currentText(), QString("b"));
            // The modifier: 20 % included in 120.
            w.Price->setText("120");
            w.Modification->setCurrentIndex(0);
            w.Modification_Click();
            QVERIFY(w.Amount->hasFocus());
            QCOMPARE(w.Amount->text(), QString("120"));
            QCOMPARE(w.Included->text(), QString("20"));
            QCOMPARE(w.NotIncluded->text(), QString("0"));
            QTest::mouseDClick(w.Included, Qt::LeftButton);
            QCOMPARE(w.NotIncluded->text(), QString("20"));
            w.Rate->setText("-100"); // no included share: nothing fails
            QCOMPARE(w.Included->text(), QString("0"));
            w.Rate->setText("");
            QCOMPARE(w.Included->text(), QString("0"));
            // Dates: an emptied start comes back; a number stays; the day count.
            w.Debut->setFocus();
            w.Debut->setText("10/12/2026");
            w.Fin->setFocus();
            w.Fin->setText("14/12/2026");
            w.Debut->setFocus();
            w.Debut->setText("");
            w.Fin->setFocus();
            QCOMPARE(w.Debut->text(), QString("10/12/2026"));
            QTest::mouseDClick(w.Quantity, Qt::LeftButton);
            QCOMPARE(w.Quantity->text(), QString("4"));
            // The payment zones put today's date in when they are all empty.
            w.DtPaid->clear();
            w.Paid->clear();
            w.Payment->setEditText("");
            w.DtPaid->setFocus();
            QCOMPARE(w.DtPaid->text(), QString("11/12/2026"));
            w.DtPaid->setText("not a date");
            w.Fin->setFocus();
            QCOMPARE(w.DtPaid->text(), QString(""));
            // Erase keeps the payment date and marks the invoice changed.
            w.DtPaid->setText("11/12/2026");
            w.CdClearInput->click();
            QCOMPARE(w.Quantity->text(), QString(""));
            QCOMPARE(w.DtPaid->text(), QString("11/12/2026"));
            QVERIFY(w.InvoiceChanged);
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
    }

    // Keys through the window as the user presses them, each going where the focus is at that
    // moment: a Tab or Shift+Tab that brings the focus into an account list keeps the account
    // chosen there, since the release of a key pressed in the zone before is not typing; a key
    // pressed in the list itself, an arrow as well as a character, is refused once (815), the
    // list emptied and the zones of the choice kept.
    void keysIntoAChosenAccount_data() {
        QTest::addColumn<bool>("booking"); // a booking's invoice, else a cash sale
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("before"); // the zone a Tab leaves for the list
        QTest::addColumn<QString>("after");  // the zone a Shift+Tab leaves for the list
        QTest::addColumn<int>("key");        // pressed in the list then
        QTest::addColumn<QString>("kept");   // a zone the choice filled, and its text
        const auto row = [](const char *name, bool booking, const char *list, const char *before,
                            const char *after, Qt::Key key, const char *kept) {
            QTest::newRow(name) << booking << QString(list) << QString(before) << QString(after)
                                << int(key) << QString(kept);
        };
        row("service, Up", false, "Designation", "CdExit", "Debut", Qt::Key_Up, "Quantity=1");
        row("service, letter", true, "Designation", "CdExit", "Debut", Qt::Key_R, "UnitPrice=45.5");
        row("modifier, Down", true, "Modification", "Price", "Fixed", Qt::Key_Down, "Rate=20");
        row("modifier, letter", false, "Modification", "Price", "Fixed", Qt::Key_T, "Amount=0");
        row("payment, Up", false, "Payment", "NotIncluded", "Paid", Qt::Key_Up, "Paid=0");
        row("payment, digit", true, "Payment", "NotIncluded", "Paid", Qt::Key_5, "Paid=0");
    }
    void keysIntoAChosenAccount() {
        QFETCH(bool, booking);
        QFETCH(QString, list);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(int, key);
        QFETCH(QString, kept);
        EditorStation s;
        s.edit(booking ? EditorStation::booking() : EditorStation::cashSale(), [&](Invoice &w) {
            auto *combo = w.findChild<QComboBox *>(list);
            QWindow *window = w.windowHandle();
            const int &remembered = combo == w.Designation    ? w.Sv_DesIndex
                                    : combo == w.Modification ? w.Sv_ModIndex
                                                              : w.Sv_PayIndex;
            // The account chosen as the user does it, then 100 typed into the price.
            const int index =
                combo->findText(list == "Designation" ? "Room" : "", Qt::MatchStartsWith);
            combo->setCurrentIndex(index);
            Q_EMIT combo->activated(index);
            const QString chosen = combo->currentText();
            if (list == "Modification") {
                QTest::mouseClick(w.Price, Qt::LeftButton);
                w.Price->selectAll();
                for (const char digit : {'1', '0', '0'})
                    QTest::keyClick(window, digit);
                QCOMPARE(w.Price->text(), QString("100"));
            }
            const QString zone = kept.section('=', 0, 0);
            const QString text = kept.section('=', 1);
            QCOMPARE(w.findChild<QLineEdit *>(zone)->text(), text);

            auto intoTheList = [&](const QString &from, Qt::Key tab, Qt::KeyboardModifiers mods) {
                w.findChild<QWidget *>(from)->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(window, tab, mods);
                QVERIFY2(combo->hasFocus(), qPrintable(from));
                QVERIFY2(s.messages.ids().isEmpty(), qPrintable(from));
                QCOMPARE(combo->currentIndex(), index);
                QCOMPARE(combo->currentText(), chosen);
                QCOMPARE(remembered, index);
            };
            intoTheList(before, Qt::Key_Tab, Qt::NoModifier);
            intoTheList(after, Qt::Key_Backtab, Qt::ShiftModifier);

            QTest::keyClick(window, Qt::Key(key));
            QCOMPARE(s.messages.ids(), QList<int>{815});
            QCOMPARE(s.messages.shown.first().icon, MsgIcon::Critical);
            QCOMPARE(combo->currentIndex(), -1);
            QCOMPARE(combo->currentText(), QString());
            QCOMPARE(remembered, -1);
            QCOMPARE(w.findChild<QLineEdit *>(zone)->text(), text);
            // The next key is typing.
            QTest::keyClick(window, Qt::Key_B);
            QCOMPARE(s.messages.ids(), QList<int>{815});
            QCOMPARE(combo->currentText(), QString("b"));
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
    }

    // A label typed into an account list while no account is chosen there stays as typed, even
    // when it begins like an entry, in any case: nothing completes it, and neither Enter, Tab
    // nor a click on Add chooses an account, not even one whose entry is the typed text. The
    // line bears the typed label, and once saved only an account it names exactly counts its
    // amount. An entry picked with the keys of the opened list is still chosen.
    void freeLabelsStayAsTyped_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("amount"); // the zone of the line's amount, typed first
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("leave");       // the key that leaves the list; 0: Add clicked
        QTest::addColumn<QString>("label");   // the line's label
        QTest::addColumn<QString>("counted"); // the accounts whose totals count it
        const auto row = [](const char *name, const char *list, const char *amount,
                            const char *typed, int leave, const char *label, const char *counted) {
            QTest::newRow(name) << QString(list) << QString(amount) << QString(typed) << leave
                                << QString(label) << QString(counted);
        };
        row("service, Tab", "Designation", "Price", "Ro", Qt::Key_Tab, "Ro", "");
        row("service in small letters, Enter", "Designation", "Price", "ro", Qt::Key_Return, "ro",
            "");
        row("modifier, Add clicked", "Modification", "NotIncluded", "Ta", 0, "  # Ta", "");
        row("modifier in small letters, Tab", "Modification", "NotIncluded", "t", Qt::Key_Tab,
            "  # t", "");
        row("payment, Enter", "Payment", "Paid", "Ca", Qt::Key_Return, "Ca", "");
        row("payment, Add clicked", "Payment", "Paid", "c", 0, "c", "");
        row("payment, its whole name, Tab", "Payment", "Paid", "Cash", Qt::Key_Tab, "Cash", "Cash");
    }
    void freeLabelsStayAsTyped() {
        QFETCH(QString, list);
        QFETCH(QString, amount);
        QFETCH(QString, typed);
        QFETCH(int, leave);
        QFETCH(QString, label);
        QFETCH(QString, counted);
        EditorStation s;
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            auto *combo = w.findChild<QComboBox *>(list);
            QWindow *window = w.windowHandle();
            const int &remembered = combo == w.Designation    ? w.Sv_DesIndex
                                    : combo == w.Modification ? w.Sv_ModIndex
                                                              : w.Sv_PayIndex;
            QTest::mouseClick(w.findChild<QLineEdit *>(amount), Qt::LeftButton);
            for (const char key : {'3', '0'})
                QTest::keyClick(window, key);
            QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
            for (const QChar key : typed)
                QTest::keyClick(window, key.toLatin1());
            QCOMPARE(combo->currentText(), typed);
            if (leave)
                QTest::keyClick(window, Qt::Key(leave));
            QTest::mouseClick(w.CdAdd, Qt::LeftButton);
            QCOMPARE(combo->currentText(), typed);
            QCOMPARE(combo->currentIndex(), -1);
            QCOMPARE(remembered, -1);
            QCOMPARE(cells(w, 0), QStringList{label});
            // A key in the list then is typing, not over a chosen account.
            QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
            QTest::keyClick(window, Qt::Key_End);
            QTest::mouseClick(w.CdSaveInv, Qt::LeftButton);
            QVERIFY(s.messages.ids().isEmpty());

            // Picked in the opened list: chosen, the account's name in the list.
            QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
            QTest::keyClick(window, Qt::Key_Down, Qt::AltModifier);
            QVERIFY(combo->view()->isVisible());
            QTest::keyClick(combo->view(), Qt::Key_Down);
            const int picked = combo->view()->currentIndex().row();
            QVERIFY(picked >= 0);
            QTest::keyClick(combo->view(), Qt::Key_Return);
            QVERIFY(!combo->view()->isVisible());
            QCOMPARE(remembered, picked);
            QCOMPARE(combo->currentText(), combo->itemText(picked).section(" [", 0, 0));
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
        QCOMPARE(s.scalar("SELECT group_concat(Lib) FROM Invoice WHERE Typ <> '0'").toString(),
                 label);
        QCOMPARE(s.scalar("SELECT group_concat(n) FROM (SELECT Designation AS n, Day_NC AS t "
                          "FROM Designation UNION ALL SELECT Modification, Day_NC FROM "
                          "Modification UNION ALL SELECT Payment, Day_NC FROM Payment) "
                          "WHERE t <> 0")
                     .toString(),
                 counted);
    }

    // What a number zone keeps of what is typed, through the keyboard, in English and French
    // number formats: the texts a number passes through stay while the zone has the focus; a
    // keystroke or a paste that makes a text no number starts with is refused, text and caret
    // as they were; a text still no number when the focus leaves gives the text of the focus
    // back. The value is what the program takes: the zone read as an amount in the invoice
    // editor, the stored figure in the account editors. `follows`: the zone the change
    // computes (the price after a quantity with a unit price of 12.5, the added modifier after
    // a rate on 120).
    void numberZonesTakeWhatIsTyped_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("paste");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("follows");
        const auto row = [](const char *tag, const char *zone, const char *locale,
                            const char *start, const char *keys, const char *paste,
                            const char *shown, int caret, const char *left, const char *value,
                            const char *follows = "") {
            QTest::newRow(tag) << zone << locale << start << keys << paste << shown << caret << left
                               << value << follows;
        };
        // quantity
        row("quantity: minus first", "Quantity", "en_US", "1", "^-2", "", "-2", 2, "-2", "-2",
            "-25");
        row("quantity: letter refused", "Quantity", "en_US", "1", "^8x0", "", "80", 2, "80", "80",
            "1000");
        row("quantity: minus alone left", "Quantity", "en_US", "3", "^-", "", "-", 1, "3", "3",
            "37.5");
        row("quantity: minus first, French", "Quantity", "fr_FR", "1", "^-2", "", "-2", 2, "-2",
            "-2", "-25");
        // price
        row("price: trailing decimal", "UnitPrice", "en_US", "0", "^12.", "", "12.", 3, "12.",
            "12");
        row("price: letters pasted refused", "UnitPrice", "en_US", "12", "", "3a", "12", 2, "12",
            "12");
        row("price: caret stays", "UnitPrice", "en_US", "15", "@1x0", "", "105", 2, "105", "105");
        row("price: French decimals", "UnitPrice", "fr_FR", "0", "^12,5", "", "12,5", 4, "12,5",
            "12.5");
        // Where "." is no group symbol it enters the decimal symbol, typed, from the keypad or
        // pasted.
        row("price: point as decimal, French", "UnitPrice", "fr_FR", "0", "^12.50", "", "12,50", 5,
            "12,50", "12.5");
        row("price: keypad decimal, French", "UnitPrice", "fr_FR", "0", "^12#5", "", "12,5", 4,
            "12,5", "12.5");
        row("price: point pasted, French", "UnitPrice", "fr_FR", "0", "^", "12.50", "12,50", 5,
            "12,50", "12.5");
        row("price: keypad decimal, German", "UnitPrice", "de_DE", "0", "^12#5", "", "12,5", 4,
            "12,5", "12.5");
        // A group symbol stands only where it groups three digits; a start of a grouping stays
        // while typed and is no number when the zone is left.
        row("price: group taken, German", "UnitPrice", "de_DE", "7", "^1.250", "", "1.250", 5,
            "1.250", "1250");
        row("price: misplaced group left, German", "UnitPrice", "de_DE", "7", "^12.50", "", "12.50",
            5, "7", "7");
        row("price: grouping closed too soon refused, German", "UnitPrice", "de_DE", "7", "^12.5,0",
            "", "12.50", 5, "7", "7");
        row("price: too long a group refused, German", "UnitPrice", "de_DE", "7", "^1.2345", "",
            "1.234", 5, "1.234", "1234");
        // No grouped number starts with a group of zeros: such a text stays while typed and is no
        // number when the zone is left, never 500 or 250.
        row("price: zero group left, German", "UnitPrice", "de_DE", "7", "^0.250", "", "0.250", 5,
            "7", "7");
        row("price: zero and decimals, German", "UnitPrice", "de_DE", "7", "^0,5", "", "0,5", 3,
            "0,5", "0.5");
        row("price: service editor, zero group left", "AccountsD:UnitPrice", "en_US", "0", "^0,500",
            "", "0,500", 5, "0", "0");
        row("price: service editor", "AccountsD:UnitPrice", "en_US", "0", "^8x0", "", "80", 2, "80",
            "80");
        row("price: service editor, French groups", "AccountsD:UnitPrice", "fr_FR", "0", "^1 000,5",
            "", "1 000,5", 7, "1 000,5", "1000.5");
        row("price: service editor, French point", "AccountsD:UnitPrice", "fr_FR", "0", "^12.50",
            "", "12,50", 5, "12,50", "12.5");
        row("price: service editor, keypad decimal", "AccountsD:UnitPrice", "fr_FR", "0", "^12#5",
            "", "12,5", 4, "12,5", "12.5");
        row("price: service editor, misplaced group left", "AccountsD:UnitPrice", "de_DE", "0",
            "^12.50", "", "12.50", 5, "0", "0");
        // rate
        row("rate: negative", "Rate", "en_US", "20", "^-10", "", "-10", 3, "-10", "-10", "-12");
        row("rate: second decimal refused", "Rate", "en_US", "20", "^1.2.5", "", "1.25", 4, "1.25",
            "1.25", "1.5");
        row("rate: minus and decimal, French", "Rate", "fr_FR", "20", "^-,5", "", "-,5", 3, "-,5",
            "-0.5", "-0,6");
        row("rate: modifier editor", "AccountsM:Rate", "en_US", "0", "^-10", "", "-10", 3, "-10",
            "-10");
        row("rate: modifier editor, minus alone left", "AccountsM:Rate", "fr_FR", "5", "^-", "",
            "-", 1, "5", "5");
        // amount
        row("amount: minus and decimal", "Paid", "en_US", "5", "^-.5", "", "-.5", 3, "-.5", "-0.5");
        row("amount: decimal alone left", "Paid", "en_US", "5", "^.", "", ".", 1, "5", "5");
        row("amount: thousands", "Paid", "en_US", "0", "^1,000.5", "", "1,000.5", 7, "1,000.5",
            "1000.5");
        row("amount: zero group left", "Paid", "en_US", "5", "^0,500", "", "0,500", 5, "5", "5");
        row("amount: zero group left, negative", "Paid", "en_US", "5", "^-0,500", "", "-0,500", 6,
            "5", "5");
        row("amount: zero group of decimals left", "Paid", "en_US", "5", "^0,050", "", "0,050", 5,
            "5", "5");
        row("amount: zero and a comma left", "Paid", "en_US", "5", "^0,5", "", "0,5", 3, "5", "5");
        row("amount: zero and decimals", "Paid", "en_US", "5", "^0.5", "", "0.5", 3, "0.5", "0.5");
        row("amount: a digit typed before a zero group", "Paid", "en_US", "0,500", "@01", "",
            "10,500", 1, "10,500", "10500");
        row("amount: blank as French group", "Paid", "fr_FR", "0", "^1 000,5", "", "1 000,5", 7,
            "1 000,5", "1000.5");
        // The first digit of a grouped amount the editor put there is deleted, and another typed.
        row("amount: first digit deleted", "Paid", "en_US", "1,234.50", "@1<2", "", "2,234.50", 1,
            "2,234.50", "2234.5");
        row("amount: first digit deleted, negative", "Paid", "en_US", "-1,234.50", "@2<2", "",
            "-2,234.50", 2, "-2,234.50", "-2234.5");
        row("amount: first digit deleted, German", "Amount", "de_DE", "1.234,50", "@1<9", "",
            "9.234,50", 1, "9.234,50", "9234.5");
        row("amount: first digit deleted and left", "Paid", "en_US", "1,234.50", "@1<", "",
            ",234.50", 0, "1,234.50", "1234.5");
        row("amount: over a fixed amount, French", "Fixed", "fr_FR", "1,5", "^2,5", "", "2,5", 3,
            "2,5", "2.5");
        row("amount: modifier editor, French", "AccountsM:Fixed", "fr_FR", "1,5", "^2,5", "", "2,5",
            3, "2,5", "2.5");
        row("amount: modifier editor", "AccountsM:Fixed", "en_US", "1.5", "^2.5", "", "2.5", 3,
            "2.5", "2.5");
    }
    void numberZonesTakeWhatIsTyped() {
        QFETCH(QString, zone);
        QFETCH(QString, locale);
        QFETCH(QString, start);
        QFETCH(QString, keys);
        QFETCH(QString, paste);
        QFETCH(QString, shown);
        QFETCH(int, caret);
        QFETCH(QString, left);
        QFETCH(QString, value);
        QFETCH(QString, follows);
        EditorStation s;
        s.system.regionalFacts = regionalFactsOf(QLocale(locale));
        const auto typeAndLeave = [&](QLineEdit *box, QWidget *elsewhere) {
            box->setText(start);
            typeInto(box, keys, paste);
            QCOMPARE(box->text(), shown);
            QCOMPARE(box->cursorPosition(), caret);
            elsewhere->setFocus();
            QCOMPARE(box->text(), left);
        };
        if (zone.startsWith("Accounts")) {
            const bool service = zone.startsWith("AccountsD");
            std::unique_ptr<AccountEditor> editor;
            QLineEdit *name = nullptr;
            QLineEdit *box = nullptr;
            if (service) {
                auto *d = new AccountsD(s.g, "A", std::nullopt);
                name = d->Designation;
                box = d->UnitPrice;
                editor.reset(d);
            } else {
                auto *m = new AccountsM(s.g, "A", std::nullopt);
                name = m->Modification;
                box = zone.endsWith("Rate") ? m->Rate : m->Fixed;
                editor.reset(m);
            }
            editor->show();
            editor->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(editor.get()));
            typeAndLeave(box, name);
            name->setText("New");
            editor->OK->click();
            const QString column = service ? "UnitPrice" : zone.mid(zone.indexOf(':') + 1);
            const QString table = service ? "Designation" : "Modification";
            const QVariant stored =
                s.scalar(QString("SELECT %1 FROM %2 WHERE %2 = 'New'").arg(column, table));
            QCOMPARE(Currency::fromVariant(stored).toShortString(), value);
            return;
        }
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            const QChar d = s.system.regionalFacts.decimalSymbol.front();
            QLineEdit *box = w.findChild<QLineEdit *>(zone);
            QVERIFY(box);
            w.UnitPrice->setText(QString("12") + d + "5");
            w.Fixed->setText("0");
            w.Amount->setText("120");
            typeAndLeave(box, w.Debut);
            const InvoiceFormats f = InvoiceFormats::ofStation(2, false);
            QCOMPARE(readAmount(box->text(), f).value_or(Currency()).toShortString(), value);
            if (!follows.isEmpty())
                QCOMPARE((zone == "Quantity" ? w.Price : w.NotIncluded)->text(), follows);
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
    }

    // A date half typed in a line's zone waits there as typed while the focus is away in another
    // program, another window or a popup. The zone is checked when the user leaves it: a wrong
    // date gives back the text the zone held when the user came to it, never the half-typed one.
    void halfTypedDateWaitsWhileTheFocusIsAway_data() { addFocusAwayRows(); }
    void halfTypedDateWaitsWhileTheFocusIsAway() {
        QFETCH(FocusAway, away);
        EditorStation s;
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            w.Debut->setText("10/12/2026");
            for (const char *rest : {"", "12/2026"}) {
                w.Debut->setFocus(Qt::TabFocusReason);
                w.Debut->selectAll();
                QTest::keyClicks(w.Debut, "11/");
                focusAwayAndBack(w, away);
                QCOMPARE(w.Debut->text(), QString("11/"));
                QTest::keyClicks(w.Debut, rest);
                w.Fin->setFocus(Qt::TabFocusReason);
                QCOMPARE(w.Debut->text(), QString(*rest ? "11/12/2026" : "10/12/2026"));
            }
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
    }

    // A start or end of a line the user comes to and leaves as it was, empty, refuses nothing:
    // Quitter, pressed from it by the mouse or by its access key, closes the cash sale at the
    // first press, also after the date picker opened on the zone was closed by Escape. A zone
    // that held a date and is left emptied gets its date back, and that press only shows it; the
    // next one closes.
    void quitFromALineDate_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QString>("held"); // the zone's text as the user comes to it
        QTest::addColumn<bool>("emptied"); // the user empties it
        QTest::addColumn<bool>("picker");  // the picker opened on it and closed by Escape
        QTest::addColumn<Press>("how");
        const auto rows = [](const char *name, const char *zone, const char *held, bool emptied,
                             bool picker) {
            for (const auto &[how, way] : {std::pair{Press::Mouse, "by the mouse"},
                                           std::pair{Press::AccessKey, "by its access key"}})
                QTest::addRow("%s, %s", name, way)
                    << QString(zone) << QString(held) << emptied << picker << how;
        };
        rows("empty start", "Debut", "", false, false);
        rows("empty end", "Fin", "", false, false);
        rows("empty start, picker closed", "Debut", "", false, true);
        rows("empty end, picker closed", "Fin", "", false, true);
        rows("start emptied", "Debut", "10/12/2026", true, false);
        rows("end emptied, picker closed", "Fin", "14/12/2026", true, true);
    }
    void quitFromALineDate() {
        QFETCH(QString, zone);
        QFETCH(QString, held);
        QFETCH(bool, emptied);
        QFETCH(bool, picker);
        QFETCH(Press, how);
        EditorStation s;
        s.g.Id_Lg = 1000; // "&Quitter": in English "&Exit" shares its key with "&Erase"
        const DateAsker previous =
            installDateAsker([](Global_State &g, const QDate &initial, QWidget *parent) {
                return pickDate(g, initial, {}, parent);
            });
        bool pickerClosed = false;
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            auto *box = w.findChild<QLineEdit *>(zone);
            QVERIFY(box);
            box->setText(held);
            const QPoint at = box->mapTo(&w, box->rect().center());
            QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, at);
            QVERIFY(box->hasFocus());
            if (emptied) {
                box->selectAll();
                QTest::keyClick(box, Qt::Key_Backspace);
                QCOMPARE(box->text(), QString());
            }
            if (picker) {
                s.windows.then([&](QDialog &d) {
                    d.activateWindow();
                    QVERIFY(QTest::qWaitForWindowActive(&d));
                    QTest::keyClick(d.windowHandle(), Qt::Key_Escape);
                    pickerClosed = !d.isVisible();
                });
                QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, at);
                QVERIFY(pickerClosed);
                QTRY_VERIFY(w.isActiveWindow());
                QVERIFY(box->hasFocus());
                QCOMPARE(box->text(), emptied ? QString() : held);
            }
            QSignalSpy pressed(w.CdExit, &QPushButton::pressed);
            QSignalSpy clicked(w.CdExit, &QPushButton::clicked);
            pressAsTheUser(*w.CdExit, how);
            if (emptied) {
                // The date comes back, and the press waits for the user to see it.
                QCOMPARE(box->text(), held);
                QCOMPARE(pressed.size(), 0);
                QVERIFY(w.isVisible());
                QVERIFY(w.CdExit->hasFocus());
                pressAsTheUser(*w.CdExit, how);
            }
            QTRY_COMPARE(clicked.size(), 1);
            QCOMPARE(pressed.size(), 1);
            QVERIFY(!w.isVisible());
            QCOMPARE(box->text(), held);
        });
        installDateAsker(previous);
        QVERIFY(s.windows.handlers.isEmpty());
        QCOMPARE(s.messages.ids(), QList<int>{});
    }

    void resourceIntoTheLabel() {
        EditorStation s;
        s.edit(EditorStation::booking(), [&](Invoice &w) {
            QCOMPARE(w.Resource->text(), QString("B2"));
            w.Designation->setEditText("Room [12] [x]");
            QTest::mouseDClick(w.Resource, Qt::LeftButton);
            QTest::mouseDClick(w.Resource, Qt::LeftButton);
            QCOMPARE(w.Designation->currentText(), QString("Room [B2]"));
            w.Designation->setEditText("[odd] label");
            QTest::mouseDClick(w.Resource, Qt::LeftButton);
            QCOMPARE(w.Designation->currentText(), QString(" label [B2]"));
            QTest::mouseDClick(w.Days, Qt::LeftButton);
            QCOMPARE(w.Quantity->text(), QString("4"));
            QTest::mouseDClick(w.DtTo, Qt::LeftButton);
            QCOMPARE(w.Fin->text(), QString("14/12/2026"));
            w.CdExit->click();
        });
    }

    void lineOperations() {
        EditorStation s;
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            // Before any zone had the focus, Add builds nothing.
            w.CdAdd->click();
            QCOMPARE(w.NbLines(), 0);
            QVERIFY(!w.InvoiceChanged);
            addService(w, "Room", "1");
            addService(w, "Room", "2");
            QCOMPARE(w.NbLines(), 2);
            // Insert before the first line: asked once, the new line at row 0.
            w.setCurrentRow(0);
            chooseService(w, "Gift");
            w.Price->setText("5");
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.CdInsert->click();
            QCOMPARE(cells(w, 0), QStringList({"Gift", "Room", "Room"}));
            QCOMPARE(s.messages.ids().count(451), 1);
            QCOMPARE(s.messages.ids().count(448), 0);
            // Modify answered No changes no line but recomputes.
            s.messages.answers.enqueue(MsgAnswer::No);
            w.CdModify->click();
            QCOMPARE(cells(w, 5), QStringList({"5.00", "45.50", "91.00"}));
            QCOMPARE(w.txtTotal->text(), QString("141.50"));
            // Void a payment and a subtotal.
            addPayment(w, "41.5");
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.cdVoid->click();
            QCOMPARE(w.lines().last()[0], QString("*VOID* [ Cash = -41.50]"));
            QCOMPARE(w.lines().last().Typ(), QString("9"));
            w.cdVoid->click();
            QCOMPARE(s.messages.ids().last(), 622);
            // Totals, subtotals, modifier totals.
            w.cdAddSubTotal->click();
            QCOMPARE(w.lines().last()[0], QString("Subtotal = [141.50]"));
            w.CdAddTotal->click();
            w.CdAddTotal->click();
            QCOMPARE(w.lines().last()[0], QString("Total = [141.50]"));
            w.setCurrentRow(0);
            w.cdDeleteTotal[1]->click();
            QCOMPARE(s.messages.ids().last(), 549);
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.CdDeleteTotals->click();
            QCOMPARE(cells(w, 7), QStringList({"1", "1", "1", "9", "6"}));
            QCOMPARE(w.currentRow(), 4);
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.cdDeleteTotal[0]->click();
            QCOMPARE(w.NbLines(), 4);
            // Delete the rest one by one down to one empty row.
            for (int i = 0; i < 4; ++i) {
                s.messages.answers.enqueue(MsgAnswer::Yes);
                w.CdDelete->click();
            }
            QCOMPARE(w.NbLines(), 0);
            QCOMPARE(w.TbInvoice->rowCount(), 1);
            QCOMPARE(w.txtTotal->text(), QString("0"));
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
    }

    // The line highlighted is the line the buttons act on: a key that moves the highlight, a
    // press of either button on a line, carry it; a drag moves no line (nor does a drag of either
    // button from the line chosen, released on another), and a press under the lines leaves the
    // line highlighted. The question paints that line, and the answer Yes acts on it; a refusal
    // (a line that is no total, a line that cannot be voided) is said of it.
    void theLineHighlightedIsTheLineActedOn_data() {
        QTest::addColumn<QString>("how"); // as chooseRowAsTheUser()
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("target"); // the line acted on, 1 the first
        QTest::addColumn<int>("lg");
        QTest::addColumn<int>("said");
        QTest::addColumn<QString>("text");
        struct Case {
            const char *how;
            int from, to;
            const char *press;
            int target, lg, said;
            const char *text;
        };
        // The lines: Room, Gift, a subtotal, Bed.
        const Case cases[] = {
            {"Up", 2, 0, "Void", 1, 0, 620, "Do you really want to void this line ?"},
            {"Up", 2, 0, "Delete", 1, 1000, 447, "Voulez-vous vraiment supprimer cette ligne ?"},
            {"Down", 2, 0, "Delete it", 3, 0, 447, "Do you really want to delete this line ?"},
            {"Down", 2, 0, "Void", 3, 1000, 622, "Vous ne pouvez pas Annuler ce type de ligne"},
            {"Down", 3, 0, "Delete it", 4, 1000, 549, "Cette ligne n'est pas un total"},
            {"Page Down", 1, 0, "Modify", 4, 1000, 448,
             "Voulez-vous vraiment modifier cette ligne ?"},
            {"Page Up", 4, 0, "Insert", 1, 0, 451,
             "Do you really want to insert the line before this one ?"},
            {"typed B", 1, 0, "Void", 4, 1000, 620, "Voulez-vous vraiment annuler cette ligne ?"},
            {"committed B", 1, 0, "Void", 4, 0, 620, "Do you really want to void this line ?"},
            {"right button", 4, 2, "Delete", 2, 0, 447, "Do you really want to delete this line ?"},
            {"drag", 2, 4, "Modify", 2, 0, 448, "Do you really want to modify this line ?"},
            {"drag from it", 2, 4, "Modify", 2, 0, 448, "Do you really want to modify this line ?"},
            {"right drag from it", 3, 1, "Delete it", 3, 1000, 447,
             "Voulez-vous vraiment supprimer cette ligne ?"},
            {"under the rows", 2, 0, "Void", 2, 1000, 620,
             "Voulez-vous vraiment annuler cette ligne ?"},
        };
        for (const Case &c : cases)
            QTest::addRow("%s %d %d, %s, %s", c.how, c.from, c.to, c.press,
                          c.lg ? "French" : "English")
                << QString(c.how) << c.from << c.to << QString(c.press) << c.target << c.lg
                << c.said << QString(c.text);
    }
    void theLineHighlightedIsTheLineActedOn() {
        QFETCH(QString, how);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, press);
        QFETCH(int, target);
        QFETCH(int, lg);
        QFETCH(int, said);
        QFETCH(QString, text);
        editFourLines(lg, [&](Invoice &w, QStringList expected) {
            LinesAtQuestions messages(*w.TbInvoice);
            chooseRowAsTheUser(w.TbInvoice, how, from, to);
            QCOMPARE(rowsShownSelected(w.TbInvoice), QList<int>{target});

            messages.answers.enqueue(MsgAnswer::Yes);
            pressAsTheUser(*lineButton(w, press), Press::Mouse);
            QCOMPARE(messages.ids().value(0), said);
            QCOMPARE(messages.shown.value(0).text, text);
            const bool asked = said != 549 && said != 622;
            QCOMPARE(messages.markedAtQuestions,
                     asked ? QList<QList<int>>{{target}} : QList<QList<int>>());
            QCOMPARE(messages.highlightedAtQuestions,
                     asked ? QList<QList<int>>{{target}} : QList<QList<int>>());
            if (said == 620)
                expected[target - 1] = "void";
            else if (said == 447)
                expected.removeAt(target - 1);
            else if (said == 448)
                expected[target - 1] = "Cot";
            else if (said == 451)
                expected.insert(target - 1, "Cot");
            QCOMPARE(linesShown(w), expected);
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
    }

    // While the question about a line is open, the line is drawn white on dark red over the
    // highlight of the line chosen, whichever way the line was chosen (a press of the mouse on
    // it, a key) and the button pressed; once answered, Yes or No, the line the buttons act on
    // then is drawn chosen again, and no line marked.
    void theLineAskedAboutIsDrawnMarked_data() {
        QTest::addColumn<QString>("how"); // "press": a press on line `line`; else a key from it
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("press");
        QTest::addColumn<Press>("by");
        QTest::addColumn<bool>("yes"); // the answer
        QTest::addColumn<int>("lg");
        QTest::addColumn<int>("said");
        QTest::addColumn<int>("target"); // the line asked about, 1 the first
        QTest::addColumn<int>("chosen"); // the line chosen afterwards
        struct Case {
            const char *name, *how;
            int line;
            const char *press;
            Press by;
            bool yes;
            int lg, said, target, chosen;
        };
        // The lines: Room, Gift, a subtotal, Bed.
        const Case cases[] = {
            {"Void, a press on the line, Yes", "press", 2, "Void", Press::Mouse, true, 0, 620, 2,
             2},
            {"Void, the line by Up, No, French", "Up", 2, "Void", Press::Mouse, false, 1000, 620, 1,
             1},
            {"Delete line, a press on the line, Yes, French", "press", 1, "Delete", Press::Mouse,
             true, 1000, 447, 1, 1},
            {"Delete line, the line by Down, No", "Down", 1, "Delete", Press::Mouse, false, 0, 447,
             2, 2},
            {"Delete the last line, Yes", "press", 4, "Delete", Press::Mouse, true, 0, 447, 4, 3},
            {"Delete it, a press on the subtotal, Yes, French", "press", 3, "Delete it",
             Press::Mouse, true, 1000, 447, 3, 3},
            {"Modify by its access key, a press on the line, No", "press", 4, "Modify",
             Press::AccessKey, false, 0, 448, 4, 4},
            {"Insert, a press on the line, Yes, French", "press", 2, "Insert", Press::Mouse, true,
             1000, 451, 2, 2},
        };
        for (const Case &c : cases)
            QTest::newRow(c.name) << QString(c.how) << c.line << QString(c.press) << c.by << c.yes
                                  << c.lg << c.said << c.target << c.chosen;
    }
    void theLineAskedAboutIsDrawnMarked() {
        QFETCH(QString, how);
        QFETCH(int, line);
        QFETCH(QString, press);
        QFETCH(Press, by);
        QFETCH(bool, yes);
        QFETCH(int, lg);
        QFETCH(int, said);
        QFETCH(int, target);
        QFETCH(int, chosen);
        editFourLines(lg, [&](Invoice &w, QStringList expected) {
            if (how == "press")
                pressOnList(w.TbInvoice, ListPlace::Row, line);
            else
                chooseRowAsTheUser(w.TbInvoice, how, line, 0);
            QCOMPARE(rowsShownSelected(w.TbInvoice), QList<int>{target});
            QStringList drawn(4, "plain");
            drawn[target - 1] = "chosen";
            QCOMPARE(linesDrawn(*w.TbInvoice), drawn);

            LinesDrawnAtQuestions messages(*w.TbInvoice);
            messages.answers.enqueue(yes ? MsgAnswer::Yes : MsgAnswer::No);
            pressAsTheUser(*lineButton(w, press), by);
            QTRY_COMPARE(messages.ids(), QList<int>{said}); // an access key clicks as it animates
            drawn[target - 1] = "marked";
            QCOMPARE(messages.drawnAtQuestions, QList<QStringList>{drawn});

            if (yes && said == 620)
                expected[target - 1] = "void";
            else if (yes && said == 447)
                expected.removeAt(target - 1);
            else if (yes && said == 451)
                expected.insert(target - 1, "Cot");
            QCOMPARE(linesShown(w), expected);
            QCOMPARE(w.currentRow() + 1, chosen);
            QStringList drawnAfter(expected.size(), "plain");
            drawnAfter[chosen - 1] = "chosen";
            QCOMPARE(linesDrawn(*w.TbInvoice), drawnAfter);
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
    }

    void saveRestoreAndExit() {
        EditorStation s;
        QString number;
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            addService(w, "Room", "2");
            // Exit asks; Cancel keeps the window open, and so does the frame's close box.
            s.messages.answers.enqueue(MsgAnswer::Cancel);
            w.CdExit->click();
            QVERIFY(w.isVisible());
            s.messages.answers.enqueue(MsgAnswer::Cancel);
            w.close();
            QVERIFY(w.isVisible());
            QCOMPARE(s.messages.ids(), QList<int>({518, 518}));
            s.messages.answers.enqueue(MsgAnswer::Yes); // save on exit
            w.CdExit->click();
            QVERIFY(!w.isVisible());
            number = w.InvNb->text();
        });
        QCOMPARE(number, QString("-1"));
        QCOMPARE(s.invoiceLines(-1), 2);
        InvoiceRequest again = EditorStation::cashSale();
        again.InvNb = number;
        s.edit(again, [&](Invoice &w) {
            QCOMPARE(w.NbLines(), 1); // reloaded at the first activation, without a question
            QCOMPARE(w.txtTotal->text(), QString("91.00"));
            QVERIFY(w.lblTipInvNb->isVisibleTo(&w));
            s.messages.answers.enqueue(MsgAnswer::No); // keep the lines: append the stored ones
            w.CdRestoreInv->click();
            QCOMPARE(w.NbLines(), 2);
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.CdRestoreInv->click();
            QCOMPARE(w.NbLines(), 1);
            QVERIFY(!w.InvoiceChanged);
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.CdClearInv->click();
            QCOMPARE(w.NbLines(), 0);
            w.InvNb->setText("");
            w.CdRestoreInv->click(); // no number: nothing restored
            QCOMPARE(w.NbLines(), 0);
            s.messages.answers.enqueue(MsgAnswer::No); // leave without saving
            w.CdExit->click();
        });
        QCOMPARE(s.messages.ids().count(517), 2);
        QCOMPARE(s.invoiceLines(-1), 2);
    }

    void postUnpostAndDelete() {
        EditorStation s;
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            addService(w, "Room", "2");
            w.cdUnpaid->click();
            QCOMPARE(s.messages.ids().last(), 505); // the total is not 0
            addPayment(w, "91");
            QDate picked(2026, 11, 30);
            const DateAsker previous =
                installDateAsker([&](Global_State &, const QDate &, QWidget *) { return picked; });
            w.cdChangeDate->click();
            installDateAsker(previous);
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.cdUnpaid->click();
            QCOMPARE(w.InvNb->text(), QString("1"));
            QVERIFY(w.Flg_Unpaid);
            QCOMPARE(w.txtTotal->palette().color(QPalette::Base), QColor(255, 0, 0));
            // A cash sale writes no booking and keeps its posted date hidden until reopened.
            QVERIFY(!w.PostedDate->isVisibleTo(&w));
            QCOMPARE(
                s.scalar("SELECT \"From\" || '/' || Fixed FROM Invoice WHERE Typ = '0'").toString(),
                QString("2026-11-30/1.0"));
            w.cmdUnpostInv->click();
            QCOMPARE(w.InvNb->text(), QString("-1"));
            QVERIFY(!w.Flg_Posted && !w.Flg_Unpaid);
            QVERIFY(w.CdAdd->isEnabled());
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.cmdDeleteInv->click();
            QVERIFY(!w.isVisible());
        });
        QCOMPARE(s.scalar("SELECT count(*) FROM Invoice").toInt(), 0);
        QCOMPARE(s.scalar("SELECT Day || '/' || Day_NC FROM Designation WHERE Designation = "
                          "'Room'")
                     .toString(),
                 QString("0.0/0.0"));
        QCOMPARE(s.counter("MaxInvNb"), 1);
    }

    void changedAtAnotherStationMeanwhile_data() {
        QTest::addColumn<bool>("posted");    // the invoice as both stations read it
        QTest::addColumn<QString>("other");  // what the other station did meanwhile
        QTest::addColumn<QString>("action"); // what the editor then does
        QTest::newRow("posted there, saved here") << false << "post"
                                                  << "save";
        QTest::newRow("posted there, posted here") << false << "post"
                                                   << "post";
        QTest::newRow("posted there, deleted here") << false << "post"
                                                    << "delete";
        QTest::newRow("saved there, saved here") << false << "save"
                                                 << "save";
        QTest::newRow("deleted there, restored and saved here") << false << "delete"
                                                                << "restore and save";
        QTest::newRow("un-posted there, un-posted here") << true << "un-post"
                                                         << "un-post";
        QTest::newRow("un-posted there, deleted here") << true << "un-post"
                                                       << "delete";
        QTest::newRow("deleted there, printed here") << true << "delete"
                                                     << "print";
    }
    void changedAtAnotherStationMeanwhile() {
        // The editor shows an invoice that another station changes underneath: each sequence
        // then writes nothing, says so, and leaves the editor as it is.
        QFETCH(bool, posted);
        QFETCH(QString, other);
        QFETCH(QString, action);
        EditorStation s;
        QString number;
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            addService(w, "Room", "2");
            addPayment(w, "91");
            w.CdSaveInv->click();
            if (posted) {
                s.messages.answers.enqueue(MsgAnswer::Yes);
                w.cdPayed->click();
            }
            number = w.InvNb->text();
            w.CdExit->click();
        });
        QCOMPARE(number, QString(posted ? "1" : "-1"));
        const ConnectionPtr there = s.openConnection();
        InvoiceRequest again = EditorStation::cashSale();
        again.InvNb = number;
        s.edit(again, [&](Invoice &w) {
            QCOMPARE(w.NbLines(), 2);
            const InvoiceIdentity read = readInvoiceIdentity(there, number).value;
            InvoiceDocument d = w.document();
            d.Nom = "Changed there";
            const InvoiceOutcome o =
                other == "post"      ? postInvoiceSequence(there, d, number, read, false, {}, {})
                : other == "save"    ? saveInvoiceSequence(there, d, number, read, {})
                : other == "un-post" ? unpostInvoiceSequence(there, d, number, read, {})
                                     : deleteInvoiceSequence(there, number, read, {});
            QVERIFY(o.ok);
            const QString before = planDump(s.connection());
            const int asked = int(s.messages.ids().size());
            if (action == "save") {
                w.CdSaveInv->click();
            } else if (action == "post") {
                s.messages.answers.enqueue(MsgAnswer::Yes);
                w.cdPayed->click();
            } else if (action == "delete") {
                s.messages.answers.enqueue(MsgAnswer::Yes);
                w.cmdDeleteInv->click();
            } else if (action == "un-post") {
                w.cmdUnpostInv->click();
            } else if (action == "print") {
                w.cdPrint->click();
            } else {
                w.CdRestoreInv->click(); // nothing stored any more: the lines stay
                QCOMPARE(w.NbLines(), 2);
                w.CdSaveInv->click();
            }
            QVERIFY(w.isVisible());
            QVERIFY(s.messages.ids().mid(asked).contains(923));
            QCOMPARE(planDump(s.connection()), before);
            QCOMPARE(w.InvNb->text(), number);
            QCOMPARE(w.NbLines(), 2);
            QCOMPARE(w.Flg_Posted, posted);
            s.messages.answers.enqueue(MsgAnswer::No); // leave without saving
            w.CdExit->click();
            QVERIFY(!w.isVisible());
        });
    }

    void openedAfterAnotherStationDeletedIt() {
        // A register listed the waiting cash sale; another station deleted it before the editor
        // opened: the editor finds nothing under the number and never stores it there again.
        EditorStation s;
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            addService(w, "Room", "2");
            addPayment(w, "91");
            w.CdSaveInv->click();
            w.CdExit->click();
        });
        const ConnectionPtr there = s.openConnection();
        QVERIFY(deleteInvoiceSequence(there, "-1", readInvoiceIdentity(there, "-1").value, {}).ok);
        InvoiceRequest again = EditorStation::cashSale();
        again.InvNb = "-1";
        s.edit(again, [&](Invoice &w) {
            QCOMPARE(w.NbLines(), 0);
            addService(w, "Room", "1");
            const QString before = planDump(s.connection());
            w.CdSaveInv->click();
            QVERIFY(s.messages.ids().contains(923));
            QCOMPARE(planDump(s.connection()), before);
            s.messages.answers.enqueue(MsgAnswer::No); // leave without saving
            w.CdExit->click();
        });
    }

    // A service or a modifier chosen while another station holds the plan: the choice needs the
    // account as the plan holds it now, and the plan does not answer. Said once; the list shows
    // again what it showed (the account chosen before, or the label typed) and remembers the
    // same choice, and every zone keeps its text, so that no line can take the new account's name
    // with the previous price or rate. Once the plan is free the same pick fills the zones.
    void aChoiceThePlanDoesNotAnswerIsUndone_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<bool>("typed"); // a label typed before, else an account chosen
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("pick");
        QTest::addColumn<QStringList>("filled"); // by the pick once the plan is free
        const QStringList gift{
            "Designation=0:Gift", "Quantity=1", "UnitPrice=0", "Price=0", "Debut=", "Fin="};
        const QStringList vat{"Modification=1:VAT", "Fixed=2",       "Rate=0",  "Amount=0",
                              "Included=0",         "NotIncluded=2", "AddUp=N", "Printed=N"};
        QTest::newRow("service over a service") << "Designation" << false << 0 << "Gift" << gift;
        QTest::newRow("service over a label, French")
            << "Designation" << true << 1000 << "Gift" << gift;
        QTest::newRow("modifier over a modifier") << "Modification" << false << 0 << "VAT" << vat;
        QTest::newRow("modifier over a label, French")
            << "Modification" << true << 1000 << "VAT" << vat;
    }
    void aChoiceThePlanDoesNotAnswerIsUndone() {
        QFETCH(QString, list);
        QFETCH(bool, typed);
        QFETCH(int, lg);
        QFETCH(QString, pick);
        QFETCH(QStringList, filled);
        EditorStation s;
        s.g.Id_Lg = lg;
        s.exec("INSERT INTO Modification (Modification, Fixed, Rate, Included, AddUp, Printed, "
               "Day, Month, Year, Day_NC, Month_NC, Year_NC) "
               "VALUES ('VAT', 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)");
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            const bool service = list == "Designation";
            auto *combo = w.findChild<QComboBox *>(list);
            if (typed) {
                typeInto(combo->lineEdit(), service ? "Extra" : "Levy", "");
                typeInto(service ? w.Price : w.NotIncluded, "30", "");
            } else if (service) {
                pickInTheList(w, combo, "Room");
                w.Quantity->setText("3");
                w.Debut->setText("10/12/2026");
            } else {
                w.Price->setText("120");
                pickInTheList(w, combo, "Tax");
            }
            QCOMPARE(s.messages.ids(), QList<int>());
            const QStringList before = shownZones(w);
            QCOMPARE(combo->currentText(),
                     typed ? (service ? "Extra" : "Levy") : (service ? "Room" : "Tax"));
            {
                PlanHeld other(s);
                QVERIFY(other.held());
                pickInTheList(w, combo, pick);
            }
            QCOMPARE(s.messages.ids(), QList<int>{927});
            QCOMPARE(s.messages.shown.first().text, Res_Text(927 + lg));
            QCOMPARE(shownZones(w), before);

            pickInTheList(w, combo, pick);
            QCOMPARE(s.messages.ids(), QList<int>{927});
            const QStringList now = shownZones(w);
            for (const QString &zone : filled)
                QVERIFY2(now.contains(zone), qPrintable(zone + " in " + now.join(' ')));
            QCOMPARE(service ? w.Sv_DesIndex : w.Sv_ModIndex, combo->currentIndex());
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
    }

    // The group box's choice reads the group's accounts: while another station holds the plan,
    // said once, and the group box shows again the group whose accounts the lists hold; the
    // lists and the zones stay. Once the plan is free the same choice lists the other group.
    void aGroupThePlanDoesNotListIsNotChosen() {
        EditorStation s;
        s.g.Param_UseGroups = "O";
        s.g.Param_LockGroups = "N";
        for (const char *row : {"A|Room", "A|Cash", "B|Gift", "B|Tax"}) {
            const QStringList p = QString(row).split('|');
            s.exec("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES (?, ?, ' ')",
                   {p[0], p[1]});
        }
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            QCOMPARE(w.cboGroups->currentText(), QString("A"));
            QCOMPARE(w.Designation->count(), 1);
            pickInTheList(w, w.Designation, "Room");
            const QStringList before = shownZones(w);
            {
                PlanHeld other(s);
                QVERIFY(other.held());
                pickInTheList(w, w.cboGroups, "B");
            }
            QCOMPARE(s.messages.ids(), QList<int>{927});
            QCOMPARE(shownZones(w), before);
            QCOMPARE(w.Designation->itemText(0), QString("Room [45.5]"));
            pickInTheList(w, w.cboGroups, "B");
            QCOMPARE(s.messages.ids(), QList<int>{927});
            QCOMPARE(w.cboGroups->currentText(), QString("B"));
            QCOMPARE(w.Designation->itemText(0), QString("Gift [0]"));
            QCOMPARE(w.Modification->count(), 1);
            QCOMPARE(w.Quantity->text(), QString());
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
    }

    // The editor opened while another station holds the plan: the first read refused is said
    // once, and the reads after it are not made. No list shows empty as if the plan had none:
    // each list the plan did not give says so where an entry would show; what the options alone
    // decide (groups off) shows as without the plan. Once the plan is free the editor works: a
    // group's invoice chosen again in the group box lists its accounts.
    void listsThePlanDoesNotGive_data() {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("lg");
        QTest::addColumn<bool>("groupBoxUnread");
        QTest::newRow("cash sale, groups off") << "cash sale" << 0 << false;
        QTest::newRow("cash sale, groups on, French") << "cash sale, groups" << 1000 << true;
        QTest::newRow("group's invoice") << "group" << 0 << true;
        QTest::newRow("stored invoice, French") << "stored" << 1000 << true;
    }
    void listsThePlanDoesNotGive() {
        QFETCH(QString, opened);
        QFETCH(int, lg);
        QFETCH(bool, groupBoxUnread);
        EditorStation s;
        s.g.Id_Lg = lg;
        InvoiceRequest r = EditorStation::cashSale();
        if (opened != "cash sale")
            s.useGroupA({"Room"});
        if (opened == "group") {
            r.kind = InvoiceRequest::Kind::Group;
            r.GrpNb = 5;
            s.addGroupOfTours();
        } else if (opened == "stored") {
            r.InvNb = "-1";
            s.storeCashSale(90);
        }
        std::optional<PlanHeld> other(std::in_place, s);
        QVERIFY(other->held());
        s.edit(r, [&](Invoice &w) {
            QCOMPARE(s.messages.ids(), QList<int>{927});
            QCOMPARE(s.messages.shown.first().text, Res_Text(927 + lg));
            const QString unread = Res_Text(897 + lg);
            QCOMPARE(unread,
                     QString(lg ? "(non lu dans le planning)" : "(not read from the plan)"));
            for (QComboBox *list : {w.Designation, w.Modification, w.Payment}) {
                QCOMPARE(list->count(), 0);
                QCOMPARE(unreadText(list), unread);
            }
            QCOMPARE(w.cboGroups->count(), 0);
            QCOMPARE(unreadText(w.cboGroups), groupBoxUnread ? unread : QString());
            QVERIFY(!w.cboGroups->isEnabled());
            if (opened == "cash sale")
                QCOMPARE(w.lblInvoiceGroup->text(), Res_Text(758 + lg));
            QCOMPARE(w.Customer->count(), 0);
            QCOMPARE(unreadText(w.Customer), opened == "group" ? unread : QString());
            QCOMPARE(w.InvNb->text(), r.InvNb);
            QCOMPARE(w.NbLines(), 0);
            // A label typed meanwhile. A list the user opens is read then: while the plan is
            // held, said again, and nothing opens; once it is free, listed, the label kept.
            typeInto(w.Designation->lineEdit(), "Extra", "");
            QTest::keyClick(w.windowHandle(), Qt::Key_Down, Qt::AltModifier);
            QVERIFY(!w.Designation->view()->isVisible());
            const QList<int> twice{927, 927};
            QCOMPARE(s.messages.ids(), twice);
            other.reset();
            QTest::keyClick(w.windowHandle(), Qt::Key_Down, Qt::AltModifier);
            QVERIFY(w.Designation->view()->isVisible());
            QTest::keyClick(w.Designation->view(), Qt::Key_Escape);
            QCOMPARE(w.Designation->count(), opened == "cash sale" ? 2 : 1);
            QCOMPARE(unreadText(w.Designation), QString());
            QCOMPARE(w.Designation->currentText(), QString("Extra"));
            QCOMPARE(w.Payment->count(), opened == "cash sale" ? 1 : 0);
            QCOMPARE(unreadText(w.cboGroups), QString());
            QCOMPARE(w.cboGroups->currentText(), QString(opened == "cash sale" ? "" : "A"));
            if (opened == "group") {
                QTest::mouseClick(w.Customer, Qt::LeftButton);
                QCOMPARE(w.Customer->count(), 1);
                QCOMPARE(unreadText(w.Customer), QString());
                QCOMPARE(w.Customer->currentText(), QString("Tours_1"));
            }
            QCOMPARE(s.messages.ids(), twice);
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
    }

    // A restore while another station holds the plan: said once, nothing asked, and the window
    // shows what it showed. Refused as the editor opens, the invoice stays unread: a save then
    // writes nothing and says so (not that another station changed it), until a restore reads
    // it; pressed later, the lines shown stay and save as they are.
    void aRestoreThePlanDoesNotGive_data() {
        QTest::addColumn<bool>("asItOpens");
        QTest::newRow("as the editor opens") << true;
        QTest::newRow("pressed over lines") << false;
    }
    void aRestoreThePlanDoesNotGive() {
        QFETCH(bool, asItOpens);
        EditorStation s;
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            addService(w, "Room", "2");
            w.CdSaveInv->click();
            w.CdExit->click();
        });
        QCOMPARE(s.invoiceLines(-1), 2);
        const QString stored = planDump(s.connection());
        InvoiceRequest again = EditorStation::cashSale();
        again.InvNb = "-1";
        std::optional<PlanHeld> other;
        if (asItOpens)
            QVERIFY(other.emplace(s).held());
        s.edit(again, [&](Invoice &w) {
            if (!asItOpens) {
                QCOMPARE(w.NbLines(), 1);
                addService(w, "Gift", "1");
                QVERIFY(other.emplace(s).held());
                w.CdRestoreInv->click();
            }
            QCOMPARE(s.messages.ids(), QList<int>{927});
            QCOMPARE(w.InvNb->text(), QString("-1"));
            QCOMPARE(w.NbLines(), asItOpens ? 0 : 2);
            QCOMPARE(w.InvoiceChanged, !asItOpens);
            other.reset();
            if (asItOpens) {
                // The lists not given as it opened are read as the user opens one.
                pickInTheList(w, w.Designation, "Gift");
                w.CdAdd->click();
                w.CdSaveInv->click();
                QCOMPARE(s.messages.ids(), (QList<int>{927, 898}));
                QCOMPARE(planDump(s.connection()), stored);
                QCOMPARE(w.NbLines(), 1);
                s.messages.answers.enqueue(MsgAnswer::No); // the stored lines after it
                w.CdRestoreInv->click();
                QCOMPARE(cells(w, 0), QStringList({"Gift", "Room"}));
            }
            w.CdSaveInv->click();
            QVERIFY(!s.messages.ids().contains(923));
            QVERIFY(!w.InvoiceChanged);
            w.CdExit->click();
        });
        QCOMPARE(s.invoiceLines(-1), 3);
    }

    // An invoice whose lines the plan did not give as the editor opened is neither previewed nor
    // printed, at an updating or a consulting station, once the plan is free: said once for the
    // press as an invoice not read that cannot be shown or printed (854, not the save's 898), and
    // nothing is shown, stored or printed, in place of a page without its lines and with a
    // balance of 0. Once a restore has read it, the page shows its lines and balance.
    void anInvoiceNotReadIsNotShown_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("updating");
        QTest::addColumn<int>("lg");
        QTest::newRow("preview, English") << "CdPreView"
                                          << "O" << 0;
        QTest::newRow("preview, French") << "CdPreView"
                                         << "O" << 1000;
        QTest::newRow("print, updating station, French") << "cdPrint"
                                                         << "O" << 1000;
        QTest::newRow("print, consulting station, English") << "cdPrint"
                                                            << "N" << 0;
        QTest::newRow("print, consulting station, French") << "cdPrint"
                                                           << "N" << 1000;
    }
    void anInvoiceNotReadIsNotShown() {
        QFETCH(QString, button);
        QFETCH(QString, updating);
        QFETCH(int, lg);
        EditorStation s;
        s.g.Id_Lg = lg;
        s.g.Param_Update = updating;
        s.g.Param_PrintGroups = "N";
        s.dialogs.defaultPdfPath = s.folder.path() + "/invoice.pdf";
        s.storeCashSale(1240);
        InvoiceRequest r = EditorStation::cashSale();
        r.InvNb = "-1";
        std::optional<PlanHeld> other(std::in_place, s);
        QVERIFY(other->held());
        QString balance;
        s.edit(r, [&](Invoice &w) {
            QCOMPARE(s.messages.ids(), QList<int>{927});
            other.reset();
            auto *pressed = w.findChild<QPushButton *>(button);
            pressed->click();
            QCOMPARE(s.messages.ids(), (QList<int>{927, 854}));
            QCOMPARE(s.messages.shown.last().text, Res_Text(854 + lg));
            QCOMPARE(s.windows.shownNames, QStringList{"Invoice"}); // no preview
            QVERIFY(!QFile::exists(s.dialogs.defaultPdfPath));
            QVERIFY(!w.printing().lastLayout().pages.find("Total"));
            QCOMPARE(w.InvNb->text(), QString("-1"));

            w.CdRestoreInv->click();
            QCOMPARE(cells(w, 0), QStringList{"Room"});
            if (button == "CdPreView")
                s.windows.then([](QDialog &preview) { preview.reject(); });
            pressed->click();
            QCOMPARE(s.messages.ids(), (QList<int>{927, 854}));
            if (const PlacedElement *total = w.printing().lastLayout().pages.find("Total"))
                balance = total->text;
            w.CdExit->click();
        });
        QVERIFY2(balance.startsWith("1,240.00"), qPrintable(balance));
        if (button == "cdPrint")
            QVERIFY2(pdfText(s.dialogs.defaultPdfPath).contains("1,240.00"),
                     qPrintable(pdfText(s.dialogs.defaultPdfPath)));
    }

    // A group's new invoice opened while another station holds the plan: the members are not
    // read (said once), and with them the leaving date a waiting invoice stores. The save reads
    // them first, the first member shown as the opening shows it, and stores its leaving date
    // (never a header without one); refused again, said once more and nothing written.
    void aSaveReadsTheMembersTheOpeningDidNotGet_data() { addHeldAgainRows(); }
    void aSaveReadsTheMembersTheOpeningDidNotGet() {
        QFETCH(bool, heldAgain);
        QFETCH(int, lg);
        EditorStation s;
        s.g.Id_Lg = lg;
        s.addGroupOfTours();
        InvoiceRequest r = EditorStation::groupOfTours();
        const QString before = planDump(s.connection());
        std::optional<PlanHeld> other(std::in_place, s);
        QVERIFY(other->held());
        s.edit(r, [&](Invoice &w) {
            QCOMPARE(s.messages.ids(), QList<int>{927});
            QCOMPARE(unreadText(w.Customer), Res_Text(897 + lg));
            QCOMPARE(w.DtTo->text(), QString());
            if (!heldAgain)
                other.reset();
            typeInto(w.Designation->lineEdit(), "Breakfast", "");
            w.Price->setText("9");
            w.CdAdd->click();
            w.CdSaveInv->click();
            QCOMPARE(s.messages.ids(), heldAgain ? QList<int>({927, 927}) : QList<int>{927});
            QCOMPARE(s.messages.shown.last().text, Res_Text(927 + lg));
            QCOMPARE(w.InvNb->text(), heldAgain ? QString() : QString("-1"));
            QCOMPARE(w.InvoiceChanged, heldAgain);
            QCOMPARE(w.Customer->currentText(), heldAgain ? QString() : QString("Tours_1"));
            other.reset();
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
        if (heldAgain)
            QCOMPARE(planDump(s.connection()), before);
        else
            QCOMPARE(
                s.scalar("SELECT [To] FROM Invoice WHERE InvoiceNb = -1 AND Typ = '0'").toString(),
                QString("2026-03-16"));
    }

    // A group's posted invoice whose members the plan refused as the editor opened (their table
    // unreadable, the invoice read): the un-posting, which stores a waiting invoice with the
    // leaving date of the member shown, reads them first and stores it.
    void anUnpostReadsTheMembersTheOpeningDidNotGet_data() { addLanguageRows(); }
    void anUnpostReadsTheMembersTheOpeningDidNotGet() {
        QFETCH(int, lg);
        EditorStation s;
        s.g.Id_Lg = lg;
        s.addGroupOfTours();
        InvoiceRequest r = EditorStation::groupOfTours();
        s.edit(r, [&](Invoice &w) {
            addService(w, "Room", "1");
            addPayment(w, "45.5");
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.cdPayed->click();
            QCOMPARE(w.InvNb->text(), QString("1"));
            w.CdExit->click();
        });
        r.InvNb = "1";
        s.messages.shown.clear();
        std::optional<RefusingPlan> refusing(std::in_place, s, PlanRefusal::Damaged, "Reservation");
        QVERIFY2(refusing->problem().isEmpty(), qPrintable(refusing->problem()));
        s.edit(r, [&](Invoice &w) {
            QCOMPARE(s.messages.ids(), QList<int>{929});
            QCOMPARE(cells(w, 0), (QStringList{"Room", "Cash"}));
            QCOMPARE(unreadText(w.Customer), Res_Text(897 + lg));
            refusing.reset();
            w.cmdUnpostInv->click();
            QCOMPARE(s.messages.ids(), QList<int>{929});
            QCOMPARE(w.InvNb->text(), QString("-1"));
            QCOMPARE(w.Customer->currentText(), QString("Tours_1"));
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
        QCOMPARE(s.scalar("SELECT [To] FROM Invoice WHERE InvoiceNb = -1 AND Typ = '0'").toString(),
                 QString("2026-03-16"));
    }

    // A restore after an opening the plan refused reads, with the invoice's lines, the lists the
    // opening did not get (the group's members, the group box and the account lists): a payment
    // is then chosen as any other and the invoice posts. A list the plan still refuses then is
    // said once for the press, and says so where an entry would show.
    void aRestoreReadsTheListsTheOpeningDidNotGet_data() {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<int>("lg");
        QTest::addColumn<bool>("listsRefused");
        QTest::newRow("cash sale") << "cash sale" << 0 << false;
        QTest::newRow("cash sale, groups on, French") << "cash sale, groups" << 1000 << false;
        QTest::newRow("group's invoice") << "group" << 0 << false;
        QTest::newRow("lists refused again, French") << "cash sale" << 1000 << true;
        QTest::newRow("lists refused again, group's invoice") << "group" << 0 << true;
    }
    void aRestoreReadsTheListsTheOpeningDidNotGet() {
        QFETCH(QString, opened);
        QFETCH(int, lg);
        QFETCH(bool, listsRefused);
        EditorStation s;
        s.g.Id_Lg = lg;
        InvoiceRequest r = EditorStation::cashSale();
        if (opened != "cash sale")
            s.useGroupA({"Room", "Cash"});
        if (opened == "group") {
            r.kind = InvoiceRequest::Kind::Group;
            r.Nom = "Tours";
            r.GrpNb = 5;
            s.addGroupOfTours();
        }
        r.InvNb = "-1";
        s.storeCashSale(1240);
        std::optional<PlanHeld> other(std::in_place, s);
        QVERIFY(other->held());
        s.edit(r, [&](Invoice &w) {
            QCOMPARE(s.messages.ids(), QList<int>{927});
            other.reset();
            const QString unread = Res_Text(897 + lg);
            {
                std::optional<RefusingPlan> refusing;
                if (listsRefused) {
                    refusing.emplace(s, PlanRefusal::Damaged, "Payment");
                    QVERIFY2(refusing->problem().isEmpty(), qPrintable(refusing->problem()));
                }
                w.CdRestoreInv->click();
            }
            QCOMPARE(cells(w, 0), QStringList{"Room"});
            if (opened == "group") {
                QCOMPARE(w.Customer->currentText(), QString("Tours_1"));
                QCOMPARE(unreadText(w.Customer), QString());
            }
            if (listsRefused) {
                QCOMPARE(s.messages.ids(), (QList<int>{927, 929}));
                QCOMPARE(idAndText(s.messages.shown.last()),
                         refusedRead(929, lg, PlanRefusal::Damaged));
                for (QComboBox *list : {w.Designation, w.Modification, w.Payment}) {
                    QCOMPARE(list->count(), 0);
                    QCOMPARE(unreadText(list), unread);
                }
                w.CdExit->click();
                return;
            }
            QCOMPARE(s.messages.ids(), QList<int>{927});
            for (QComboBox *list : {w.cboGroups, w.Designation, w.Modification, w.Payment})
                QCOMPARE(unreadText(list), QString());
            QCOMPARE(w.cboGroups->currentText(), QString(opened == "cash sale" ? "" : "A"));
            QCOMPARE(w.Designation->count(), opened == "cash sale" ? 2 : 1);
            QCOMPARE(w.Payment->count(), 1);
            pickInTheList(w, w.Payment, "Cash");
            w.Paid->setText("1240");
            w.CdAdd->click();
            QCOMPARE(cells(w, 0), (QStringList{"Room", "Cash"}));
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.cdPayed->click();
            QVERIFY(w.Flg_Posted);
            QCOMPARE(w.InvNb->text(), QString("1"));
            QVERIFY(!s.messages.ids().contains(505)); // not refused for a total other than 0
            w.CdExit->click();
        });
        QCOMPARE(s.invoiceLines(1), listsRefused ? 0 : 3);
    }

    // The Accounts window (or another station) renames or removes an account after the editor
    // read its lists: a line picked from them is refused with a message naming the account,
    // nothing is written, the editor keeps its lines and shows the accounts as they are now.
    // A typed label naming no account, and a line once stored, save as they are.
    void accountRenamedWhileTheEditorIsOpen() {
        EditorStation s;
        const ConnectionPtr there = s.openConnection();
        const auto entry = [&](const QString &name) {
            QList<AccountEntry> accounts;
            if (readAccounts(there, AccountKind::Service, accounts).ok())
                for (const AccountEntry &a : std::as_const(accounts))
                    if (a.name == name)
                        return a;
            return AccountEntry();
        };
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            typeInto(w.Designation->lineEdit(), "Breakfast", "");
            w.Price->setText("9");
            w.CdAdd->click();
            addService(w, "Room", "2");
            AccountEntry renamed = entry("Room");
            renamed.name = "Chamber";
            QVERIFY(modifyAccount(there, AccountKind::Service, entry("Room"), renamed).ok());
            const QString before = planDump(s.connection());
            w.CdSaveInv->click();
            QCOMPARE(s.messages.ids(), QList<int>{928});
            QCOMPARE(planDump(s.connection()), before);
            QVERIFY(w.isVisible());
            QCOMPARE(w.InvNb->text(), QString());
            QCOMPARE(cells(w, 0), QStringList({"Breakfast", "Room"}));
            QVERIFY(w.InvoiceChanged);
            QCOMPARE(w.Designation->findText("Room", Qt::MatchStartsWith), -1);
            // Chosen again from the list as it is now.
            w.setCurrentRow(1);
            chooseService(w, "Chamber");
            w.Quantity->setText("2");
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.CdModify->click();
            w.CdSaveInv->click();
            QCOMPARE(w.InvNb->text(), QString("-1"));
            QCOMPARE(accountCounters(s.connection(), "Designation", "Chamber"),
                     QString("0/0/0 nc 91/91/91"));
            // The account of a stored line goes: the invoice still saves.
            QVERIFY(deleteAccount(there, AccountKind::Service, entry("Chamber")).ok());
            const int asked = int(s.messages.ids().size());
            w.CdSaveInv->click();
            QCOMPARE(s.messages.ids().size(), asked);
            QCOMPARE(w.InvNb->text(), QString("-1"));
            w.CdExit->click();
        });
        QCOMPARE(s.messages.ids().count(928), 1);
        QCOMPARE(s.invoiceLines(-1), 3);
        QCOMPARE(s.scalar("SELECT group_concat(Lib, '|') FROM Invoice WHERE Typ = '1'").toString(),
                 QString("Breakfast|Chamber"));
    }

    // A booking of an older plan carries invoice number 0, which no invoice is given: opened
    // from the booking's dialog, the editor starts a new invoice; its first save takes a waiting
    // number and writes it into the dialog's bookings alone. The rows stored under 0 stay.
    void numberZeroOfAnOlderPlan_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("booking") << int(InvoiceRequest::Kind::Booking);
        QTest::newRow("split booking") << int(InvoiceRequest::Kind::Split);
        QTest::newRow("group") << int(InvoiceRequest::Kind::Group);
    }
    void numberZeroOfAnOlderPlan() {
        QFETCH(int, kind);
        EditorStation s;
        for (const char *from : {"2026-12-10", "2026-12-14", "2026-12-20"})
            QVERIFY(s.addBooking(
                "R1", from, QDate::fromString(from, Qt::ISODate).addDays(4).toString(Qt::ISODate),
                0));
        QVERIFY(s.addInvoice(0, "0", "2026-01-05"));
        s.exec("INSERT INTO Invoice (InvoiceNb, Typ, Lib, PriceNotIncluded) VALUES "
               "(0, '1', 'Room', 90)");
        const auto stored = [&](int number) {
            return s
                .scalar("SELECT group_concat(Typ || ':' || Lib, '|') FROM Invoice WHERE "
                        "InvoiceNb = ?",
                        {number})
                .toString();
        };
        const QString underZero = stored(0);
        QList<RowIdentity> rows(3);
        const RecordsetPtr bookings = Recordset::openSql(
            s.connection(), "SELECT rowid FROM Reservation ORDER BY rowid", {}, nullptr);
        bookings->moveFirst();
        for (RowIdentity &row : rows) {
            QVERIFY(identityOf(s.g.Cnt_DB, bookings->value(0).toLongLong(), &row));
            bookings->moveNext();
        }
        InvoiceRequest r;
        r.kind = InvoiceRequest::Kind(kind);
        r.Nom = "Guest";
        r.InvNb = "0";
        r.DtFrom = QDate(2026, 12, 10);
        r.DtTo = QDate(2026, 12, 14);
        r.row = &rows[0];
        if (r.kind == InvoiceRequest::Kind::Split) {
            r.other = &rows[1];
            r.DtFromS = r.DtTo;
            r.DtToS = QDate(2026, 12, 18);
        }
        QString shown = "0";
        r.showNumber = [&](const QString &n) { shown = n; };
        s.edit(r, [&](Invoice &w) {
            QCOMPARE(w.InvNb->text(), QString());
            QCOMPARE(w.NbLines(), 0); // nothing of what is stored under 0
            addService(w, "Room", "4");
            w.CdSaveInv->click();
            QCOMPARE(w.InvNb->text(), QString("-1"));
            w.CdExit->click();
        });
        QVERIFY(!s.messages.ids().contains(924));
        QCOMPARE(shown, QString("-1"));
        const bool split = r.kind == InvoiceRequest::Kind::Split;
        QCOMPARE(
            s.scalar("SELECT group_concat(InvNb, '|') FROM Reservation ORDER BY rowid").toString(),
            QString(split ? "-1|-1|0" : "-1|0|0"));
        QCOMPARE(stored(-1), QString("0:Guest|1:Room"));
        QCOMPARE(stored(0), underZero);
        QCOMPARE(s.counter("MaxWaitNb"), -1);
    }

    // A group invoice stored with cents at a station that shows two decimals, opened at a
    // station whose options show none: the grid shows that station's format, the lines its user
    // leaves as they are keep their stored amounts, and the header's totals and the accounts'
    // totals follow the amounts stored.
    void centsKeptUnderFewerDecimals_data() {
        QTest::addColumn<bool>("payment"); // a card payment of the shown total added
        QTest::addColumn<bool>("post");
        QTest::newRow("saved without a change") << false << false;
        QTest::newRow("a payment added, saved") << true << false;
        QTest::newRow("a payment added, posted") << true << true;
    }
    void centsKeptUnderFewerDecimals() {
        QFETCH(bool, payment);
        QFETCH(bool, post);
        EditorStation s;
        s.exec("INSERT INTO Designation (Designation, UnitPrice, Day, Month, Year, Day_NC, "
               "Month_NC, Year_NC) VALUES ('Dinner', 0, 0, 0, 0, 0, 0, 0)");
        s.exec("INSERT INTO Modification (Modification, Fixed, Rate, Included, AddUp, Printed, "
               "Day, Month, Year, Day_NC, Month_NC, Year_NC) "
               "VALUES ('Discount', 0, -10, 0, 0, 1, 0, 0, 0, 0, 0, 0)");
        s.exec("INSERT INTO Payment (Payment, Day, Month, Year, Day_NC, Month_NC, Year_NC) "
               "VALUES ('Card', 0, 0, 0, 0, 0, 0)");
        const char *booking = "INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, Blocage, "
                              "Couleur, Nom, Email, HowMany, Remarque, Split, GroupId, GroupNb, "
                              "InvNb) VALUES (?, '2026-03-10', '2026-03-16', 0, 1, ?, '', 2, '', "
                              "?, ?, 5, ?)";
        s.exec(booking, {"", "Tours", "3", "L", QVariant()});
        s.exec(booking, {"R1", "Tours_1", "0", "C", QVariant()});

        // The first station, two decimals.
        InvoiceDocument d;
        d.Nom = "Tours";
        d.leavingDate = QDate(2026, 3, 16);
        d.formats = InvoiceFormats::ofStation(2, false);
        const InvoiceFormats &f = d.formats;
        bool dec = false;
        d.lines << serviceLine("Room", "10/03/2026", "16/03/2026", "6", "85.50", "513.00", f, dec)
                << serviceLine("Dinner", "10/03/2026", "14/03/2026", "4", "112.50", "450.00", f,
                               dec)
                << modifierLine("Discount", "", "-10", "963.00", "", "-96.30", "N", "Y", f, dec)
                << modifierLine("Tax", "", "10", "787.90", "78.79", "", "Y", "Y", f, dec)
                << *paymentLine("Cash", "10/03/2026", "400.35", f, dec);
        QCOMPARE(saveInvoiceSequence(s.connection(), d, QString(), {}, {}).number, QString("-1"));
        // The group head carries the invoice, as the group's editor writes it.
        s.exec("UPDATE Reservation SET InvNb = -1 WHERE Nom = 'Tours'");
        const auto lineRows = [&](const QString &number) {
            QStringList rows;
            const RecordsetPtr rs = Recordset::openSql(
                s.connection(),
                "SELECT Typ, Lib, \"From\", \"To\", Fixed, Rate, QuantityAmount, "
                "UPriceIncluded, PriceNotIncluded, AddUp, Printed FROM Invoice WHERE InvoiceNb = "
                "? AND Typ <> '0' ORDER BY rowid",
                {number.toInt()}, nullptr);
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                QStringList cells;
                for (int i = 0; i < rs->fieldCount(); ++i)
                    cells << rs->value(i).toString();
                rows << cells.join('|');
            }
            return rows;
        };
        const QStringList before = lineRows("-1");

        // The second station: no decimals.
        s.becomeSecondStation("0");
        InvoiceRequest r;
        r.kind = InvoiceRequest::Kind::Group;
        r.Nom = "Tours";
        r.InvNb = "-1";
        r.GrpNb = 5;
        r.GrpDtFrom = QDate(2026, 3, 10);
        r.GrpDtTo = QDate(2026, 3, 16);
        QString number;
        s.edit(r, [&](Invoice &w) {
            QCOMPARE(cells(w, 4), QStringList({"86", "112", "0", "79", "0"}));
            QCOMPARE(cells(w, 5), QStringList({"513", "450", "-96", "0", "-400"}));
            QCOMPARE(w.txtTotal->text(), QString("466")); // 466.35 due
            if (payment) {
                w.Payment->setCurrentIndex(w.Payment->findText("Card"));
                w.Payment_Click();
                QTest::mouseDClick(w.Paid, Qt::LeftButton); // the total copied
                QCOMPARE(w.Paid->text(), QString("466"));
                w.CdAdd->click();
                QCOMPARE(cells(w, 5).last(), QString("-466"));
            }
            if (post) {
                s.messages.answers.enqueue(MsgAnswer::Yes);
                w.cdPayed->click();
            } else {
                w.CdSaveInv->click();
            }
            QCOMPARE(cells(w, 4).first(), QString("86"));
            number = w.InvNb->text();
            w.CdExit->click();
        });
        QCOMPARE(number, QString(post ? "1" : "-1"));
        QStringList expected = before;
        if (payment)
            expected << "3|Card|||0|0|0|0|-466||";
        QCOMPARE(lineRows(number), expected);
        // The header's total is what the stored lines still leave due; a posted header holds
        // the stored payments.
        const auto cents = [&](const char *sql) {
            return qRound64(s.scalar(sql, {number.toInt()}).toDouble() * 100);
        };
        const qint64 due = cents("SELECT sum(PriceNotIncluded) FROM Invoice WHERE InvoiceNb = ? "
                                 "AND Typ IN ('1', '2', '3')");
        QCOMPARE(due, payment ? 35 : 46635);
        QCOMPARE(cents("SELECT PriceNotIncluded FROM Invoice WHERE InvoiceNb = ? AND Typ = '0'"),
                 due);
        QCOMPARE(cents("SELECT UPriceIncluded FROM Invoice WHERE InvoiceNb = ? AND Typ = '0'"),
                 post ? 86635 : 0);
        // Each account holds the amounts of its stored lines, as posted or not.
        const QList<std::tuple<const char *, const char *, double>> accounts{
            {"Designation", "Room", 513},       {"Designation", "Dinner", 450},
            {"Modification", "Discount", 96.3}, {"Modification", "Tax", 78.79},
            {"Payment", "Cash", 400.35},        {"Payment", "Card", payment ? 466 : 0}};
        for (const auto &[table, name, amount] : accounts) {
            const QString a = QString::number(amount), none = QString::number(0);
            QCOMPARE(accountCounters(s.connection(), table, name),
                     post ? QString("%1/%1/%1 nc %2/%2/%2").arg(a, none)
                          : QString("%1/%1/%1 nc %2/%2/%2").arg(none, a));
        }
    }

    // A cash sale stored with cents at a station that shows two decimals, paid and posted at a
    // station of `decimals` and printed by groups there: the group totals and the balance, on
    // paper and in the preview, are the stored amounts each rounded once (halves to even, as the
    // total box), not the sums of the rounded cells.
    void printedTotalsFollowStoredAmounts_data() {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QStringList>("services"); // stored by the first station
        QTest::addColumn<QStringList>("payments"); // stored by the first station
        QTest::addColumn<QString>("paid");         // the total box, paid at the second station
        QTest::addColumn<QString>("stored");       // services|payments|balance, in cents
        QTest::addColumn<QString>("printed");      // services|payments|balance
        QTest::newRow("no decimals, French: cells 466 + 10")
            << 0 << 1000 << QStringList{"466.35", "10.25"} << QStringList{} << "477"
            << "47660|-47700|-40"
            << "477EUR|-477EUR|0EUR";
        QTest::newRow("no decimals: cells 467 + 11, -100 - 100 - 276")
            << 0 << 0 << QStringList{"466.55", "10.55"} << QStringList{"100.40", "100.40"} << "276"
            << "47710|-47680|30"
            << "477EUR|-477EUR|0EUR";
        QTest::newRow("no decimals: a half")
            << 0 << 0 << QStringList{"466.25", "10.25"} << QStringList{} << "476"
            << "47650|-47600|50"
            << "476EUR|-476EUR|0EUR";
        QTest::newRow("two decimals at both stations")
            << 2 << 0 << QStringList{"466.35", "10.25"} << QStringList{} << "476.60"
            << "47660|-47660|0"
            << "476.60EUR|-476.60EUR|0EUR";
    }
    void printedTotalsFollowStoredAmounts() {
        QFETCH(int, decimals);
        QFETCH(int, lg);
        QFETCH(QStringList, services);
        QFETCH(QStringList, payments);
        QFETCH(QString, paid);
        QFETCH(QString, stored);
        QFETCH(QString, printed);
        EditorStation s;
        InvoiceDocument d;
        d.Nom = "Martin";
        d.formats = InvoiceFormats::ofStation(2, false);
        bool dec = false;
        for (const QString &price : services)
            d.lines << serviceLine("Room", "10/03/2026", "11/03/2026", "1", price, price, d.formats,
                                   dec);
        for (const QString &amount : payments)
            d.lines << *paymentLine("Cash", "10/03/2026", amount, d.formats, dec);
        QCOMPARE(saveInvoiceSequence(s.connection(), d, QString(), {}, {}).number, QString("-1"));

        s.becomeSecondStation(QString::number(decimals));
        s.setIni("Company", "Symbol", "EUR");
        s.g.Id_Lg = lg;
        s.g.Param_PrintGroups = "O";
        s.dialogs.defaultPdfPath = s.folder.path() + "/invoice.pdf";
        InvoiceRequest r = EditorStation::cashSale();
        r.Nom = "Martin";
        r.InvNb = "-1";
        QStringList previewed;
        s.edit(r, [&](Invoice &w) {
            w.Payment->setCurrentIndex(w.Payment->findText("Cash"));
            w.Payment_Click();
            QTest::mouseDClick(w.Paid, Qt::LeftButton); // the total copied
            QCOMPARE(w.Paid->text(), paid);
            w.CdAdd->click();
            QCOMPARE(w.txtTotal->text(), QString("0"));
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.cdPayed->click();
            QCOMPARE(w.InvNb->text(), QString("1"));
            w.cdPrint->click();
            s.windows.then([](QDialog &preview) { preview.reject(); });
            w.CdPreView->click();
            for (const PlacedElement &e : w.printing().lastLayout().pages.elements)
                if (e.name == "TotalGroup" || e.name == "Total")
                    previewed << e.text;
            w.CdExit->click();
        });
        const auto cents = [&](const char *sql) {
            return QString::number(qRound64(s.scalar(sql).toDouble() * 100));
        };
        QCOMPARE(QStringList({cents("SELECT sum(PriceNotIncluded) FROM Invoice WHERE InvoiceNb = "
                                    "1 AND Typ = '1'"),
                              cents("SELECT sum(PriceNotIncluded) FROM Invoice WHERE InvoiceNb = "
                                    "1 AND Typ = '3'"),
                              cents("SELECT PriceNotIncluded FROM Invoice WHERE InvoiceNb = 1 "
                                    "AND Typ = '0'")})
                     .join('|'),
                 stored);
        QProcess text;
        text.start("pdftotext", {"-layout", s.dialogs.defaultPdfPath, "-"});
        QVERIFY(text.waitForFinished());
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        QStringList onPaper;
        const QStringList captions{Res_Text(764 + lg), Res_Text(765 + lg), Res_Text(446 + lg)};
        for (const QString &caption : captions) {
            const QRegularExpressionMatch m =
                QRegularExpression(QRegularExpression::escape(caption) + "\\s+(\\S+)").match(out);
            onPaper << (m.hasMatch() ? m.captured(1) : caption + " missing");
        }
        QCOMPARE(onPaper.join('|'), printed);
        QCOMPARE(previewed.join('|'), printed);
    }

    // A line break or a control character pasted into the customer's name or a label never
    // reaches the plan; a name or a label an older plan holds never blocks the save.
    void textZonesKeepToOneLine() {
        EditorStation s;
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            typeInto(w.Nom, "^", "Du\r\nrand\x1b");
            QCOMPARE(w.Nom->text(), QString("Du rand"));
            typeInto(w.Designation->lineEdit(), "Break", "\vfast\x1b\n");
            QCOMPARE(w.Designation->currentText(), QString("Break fast "));
            w.Price->setText("9");
            w.CdAdd->click();
            w.CdSaveInv->click();
            QCOMPARE(w.InvNb->text(), QString("-1"));
            w.CdExit->click();
        });
        QCOMPARE(
            s.scalar("SELECT group_concat(Lib, '|') FROM Invoice WHERE InvoiceNb = -1").toString(),
            QString("Du rand|Break fast "));

        // An invoice an older plan stored with control characters in its labels.
        const QString oldLabel = QString("Room") + QChar(0x1b) + " [B2]";
        s.exec("INSERT INTO Invoice (InvoiceNb, Typ, Lib, \"To\") VALUES (-7, '0', ?, "
               "'2026-12-14')",
               {QString("Old") + QChar(0x0b) + "name"});
        s.exec("INSERT INTO Invoice (InvoiceNb, Typ, Lib, PriceNotIncluded) VALUES "
               "(-7, '1', ?, 90)",
               {oldLabel});
        InvoiceRequest old = EditorStation::cashSale();
        old.InvNb = "-7";
        old.Nom = QString("Old") + QChar(0x0b) + "name";
        s.edit(old, [&](Invoice &w) {
            QCOMPARE(w.NbLines(), 1);
            addService(w, "Room", "1");
            const int asked = int(s.messages.ids().size());
            w.CdSaveInv->click();
            QCOMPARE(s.messages.ids().size(), asked);
            QVERIFY(!w.InvoiceChanged);
            w.CdExit->click();
        });
        QCOMPARE(
            s.scalar("SELECT group_concat(Lib, '|') FROM Invoice WHERE InvoiceNb = -7").toString(),
            "Old name|" + oldLabel + "|Room");
    }

    void bookingNumberGoesBackIntoItsDialog() {
        EditorStation s;
        QVERIFY(s.addBooking("R1", "2026-12-10", "2026-12-14"));
        const qint64 rowId = s.scalar("SELECT max(rowid) FROM Reservation").toLongLong();
        RowIdentity row;
        QVERIFY(identityOf(s.g.Cnt_DB, rowId, &row));
        QString shown;
        InvoiceRequest r;
        r.kind = InvoiceRequest::Kind::Booking;
        r.Nom = "Guest";
        r.DtFrom = QDate(2026, 12, 10);
        r.DtTo = QDate(2026, 12, 14);
        r.row = &row;
        r.showNumber = [&](const QString &n) { shown = n; };
        s.edit(r, [&](Invoice &w) {
            addService(w, "Room", "4");
            w.CdSaveInv->click();
            QCOMPARE(w.InvNb->text(), QString("-1"));
        });
        QCOMPARE(shown, QString("-1"));
        QCOMPARE(s.scalar("SELECT InvNb FROM Reservation").toInt(), -1);
        QCOMPARE(s.scalar("SELECT \"To\" FROM Invoice WHERE Typ = '0'").toString(),
                 QString("2026-12-14"));
        // The identity followed the write: the dialog's next write finds its row unchanged.
        QVERIFY(stillAsRead(s.g.Cnt_DB, row).ok());

        // A row changed meanwhile: the number is refused, and nothing of the save stays.
        s.exec("UPDATE Reservation SET Nom = 'Other'");
        r.InvNb.clear();
        shown.clear();
        const QString before = planDump(s.connection());
        s.edit(r, [&](Invoice &w) {
            addService(w, "Room", "1");
            w.CdSaveInv->click();
            QCOMPARE(w.InvNb->text(), QString(""));
            QVERIFY(w.InvoiceChanged);
            w.InvoiceChanged = false;
        });
        QCOMPARE(s.messages.ids().last(), 930);
        QCOMPARE(shown, QString());
        QCOMPARE(planDump(s.connection()), before);
    }

    void consultingStationAndSecondOpening() {
        EditorStation s;
        s.g.Param_Update = "N";
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            for (QPushButton *b : {w.CdSaveInv, w.cdPayed, w.cdUnpaid, w.cmdDeleteInv,
                                   w.cmdUnpostInv, w.cdChangeDate})
                QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
            // A second opening brings this one forward unchanged.
            InvoiceRequest other = EditorStation::cashSale();
            other.InvNb = "-7";
            QVERIFY(!openInvoiceEditor(s.g, other, nullptr));
            QCOMPARE(s.messages.ids().last(), 989);
            QCOMPARE(w.InvNb->text(), QString(""));
            addService(w, "Room", "1");
            w.CdExit->click(); // nothing can be saved here: no question
            QVERIFY(!w.isVisible());
        });
        QVERIFY(!s.messages.ids().contains(518));
        QCOMPARE(s.scalar("SELECT count(*) FROM Invoice").toInt(), 0);
    }

    void creditCardFromTheEditor() {
        EditorStation s;
        s.g.Id_Lg = 1000;
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            QVERIFY(w.cdCreditCard->isEnabled());
            s.windows.then([&](QDialog &d) {
                auto &c = static_cast<VerifyCreditCard &>(d);
                QCOMPARE(c.heightInTwips(), VerifyCreditCard::NumberHeight);
                QCOMPARE(c.frmCreditCard->title(), QString("Veuillez entrer le numéro de la "
                                                           "carte de crédit"));
                QTest::keyClicks(c.txtCreditCard, "5500 0000 0000 0004");
                c.cmdVerify->click();
                QCOMPARE(c.heightInTwips(), VerifyCreditCard::BankHeight);
                QVERIFY(c.opt[0]->isChecked());
                QCOMPARE(c.lblCreditCard->text(),
                         QString("Ce numéro de carte de crédit est valide"));
                QCOMPARE(c.lblCreditCard->palette().color(QPalette::Window), QColor(0, 0, 192));
                QTest::keyClick(c.txtCreditCard, Qt::Key_Backspace);
                QCOMPARE(c.heightInTwips(), VerifyCreditCard::NumberHeight);
                QTest::keyClick(c.txtCreditCard, Qt::Key_5);
                c.cmdVerify->click();
                QCOMPARE(c.heightInTwips(), VerifyCreditCard::AnswerHeight);
                QCOMPARE(c.lblCreditCard->palette().color(QPalette::WindowText),
                         QColor(255, 255, 0));
            });
            w.cdCreditCard->click();
            QCOMPARE(s.windows.shownNames.last(), QString("VerifyCreditCard"));
            w.CdExit->click();
        });
        // From the menu, a fresh window each time: no number and no issuer.
        WindowOpeners openers;
        registerInvoiceWindows(openers);
        OpenerContext context(s.g);
        s.windows.then([&](QDialog &d) {
            auto &c = static_cast<VerifyCreditCard &>(d);
            QCOMPARE(c.txtCreditCard->text(), QString());
            for (QRadioButton *o : c.opt)
                QVERIFY(!o->isChecked());
        });
        QVERIFY(openers.open("M_CreditCard", context));
    }

    // An edit of the number hides the verdict and the issuers at once, Verify staying in view;
    // every text of the window shows whole in the font in use, in both languages.
    void cardCheckForgetsItsVerdict_data() { addLanguageRows(); }
    void cardCheckForgetsItsVerdict() {
        QFETCH(int, lg);
        EditorStation s;
        s.g.Id_Lg = lg;
        VerifyCreditCard c(s.g);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        const auto inView = [&c](const QWidget *w) {
            return w->isVisible() && c.rect().contains(QRect(w->mapTo(&c, QPoint()), w->size()));
        };
        QVERIFY(!c.lblCreditCard->isVisible() && !c.frmBank->isVisible());
        QTest::keyClicks(c.txtCreditCard, "4111 1111 1111 1111");
        c.cmdVerify->click();
        QVERIFY(inView(c.lblCreditCard) && inView(c.frmBank));
        QVERIFY(c.opt[1]->isChecked());

        // Texts whole: the issuers, the frames' titles and both verdicts.
        for (const QRadioButton *o : c.opt) {
            QVERIFY2(o->width() >= o->sizeHint().width(), qPrintable(o->text()));
            QVERIFY(c.frmBank->rect().contains(o->geometry()));
        }
        QVERIFY(c.opt[2]->geometry().right() < c.opt[5]->geometry().left());
        for (const QGroupBox *frame : {c.frmCreditCard, c.frmBank}) {
            QVERIFY2(frame->width() >= frame->minimumSizeHint().width(),
                     qPrintable(frame->title()));
            QVERIFY(inView(frame));
        }
        const QFontMetrics bold(c.lblCreditCard->font());
        for (const int id : {808, 809})
            QVERIFY(bold.horizontalAdvance(Res_Text(id + lg)) < c.lblCreditCard->width());

        // An edit hides the verdict at once.
        QTest::keyClick(c.txtCreditCard, Qt::Key_Backspace);
        QVERIFY(!c.lblCreditCard->isVisible());
        QVERIFY(!c.frmBank->isVisible());
        QVERIFY(inView(c.cmdVerify));
        c.cmdVerify->click(); // now invalid: the verdict without the issuers
        QVERIFY(inView(c.lblCreditCard) && !c.frmBank->isVisible());
        QTest::keyClick(c.txtCreditCard, Qt::Key_1);
        QVERIFY(!c.lblCreditCard->isVisible());
    }

    // The grid's columns are at least as wide as their texts: dates and large amounts whole.
    void gridShowsItsTextsWhole() {
        EditorStation s;
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            chooseService(w, "Room");
            w.Debut->setText("28/12/2026");
            w.Fin->setText("30/12/2026");
            w.Quantity->setText("2");
            w.CdAdd->click();
            addPayment(w, "1234567");
            const QStyle *style = w.TbInvoice->style();
            const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
            const QFontMetrics metrics(w.TbInvoice->font());
            for (int r = 0; r < w.NbLines(); ++r)
                for (int c = 0; c < 6; ++c) {
                    const QString text = w.lines().at(r)[c];
                    QVERIFY2(metrics.horizontalAdvance(text) + margins <=
                                 w.TbInvoice->columnWidth(c),
                             qPrintable(text));
                }
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
    }

    // A free-text line of 300 characters: the amount columns stay in view, the label column takes
    // what they leave of the grid's width, and the whole label shows in its cell's tooltip.
    void aLongLabelLeavesTheAmountsInView() {
        EditorStation s;
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            addService(w, "Room", "2");
            const QString label = QString("Breakfast in the room ").repeated(14).left(300);
            w.Designation->setFocus();
            w.Designation->setCurrentIndex(-1);
            w.Designation->setEditText(label);
            w.Quantity->setText("1");
            w.UnitPrice->setText("1234567");
            w.CdAdd->click();
            QCOMPARE(w.NbLines(), 2);
            QCOMPARE(w.lines().last()[0], label);
            QCoreApplication::processEvents();
            const QWidget *view = w.TbInvoice->viewport();
            QVERIFY(!w.TbInvoice->horizontalScrollBar()->isVisible());
            int amounts = 0;
            for (int c = 1; c <= 5; ++c) {
                const QRect cell(w.TbInvoice->columnViewportPosition(c), 0,
                                 w.TbInvoice->columnWidth(c), 1);
                QVERIFY2(view->rect().contains(cell), qPrintable(QString::number(c)));
                amounts += cell.width();
            }
            QCOMPARE(w.TbInvoice->columnViewportPosition(0), 0);
            QCOMPARE(w.TbInvoice->columnWidth(0) + amounts, view->width());
            QCOMPARE(w.TbInvoice->item(1, 0)->toolTip(), label);
            QCOMPARE(w.TbInvoice->item(0, 0)->toolTip(), QString("Room"));
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
    }

    void pagingWidensTheGrid() {
        EditorStation s;
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            QCOMPARE(w.VisibleRows, 9);
            for (int i = 0; i < 9; ++i)
                addService(w, "Room", "1");
            QCOMPARE(w.TbInvoice->minimumWidth(), w.GridWidth / 15);
            addService(w, "Room", "1"); // the tenth line: room for the scroll bar
            QCOMPARE(w.TbInvoice->minimumWidth(), w.GridWidthScroll / 15);
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.CdDelete->click();
            QCOMPARE(w.TbInvoice->minimumWidth(), w.GridWidth / 15);
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
    }

    void fitsTheSmallestScreen() {
        // A booking invoice with the manager frame: the window keeps to 1024 x 768.
        EditorStation s;
        InvoiceRequest r;
        r.kind = InvoiceRequest::Kind::Split;
        r.Nom = "Guest";
        s.edit(r, [&](Invoice &w) {
            QVERIFY(!w.frManager->isHidden());
            for (const QSize size : {w.minimumSizeHint(), w.size()})
                QVERIFY2(size.width() <= 1024 && size.height() <= 740,
                         qPrintable(QString("%1 x %2").arg(size.width()).arg(size.height())));
            w.CdExit->click();
        });
    }

    void loadingReadsTheOptions() {
        EditorStation s;
        s.setIni("Company", "Id1", "Hotel");
        s.setIni("Company", "Id3", "Street");
        s.setIni("Company", "NbDecimal", "");
        s.setIni("Company", "OnlyIfDecExist", "X");
        s.g.Param_LockInvoice = "O";
        s.g.Param_LockDelete = "O";
        s.g.Ecran_H = 1024;
        s.g.Ecran_F = "S";
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            QCOMPARE(w.HeaderType, QString("T"));
            QCOMPARE(w.IdLineCount, 3);
            QCOMPARE(w.HeaderHeight, 1190);
            QCOMPARE(w.NbDecimal, 2);
            QVERIFY(!w.OnlyIfDecExist);
            QCOMPARE(w.VisibleRows, 9);
            QVERIFY(w.frManager->isHidden());
            w.CdExit->click();
        });
        QCOMPARE(s.ini("Company", "IdBold"), QString("ONONNNN"));
        // A picture header without its picture: message 542, then the text header for good.
        s.setIni("Company", "HeaderType", "I");
        s.g.LogoPath = s.folder.path() + "/missing.bmp";
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            QCOMPARE(w.HeaderType, QString("T"));
            w.CdExit->click();
        });
        QCOMPARE(s.messages.ids(), QList<int>{542});
        QCOMPARE(s.ini("Company", "HeaderType"), QString("T"));
    }

    // The picture header's size is read as the editor loads. A plan that refuses that read is no
    // answer: said once, the editor does not open and the picture header stays chosen. Only a
    // missing picture, or a plan read that finds no row, turns it to the text header for good.
    void pictureHeaderAsTheLoadingReadsIt_data() {
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("row");
        QTest::addColumn<int>("said"); // 0: nothing
        QTest::addColumn<QString>("kept");
        QTest::newRow("plan held") << true << true << true << 927 << "I";
        QTest::newRow("plan held, no picture") << true << false << true << 542 << "T";
        QTest::newRow("no row") << false << true << false << 542 << "T";
        QTest::newRow("picture and row") << false << true << true << 0 << "I";
    }
    void pictureHeaderAsTheLoadingReadsIt() {
        QFETCH(bool, held);
        QFETCH(bool, picture);
        QFETCH(bool, row);
        QFETCH(int, said);
        QFETCH(QString, kept);
        EditorStation s;
        s.setIni("Company", "HeaderType", "I");
        for (int i = 1; i <= 6; ++i)
            s.setIni("Company", QString("Id%1").arg(i), i == 1 ? "Hotel" : "");
        s.g.LogoPath = s.folder.path() + "/QuendalimbarHead.bmp";
        if (picture) {
            QImage image(40, 10, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(s.g.LogoPath, "BMP"));
        }
        QVERIFY(s.exec("DELETE FROM Header"));
        if (row)
            QVERIFY(s.exec("INSERT INTO Header (IdTop, IdLeft, IdHeight, IdWidth, LgPath, LgTop, "
                           "LgLeft, LgHeight, LgWidth) VALUES (200, 200, 2000, 8000, '', 0, 0, "
                           "2400, 3000)"));
        std::optional<PlanHeld> other;
        if (held)
            other.emplace(s);
        Invoice w(s.g);
        other.reset();
        QCOMPARE(s.messages.ids(), said ? QList<int>{said} : QList<int>{});
        QCOMPARE(w.loaded(), said != 927);
        QCOMPARE(s.ini("Company", "HeaderType"), kept);
        if (!w.loaded())
            return;
        QCOMPARE(w.HeaderType, kept);
        // The picture: the logo's height over the block's, both widths; or the text's one line.
        QCOMPARE(w.HeaderHeight, kept == "I" ? 2500 : 550);
        QCOMPARE(w.PictureWidth, kept == "I" ? 11000 : 0);
    }

    // An editor opened on a busy plan stops at its first refused read: said once, nothing shown,
    // and none of the opening's later reads (the invoice's lines, the group's members, the
    // account lists) is made, each of which would wait for the plan again.
    void openingOnABusyPlanStopsAtItsFirstRead_data() {
        QTest::addColumn<bool>("modeless");
        QTest::newRow("modal") << false;
        QTest::newRow("modeless") << true;
    }
    void openingOnABusyPlanStopsAtItsFirstRead() {
        QFETCH(bool, modeless);
        EditorStation s;
        s.setIni("Company", "HeaderType", "I");
        s.g.LogoPath = s.folder.path() + "/QuendalimbarHead.bmp";
        QImage image(40, 10, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(s.g.LogoPath, "BMP"));
        QVERIFY(s.scalar("SELECT count(*) FROM Header").toInt() == 1);
        InvoiceRequest r;
        r.kind = InvoiceRequest::Kind::Group;
        r.Nom = "Choir";
        r.InvNb = "-1";
        r.GrpNb = 1;
        r.modeless = modeless;
        {
            PlanHeld other(s);
            QVERIFY(other.held());
            QVERIFY(!openInvoiceEditor(s.g, r, nullptr));
        }
        QCOMPARE(s.messages.ids(), QList<int>{927});
        QVERIFY(s.windows.shownNames.isEmpty());
        QVERIFY(!Invoice::openEditor());
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != "Invoice");
        QCOMPARE(s.ini("Company", "HeaderType"), QString("I"));
    }

    void printStoresTheInvoiceFirst_data() {
        QTest::addColumn<QString>("updating");
        QTest::addColumn<QString>("number"); // after the print
        QTest::newRow("updating station") << "O"
                                          << "-1";
        QTest::newRow("consulting station") << "N"
                                            << "";
    }
    void printStoresTheInvoiceFirst() {
        QFETCH(QString, updating);
        QFETCH(QString, number);
        EditorStation s;
        s.g.Param_Update = updating;
        s.g.Param_PrintGroups = "N";
        s.setIni("Company", "Id1", "Hotel of the Sea");
        s.setIni("Company", "Comment", "Thank you for your visit");
        s.dialogs.defaultPdfPath = s.folder.path() + "/invoice.pdf";
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            addService(w, "Room", "2");
            addPayment(w, "50");
            QVERIFY(w.cdPrint->isEnabled());
            w.cdPrint->click();
            QCOMPARE(w.InvNb->text(), number);
            QVERIFY(!w.printing().Flg_PrintBusy);
            // The grid, the total box and the mark of changes stay as they were.
            QCOMPARE(w.NbLines(), 2);
            QCOMPARE(w.txtTotal->text(), QString("41.00"));
            w.CdExit->click();
        });
        QProcess text;
        text.start("pdftotext", {"-layout", s.dialogs.defaultPdfPath, "-"});
        QVERIFY(text.waitForFinished());
        const QString out = QString::fromUtf8(text.readAllStandardOutput());
        for (const char *t : {"Hotel of the Sea", "Cash sale", "Thank you for your visit", "Room",
                              "91.00", "-50.00", "BALANCE", "41.00"})
            QVERIFY2(out.contains(t), qPrintable(QString(t) + "\n" + out));
        QCOMPARE(out.contains("Invoice number : 1"), updating == "O");
        QCOMPARE(s.invoiceLines(-1), updating == "O" ? 3 : 0);
    }

    // Accounts whose names begin with an accented letter, on a station of an English or a
    // French region: listed with their letters, and the one picked is the one the line names
    // and whose totals take the posted amounts. No index, column or view of the plan depends on
    // the program's order: the plan passes its integrity check and its views answer without it.
    void accountsWithAccentsPicked_data() { addSortLocaleRows(); }
    void accountsWithAccentsPicked() {
        QFETCH(QString, locale);
        EditorStation s;
        for (const char *name : {"Zed", "Étage", "eau", "Abri"})
            s.exec("INSERT INTO Designation (Designation, UnitPrice, Day, Month, Year, Day_NC, "
                   "Month_NC, Year_NC) VALUES (?, 30, 0, 0, 0, 0, 0, 0)",
                   {QString::fromUtf8(name)});
        for (const char *name : {"zone", "Écotaxe", "eco"})
            s.exec("INSERT INTO Modification (Modification, Fixed, Rate, Included, AddUp, "
                   "Printed, Day, Month, Year, Day_NC, Month_NC, Year_NC) "
                   "VALUES (?, 3, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0)",
                   {QString::fromUtf8(name)});
        for (const char *name : {"zinc", "Échange", "eau"})
            s.exec("INSERT INTO Payment (Payment, Day, Month, Year, Day_NC, Month_NC, Year_NC) "
                   "VALUES (?, 0, 0, 0, 0, 0, 0)",
                   {QString::fromUtf8(name)});
        openStationIn(s, locale);
        const auto names = [](const QComboBox *list) {
            QStringList shown;
            for (int i = 0; i < list->count(); ++i)
                shown << list->itemText(i).section(" [", 0, 0);
            return shown.join('|');
        };
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            QCOMPARE(names(w.Designation), QString("Abri|eau|Étage|Gift|Room|Zed"));
            QCOMPARE(names(w.Modification), QString("eco|Écotaxe|Tax|zone"));
            QCOMPARE(names(w.Payment), QString("Cash|eau|Échange|zinc"));
            addService(w, "Étage", "2");
            w.Modification->setCurrentIndex(
                w.Modification->findText("Écotaxe [", Qt::MatchStartsWith));
            w.Modification_Click();
            w.CdAdd->click();
            w.Payment->setCurrentIndex(w.Payment->findText("Échange"));
            w.Payment_Click();
            QTest::mouseDClick(w.Paid, Qt::LeftButton);
            w.CdAdd->click();
            QCOMPARE(cells(w, 7), QStringList({"1", "2", "3"}));
            QCOMPARE(w.lines().at(0)[0], QString("Étage"));
            QVERIFY2(w.lines().at(1)[0].contains("Écotaxe"), qPrintable(w.lines().at(1)[0]));
            QVERIFY2(w.lines().at(2)[0].startsWith("Échange"), qPrintable(w.lines().at(2)[0]));
            QCOMPARE(w.txtTotal->text(), QString("0"));
            w.CdSaveInv->click();
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.cdPayed->click();
            QVERIFY(w.Flg_Posted);
            w.CdExit->click();
        });
        // The accounts whose posted totals moved, and by how much.
        const auto moved = [&](const char *table) {
            return s
                .scalar(QString("SELECT group_concat(%1 || '=' || Day, '|') FROM (SELECT %1, Day "
                                "FROM %1 WHERE Day <> 0 ORDER BY rowid)")
                            .arg(table))
                .toString();
        };
        QCOMPARE(moved("Designation"), QString("Étage=60.0"));
        QCOMPARE(moved("Modification"), QString("Écotaxe=3.0"));
        QCOMPARE(moved("Payment"), QString("Échange=63.0"));

        // Read as any SQLite tool reads it, without the program's order.
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open_v2(QFile::encodeName(s.plan).constData(), &db, SQLITE_OPEN_READONLY,
                                 nullptr),
                 SQLITE_OK);
        const auto first = [db](const char *sql) {
            sqlite3_stmt *stmt = nullptr;
            QString value = QString::fromUtf8(sqlite3_errmsg(db));
            if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
                sqlite3_step(stmt) == SQLITE_ROW)
                value =
                    QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            sqlite3_finalize(stmt);
            return value;
        };
        QCOMPARE(first("PRAGMA integrity_check"), QString("ok"));
        QCOMPARE(first("SELECT Designation FROM DesignationSort"), QString("Abri"));
        QCOMPARE(first("SELECT Payment FROM PaymentSort"), QString("Cash"));
        sqlite3_close(db);
    }

    // A group's invoice opened while another station holds the plan has read neither the
    // group's members nor its head. A preview or a print reads them first: still held, that is
    // said once more, and nothing is shown, stored or printed; free again, the page names the
    // head's kind on its group line.
    void theGroupsHeadIsReadBeforeItPrints_data() {
        QTest::addColumn<bool>("print");
        QTest::addColumn<int>("lg");
        QTest::newRow("preview, English") << false << 0;
        QTest::newRow("preview, French") << false << 1000;
        QTest::newRow("print, English") << true << 0;
        QTest::newRow("print, French") << true << 1000;
    }
    void theGroupsHeadIsReadBeforeItPrints() {
        QFETCH(bool, print);
        QFETCH(int, lg);
        EditorStation s;
        s.g.Id_Lg = lg;
        s.dialogs.defaultPdfPath = s.folder.path() + "/invoice.pdf";
        s.addGroupOfTours();
        InvoiceRequest r = EditorStation::groupOfTours();
        r.GrpDtFrom = QDate(2026, 3, 10);
        r.GrpDtTo = QDate(2026, 3, 16);
        const QString groupLine = Res_Text(489 + lg) + Res_Text(276 + lg); // "Group : Customer"
        const QList<int> busyTwice{927, 927};
        std::optional<PlanHeld> other(std::in_place, s);
        QVERIFY(other->held());
        QString previewed;
        s.edit(r, [&](Invoice &w) {
            QCOMPARE(s.messages.ids(), QList<int>{927});
            QAbstractButton *button = print ? w.cdPrint : w.CdPreView;
            button->click();
            QCOMPARE(s.messages.ids(), busyTwice);
            QCOMPARE(s.windows.shownNames, QStringList{"Invoice"}); // no preview
            QVERIFY(!QFile::exists(s.dialogs.defaultPdfPath));
            QCOMPARE(w.InvNb->text(), QString()); // nothing stored
            other.reset();
            if (!print)
                s.windows.then([](QDialog &preview) { preview.reject(); });
            button->click();
            QCOMPARE(s.messages.ids(), busyTwice);
            QCOMPARE(w.Customer->currentText(), QString("Tours_1"));
            if (const PlacedElement *line = w.printing().lastLayout().pages.find("Res1"))
                previewed = line->text;
            w.InvoiceChanged = false;
            w.CdExit->click();
        });
        QCOMPARE(previewed, groupLine);
        if (print)
            QVERIFY2(pdfText(s.dialogs.defaultPdfPath).contains(groupLine),
                     qPrintable(pdfText(s.dialogs.defaultPdfPath)));
    }

    void previewStoresNothing() {
        EditorStation s;
        s.g.Param_PrintGroups = "O";
        s.edit(EditorStation::cashSale(), [&](Invoice &w) {
            addService(w, "Room", "1");
            s.windows.then([&](QDialog &preview) {
                QCOMPARE(preview.objectName(), QString("InvoicePreview"));
                preview.reject();
            });
            w.CdPreView->click();
            QCOMPARE(w.InvNb->text(), QString(""));
            const PlacedElement *lib = w.printing().lastLayout().pages.find("Lib");
            QVERIFY(lib);
            QCOMPARE(lib->text, QString("Room"));
            s.messages.answers.enqueue(MsgAnswer::No);
            w.CdExit->click();
        });
        QCOMPARE(s.scalar("SELECT count(*) FROM Invoice").toInt(), 0);
        QCOMPARE(s.scalar("SELECT count(*) FROM Report").toInt(), 1);
    }
};

QDL_TEST(InvoiceWindow)
#include "tst_InvoiceWindow.moc"
