// A button pressed while the zone the user leaves refuses its text does not act on that press,
// whether pressed by the mouse (through the window, so that the focus moves before the press
// reaches the button) or by its access key: the zone says why and shows its old text again, and
// the plan and the options file stay as they were. A second press acts, on the text shown; a
// right text lets the button act at once, once.
#include "StationFixture.h"
#include "TestMain.h"
#include "UserPress.h"

#include "core/settings/Value_Scrambler.h"
#include "gui/accounts/AccountsD.h"
#include "gui/accounts/AccountsM.h"
#include "gui/invoice/Invoice.h"
#include "gui/invoice/InvoiceOpening.h"
#include "gui/invoice/InvoiceRequest.h"
#include "gui/options/Parametrer.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/WindowOpeners.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QWindow>
#include <optional>

using namespace qdl;
using namespace qdltest;

namespace {

// An updating station on a plan whose accounting period, from 01/01/2026, holds the invoices 5,
// 9 and 7, dated in that order.
struct RefusalStation : StationFixture {
    RefusalStation() {
        withOptionsFile();
        withPlan();
        openStation();
        g.Param_Update = QStringLiteral("O");
        g.Param_UseGroups = QStringLiteral("N");
        g.Param_LockInvoice = QStringLiteral("N");
        g.Param_LockDelete = QStringLiteral("N");
        g.BgAcPeriod = QDate(2026, 1, 1);
        g.FirstUse = QDate(2026, 1, 1);
        setIni(QStringLiteral("Company"), QStringLiteral("BeginPeriod"), QStringLiteral("260101"));
        setIni(QStringLiteral("Company"), QStringLiteral("NbDecimal"), QStringLiteral("2"));
        for (const auto &[n, d] :
             {std::pair{5, "2026-02-01"}, {9, "2026-02-03"}, {7, "2026-02-02"}})
            addInvoice(n, QStringLiteral("0"), QString::fromLatin1(d));
        exec(QStringLiteral("INSERT INTO Designation (Designation, UnitPrice, Day, Month, Year, "
                            "Day_NC, Month_NC, Year_NC) VALUES ('Room', 45.5, 0, 0, 0, 0, 0, 0)"));
        exec(QStringLiteral("INSERT INTO Payment (Payment, Day, Month, Year, Day_NC, Month_NC, "
                            "Year_NC) VALUES ('Cash', 0, 0, 0, 0, 0, 0)"));
    }
    // The invoice numbers in the order of their dates.
    QString invoiceNumbers() const {
        return scalar(QStringLiteral("SELECT group_concat(InvoiceNb) FROM (SELECT InvoiceNb FROM "
                                     "Invoice WHERE Typ = '0' ORDER BY \"From\")"))
            .toString();
    }
    // What the buttons below may write: the plan's rows and the options file.
    QString written() const {
        return scalar(QStringLiteral("SELECT group_concat(InvoiceNb) FROM Invoice")).toString() +
               QLatin1Char('|') +
               scalar(QStringLiteral("SELECT group_concat(Designation || '=' || UnitPrice) FROM "
                                     "Designation"))
                   .toString() +
               QLatin1Char('|') +
               scalar(QStringLiteral("SELECT group_concat(Modification || '=' || Fixed || '/' || "
                                     "Rate) FROM Modification"))
                   .toString() +
               QLatin1Char('|') +
               scalar(QStringLiteral("SELECT MaxInvNb FROM DataBaseInfo")).toString() +
               QLatin1Char('|') + QString::fromLatin1(bytes(g.PathIni).toHex());
    }
    OpenerContext context{g};
};

// The windows, each opened modally: `body` runs while it is shown.
using Body = std::function<void(QDialog &)>;
using Opener = void (*)(RefusalStation &, const Body &);

void options(RefusalStation &s, const Body &body) {
    s.windows.then(body);
    Parametrer w(s.context);
    runModal(w);
}

void cashSale(RefusalStation &s, const Body &body) {
    s.windows.then([body](QDialog &d) {
        body(d);
        auto &w = static_cast<Invoice &>(d);
        w.InvoiceChanged = false;
        w.CdExit->click();
    });
    InvoiceRequest r;
    r.Nom = QStringLiteral("Cash sale");
    openInvoiceEditor(s.g, r, nullptr);
}

void serviceEditor(RefusalStation &s, const Body &body) {
    s.windows.then(body);
    AccountsD d(s.g, QStringLiteral("A"), std::nullopt);
    d.Designation->setText(QStringLiteral("New"));
    runModal(d);
}

void modifierEditor(RefusalStation &s, const Body &body) {
    s.windows.then(body);
    AccountsM d(s.g, QStringLiteral("A"), std::nullopt);
    d.Modification->setText(QStringLiteral("New"));
    runModal(d);
}

// A zone checked when it is left, a text it refuses and one it takes, and a button pressed
// from it.
struct ZoneCase {
    Opener open;
    const char *tab; // the options window's tab that holds the zone; nullptr elsewhere
    const char *zone;
    const char *refused;
    const char *right;
    int message; // what the zone says when it refuses the text; 0: it says nothing
    const char *button;
    // The button pressed by its access key where the button's own key is not the only one of its
    // letter (nullptr: the button).
    const char *keyButton;
    // Typed before, as the user did (a first entry of a code, the other date of a period).
    void (*before)(QDialog &, QLineEdit &);
    // The answer to the zone's question, and whether the zone then keeps the focus.
    std::optional<MsgAnswer> answer;
    bool keepsTheFocus;
    // What the button's action leaves, after the second press and after a press from the right
    // text (the button's own, not the key button's).
    QString (*result)(RefusalStation &);
    const char *afterSecondPress;
    const char *afterRightText;
};

QString invoiceNumbers(RefusalStation &s) {
    return s.invoiceNumbers();
}

QString availabilityPassword(RefusalStation &s) {
    const QString stored =
        unscrambleValue(ScramblerRole::FtpPassword,
                        s.ini(QStringLiteral("Ombrelastica"), QStringLiteral("PasswordF")));
    return stored == noCodeMarker() ? QStringLiteral("none") : stored;
}

QString servicePrice(RefusalStation &s) {
    return s.scalar(QStringLiteral("SELECT UnitPrice FROM Designation WHERE Designation = 'New'"))
        .toString();
}

// The first entry of a code typed and handed in with Tab: the field asks again, empty.
void firstEntry(QDialog &w, QLineEdit &field) {
    field.setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&field, QStringLiteral("abc"));
    QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
    QTRY_VERIFY(field.hasFocus());
    QVERIFY(field.text().isEmpty());
}

