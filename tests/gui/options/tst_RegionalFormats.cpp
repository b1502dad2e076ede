// The regional formats of European systems, each taken from Qt's own locale data as the system
// gives it: the start-up check accepts every one, and the invoice editor and the options read a
// date typed in the locale's short form or as people type it in the locale's order, and an amount
// typed with its decimal symbol, and read back an amount they show grouped with its group symbol.
#include "TestMain.h"

#include "StationFixture.h"
#include "TypedDates.h"
#include "core/invoice/InvoiceFormats.h"
#include "core/settings/OptionKeys.h"
#include "core/settings/RegionalCheck.h"
#include "core/state/GlobalState.h"
#include "gui/invoice/Invoice.h"
#include "gui/invoice/InvoiceOpening.h"
#include "gui/options/Parametrer.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/settings/RegSettings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using namespace qdl;
using qdltest::StationFixture;

namespace {

// Types `text` over the whole text of `field`, then moves the focus to `next`.
void typeOver(QLineEdit *field, const QString &text, QWidget *next) {
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, text);
    next->setFocus();
}

// A station of `locale`'s regional formats updating its plan, with a payment account, no
// invoicing groups, and the period and the board starting on 1 January of this year.
void prepare(StationFixture &s, const QString &locale) {
    s.system.regionalFacts = regionalFactsOf(QLocale(locale));
    s.withOptionsFile();
    s.withPlan();
    s.openStation();
    s.g.Param_Update = "O";
    s.g.Param_UseGroups = "N";
    s.g.Param_LockInvoice = "N";
    s.g.BgAcPeriod = QDate(s.clock.today().year(), 1, 1);
    s.g.FirstUse = s.g.BgAcPeriod;
    s.setIni("Company", "NbDecimal", "2");
    s.setIni("Company", "OnlyIfDecExist", "N");
    s.setIni("Company", "HeaderType", "T");
    s.exec("INSERT INTO Payment (Payment, Day, Month, Year, Day_NC, Month_NC, Year_NC) "
           "VALUES ('Cash', 0, 0, 0, 0, 0, 0)");
}

// Opens the invoice editor on a cash sale and runs `act` on it while it is shown.
void editCashSale(StationFixture &s, const std::function<void(Invoice &)> &act) {
    InvoiceRequest cashSale;
    cashSale.Nom = "Cash sale";
    s.windows.then([&](QDialog &d) {
        d.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        act(static_cast<Invoice &>(d));
    });
    openInvoiceEditor(s.g, cashSale, nullptr);
    QVERIFY(s.windows.handlers.isEmpty());
}

} // namespace

