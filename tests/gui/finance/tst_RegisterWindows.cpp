// The invoice register windows on a real plan, driven through their named controls: the
// register by period (refill and position, titles, the paid filter, the calendar, a cash sale),
// the lists of posted invoices, the opening of each kind of line with one editor at a time, lines
// out of date (cash sales of one customer told apart by their date and amount) and lines that
// follow their own editor's writes, closing with the plan, and the prints read back from PDF.
#include "TestMain.h"

#include "AnsweredBoxes.h"
#include "CalendarClicks.h"
#include "NextModal.h"
#include "PlanDump.h"
#include "PlanHeld.h"
#include "PlanRefusals.h"
#include "RegisterPlan.h"
#include "UserPress.h"
#include "core/bookings/InvoiceNumbers.h"
#include "core/finance/RegisterLine.h"
#include "core/invoice/InvoiceStorage.h"
#include "core/options/InvoiceRenumbering.h"
#include "core/platform/Clock.h"
#include "core/strings/ResText.h"
#include "gui/bookings/Calendrier.h"
#include "gui/finance/InvoiceControl.h"
#include "gui/finance/InvoiceEditorLink.h"
#include "gui/finance/InvoiceHistory.h"
#include "gui/finance/RegisterGrid.h"
#include "gui/invoice/Invoice.h"
#include "gui/options/Parametrer.h"
#include "gui/platform/PlanWindows.h"
#include "gui/platform/QtMessages.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/shell/Planning.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <optional>

using namespace qdl;
using namespace qdltest;

namespace {

// The invoice editor as the registers see it: what they hand over, and an editor window that a
// test may leave open.
class EditorStandIn : public InvoiceEditorLink {
public:
    QWidget *openEditor() const override { return editor.get(); }
    void open(OpenerContext &, const InvoiceOpening &opening, const LineEditing &, bool modal,
              QWidget *) override {
        opened << opening;
        modals << modal;
        if (whileOpen)
            whileOpen();
    }
    void cashSale(OpenerContext &) override {
        ++cashSales;
        if (whileOpen)
            whileOpen();
    }

    QList<InvoiceOpening> opened;
    QList<bool> modals;
    int cashSales = 0;
    // What happens while the editor is open, before it closes.
    std::function<void()> whileOpen;
    std::unique_ptr<QWidget> editor;

private:
    ScopedOverride<InvoiceEditorLink> inForce_{this};
};

struct RegisterStation : RegisterPlan {
    RegisterStation() {
        setIni(QStringLiteral("Company"), QStringLiteral("NbDecimal"), QStringLiteral("2"));
        someInvoices();
        context.open = [](const QString &) { return false; };
    }
    // An editor that a failing test left open goes first, while its plan is still there, so
    // that the next test does not find one open.
    ~RegisterStation() {
        delete Invoice::openEditor();
        closePlanWindows();
    }

    template <typename W> W *window(const char *name) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String(name) && w->isVisible())
                return qobject_cast<W *>(w);
        return nullptr;
    }
    // The register by period, its first lines read once it is on screen with the keyboard.
    InvoiceControl *openControl() {
        InvoiceControl::M_InvoicePeriod_Click(context);
        InvoiceControl *w = window<InvoiceControl>("InvoiceControl");
        if (w && !QTest::qWaitFor([w] { return !w->txtHowMany->text().isEmpty(); }))
            QTest::qFail("the register showed no line", __FILE__, __LINE__);
        return w;
    }
    InvoiceHistory *openList(bool unpaid) {
        if (unpaid)
            InvoiceHistory::M_Unpaid_Click(context);
        else
            InvoiceHistory::M_Paid_Click(context);
        return window<InvoiceHistory>(unpaid ? "InvoiceUnpaid" : "InvoiceHistory");
    }
    // The register by period in the mode of its option `mode`, or, without one, the list of paid
    // invoices.
    RegisterWindow *openRegister(QRadioButton *InvoiceControl::*mode) {
        if (!mode)
            return openList(false);
        InvoiceControl *control = openControl();
        (control->*mode)->click();
        return control;
    }
    // The prints go to this file.
    QString printTo() {
        dialogs.pdfPath = pdfDir.filePath(QStringLiteral("print%1.pdf").arg(++prints));
        return dialogs.pdfPath;
    }

    OpenerContext context{g};
    EditorStandIn editor;
    QTemporaryDir pdfDir;
    int prints = 0;
};

// The posted invoices of a period (from 1 December) in the order of their numbers, which the
// renumbering gives them in the order of their dates:
//   10  cash sale "Cash c"                  posted 9 Dec    becomes 13
//   11  "Brown", booking of Room 1, 1-3 Dec posted 2 Dec    becomes 10
//   12  "Green", booking of Room 1, 1-3 Dec posted 3 Dec    becomes 11, posted as unpaid
//   13  "Green", booking of Room 2, 1-3 Dec posted 4 Dec    becomes 12
void periodToRenumber(RegisterStation &s) {
    s.g.Param_LockInvoice = "N";
    s.g.Param_LockDelete = "N";
    s.setIni("Company", "BeginPeriod", "261201");
    s.setIni("Company", "HeaderType", "T");
    s.exec("DELETE FROM Invoice");
    s.exec("DELETE FROM Reservation");
    s.header(10, "Cash c", "2026-12-09", 0, true);
    s.header(11, "Brown", "2026-12-02", 0);
    s.booking(11, "Room 1", "2026-12-01", "2026-12-03");
    s.header(12, "Green", "2026-12-03", 0, false, 1);
    s.booking(12, "Room 1", "2026-12-01", "2026-12-03");
    s.header(13, "Green", "2026-12-04", 0);
    s.booking(13, "Room 2", "2026-12-01", "2026-12-03");
    s.exec("UPDATE DataBaseInfo SET MaxInvNb = 13, MaxWaitNb = -1");
}

// Bookings that carry a number under which no invoice is stored.
int bookingsWithoutRows(RegisterStation &s) {
    return s
        .scalar("SELECT count(*) FROM Reservation WHERE InvNb IS NOT NULL AND NOT EXISTS (SELECT "
                "1 FROM Invoice WHERE InvoiceNb = InvNb)")
        .toInt();
}

// Another station's change of invoice `number`, made as its editor and options make it: the
// period renumbered, the invoice deleted, its customer renamed ("Renamed there") and saved, saved
// again as it is, un-posted (its number then a waiting one), or un-posted and posted again today
// under its number (the gap search gives it back).
bool changedAt(const ConnectionPtr &there, int number, const QString &change) {
    if (change == "renumbered")
        return renumberPeriodInvoices(there, QDate(2026, 12, 1)).outcome == RenumberOutcome::Done;
    const QString nb = QString::number(number);
    const StoredInvoice read = readStoredInvoice(there, nb, InvoiceFormats());
    InvoiceDocument d;
    d.cashSale = there
                     ->scalar("SELECT AddUp FROM Invoice WHERE InvoiceNb = ? AND Typ = '0'",
                              {number}, nullptr)
                     .toString() == "Y";
    d.Nom =
        there
            ->scalar("SELECT Lib FROM Invoice WHERE InvoiceNb = ? AND Typ = '0'", {number}, nullptr)
            .toString();
    d.lines = read.lines;
    d.postingDate = read.postingDate;
    d.unpaid = read.unpaid;
    NumberWriter writer;
    if (!d.cashSale)
        writer = [&](const QString &from, const QString &to) {
            const BookingOutcome o = UpdateInvNbInReservation(there, from, to);
            return o ? InvoiceOutcome() : InvoiceOutcome::failed(o.messageId);
        };
    if (change == "deleted")
        return deleteInvoiceSequence(there, nb, read.identity, writer).ok;
    if (change == "un-posted" || change == "posted again") {
        const InvoiceOutcome unposted = unpostInvoiceSequence(there, d, nb, read.identity, writer);
        if (!unposted || change == "un-posted")
            return unposted.ok;
        d.postingDate = today();
        const InvoiceOutcome posted = postInvoiceSequence(
            there, d, unposted.number, unposted.identity, true, QDate(2026, 12, 1), writer);
        return posted && posted.number == nb;
    }
    if (change != "saved again")
        d.Nom = "Renamed there";
    return saveInvoiceSequence(there, d, nb, read.identity, writer).ok;
}