void periodFrom(QDialog &w, QLineEdit &) {
    w.findChild<QLineEdit *>(QStringLiteral("Period(0)"))->setText(QStringLiteral("20/11/2026"));
}

void chooseRoom(QDialog &d, QLineEdit &) {
    auto &w = static_cast<Invoice &>(d);
    w.Designation->setCurrentIndex(w.Designation->findText(QStringLiteral("Room")));
    w.Designation_Click();
}

void paidOn(QDialog &d, QLineEdit &) {
    auto &w = static_cast<Invoice &>(d);
    w.Payment->setCurrentIndex(w.Payment->findText(QStringLiteral("Cash")));
    w.Payment_Click();
    w.DtPaid->setText(QStringLiteral("01/12/2026"));
}

const QList<std::pair<const char *, ZoneCase>> &zoneCases() {
    static const QList<std::pair<const char *, ZoneCase>> cases{
        {"options: begin of the period, Renumber",
         {options, "TabInvoicing", "DtPeriod", "03/02/2O26", "03/02/2026", 449, "cdRenumber",
          nullptr, nullptr, std::nullopt, false, invoiceNumbers, "5,6,7", "5,7,9"}},
        {"options: origin date, Cancel",
         {options, "TabBooking", "txtOriginDate", "12/12/2026", "10/12/2026", 449, "Annuler",
          nullptr, nullptr, std::nullopt, false, nullptr, nullptr, nullptr}},
        {"options: end of a period, Cancel",
         {options, "TabLooking", "Period(1)", "19/11/2026", "21/11/2026", 449, "Annuler", nullptr,
          periodFrom, std::nullopt, false, nullptr, nullptr, nullptr}},
        {"options: password confirmed otherwise, No, Save",
         {options, "TabInternet", "txtPswdFW", "abd", "abc", 385, "OK", "Annuler", firstEntry,
          MsgAnswer::No, false, availabilityPassword, "none", "abc"}},
        {"options: password confirmed otherwise, Yes, Save",
         {options, "TabInternet", "txtPswdFW", "abd", "abc", 385, "OK", "Annuler", firstEntry,
          MsgAnswer::Yes, true, availabilityPassword, nullptr, "abc"}},
        {"cash sale: start of a line, Modify",
         {cashSale, nullptr, "Debut", "3I/12", "30/11/2026", 0, "CdModify", nullptr, chooseRoom,
          std::nullopt, false, nullptr, nullptr, nullptr}},
        {"cash sale: quantity, Modify",
         {cashSale, nullptr, "Quantity", "-", "2", 0, "CdModify", nullptr, chooseRoom, std::nullopt,
          false, nullptr, nullptr, nullptr}},
        {"cash sale: date paid, Modify",
         {cashSale, nullptr, "DtPaid", "3I/12", "30/11/2026", 0, "CdModify", nullptr, paidOn,
          std::nullopt, false, nullptr, nullptr, nullptr}},
        {"service editor: unit price, Add",
         {serviceEditor, nullptr, "UnitPrice", "-", "12.5", 0, "OK", nullptr, nullptr, std::nullopt,
          false, servicePrice, "0", "12.5"}},
        {"modifier editor: fixed amount, Add",
         {modifierEditor, nullptr, "Fixed", "-", "3", 0, "OK", nullptr, nullptr, std::nullopt,
          false, nullptr, nullptr, nullptr}},
        {"modifier editor: rate, Add",
         {modifierEditor, nullptr, "Rate", "-", "5.5", 0, "OK", nullptr, nullptr, std::nullopt,
          false, nullptr, nullptr, nullptr}},
    };
    return cases;
}