class RegionalFormats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void europeanSystems_data() {
        QTest::addColumn<QString>("locale");
        for (const char *name :
             {"en_US", "en_GB", "fr_FR", "fr_CA", "fr_BE", "de_DE", "it_IT", "es_ES", "C"})
            QTest::newRow(name) << name;
    }
    void europeanSystems() {
        QFETCH(QString, locale);
        StationFixture s;
        prepare(s, locale);
        const RegionalFacts &facts = s.system.regionalFacts;

        // The start-up check lets the program start, with no window.
        QVERIFY(judgeRegionalSettings(facts).accepted());
        s.g.Flg_OkCl = false;
        VerifyRegSettings(s.g);
        QVERIFY(s.g.Flg_OkCl);
        QVERIFY(s.windows.shownNames.isEmpty());

        const QDate day(2026, 12, 1);
        const QString typedDay = day.toString(facts.shortDateFormat);
        const QString decimal = facts.decimalSymbol;
        const QString group = facts.thousandSymbol;

        // The invoice editor: a date and an amount typed, a line and the total shown grouped.
        editCashSale(s, [&](Invoice &w) {
            const InvoiceFormats f = InvoiceFormats::ofStation(2, false);
            typeOver(w.Debut, typedDay, w.Fin);
            QCOMPARE(w.Debut->text(), typedDay);
            QCOMPARE(readDate(w.Debut->text(), f), std::optional<QDate>(day));
            w.Payment->setCurrentIndex(0);
            w.Payment_Click();
            typeOver(w.DtPaid, typedDay, w.Paid);
            typeOver(w.Paid, "1234" + decimal + "5", w.DtPaid);
            QCOMPARE(w.Paid->text(), "1234" + decimal + "5");
            w.CdAdd->click();
            QCOMPARE(w.NbLines(), 1);
            const InvoiceLine line = w.lines().first();
            QCOMPARE(readDate(line[1], f), std::optional<QDate>(day));
            const QString amount = "-1" + group + "234" + decimal + "50";
            QCOMPARE(line[5], amount);
            QCOMPARE(readAmount(line[5], f), Currency::parse(u"-1234.5"));
            QCOMPARE(w.txtTotal->text(), amount);
            QCOMPARE(readAmount(w.txtTotal->text(), f), Currency::parse(u"-1234.5"));
            w.InvoiceChanged = false;
            w.CdExit->click();
        });

        // The options: the beginning of the period typed in the short form.
        OpenerContext context(s.g);
        Parametrer options(context);
        options.show();
        options.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&options));
        typeOver(options.DtPeriod, typedDay, options.txtOriginDate);
        QVERIFY2(s.messages.ids().isEmpty(),
                 qPrintable(options.DtPeriod->text() + " " +
                            QString::number(s.messages.ids().value(0))));
        options.OK_Click();
        QVERIFY(s.messages.ids().isEmpty());
        QCOMPARE(s.ini("Company", "BeginPeriod"), QStringLiteral("261201"));
        QCOMPARE(s.g.BgAcPeriod, day);
    }

    // Dates typed as people type them, whatever the locale's short form: one-digit days and
    // months, two- or four-digit years, a day and month alone (this year), "/" or "."; typed
    // through the keyboard into the invoice editor's service start and payment date, stored
    // with the invoice, and into the options' period start. A text that is no date gives the
    // editor's zone its earlier text back, and the options say 449 and do the same.
    void typedDates_data() { qdltest::typedDateRows(); }
    void typedDates() {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        StationFixture s(qdltest::TypedDatesToday);
        prepare(s, locale);
        const QDate earlier(2027, 12, 1);
        const QString earlierText = earlier.toString(s.system.regionalFacts.shortDateFormat);
        const QString kept = date.isValid() ? typed : earlierText;
        const QDate meant = date.isValid() ? date : earlier;

        editCashSale(s, [&](Invoice &w) {
            w.Debut->setText(earlierText);
            typeOver(w.Debut, typed, w.Fin);
            QCOMPARE(w.Debut->text(), kept);
            w.Designation->setEditText("Room");
            w.Quantity->setText("1");
            w.UnitPrice->setText("10");
            w.CdAdd->click();
            w.Payment->setCurrentIndex(0);
            w.Payment_Click();
            w.DtPaid->setText(earlierText);
            typeOver(w.DtPaid, typed, w.Paid);
            QCOMPARE(w.DtPaid->text(), kept);
            w.Paid->setText("10");
            w.CdAdd->click();
            QCOMPARE(w.NbLines(), 2);
            w.CdSaveInv->click();
            QCOMPARE(w.InvNb->text(), QString("-1"));
            w.CdExit->click();
        });
        const QString day = meant.toString(Qt::ISODate);
        QCOMPARE(s.scalar("SELECT \"From\" FROM Invoice WHERE Typ = '1'").toString(), day);
        QCOMPARE(s.scalar("SELECT \"From\" FROM Invoice WHERE Typ = '3'").toString(), day);
        QVERIFY(s.messages.ids().isEmpty());

        OpenerContext context(s.g);
        Parametrer options(context);
        options.show();
        options.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&options));
        options.DtPeriod->setText(earlierText);
        typeOver(options.DtPeriod, typed, options.txtOriginDate);
        QCOMPARE(s.messages.ids(), date.isValid() ? QList<int>() : QList<int>{449});
        QCOMPARE(options.DtPeriod->text(), kept);
        options.OK_Click();
        QCOMPARE(s.messages.ids(), date.isValid() ? QList<int>() : QList<int>{449});
        QCOMPARE(s.ini("Company", "BeginPeriod"), meant.toString("yyMMdd"));
        QCOMPARE(s.g.BgAcPeriod, meant);
    }
};

QDL_TEST(RegionalFormats)
#include "tst_RegionalFormats.moc"