// The editor that a list opened (modeless), once it has read its invoice: on screen with the
// keyboard. None when no editor is open.
Invoice *shownEditor() {
    if (!QTest::qWaitFor([] {
            const Invoice *editor = Invoice::openEditor();
            return !editor || editor->Flg_Activated;
        }))
        QTest::qFail("the editor read no invoice", __FILE__, __LINE__);
    return Invoice::openEditor();
}

// Opens line `row` of `w` and runs `act` on the editor it opens: modally from the register by
// period (`modal`: only when `opens`, as an editor shown without it fails the test), modeless
// from a list. The editor is gone afterwards.
void openLine(RegisterStation &s, RegisterWindow *w, int row, bool modal, bool opens,
              const std::function<void(Invoice &)> &act) {
    if (modal && opens)
        s.windows.then([&act](QDialog &d) { act(static_cast<Invoice &>(d)); });
    w->lstInvoice->setPosition(row, 1, 1);
    w->cdOpen_Click();
    if (!modal && shownEditor())
        act(*shownEditor());
    QTRY_VERIFY(!Invoice::openEditor());
}

// The customer's name typed over in the editor.
void typeName(Invoice &editor, const QString &name) {
    editor.Nom->selectAll();
    QTest::keyClicks(editor.Nom, name);
}

QStringList shown(const RegisterGrid *grid) {
    QStringList rows;
    for (const RegisterLine &line : grid->lines().lines())
        rows << line.cell(ColNumber) +
                    (line.cell(ColSplit).isEmpty() ? QString() : "/" + line.cell(ColSplit));
    return rows;
}

void pressTitle(RegisterGrid *grid, int column) {
    QHeaderView *titles = grid->horizontalHeader();
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                      QPoint(titles->sectionViewportPosition(column) + 5, 5));
}

