// The invoice's print and preview: the paper question, the store before a print, the default
// printer or none, and the printed pages read back from the PDF.
#include "TestMain.h"

#include "InvoicePlan.h"
#include "PlanRefusals.h"
#include "gui/invoice/InvoicePrinting.h"
#include "gui/invoice/VerifyA4.h"

#include <QCheckBox>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QPushButton>

using namespace qdl;
using namespace qdltest;

namespace {

// Runs pdftotext in layout mode with "-" as output, so the text comes back on standard output;
// layout mode keeps each printed row on one line, letting tests match phrases such as "Invoice
// number : 00000012", and a page break appears as a form feed. If the tool cannot run the text is
// empty and every content check fails.
QString pdfText(const QString &path) {
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

// A service row of the nine-column grid: 4 times 45.00 for a total of 180.00, with "1" in its
// eighth column; the label can be replaced to make long rows.
InvoiceLine service(const QString &lib = QStringLiteral("Room 12 [45.00]")) {
    return InvoiceLine{{lib, "01/03/2007", "05/03/2007", "4", "45.00", "180.00", "", "1", ""}};
}
// A modifier row, its label starting with "#" after two spaces, total 20.00 and "2" in the eighth
// column; with the service it makes 200.00 of services.
InvoiceLine modifier() {
    return InvoiceLine{{"  # Breakfast [5.00]", "20.00", "", "", "", "20.00", "Y", "2", "Y"}};
}
// A payment row of -50.00 with "3" in the eighth column, bringing the balance to 180.00 + 20.00 -
// 50.00 = 150.
InvoiceLine payment() {
    return InvoiceLine{{"Cash", "06/03/2007", "", "", "", "-50.00", "", "3", ""}};
}

// A station updating its plan, with an options file, printing on an A4 default printer.
struct PrintStation : InvoicePlan {
    // A station whose connection is open and whose Param_Update is "O", with a default printer
    // writing to printed.pdf in the fixture folder, and an invoice of one header text line and the
    // three rows above.
    PrintStation() {
        withOptionsFile();
        g.Cnt_DB = station;
        g.DB_Open = true;
        g.Param_Update = QStringLiteral("O");
        dialogs.defaultPdfPath = folder.path() + "/printed.pdf";
        in.InvNb = QStringLiteral("12");
        in.InvDate = QDate(2026, 12, 11);
        in.Place = QStringLiteral("Brest");
        in.Nom = QStringLiteral("Martin");
        in.Resource = QStringLiteral("R12");
        in.DtFrom = QStringLiteral("01/03/2007");
        in.DtTo = QStringLiteral("05/03/2007");
        in.HeaderType = QStringLiteral("T");
        in.IdText[0] = QStringLiteral("Hotel of the Sea");
        in.NbIdLines = 1;
        in.HeaderHeight = 550;
        in.grid = {service(), modifier(), payment()};
        in.style.Symbol = QStringLiteral("EUR");
    }
    InvoicePrintInputs in;
    // The printing object works on the station's globals and has no parent.
    InvoicePrinting printing{g, nullptr};
    int stores = 0;
    bool storeAnswer = true;

    // Store callback given to Print: it counts each call in stores and answers storeAnswer, so a
    // test can make the store fail and check when and how often it ran.
    InvoicePrinting::Store store() {
        return [this] {
            ++stores;
            return storeAnswer;
        };
    }
    // The callback returns the inputs by value when Print or Preview asks for them, so changes
    // made to in before the click are seen.
    InvoicePrinting::Inputs inputs() {
        return [this] { return in; };
    }
    QString printed() const { return pdfText(dialogs.defaultPdfPath); }
    bool pdfMade() const { return QFile::exists(dialogs.defaultPdfPath); }
};

} // namespace

class InvoicePrintingTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Print of the plain layout in English (lg 0) and the grouped layout in French (lg 1000),
    // checked by the words found in the PDF.
    void printStoresFirstThenPrints_data() {
        QTest::addColumn<QString>("groups");
        QTest::addColumn<int>("lg");
        QTest::addColumn<QStringList>("texts");
        // Example: invoice number "12" is printed padded to eight digits, 00000012, and the
        // balance 150 is shown with the EUR symbol.
        QTest::newRow("plain, English") << "N" << 0
                                        << QStringList{"Hotel of the Sea",
                                                       "Invoice number : 00000012",
                                                       "Martin",
                                                       "R12",
                                                       "From : 01/03/2007",
                                                       "To : 05/03/2007",
                                                       "Designation",
                                                       "Unit Price",
                                                       "# Modifiers",
                                                       "Not Included",
                                                       "Room 12 [45.00]",
                                                       "180.00EUR",
                                                       "-50.00EUR",
                                                       "BALANCE",
                                                       "150EUR"};
        // Grouped: services total 180.00 + 20.00 = 200.00, payments total -50.00, and the balance
        // is again 150.
        QTest::newRow("grouped, French") << "O" << 1000
                                         << QStringList{"Facture numéro : 00000012",
                                                        "Du : 01/03/2007",
                                                        "Au : 05/03/2007",
                                                        "Désignation",
                                                        "Prix unitaire",
                                                        "Total services",
                                                        "200.00EUR",
                                                        "Total paiements",
                                                        "-50.00EUR",
                                                        "SOLDE",
                                                        "150EUR"};
    }
    void printStoresFirstThenPrints() {
        QFETCH(QString, groups);
        QFETCH(int, lg);
        QFETCH(QStringList, texts);
        PrintStation s;
        s.g.Id_Lg = lg;
        s.in.Id_Lg = lg;
        s.in.PrintGroups = groups;
        // Print stores once through the callback, then prints to the default printer's PDF and
        // clears both busy and preview flags.
        QCOMPARE(s.printing.cdPrint_Click(s.store(), s.inputs()), PrintOutcome::Printed);
        QCOMPARE(s.stores, 1);
        QVERIFY(!s.printing.Flg_PrintBusy);
        QVERIFY(!s.printing.Flg_Preview);
        const QString out = s.printed();
        for (const QString &t : texts)
            QVERIFY2(out.contains(t), qPrintable(t + "\n" + out));
        QVERIFY(s.messages.shown.isEmpty());
        // The question's option is written "O" when missing; A4 paper asks nothing.
        QCOMPARE(s.ini("Company", "VrfA4"), QStringLiteral("O"));
        QVERIFY(s.windows.shownNames.isEmpty());
        // The print wrote one Report row for each of the three grid lines.
        QCOMPARE(s.scalar("SELECT count(*) FROM Report").toInt(), 3);
    }