// Shows the zone's tab, types what goes before and gives the zone the focus as Tab does.
QLineEdit *comeToZone(QDialog &w, const ZoneCase &c) {
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        return nullptr;
    if (c.tab)
        if (auto *tabs = w.findChild<QTabWidget *>(QStringLiteral("Tab_Options")))
            tabs->setCurrentWidget(w.findChild<QWidget *>(QLatin1String(c.tab)));
    auto *zone = w.findChild<QLineEdit *>(QLatin1String(c.zone));
    if (!zone)
        return nullptr;
    if (c.before)
        c.before(w, *zone);
    if (!zone->hasFocus())
        zone->setFocus(Qt::TabFocusReason);
    return zone;
}

void typeOver(QLineEdit &zone, const char *text) {
    zone.selectAll();
    QTest::keyClick(&zone, Qt::Key_Backspace);
    QTest::keyClicks(&zone, QLatin1String(text));
}

} // namespace

class ButtonsAfterARefusal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void theButtonWaitsForTheZone_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<Press>("how");
        for (int i = 0; i < zoneCases().size(); ++i) {
            const char *tag = zoneCases().at(i).first;
            QTest::addRow("%s, by the mouse", tag) << i << Press::Mouse;
            QTest::addRow("%s, by its access key", tag) << i << Press::AccessKey;
        }
    }
    void theButtonWaitsForTheZone() {
        QFETCH(int, index);
        QFETCH(Press, how);
        const ZoneCase &c = zoneCases().at(index).second;
        const QLatin1String pressedButton(how == Press::AccessKey && c.keyButton ? c.keyButton
                                                                                 : c.button);
        const bool ownResult = c.result && pressedButton == QLatin1String(c.button);
        RefusalStation s;
        const QString untouched = s.invoiceNumbers();
        QCOMPARE(untouched, QStringLiteral("5,7,9"));

        // The refused text: the zone's message and old text, the button's action not run.
        c.open(s, [&](QDialog &w) {
            auto *button = w.findChild<QAbstractButton *>(pressedButton);
            QVERIFY(button);
            QLineEdit *zone = comeToZone(w, c);
            QVERIFY(zone);
            const QString old = zone->text();
            typeOver(*zone, c.refused);
            QCOMPARE(zone->text(), QLatin1String(c.refused));
            const QString before = s.written();
            const qsizetype shown = s.messages.shown.size();
            QSignalSpy pressed(button, &QAbstractButton::pressed);
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            if (c.answer)
                s.messages.answers.enqueue(*c.answer);

            pressAsTheUser(*button, how);
            QCoreApplication::processEvents();
            QCOMPARE(s.messages.ids().mid(shown), c.message ? QList<int>{c.message} : QList<int>{});
            QCOMPARE(zone->text(), old);
            QCOMPARE(pressed.size(), 0);
            QCOMPARE(clicked.size(), 0);
            QVERIFY(!button->isDown());
            QVERIFY(w.isVisible());
            QCOMPARE(s.written(), before);
            if (c.keepsTheFocus) {
                QTRY_VERIFY(zone->hasFocus());
                return;
            }
            QCOMPARE(QApplication::focusWidget(), button);

            // A second press acts, once, on the text shown.
            pressAsTheUser(*button, how);
            QTRY_COMPARE(clicked.size(), 1);
            QCOMPARE(pressed.size(), 1);
            QCOMPARE(s.messages.shown.size(), shown + (c.message ? 1 : 0));
            if (ownResult)
                QCOMPARE(c.result(s), QLatin1String(c.afterSecondPress));
        });
        QVERIFY(s.windows.handlers.isEmpty());
        if (QTest::currentTestFailed())
            return;

        // The right text: the button acts at once, once.
        RefusalStation again;
        c.open(again, [&](QDialog &w) {
            auto *button = w.findChild<QAbstractButton *>(pressedButton);
            QVERIFY(button);
            QLineEdit *zone = comeToZone(w, c);
            QVERIFY(zone);
            typeOver(*zone, c.right);
            const qsizetype shown = again.messages.shown.size();
            QSignalSpy pressed(button, &QAbstractButton::pressed);
            QSignalSpy clicked(button, &QAbstractButton::clicked);
            pressAsTheUser(*button, how);
            QTRY_COMPARE(clicked.size(), 1);
            QCOMPARE(pressed.size(), 1);
            QCOMPARE(again.messages.shown.size(), shown);
            QCOMPARE(zone->text(), QLatin1String(c.right));
            if (ownResult)
                QCOMPARE(c.result(again), QLatin1String(c.afterRightText));
        });
        QVERIFY(again.windows.handlers.isEmpty());
    }
};

QDL_TEST(ButtonsAfterARefusal)
#include "tst_ButtonsAfterARefusal.moc"