void doubleClickLine(RegisterGrid *grid, int row) {
    const QRect cell = grid->visualRect(grid->lines().index(row - 1, ColCustomer));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

// The begin of the period moved to `day` as the user does: a double-click on the date, the day
// picked in the calendar, then OK.
void movePeriodTo(RegisterStation &s, InvoiceControl *w, QDate day) {
    s.windows.then([day](QDialog &d) {
        auto &calendar = static_cast<Calendrier &>(d);
        QVERIFY(pickDay(*calendar.CalF, day));
        calendar.OK_Click();
    });
    QTest::mouseDClick(w->DtPeriod, Qt::LeftButton);
}

QString pdfText(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The shown window of the program named `name`.
QWidget *shownWindow(const QString &name) {
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

class RegisterWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void registerByPeriodListsEachMode() {
        RegisterStation s;
        InvoiceControl *w = s.openControl();
        QVERIFY(w);
        QCOMPARE(w->InvoiceRegisterMode, QStringLiteral("PdIv"));
        QVERIFY(w->optPdIv->isChecked());
        QCOMPARE(shown(w->lstInvoice), QStringList{"-2/0"});
        QCOMPARE(w->txtTotal->text(), QStringLiteral("150.00"));
        QCOMPARE(w->DtPeriod->text(), QStringLiteral("01/12/2026"));

        w->optPtIv->click();
        QCOMPARE(shown(w->lstInvoice), (QStringList{"4/1", "4/2"}));
        QCOMPARE(w->txtHowMany->text(), QStringLiteral("2"));
        // The split invoice's two lines count once.
        QCOMPARE(w->txtTotal->text(), QStringLiteral("300.00"));
        w->chkUnPaid->click();
        QCOMPARE(shown(w->lstInvoice), QStringList{"5/3"});
        QCOMPARE(w->lstInvoice->lines().line(1).cell(ColResource), QStringLiteral("Group"));
        QCOMPARE(w->txtTotal->text(), QStringLiteral("1,000.00"));
        QVERIFY(w->txtTotal->styleSheet().contains("#ff0000"));

        w->optAll->click();
        QCOMPARE(shown(w->lstInvoice), QStringList{"5/3"});
        w->chkUnPaid->click();
        QCOMPARE(shown(w->lstInvoice), (QStringList{"3", "4/1", "4/2"}));
        QCOMPARE(w->txtTotal->text(), QStringLiteral("312.50"));
        w->optPdCs->click();
        QCOMPARE(shown(w->lstInvoice), QStringList{"-1"});
        QCOMPARE(w->lstInvoice->lines().line(1).cell(ColResource), QString());
    }

    // A register the plan refuses to fill or read says so with the plan's reason in the
    // station's language: the list of every invoice is written into its work table first.
    void aRegisterThePlanRefusesSaysWhy_data() { addRefusalRows(EveryRefusal); }
    void aRegisterThePlanRefusesSaysWhy() {
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        RegisterStation s;
        s.g.Id_Lg = lg;
        InvoiceControl *w = s.openControl();
        QVERIFY(w);
        // Emptied, so that the rows the fill removes leave no room for the rows it adds.
        QVERIFY(s.exec("DELETE FROM InvoiceAll"));
        {
            const RefusingPlan refusing(s, refusal, QStringLiteral("InvoiceAll"));
            QVERIFY2(refusing.problem().isEmpty(), qPrintable(refusing.problem()));
            w->optAll->click();
        }
        QVERIFY(!s.messages.shown.isEmpty());
        for (const MessageRecord &said : s.messages.shown)
            QCOMPARE(idAndText(said), refusedRead(921, lg, refusal));
    }

    // A line whose invoice the plan refuses to read opens nothing and says why.
    void aLineThePlanRefusesToReadSaysWhy_data() {
        addRefusalRows({PlanRefusal::Busy, PlanRefusal::Damaged});
    }
    void aLineThePlanRefusesToReadSaysWhy() {
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        RegisterStation s;
        s.g.Id_Lg = lg;
        InvoiceHistory *paid = s.openList(false);
        QVERIFY(paid);
        paid->lstInvoice->setPosition(2, 1, 1);
        {
            const RefusingPlan refusing(s, refusal, QStringLiteral("Invoice"));
            QVERIFY2(refusing.problem().isEmpty(), qPrintable(refusing.problem()));
            paid->cdOpen->click();
        }
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(idAndText(s.messages.shown.first()), refusedRead(921, lg, refusal));
        QVERIFY(s.editor.opened.isEmpty());
    }

    // A title is never cut: each column is at least as wide as its title in the header's font,
    // in each mode and language.
    void titlesShowWhole_data() { addLanguageRows(); }
    void titlesShowWhole() {
        QFETCH(int, lg);
        RegisterStation s;
        s.g.Id_Lg = lg;
        InvoiceControl *w = s.openControl();
        for (QRadioButton *mode : {w->optPdIv, w->optPtIv, w->optPtCs}) {
            mode->click();
            const QHeaderView *titles = w->lstInvoice->horizontalHeader();
            const int margins = 2 * titles->style()->pixelMetric(QStyle::PM_HeaderMargin);
            for (int c = 0; c < 4; ++c) {
                const QString title = w->lstInvoice->lines()
                                          .headerData(c, Qt::Horizontal, Qt::DisplayRole)
                                          .toString();
                QVERIFY2(titles->fontMetrics().horizontalAdvance(title) + margins <=
                             w->lstInvoice->columnWidth(c),
                         qPrintable(title));
            }
        }
    }

    // Titles sort; a reload keeps the position unless a number changed; a shorter list holds
    // the position to its lines.
    void titlesAndPosition() {
        RegisterStation s;
        s.header(6, "Adams", "2026-12-07", 40);
        s.booking(6, "Room 0", "2026-12-06", "2026-12-07");
        InvoiceControl *w = s.openControl();
        w->optPtIv->click();
        QCOMPARE(shown(w->lstInvoice), (QStringList{"4/1", "4/2", "6/0"}));
        pressTitle(w->lstInvoice, ColCustomer);
        QCOMPARE(w->InvoiceRegisterSort, QStringLiteral("Nm"));
        QCOMPARE(shown(w->lstInvoice), (QStringList{"6/0", "4/1", "4/2"}));
        pressTitle(w->lstInvoice, ColResource);
        QCOMPARE(shown(w->lstInvoice), (QStringList{"6/0", "4/1", "4/2"}));
        w->lstInvoice->setPosition(3, 1, 0);
        w->lstInvoice->Q_EMIT positionChanged();
        QCOMPARE(w->CurRow, 3);
        QCOMPARE(w->lstInvoice->currentIndex().column(), int(ColResource));

        w->Form_Activate();
        QCOMPARE(w->lstInvoice->currentRow(), 3);
        w->Flg_InvNbChanged = true;
        w->Form_Activate();
        QCOMPARE(w->lstInvoice->currentRow(), 1);
        QVERIFY(!w->Flg_InvNbChanged);

        w->lstInvoice->setPosition(3, 1, 0);
        w->lstInvoice->Q_EMIT positionChanged();
        s.exec("DELETE FROM Reservation WHERE InvNb = 4");
        w->Form_Activate();
        QCOMPARE(w->lstInvoice->currentRow(), 1);
        QCOMPARE(w->CurRow, 1);

        // A press on the resource title changes nothing in a cash-sale mode.
        w->optPtCs->click();
        pressTitle(w->lstInvoice, ColNumber);
        pressTitle(w->lstInvoice, ColResource);
        QCOMPARE(w->InvoiceRegisterSort, QStringLiteral("Nb"));
        QCOMPARE(s.messages.ids(), QList<int>());
    }

    // The period by the calendar: no later than today, written to the options file, and the
    // posted lists follow it.
    void periodByCalendar() {
        RegisterStation s;
        InvoiceControl *w = s.openControl();
        w->optPtIv->click();
        QCOMPARE(shown(w->lstInvoice), (QStringList{"4/1", "4/2"}));
        s.windows.then([](QDialog &d) {
            auto &calendar = static_cast<Calendrier &>(d);
            QVERIFY(!pickDay(*calendar.CalF, QDate(2026, 12, 12))); // after today
            QVERIFY(pickDay(*calendar.CalF, QDate(2026, 11, 1)));
            calendar.OK_Click();
        });
        QTest::mouseDClick(w->DtPeriod, Qt::LeftButton);
        QCOMPARE(s.windows.shownNames, QStringList{"Calendrier"});
        QCOMPARE(w->DtPeriod->text(), QStringLiteral("01/11/2026"));
        QCOMPARE(s.g.BgAcPeriod, QDate(2026, 11, 1));
        QCOMPARE(s.ini("Company", "BeginPeriod"), QStringLiteral("261101"));
        QCOMPARE(shown(w->lstInvoice), (QStringList{"2/0", "4/1", "4/2"}));

        // Cancelled: nothing changes.
        s.windows.then([](QDialog &d) { static_cast<Calendrier &>(d).Cancel_Click(); });
        w->DtPeriod_DblClick();
        QCOMPARE(s.g.BgAcPeriod, QDate(2026, 11, 1));

        // An options file that cannot be written keeps the period as it was.
        QFile::setPermissions(s.g.PathIni, QFileDevice::ReadOwner);
        QFile::setPermissions(QFileInfo(s.g.PathIni).absolutePath(),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        s.windows.then([](QDialog &d) {
            auto &calendar = static_cast<Calendrier &>(d);
            QVERIFY(pickDay(*calendar.CalF, QDate(2026, 12, 5)));
            calendar.OK_Click();
        });
        w->DtPeriod_DblClick();
        QFile::setPermissions(QFileInfo(s.g.PathIni).absolutePath(), QFileDevice::ReadOwner |
                                                                         QFileDevice::WriteOwner |
                                                                         QFileDevice::ExeOwner);
        QFile::setPermissions(s.g.PathIni, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (s.messages.ids().contains(920)) { // not when the tests run with every right
            QCOMPARE(s.g.BgAcPeriod, QDate(2026, 11, 1));
            QCOMPARE(w->DtPeriod->text(), QStringLiteral("01/11/2026"));
        }
    }

    void periodMovedByTheOptions() {
        // The options move the begin of the accounting period while the register stays open: at
        // its next activation the shown date, the posted lists, "All" and the print agree on it.
        RegisterStation s;
        InvoiceControl *w = s.openControl();
        w->optPtIv->click();
        QCOMPARE(shown(w->lstInvoice), (QStringList{"4/1", "4/2"}));
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        s.g.BgAcPeriod = QDate(2026, 11, 1);
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        QCOMPARE(w->DtPeriod->text(), QStringLiteral("01/11/2026"));
        QCOMPARE(w->period(), QDate(2026, 11, 1));
        QCOMPARE(shown(w->lstInvoice), (QStringList{"2/0", "4/1", "4/2"}));
        w->optAll->click();
        QCOMPARE(shown(w->lstInvoice), (QStringList{"2/0", "3", "4/1", "4/2"}));
        const QString print = s.printTo();
        s.dialogs.printers.enqueue({true, false});
        w->cdPrint->click();
        const QString text = pdfText(print);
        QVERIFY2(text.contains(QStringLiteral("From : ") + longDate(QDate(2026, 11, 1))),
                 qPrintable(text));
        QVERIFY(text.contains(" 2 "));
    }

    // A message box over the register, closed by the user, gives the register the keyboard
    // back; coming back from a message box is no activation: the period the options moved
    // meanwhile waits for the register's next one.
    void backFromAMessageBox() {
        RegisterStation s;
        InvoiceControl *w = s.openControl();
        w->optPtIv->click();
        QTRY_COMPARE(QApplication::activeWindow(), w);
        const QDate period = w->period();
        QtMessages boxes;
        const ScopedOverride<MessageService> real(&boxes);
        onNextModal([&](QWidget *box) {
            QTRY_VERIFY(box->isActiveWindow());
            s.g.BgAcPeriod = QDate(2026, 11, 1);
            QTest::keyClick(box, Qt::Key_Escape);
        });
        MessageRecord m;
        m.text = QStringLiteral("Nothing to print");
        QCOMPARE(boxes.show(m), MsgAnswer::Ok);
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QTest::qWait(50);
        QCOMPARE(w->period(), period);
        QCOMPARE(shown(w->lstInvoice), (QStringList{"4/1", "4/2"}));
    }

    // The register chosen in the main window's menu while another station holds the plan: its
    // first reads wait until it is on screen with the keyboard and stop at the first refusal. One
    // message, from the register; then the register is the active window, its focus widget with
    // the keyboard. Once the plan is free, the next choice reads the lines.
    void theRegisterOpenedWhileThePlanIsHeld_data() { addLanguageRows(); }
    void theRegisterOpenedWhileThePlanIsHeld() {
        QFETCH(int, lg);
        ExamplePlanStation s([lg](StationFixture &f) {
            f.setIni("Remember", "Language", lg == 1000 ? "Fr" : "En");
        });
        s.plan = s.g.DF_nom;
        QTRY_COMPARE(QApplication::activeWindow(), s.main);
        AnsweredBoxes answered;
        PlanHeld other(s);
        QVERIFY(other.held());
        chooseFromTheMenu(*s.main, "M_InvoicePeriod");
        auto *w = qobject_cast<InvoiceControl *>(shownWindow("InvoiceControl"));
        QVERIFY(w);
        QTRY_COMPARE(answered.boxes.size(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QTest::qWait(100); // a further box, or the keyboard going elsewhere, would come now
        QCOMPARE(answered.boxes.size(), 1);
        QCOMPARE("921: " + answered.boxes.first().text, refusedRead(921, lg, PlanRefusal::Busy));
        QCOMPARE(answered.boxes.first().from, w);
        QVERIFY(answered.boxes.first().hadTheKeyboard);
        QCOMPARE(QApplication::activeWindow(), w);
        QVERIFY(w->focusWidget());
        QCOMPARE(QApplication::focusWidget(), w->focusWidget());
        // No count and no total of what the plan did not give.
        QCOMPARE(w->txtHowMany->text(), QString());
        QCOMPARE(w->txtTotal->text(), QString());

        other.release();
        w->optPdIv->click();
        QCOMPARE(answered.boxes.size(), 1);
        QVERIFY(w->txtHowMany->text().toInt() > 0);
    }

    // A read of the register that the plan refuses while another station holds it, whatever
    // asked for it: said once. The list it read again as it shows it keeps its lines, count and
    // total; another list asked shows no line and no figure (neither a count of 0 nor a total of
    // 0.00). Once the plan is free, the next choice reads.
    void aReadWhileThePlanIsHeld_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("keeps");
        QTest::newRow("activation") << "activation" << true;
        QTest::newRow("an invoice opened from a line, its editor closed") << "editor" << true;
        QTest::newRow("a cash sale, its editor closed") << "cash sale" << true;
        QTest::newRow("the option of the list shown") << "same option" << true;
        QTest::newRow("another option") << "another option" << false;
        QTest::newRow("the unpaid box") << "unpaid" << false;
        QTest::newRow("a title pressed") << "title" << false;
        QTest::newRow("a print of every range") << "print" << false;
        QTest::newRow("the period moved by the calendar") << "period" << false;
    }
    void aReadWhileThePlanIsHeld() {
        QFETCH(QString, action);
        QFETCH(bool, keeps);
        RegisterStation s;
        InvoiceControl *w = s.openControl();
        QVERIFY(w);
        w->optPtIv->click();
        const QStringList lines = shown(w->lstInvoice);
        QCOMPARE(lines, (QStringList{"4/1", "4/2"}));
        const QString count = w->txtHowMany->text();
        const QString total = w->txtTotal->text();
        QCOMPARE(total, QStringLiteral("300.00"));
        std::optional<PlanHeld> other;
        const auto hold = [&] { other.emplace(s); };
        QTRY_COMPARE(QApplication::activeWindow(), w);
        if (action == "editor") {
            s.editor.whileOpen = hold;
        } else if (action == "cash sale") {
            // The editor of a cash sale belongs to the main window: it takes the keyboard from
            // the register while it is open.
            s.editor.whileOpen = [&] {
                hold();
                QDialog editor;
                QTimer::singleShot(50, &editor, &QDialog::accept);
                editor.exec();
            };
        } else {
            hold();
        }
        QWidget elsewhere;
        if (action == "activation") {
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
        } else if (action == "editor") {
            w->lstInvoice->setPosition(1, 1, 1);
            w->cdOpen->click();
            QCOMPARE(s.editor.opened.size(), 1);
        } else if (action == "cash sale") {
            w->cdOpenOne->click();
            QCOMPARE(s.editor.cashSales, 1);
        } else if (action == "same option") {
            w->optPtIv->click();
        } else if (action == "another option") {
            w->optPtCs->click();
        } else if (action == "unpaid") {
            w->chkUnPaid->click();
        } else if (action == "title") {
            pressTitle(w->lstInvoice, ColCustomer);
        } else if (action == "print") {
            const QString none = s.printTo();
            s.dialogs.printers.enqueue({true, false});
            w->cdPrint->click();
            QVERIFY(!QFile::exists(none));
        } else {
            movePeriodTo(s, w, QDate(2026, 11, 1));
        }
        QVERIFY(other && other->held());
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QTest::qWait(100); // a read again on the way back would come now
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(idAndText(s.messages.shown.first()), refusedRead(921, 0, PlanRefusal::Busy));
        if (keeps) {
            QCOMPARE(shown(w->lstInvoice), lines);
            QCOMPARE(w->txtHowMany->text(), count);
            QCOMPARE(w->txtTotal->text(), total);
        } else {
            QCOMPARE(shown(w->lstInvoice), QStringList{""});
            QCOMPARE(w->txtHowMany->text(), QString());
            QCOMPARE(w->txtTotal->text(), QString());
        }

        other->release();
        w->optPtIv->click();
        QVERIFY(!w->txtHowMany->text().isEmpty());
        QVERIFY(!w->txtTotal->text().isEmpty());
        QCOMPARE(s.messages.shown.size(), 1);
    }

    // A list of the register that the plan refused is read at the next press that needs it,
    // never taken as the list shown: the posted invoices' work table that the plan refused to
    // rebuild is rebuilt before the list reads it (a posted invoice added meanwhile, or the period
    // moved), and a print of the list shown reads the list first. Refused again, said once for
    // the press, and nothing printed.
    void aListNotReadIsReadAtTheNextPress_data() {
        QTest::addColumn<QString>("refused"); // what the plan refused first
        QTest::addColumn<QString>("press");   // the next press that needs the list
        QTest::addColumn<bool>("held");       // the plan still held at that press
        QTest::addColumn<int>("lg");
        QTest::addColumn<QStringList>("lines"); // the list shown once the press read it
        const struct {
            const char *refused;
            const char *press;
            bool held;
            QStringList lines;
        } cases[] = {
            {"the posted invoices, one posted meanwhile", "the unpaid box", false, {"5/3", "7"}},
            {"the posted invoices, the period moved", "a title", false, {"2/0", "3", "4/1", "4/2"}},
            {"the posted cash sales", "a print of the list shown", false, {"3"}},
            {"the posted cash sales", "a print of the list shown", true, {"3"}},
        };
        for (const auto &c : cases)
            for (const int lg : {0, 1000})
                QTest::addRow("%s, %s, %s, %s", c.refused, c.press,
                              c.held ? "still held" : "let go", lg ? "French" : "English")
                    << QString::fromLatin1(c.refused) << QString::fromLatin1(c.press) << c.held
                    << lg << c.lines;
    }
    void aListNotReadIsReadAtTheNextPress() {
        QFETCH(QString, refused);
        QFETCH(QString, press);
        QFETCH(bool, held);
        QFETCH(int, lg);
        QFETCH(QStringList, lines);
        RegisterStation s;
        s.g.Id_Lg = lg;
        InvoiceControl *w = s.openControl();
        QVERIFY(w);
        std::optional<PlanHeld> other;
        if (refused.endsWith(QLatin1String("one posted meanwhile"))) {
            s.header(7, "Late", "2026-12-10", 70, true, 1); // at another station
            other.emplace(s);
            w->optAll->click();
        } else if (refused.endsWith(QLatin1String("the period moved"))) {
            w->optAll->click();
            QCOMPARE(shown(w->lstInvoice), (QStringList{"3", "4/1", "4/2"}));
            other.emplace(s);
            movePeriodTo(s, w, QDate(2026, 11, 1));
        } else {
            other.emplace(s);
            w->optPtCs->click();
        }
        QVERIFY(other->held());
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(idAndText(s.messages.shown.first()), refusedRead(921, lg, PlanRefusal::Busy));
        QCOMPARE(shown(w->lstInvoice), QStringList{""});
        if (!held)
            other->release();

        const QString print = s.printTo();
        const auto pressIt = [&] {
            if (press == QLatin1String("the unpaid box")) {
                w->chkUnPaid->click();
            } else if (press == QLatin1String("a title")) {
                pressTitle(w->lstInvoice, ColNumber);
            } else {
                s.dialogs.printers.enqueue({true, true}); // the list as shown
                w->cdPrint->click();
            }
        };
        pressIt();
        if (held) {
            QCOMPARE(s.messages.shown.size(), 2);
            QCOMPARE(idAndText(s.messages.shown.last()), refusedRead(921, lg, PlanRefusal::Busy));
            QVERIFY(!QFile::exists(print));
            QCOMPARE(shown(w->lstInvoice), QStringList{""});
            QCOMPARE(w->txtTotal->text(), QString());
            // Once the plan is free, the same press reads.
            other->release();
            pressIt();
        }
        QCOMPARE(s.messages.shown.size(), held ? 2 : 1);
        QCOMPARE(shown(w->lstInvoice), lines);
        QCOMPARE(w->txtHowMany->text().isEmpty(), false);
        if (press == QLatin1String("a print of the list shown")) {
            const QString text = pdfText(print);
            QVERIFY2(text.contains("Cash b") && text.contains("12.50"), qPrintable(text));
        }
    }

    // A window shown modeless right after a message that its opening gave (from the window that
    // opened it, before it was on screen) comes to the front with the keyboard all the same.
    void aWindowOpenedAfterAMessageComesInFront_data() {
        QTest::addColumn<QString>("entry");  // of the main window's menus
        QTest::addColumn<bool>("openLine");  // then the list's first line opened
        QTest::addColumn<QString>("option"); // of section Company, set to "value" below
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("window"); // the window in front at the end
        QTest::addColumn<int>("message");
        QTest::newRow("register by period, decimals out of range")
            << "M_InvoicePeriod" << false << "NbDecimal"
            << "7"
            << "InvoiceControl" << 919;
        QTest::newRow("paid invoices, decimals out of range") << "M_Paid" << false << "NbDecimal"
                                                              << "7"
                                                              << "InvoiceHistory" << 919;
        QTest::newRow("invoice of a paid line, its header picture missing")
            << "M_Paid" << true << "HeaderType"
            << "I"
            << "Invoice" << 542;
    }
    void aWindowOpenedAfterAMessageComesInFront() {
        QFETCH(QString, entry);
        QFETCH(bool, openLine);
        QFETCH(QString, option);
        QFETCH(QString, value);
        QFETCH(QString, window);
        QFETCH(int, message);
        ExamplePlanStation s;
        QTRY_COMPARE(QApplication::activeWindow(), s.main);
        AnsweredBoxes answered;
        s.setIni("Company", option, value);
        chooseFromTheMenu(*s.main, qPrintable(entry));
        if (openLine) {
            auto *list = qobject_cast<InvoiceHistory *>(shownWindow("InvoiceHistory"));
            QVERIFY(list);
            QTRY_COMPARE(QApplication::activeWindow(), list);
            pressAsTheUser(*list->cdOpen, Press::Mouse);
        }
        QTRY_COMPARE(answered.boxes.size(), 1);
        QWidget *w = shownWindow(window);
        QVERIFY(w);
        QTRY_COMPARE(QApplication::activeWindow(), w);
        QTest::qWait(100); // the keyboard going elsewhere would go now
        QCOMPARE(answered.boxes.size(), 1);
        QCOMPARE(answered.boxes.first().text, withValue(Res_Text(message + s.g.Id_Lg), value));
        QCOMPARE(QApplication::activeWindow(), w);
        QVERIFY(w->focusWidget());
        QCOMPARE(QApplication::focusWidget(), w->focusWidget());
        if (auto *editor = qobject_cast<Invoice *>(w))
            editor->CdExit->click();
    }

    // Opening each kind of line, modally from the register, modeless from the lists.
    void openingLines() {
        RegisterStation s;
        InvoiceControl *w = s.openControl();
        w->optPtIv->click();
        doubleClickLine(w->lstInvoice, 2);
        QCOMPARE(s.editor.opened.size(), 1);
        const InvoiceOpening split = s.editor.opened.last();
        QCOMPARE(split.kind, InvoiceOpening::Kind::Split);
        QCOMPARE(split.InvNb, QStringLiteral("4"));
        QCOMPARE(split.first.resource, QStringLiteral("Room 2"));
        QCOMPARE(split.second.resource, QStringLiteral("Room 3"));
        QCOMPARE(split.Remark, QStringLiteral("second"));
        QCOMPARE(s.editor.modals.last(), true);
        QCOMPARE(w->CurRow, 2);

        w->optPtCs->click();
        w->cdOpen->click();
        QCOMPARE(s.editor.opened.last().kind, InvoiceOpening::Kind::CashSale);
        QCOMPARE(s.editor.opened.last().Nom, QStringLiteral("Cash b"));

        // A double-click on the titles opens nothing.
        QHeaderView *titles = w->lstInvoice->horizontalHeader();
        QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(s.editor.opened.size(), 2);

        InvoiceHistory *unpaid = s.openList(true);
        QCOMPARE(shown(unpaid->lstInvoice), QStringList{"5/3"});
        unpaid->cdOpen->click();
        QCOMPARE(s.editor.opened.last().kind, InvoiceOpening::Kind::Group);
        QCOMPARE(s.editor.opened.last().GrpNb, QStringLiteral("7"));
        QCOMPARE(s.editor.modals.last(), false);

        // The second part alone in the list: said, then opened on it.
        s.exec("DELETE FROM Reservation WHERE InvNb = 4 AND Split = '1'");
        InvoiceHistory *paid = s.openList(false);
        QCOMPARE(shown(paid->lstInvoice), (QStringList{"2/0", "3", "4/2"}));
        paid->lstInvoice->setPosition(3, 1, 1);
        paid->cdOpen->click();
        QCOMPARE(s.messages.ids(), QList<int>{629});
        QCOMPARE(s.editor.opened.last().kind, InvoiceOpening::Kind::Single);
        QCOMPARE(s.editor.opened.last().first.resource, QStringLiteral("Room 3"));

        // The empty line opens nothing.
        s.exec("DELETE FROM Invoice");
        unpaid->close();
        unpaid = s.openList(true);
        QCOMPARE(shown(unpaid->lstInvoice), QStringList{""});
        unpaid->cdOpen->click();
        QCOMPARE(s.editor.opened.size(), 4);
    }

    // The real editor: modally from the register by period on both parts of a split booking,
    // modeless from a list on a group head, and the second opening refused while it is open.
    void openingInTheEditor() {
        RegisterStation s;
        ScopedOverride<InvoiceEditorLink> realEditor(nullptr);
        InvoiceControl *w = s.openControl();
        w->optPtIv->click();
        QString zones;
        s.windows.then([&zones](QDialog &d) {
            auto &e = static_cast<Invoice &>(d);
            zones =
                QStringList{
                    e.InvNb->text(),         e.Nom->text(),
                    e.Resource->text(),      e.Days->text(),
                    e.ResourceS->text(),     e.DaysS->text(),
                    e.Remark->toPlainText(), e.ResourceS->isVisibleTo(&e) ? "second" : "one"}
                    .join('|');
        });
        w->lstInvoice->setPosition(2, 1, 1);
        w->cdOpen->click();
        QCOMPARE(s.windows.shownNames, QStringList{"Invoice"});
        QCOMPARE(zones, QStringLiteral("4|Smith|Room 2|2|Room 3|2|second|second"));

        InvoiceHistory *unpaid = s.openList(true);
        unpaid->cdOpen->click();
        Invoice *editor = shownEditor();
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->GrpNb->text(), QStringLiteral("7"));
        QVERIFY(editor->Customer->isVisibleTo(editor));
        QCOMPARE(editor->InvNb->text(), QStringLiteral("5"));
        w->cdOpen->click();
        QCOMPARE(s.windows.shownNames.size(), 1);
        QVERIFY(s.messages.ids().contains(989));
        // Closed from its frame, the editor is gone: the next line opens.
        editor->close();
        QTRY_VERIFY(!Invoice::openEditor());
        unpaid->cdOpen->click();
        QVERIFY(shownEditor());
        shownEditor()->CdExit->click();
        QTRY_VERIFY(!Invoice::openEditor());
    }

    // One editor at a time: an open editor comes to the front unchanged; a line whose invoice
    // is no longer stored is said out of date, and the list stays as it was read.
    void oneEditorAndGoneNumbers() {
        RegisterStation s;
        InvoiceHistory *paid = s.openList(false);
        s.editor.editor = std::make_unique<QWidget>();
        s.editor.editor->setObjectName("Invoice");
        paid->cdOpen->click();
        QCOMPARE(s.messages.ids(), QList<int>{989});
        QVERIFY(s.editor.opened.isEmpty());
        InvoiceControl *w = s.openControl();
        w->cdOpenOne->click();
        QCOMPARE(s.editor.cashSales, 0);
        s.editor.editor.reset();
        w->cdOpenOne->click();
        QCOMPARE(s.editor.cashSales, 1);

        QCOMPARE(shown(paid->lstInvoice), (QStringList{"2/0", "3", "4/1", "4/2"}));
        s.exec("DELETE FROM Invoice WHERE InvoiceNb = 2");
        paid->cdOpen->click();
        QCOMPARE(s.messages.ids(), (QList<int>{989, 989, 992}));
        QVERIFY(s.messages.shown.last().text.startsWith("The invoice 2 of this line"));
        QVERIFY(s.editor.opened.isEmpty());
        QCOMPARE(shown(paid->lstInvoice), (QStringList{"2/0", "3", "4/1", "4/2"}));
    }

    // The lists of paid and unpaid invoices stay open (their lines read when they opened) while
    // the options window renumbers the period: each line then names an invoice that has taken
    // another number. Its opening says the list is out of date and opens nothing; lists opened
    // again are written through.
    void listsLeftOpenWhileTheOptionsRenumber() {
        RegisterStation s;
        ScopedOverride<InvoiceEditorLink> realEditor(nullptr);
        periodToRenumber(s);
        InvoiceHistory *paid = s.openList(false);
        InvoiceHistory *unpaid = s.openList(true);
        QCOMPARE(shown(paid->lstInvoice), (QStringList{"10", "11/0", "13/0"}));
        QCOMPARE(shown(unpaid->lstInvoice), QStringList{"12/0"});
        {
            Parametrer options(s.context);
            options.cdRenumber->click();
            QCOMPARE(options.txtNumInv->text(), QStringLiteral("13"));
        }
        QCOMPARE(s.scalar("SELECT InvNb FROM Reservation WHERE Resource = 'Room 2'").toInt(), 12);
        const QString before = planDump(s.connection());
        // The cash sale (now Brown's invoice), Brown's invoice (now Green's), Green's invoice of
        // Room 2 (now the cash sale), and Green's unpaid invoice of Room 1 (now that of Room 2).
        for (const auto &[list, row] : {std::pair{paid, 1}, {paid, 2}, {paid, 3}, {unpaid, 1}}) {
            const QString line = shown(list->lstInvoice).at(row - 1);
            list->lstInvoice->setPosition(row, 1, 1);
            s.messages.shown.clear();
            list->cdOpen->click();
            QVERIFY2(!Invoice::openEditor(), qPrintable(line));
            QCOMPARE(s.messages.ids(), QList<int>{992});
            QCOMPARE(planDump(s.connection()), before);
        }
        QCOMPARE(bookingsWithoutRows(s), 0);
        // The list opened again shows the plan as it is: its first line is deleted, its booking
        // left without a number.
        paid->close();
        paid = s.openList(false);
        QCOMPARE(shown(paid->lstInvoice), (QStringList{"10/0", "12/0", "13"}));
        s.messages.shown.clear();
        paid->cdOpen->click();
        Invoice *editor = shownEditor();
        QVERIFY(editor);
        s.messages.answers.enqueue(MsgAnswer::Yes);
        editor->cmdDeleteInv->click();
        QCOMPARE(s.messages.ids(), QList<int>{648});
        QTRY_VERIFY(!Invoice::openEditor());
        QCOMPARE(s.scalar("SELECT count(*) FROM Invoice WHERE InvoiceNb = 10").toInt(), 0);
        QVERIFY(s.scalar("SELECT InvNb FROM Reservation WHERE Resource = 'Room 1' AND rowid = "
                         "(SELECT min(rowid) FROM Reservation)")
                    .isNull());
        QCOMPARE(bookingsWithoutRows(s), 0);
    }

    void linesChangedAtAnotherStation_data() {
        QTest::addColumn<bool>("byPeriod");  // the register by period, else the paid list
        QTest::addColumn<int>("number");     // the line's invoice: 10 a cash sale, else 11
        QTest::addColumn<QString>("change"); // made at the other station once the list was read
        for (const bool byPeriod : {false, true})
            for (const int number : {10, 11})
                for (const char *change : {"none", "renumbered", "deleted", "renamed", "un-posted"})
                    QTest::addRow("%s, %s, %s", byPeriod ? "by period" : "paid list",
                                  number == 10 ? "cash sale" : "booking invoice", change)
                        << byPeriod << number << QString(change);
    }
    // Two stations: the other one changes the invoice of a line after the list was read. The
    // opening says that the list is out of date and opens nothing, and writes nothing; the line
    // of an unchanged invoice opens as it did and its un-posting goes through.
    void linesChangedAtAnotherStation() {
        QFETCH(bool, byPeriod);
        QFETCH(int, number);
        QFETCH(QString, change);
        RegisterStation s;
        ScopedOverride<InvoiceEditorLink> realEditor(nullptr);
        periodToRenumber(s);
        RegisterWindow *w = s.openRegister(byPeriod ? &InvoiceControl::optAll : nullptr);
        const int row = int(shown(w->lstInvoice).indexOf(number == 10 ? "10" : "11/0")) + 1;
        QVERIFY(row > 0);
        if (change != "none")
            QVERIFY(changedAt(s.openConnection(), number, change));
        const QString before = planDump(s.connection());
        s.messages.shown.clear();
        QString opened;
        const auto unpost = [&](Invoice &editor) {
            opened = editor.InvNb->text() + " " + editor.Nom->text();
            editor.cmdUnpostInv->click();
            QVERIFY(editor.InvNb->text().toInt() < 0);
            editor.CdExit->click();
        };
        openLine(s, w, row, byPeriod, change == "none", unpost);
        if (change == "none") {
            QCOMPARE(opened,
                     number == 10 ? QStringLiteral("10 Cash c") : QStringLiteral("11 Brown"));
            QCOMPARE(s.messages.ids(), QList<int>());
            QCOMPARE(s.scalar("SELECT count(*) FROM Invoice WHERE InvoiceNb = ?", {number}).toInt(),
                     0);
        } else {
            QCOMPARE(opened, QString());
            QCOMPARE(s.messages.ids(), QList<int>{992});
            QCOMPARE(planDump(s.connection()), before);
        }
        QCOMPARE(bookingsWithoutRows(s), 0);
    }

    void ownChangeFromAnOpenList_data() {
        QTest::addColumn<QString>("elsewhere"); // who changes the invoice after this station did
        QTest::newRow("nobody") << "";
        QTest::newRow("another station, then the line opened") << "station before";
        QTest::newRow("another station, the editor open") << "station during";
        QTest::newRow("the register by period of this station") << "window";
    }
    // The list of unpaid invoices stays open; the customer's name is corrected in the editor
    // opened from a line and saved (the print stores it first). The cells stay as read; opened
    // again, the line shows the name stored and every write goes through, and once its invoice
    // left the number the line opens as out of date. A change made elsewhere after it (at another
    // station or in another window of this one) is still refused.
    void ownChangeFromAnOpenList() {
        QFETCH(QString, elsewhere);
        RegisterStation s;
        ScopedOverride<InvoiceEditorLink> realEditor(nullptr);
        periodToRenumber(s);
        s.exec("INSERT INTO Invoice (InvoiceNb, Typ, Lib, UPriceIncluded, PriceNotIncluded, AddUp, "
               "Printed) VALUES (12, '5', 'Total', 0, 0, 'N', 'N')");
        InvoiceHistory *unpaid = s.openList(true);
        QCOMPARE(shown(unpaid->lstInvoice), QStringList{"12/0"});
        unpaid->cdOpen->click();
        QVERIFY(shownEditor());
        typeName(*shownEditor(), "Green and co");
        shownEditor()->cdPrint->click();
        shownEditor()->CdExit->click();
        QTRY_VERIFY(!Invoice::openEditor());
        QCOMPARE(s.messages.ids(), QList<int>());
        QCOMPARE(s.scalar("SELECT Lib FROM Invoice WHERE InvoiceNb = 12 AND Typ = '0'").toString(),
                 QStringLiteral("Green and co"));
        QCOMPARE(unpaid->lstInvoice->lines().line(1).cell(ColCustomer), QStringLiteral("Green"));

        if (elsewhere == "station before") {
            QVERIFY(changedAt(s.openConnection(), 12, "renamed"));
        } else if (elsewhere == "window") {
            InvoiceControl *control = s.openControl();
            control->optAll->click();
            control->chkUnPaid->click();
            QCOMPARE(shown(control->lstInvoice), QStringList{"12/0"});
            s.windows.then([](QDialog &d) {
                auto &editor = static_cast<Invoice &>(d);
                QCOMPARE(editor.Nom->text(), QStringLiteral("Green and co"));
                typeName(editor, "Green again");
                editor.cdPrint->click();
                editor.CdExit->click();
            });
            control->cdOpen->click();
            QCOMPARE(
                s.scalar("SELECT Lib FROM Invoice WHERE InvoiceNb = 12 AND Typ = '0'").toString(),
                QStringLiteral("Green again"));
        }
        const QString before = planDump(s.connection());
        unpaid->cdOpen->click();
        Invoice *editor = shownEditor();
        if (!elsewhere.isEmpty() && elsewhere != "station during") {
            QVERIFY(!editor);
            QCOMPARE(s.messages.ids(), QList<int>{992});
            QCOMPARE(planDump(s.connection()), before);
            return;
        }
        QVERIFY(editor);
        QCOMPARE(editor->Nom->text(), QStringLiteral("Green and co"));
        if (elsewhere == "station during") {
            QVERIFY(changedAt(s.openConnection(), 12, "renamed"));
            const QString changed = planDump(s.connection());
            editor->cdPrint->click();
            editor->cmdUnpostInv->click();
            QCOMPARE(s.messages.ids(), (QList<int>{923, 923}));
            QCOMPARE(planDump(s.connection()), changed);
            editor->CdExit->click();
            QTRY_VERIFY(!Invoice::openEditor());
            return;
        }
        editor->cdPrint->click();
        editor->cmdUnpostInv->click();
        editor->CdSaveInv->click();
        s.messages.answers.enqueue(MsgAnswer::Yes);
        editor->cdPayed->click();
        QCOMPARE(editor->InvNb->text(), QStringLiteral("14"));
        s.messages.answers.enqueue(MsgAnswer::Yes);
        editor->cmdDeleteInv->click();
        QTRY_VERIFY(!Invoice::openEditor());
        QCOMPARE(s.messages.ids(), (QList<int>{545, 648}));
        QCOMPARE(s.scalar("SELECT count(*) FROM Invoice WHERE Lib = 'Green and co'").toInt(), 0);
        QCOMPARE(bookingsWithoutRows(s), 0);
        // The line names no invoice any more.
        unpaid->cdOpen->click();
        QVERIFY(!Invoice::openEditor());
        QCOMPARE(s.messages.ids(), (QList<int>{545, 648, 992}));
    }

    void cashSalesOfOneCustomer_data() {
        QTest::addColumn<int>("number");      // the line's sale (RegisterPlan::walkInSales)
        QTest::addColumn<QString>("change");  // at another station once the list was read
        QTest::addColumn<bool>("editorOpen"); // made while the line's editor is open
        const auto row = [](const char *name, int number, const char *change, bool editorOpen) {
            QTest::newRow(name) << number << QString(change) << editorOpen;
        };
        row("another sale of the customer put under its number", 15, "renumbered", false);
        row("the other sale of the two", 14, "renumbered", false);
        row("un-posted and posted again under its number", 14, "posted again", false);
        row("waiting, saved again with another total", -6, "saved again", false);
        row("waiting, saved again on another day", -5, "saved again", false);
        row("unchanged, an amount of more decimals than shown", 14, "none", false);
        row("unchanged, waiting", -6, "none", false);
        row("renumbered while its editor is open", 15, "renumbered", true);
    }
    // Cash sales of one customer, told apart by the date and the amount their lines show, as the
    // list read them: a sale changed at another station once the list was read (posted or saved
    // again, or another sale of the customer put under its number) is said out of date (992) and
    // opens nothing; changed while its editor is open, it is neither un-posted nor deleted
    // (923); nothing is written. An unchanged sale opens and is written.
    void cashSalesOfOneCustomer() {
        QFETCH(int, number);
        QFETCH(QString, change);
        QFETCH(bool, editorOpen);
        RegisterStation s;
        ScopedOverride<InvoiceEditorLink> realEditor(nullptr);
        periodToRenumber(s);
        s.walkInSales();
        const bool waiting = number < 0;
        RegisterWindow *w = s.openRegister(waiting ? &InvoiceControl::optPdCs : nullptr);
        const int row = int(shown(w->lstInvoice).indexOf(QString::number(number))) + 1;
        QVERIFY(row > 0);
        if (number == 14)
            QCOMPARE(w->lstInvoice->lines().line(row).cell(ColAmount), QStringLiteral("45.12"));
        const ConnectionPtr there = s.openConnection();
        if (change != "none" && !editorOpen)
            QVERIFY(changedAt(there, number, change));
        QString before = planDump(s.connection());
        s.messages.shown.clear();
        QString opened;
        const auto act = [&](Invoice &editor) {
            opened = editor.InvNb->text() + " " + editor.Nom->text();
            if (editorOpen) {
                QVERIFY(changedAt(there, number, change));
                before = planDump(s.connection());
                editor.cmdUnpostInv->click();
                s.messages.answers.enqueue(MsgAnswer::Yes);
                editor.cmdDeleteInv->click();
            } else if (waiting) {
                editor.CdSaveInv->click();
            } else {
                editor.cmdUnpostInv->click();
                QVERIFY(editor.InvNb->text().toInt() < 0);
            }
            editor.CdExit->click();
        };
        openLine(s, w, row, waiting, change == "none", act);
        if (change == "none") {
            QCOMPARE(opened, QString::number(number) + " Walk-in");
            QCOMPARE(s.messages.ids(), QList<int>());
            return;
        }
        QCOMPARE(opened, editorOpen ? QString::number(number) + " Walk-in" : QString());
        QCOMPARE(s.messages.ids(), editorOpen ? (QList<int>{923, 648, 923}) : QList<int>{992});
        QCOMPARE(planDump(s.connection()), before);
    }

    // The station's own editor, opened from a posted cash sale's line of the paid list (whose
    // lines stay as read), un-posts the sale, changes its total and posts it again under its
    // number (the gap search gives it back): each next write of the editor, and the same line
    // opened again, find the sale as the editor stored it, and write it.
    void ownWritesOfACashSaleLine() {
        RegisterStation s;
        ScopedOverride<InvoiceEditorLink> realEditor(nullptr);
        periodToRenumber(s);
        s.walkInSales();
        s.setIni("Company", "Stopgap", "O");
        s.exec("INSERT INTO Designation (Designation, UnitPrice, Day, Month, Year, Day_NC, "
               "Month_NC, Year_NC) VALUES ('Tea', 2.5, 0, 0, 0, 0, 0, 0)");
        s.exec("INSERT INTO Payment (Payment, Day, Month, Year, Day_NC, Month_NC, Year_NC) "
               "VALUES ('Cash', 0, 0, 0, 0, 0, 0)");
        InvoiceHistory *paid = s.openList(false);
        const int row = int(shown(paid->lstInvoice).indexOf("14")) + 1;
        QVERIFY(row > 0);
        const auto openLine = [&] {
            paid->lstInvoice->setPosition(row, 1, 1);
            paid->cdOpen->click();
            return shownEditor();
        };
        Invoice *editor = openLine();
        QVERIFY(editor);
        editor->cmdUnpostInv->click();
        editor->Designation->setCurrentIndex(0);
        editor->Designation_Click();
        editor->CdAdd->click();
        editor->Payment->setCurrentIndex(0);
        editor->Payment_Click();
        editor->Paid->setText(editor->txtTotal->text());
        editor->CdAdd->click();
        for (int post = 0; post < 2; ++post) {
            s.messages.answers.enqueue(MsgAnswer::Yes);
            editor->cdPayed->click();
            QCOMPARE(editor->InvNb->text(), QStringLiteral("14"));
            if (post == 0)
                editor->cmdUnpostInv->click();
        }
        QCOMPARE(s.scalar("SELECT UPriceIncluded FROM Invoice WHERE InvoiceNb = 14 AND Typ = '0'")
                     .toDouble(),
                 2.5);
        editor->CdExit->click();
        QTRY_VERIFY(!Invoice::openEditor());

        editor = openLine();
        QVERIFY(editor);
        QCOMPARE(editor->Nom->text(), QStringLiteral("Walk-in"));
        s.messages.answers.enqueue(MsgAnswer::Yes);
        editor->cmdDeleteInv->click();
        QTRY_VERIFY(!Invoice::openEditor());
        QCOMPARE(s.messages.ids(), (QList<int>{545, 545, 648}));
        QCOMPARE(s.scalar("SELECT count(*) FROM Invoice WHERE InvoiceNb = 14").toInt(), 0);
    }

    // Closing the plan closes the three windows; a window left on a plan that is no longer open
    // for update says so at its next action and closes.
    void closingWithThePlan() {
        RegisterStation s;
        QVERIFY(s.openControl());
        QVERIFY(s.openList(false));
        QVERIFY(s.openList(true));
        closePlanWindows();
        QVERIFY(!s.window<InvoiceControl>("InvoiceControl"));
        QVERIFY(!s.window<InvoiceHistory>("InvoiceHistory"));
        QVERIFY(!s.window<InvoiceHistory>("InvoiceUnpaid"));

        InvoiceControl *w = s.openControl();
        QPointer<InvoiceControl> guard(w);
        s.g.Param_Update = "N";
        w->optPtIv->click();
        QCOMPARE(s.messages.ids(), QList<int>{939});
        QTRY_VERIFY(!guard);
    }

    // A bad NbDecimal is said, and the nearest count taken.
    void badDecimals() {
        RegisterStation s;
        s.setIni("Company", "NbDecimal", "7");
        InvoiceControl *w = s.openControl();
        QCOMPARE(s.messages.ids(), QList<int>{919});
        QCOMPARE(w->DecimalCount, 2);
        s.setIni("Company", "NbDecimal", "0");
        InvoiceHistory *paid = s.openList(false);
        QCOMPARE(paid->lstInvoice->lines().line(2).cell(ColAmount), QStringLiteral("12"));
    }

    void printsOfTheRegister() {
        RegisterStation s;
        s.header(6, QString(50, u'W'), "2026-12-07", 40);
        s.booking(6, "Room 0", "2026-12-06", "2026-12-07");
        InvoiceControl *w = s.openControl();
        w->optPtIv->click();

        // Selection: the list as shown, and its total.
        const QString selection = s.printTo();
        s.dialogs.printers.enqueue({true, true});
        w->cdPrint->click();
        QString text = pdfText(selection);
        QVERIFY2(text.contains("Locations posted"), qPrintable(text));
        QVERIFY(text.contains(QString(50, u'W')));
        QCOMPARE(text.count("Room 2"), 1);
        QVERIFY(text.contains("340.00"));
        QVERIFY(text.contains("Payment"));
        QVERIFY(!text.contains("Cash sales to post"));

        // All: four sections whatever the mode, the unpaid ones listed, each foot the total of
        // its rows.
        w->chkUnPaid->click();
        const QString all = s.printTo();
        s.dialogs.printers.enqueue({true, false});
        w->cdPrint->click();
        text = pdfText(all);
        for (const char *heading :
             {"Cash sales to post", "Locations to post", "Cash sales posted", "Locations posted"})
            QVERIFY2(text.contains(heading), heading);
        QVERIFY(text.contains("1,340.00"));
        QVERIFY(text.contains("Room 4"));
        QVERIFY(text.contains(" -2 "));
        QCOMPARE(w->InvoiceRegisterMode, QStringLiteral("PtIv"));
        QCOMPARE(shown(w->lstInvoice), QStringList{"5/3"});

        // Cancelled: nothing printed.
        const QString none = s.printTo();
        w->cdPrint->click();
        QVERIFY(!QFile::exists(none));
    }

    // Every range printed while another station holds the plan: one message, nothing printed,
    // and the register back on its mode with no line and no figure; once the plan is free, the
    // print is whole.
    void printedWhileThePlanIsHeld_data() { addLanguageRows(); }
    void printedWhileThePlanIsHeld() {
        QFETCH(int, lg);
        RegisterStation s;
        s.g.Id_Lg = lg;
        InvoiceControl *w = s.openControl();
        w->optPtIv->click();
        const QString refused = s.printTo();
        {
            const RefusingPlan held(s, PlanRefusal::Busy, QStringLiteral("Invoice"));
            QVERIFY2(held.problem().isEmpty(), qPrintable(held.problem()));
            s.dialogs.printers.enqueue({true, false});
            w->cdPrint->click();
        }
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(idAndText(s.messages.shown.first()), refusedRead(921, lg, PlanRefusal::Busy));
        QVERIFY(!QFile::exists(refused));
        QCOMPARE(w->InvoiceRegisterMode, QStringLiteral("PtIv"));
        QVERIFY(w->optPtIv->isChecked());
        QCOMPARE(shown(w->lstInvoice), QStringList{""});
        QCOMPARE(w->txtHowMany->text(), QString());
        QCOMPARE(w->txtTotal->text(), QString());

        const QString printed = s.printTo();
        s.dialogs.printers.enqueue({true, false});
        w->cdPrint->click();
        QCOMPARE(s.messages.shown.size(), 1);
        QVERIFY(QFile::exists(printed));
        QVERIFY(w->txtHowMany->text().toInt() > 0);
    }

    void printsOfTheLists() {
        RegisterStation s;
        s.g.Id_Lg = 1000;
        InvoiceHistory *paid = s.openList(false);
        const QString pdf = s.printTo();
        s.dialogs.printers.enqueue({true, false});
        paid->cdPrint->click();
        const QString text = pdfText(pdf);
        for (const char *title : {"Ressource", "Facture", "Client", "Date", "Montant"})
            QVERIFY2(text.contains(title), title);
        QVERIFY(text.contains("Smith"));
        QVERIFY(text.contains("Old"));
        QVERIFY(!text.contains("Group co"));
        InvoiceHistory *unpaid = s.openList(true);
        const QString pdf2 = s.printTo();
        s.dialogs.printers.enqueue({true, true});
        unpaid->cdPrint->click();
        QVERIFY(pdfText(pdf2).contains("Group co"));
    }
};

QDL_TEST(RegisterWindows)
#include "tst_RegisterWindows.moc"