    // Preview shows a dialog named InvoicePreview titled with the program name, never calls the
    // store callback, sets Flg_Preview and makes no PDF; three rows fit on one page.
    void previewStoresNothing() {
        PrintStation s;
        bool shown = false;
        s.windows.then([&](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("InvoicePreview"));
            QCOMPARE(d.windowTitle(), QStringLiteral("Quendalimbar"));
            shown = true;
            d.reject();
        });
        QCOMPARE(s.printing.CdPreView_Click(s.inputs()), PrintOutcome::Previewed);
        QVERIFY(shown);
        QCOMPARE(s.stores, 0);
        QVERIFY(s.printing.Flg_Preview);
        QVERIFY(!s.pdfMade());
        QCOMPARE(s.printing.lastLayout().pages.pageCount, 1);
    }

    // When the store callback answers false, Print returns NotStored with no PDF and clears the
    // busy flag, which the second click proves.
    void failedStorePrintsNothing() {
        PrintStation s;
        s.storeAnswer = false;
        QCOMPARE(s.printing.cdPrint_Click(s.store(), s.inputs()), PrintOutcome::NotStored);
        QCOMPARE(s.stores, 1);
        QVERIFY(!s.pdfMade());
        QVERIFY(!s.printing.Flg_PrintBusy);
        // The button is usable again.
        s.storeAnswer = true;
        QCOMPARE(s.printing.cdPrint_Click(s.store(), s.inputs()), PrintOutcome::Printed);
    }

    // With the busy flag already set, a click returns Busy before calling the store callback and
    // leaves the flag set.
    void busyPrintIgnoresAClick() {
        PrintStation s;
        s.printing.Flg_PrintBusy = true;
        QCOMPARE(s.printing.cdPrint_Click(s.store(), s.inputs()), PrintOutcome::Busy);
        QCOMPARE(s.stores, 0);
        QVERIFY(s.printing.Flg_PrintBusy);
    }

    // Two stations that must not write: one whose Param_Update is "N", and one whose connection
    // was opened in consult mode.
    void consultingStationWritesNothing_data() {
        QTest::addColumn<bool>("consultMode");
        QTest::newRow("consulting station") << false;
        QTest::newRow("read-only connection") << true;
    }
    void consultingStationWritesNothing() {
        QFETCH(bool, consultMode);
        PrintStation s;
        // A row placed in Report beforehand must still be the only one after printing, proving the
        // print wrote nothing to the table.
        QVERIFY(s.exec("INSERT INTO Report (\"Group\", Lib) VALUES (1, 'before')"));
        if (consultMode)
            s.g.Cnt_DB = s.openConnection(ConnectMode::Consult);
        else
            s.g.Param_Update = QStringLiteral("N");
        QCOMPARE(s.printing.cdPrint_Click(s.store(), s.inputs()), PrintOutcome::Printed);
        QCOMPARE(s.stores, 0);
        QVERIFY(s.printed().contains("Room 12 [45.00]"));
        QCOMPARE(s.scalar("SELECT Lib FROM Report").toString(), QStringLiteral("before"));
    }

    // Without a default printer Print opens the print box (PDF among its printers, no
    // selection); the paper question comes after it, for the paper chosen there; a Cancel prints
    // nothing and keeps what was stored before the box.
    void noDefaultPrinterOpensThePrintBox_data() {
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("letter");
        QTest::addColumn<int>("lg");
        QTest::newRow("PDF on A4") << true << false << 0;
        QTest::newRow("PDF on A4, French") << true << false << 1000;
        QTest::newRow("PDF on letter: the paper question") << true << true << 0;
        QTest::newRow("cancelled") << false << false << 0;
    }
    void noDefaultPrinterOpensThePrintBox() {
        QFETCH(bool, accepted);
        QFETCH(bool, letter);
        QFETCH(int, lg);
        PrintStation s;
        s.g.Id_Lg = lg;
        s.in.Id_Lg = lg;
        s.in.PrintGroups = QStringLiteral("N");
        s.dialogs.hasDefaultPrinter = false;
        s.dialogs.pdfPath = s.folder.path() + "/chosen.pdf";
        // One queued answer for the print box: its first field says whether the box is accepted.
        s.dialogs.printers.enqueue({accepted, false});
        if (letter)
            s.dialogs.boxPaper = QPageSize(QPageSize::Letter);
        // -1 until the question's handler runs, so the later check shows that the handler ran and
        // how many boxes had been opened by then.
        int boxesBeforeQuestion = -1;
        if (letter)
            s.windows.then([&](QDialog &d) {
                boxesBeforeQuestion = int(s.dialogs.printerOptions.size());
                // The question window is a VerifyA4; Yes goes on with the print on the letter
                // paper chosen in the box.
                static_cast<VerifyA4 &>(d).CdYes->click();
            });
        const PrintOutcome outcome = s.printing.cdPrint_Click(s.store(), s.inputs());
        QCOMPARE(outcome, accepted ? PrintOutcome::Printed : PrintOutcome::Cancelled);
        QCOMPARE(s.stores, 1); // stored before the box, kept after a Cancel
        QCOMPARE(s.dialogs.printerOptions.size(), 1);
        QVERIFY(!s.dialogs.printerOptions.first().selectionEnabled);
        QCOMPARE(s.windows.shownNames.size(), letter ? 1 : 0);
        if (letter)
            QCOMPARE(boxesBeforeQuestion, 1);
        QVERIFY(s.messages.shown.isEmpty()); // no word of a missing printer
        QVERIFY(!s.printing.Flg_PrintBusy);
        QCOMPARE(QFile::exists(s.dialogs.pdfPath), accepted);
        if (accepted) {
            const QString out = pdfText(s.dialogs.pdfPath);
            for (const char *t : {"Hotel of the Sea", "Martin", "Room 12 [45.00]", "180.00EUR"})
                QVERIFY2(out.contains(t), qPrintable(t + QString("\n") + out));
            QVERIFY(out.contains(lg ? "Facture numéro : 00000012" : "Invoice number : 00000012"));
        }
        // A preview still needs no printer and no box.
        s.windows.then([](QDialog &d) { d.reject(); });
        QCOMPARE(s.printing.CdPreView_Click(s.inputs()), PrintOutcome::Previewed);
        QCOMPARE(s.dialogs.printerOptions.size(), 1);
    }

    // With the Report table dropped, Print fails with message 991, makes no PDF and still clears
    // the busy flag.
    void dataErrorIsSaid() {
        PrintStation s;
        QVERIFY(s.exec("DROP TABLE Report"));
        QCOMPARE(s.printing.cdPrint_Click(s.store(), s.inputs()), PrintOutcome::Failed);
        QCOMPARE(s.messages.ids(), QList<int>{991});
        QVERIFY(!s.pdfMade());
        QVERIFY(!s.printing.Flg_PrintBusy);
    }

    // A print or a preview whose work table the plan refuses says the plan's reason in the
    // station's language, and prints or shows nothing; a preview says that the invoice could not
    // be shown, not printed.
    void aPrintThePlanRefusesSaysWhy_data() {
        // Every refusal kind is tried for print and preview, each in English and French.
        QTest::addColumn<bool>("preview");
        QTest::addColumn<PlanRefusal>("refusal");
        QTest::addColumn<int>("lg");
        for (const bool preview : {false, true})
            for (const PlanRefusal kind : EveryRefusal)
                for (const int lg : {0, 1000})
                    QTest::addRow("%s%s, %s", preview ? "preview, " : "", refusalName(kind),
                                  lg ? "French" : "English")
                        << preview << kind << lg;
    }
    void aPrintThePlanRefusesSaysWhy() {
        QFETCH(bool, preview);
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        PrintStation s;
        s.g.Id_Lg = lg;
        s.in.Id_Lg = lg;
        {
            // The refusing plan lives only inside this block, so the click runs while it refuses
            // and the message checks run after it ends.
            const RefusingPlan refusing(s, refusal, QStringLiteral("Report"));
            // An empty problem means the refusal was set up; otherwise its text is reported.
            QVERIFY2(refusing.problem().isEmpty(), qPrintable(refusing.problem()));
            QCOMPARE(preview ? s.printing.CdPreView_Click(s.inputs())
                             : s.printing.cdPrint_Click(s.store(), s.inputs()),
                     PrintOutcome::Failed);
        }
        QCOMPARE(s.messages.shown.size(), 1);
        // A preview reports through message 896, a print through 991.
        const int id = preview ? 896 : 991;
        QCOMPARE(idAndText(s.messages.shown.first()), refusedRead(id, lg, refusal));
        const QString said = preview ? (lg ? "La facture n'a pas pu être affichée :"
                                           : "The invoice could not be shown:")
                                     : (lg ? "La facture n'a pas pu être imprimée :"
                                           : "The invoice could not be printed:");
        // The first line of the message says what could not be done, in the station's language.
        QCOMPARE(s.messages.shown.first().text.section('\n', 0, 0), said);
        QVERIFY(s.windows.shownNames.isEmpty()); // no preview
        QVERIFY(!s.pdfMade());
    }

    // vrfA4 is the VrfA4 option before the print, answer what is done in the paper question,
    // dontAsk the state of its "don't remind" box, and vrfAfter the option after the print.
    void paperQuestion_data() {
        QTest::addColumn<QString>("vrfA4");
        QTest::addColumn<bool>("letter");
        QTest::addColumn<QString>("answer"); // "yes", "no", "close", "" (not asked)
        QTest::addColumn<bool>("dontAsk");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("vrfAfter");
        QTest::newRow("A4: no question") << "O" << false << "" << false << true << "O";
        QTest::newRow("letter, yes") << "O" << true << "yes" << false << true << "O";
        QTest::newRow("letter, no") << "O" << true << "no" << false << false << "O";
        QTest::newRow("letter, title bar") << "O" << true << "close" << false << false << "O";
        // Example: on letter paper, No with "don't remind" ticked declines the print and writes
        // VrfA4 as "N"; the "never ask" row shows that with "N" a letter print goes ahead without
        // the question.
        QTest::newRow("letter, no, don't ask") << "O" << true << "no" << true << false << "N";
        QTest::newRow("letter, title bar, don't ask")
            << "O" << true << "close" << true << false << "N";
        QTest::newRow("letter, never ask") << "N" << true << "" << false << true << "N";
        // Empty VrfA4 is treated as "O": the question is asked and the option is written as "O".
        QTest::newRow("letter, option missing") << "" << true << "yes" << false << true << "O";
    }
    void paperQuestion() {
        QFETCH(QString, vrfA4);
        QFETCH(bool, letter);
        QFETCH(QString, answer);
        QFETCH(bool, dontAsk);
        QFETCH(bool, printed);
        QFETCH(QString, vrfAfter);
        PrintStation s;
        s.setIni("Company", "VrfA4", vrfA4);
        if (letter)
            s.dialogs.defaultPaper = QPageSize(QPageSize::Letter);
        if (!answer.isEmpty())
            s.windows.then([&](QDialog &d) {
                auto &q = static_cast<VerifyA4 &>(d);
                QCOMPARE(q.CdYes->text(), QStringLiteral("Yes"));
                QVERIFY(q.LbVerifyA4->text().startsWith("Paper is not an A4 format"));
                q.CkDontRemind->setChecked(dontAsk);
                if (answer == QLatin1String("yes"))
                    q.CdYes->click();
                else if (answer == QLatin1String("no"))
                    q.CdNo->click();
                else
                    q.close();
            });
        const PrintOutcome outcome = s.printing.cdPrint_Click(s.store(), s.inputs());
        QCOMPARE(outcome, printed ? PrintOutcome::Printed : PrintOutcome::Declined);
        QCOMPARE(s.windows.shownNames.size(), answer.isEmpty() ? 0 : 1);
        // Flg_SkipActivate is set exactly in the rows where the question window was shown.
        QCOMPARE(s.printing.Flg_SkipActivate, !answer.isEmpty());
        QCOMPARE(s.pdfMade(), printed);
        QCOMPARE(s.ini("Company", "VrfA4"), vrfAfter);
        // The invoice was stored before the question.
        QCOMPARE(s.stores, 1);
        // 612 x 792 points is US letter size, so the PDF used the paper the default printer gave,
        // not A4.
        if (printed && letter) {
            QProcess info;
            info.start("pdfinfo", {s.dialogs.defaultPdfPath});
            QVERIFY(info.waitForFinished());
            QVERIFY(QString::fromUtf8(info.readAllStandardOutput()).contains("612 x 792"));
        }
    }

    void longInvoiceNumbersItsPages_data() {
        QTest::addColumn<QString>("groups");
        QTest::newRow("plain") << "N";
        QTest::newRow("grouped") << "O";
    }
    // Eighty service rows with labels longer than their column, plus a payment, fill at least
    // three pages in both layouts.
    void longInvoiceNumbersItsPages() {
        QFETCH(QString, groups);
        PrintStation s;
        s.in.PrintGroups = groups;
        s.in.grid.clear();
        for (int i = 1; i <= 80; ++i)
            s.in.grid << service(QStringLiteral("Night %1 of a long stay with a name that runs "
                                                "far past its column")
                                     .arg(i));
        s.in.grid << payment();
        QCOMPARE(s.printing.cdPrint_Click(s.store(), s.inputs()), PrintOutcome::Printed);
        const QString out = s.printed();
        const int pages = s.printing.lastLayout().pages.pageCount;
        QVERIFY(pages >= 3);
        // pdftotext ends each page with a form feed, so the form feed count must equal the
        // layout's page count.
        QCOMPARE(int(out.count(QChar('\f'))), pages);
        // The first page is numbered "1 / N" and the last "N / N" with N the page count.
        QVERIFY(out.contains(QStringLiteral("1 / %1").arg(pages)));
        QVERIFY(out.contains(QStringLiteral("%1 / %1").arg(pages)));
        QVERIFY(out.contains("Night 80 of a long stay"));
        QVERIFY(out.contains("Hotel of the Sea"));
    }
};
QDL_TEST(InvoicePrintingTest)

#include "tst_InvoicePrinting.moc"
