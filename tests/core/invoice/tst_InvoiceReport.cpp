// The invoice designs and their layout steps: what each step shows, where, and with which
// captions, and the laid-out pages of short and long invoices in both designs.
#include "TestMain.h"

#include "InvoicePlan.h"
#include "core/invoice/InvoiceDesigns.h"
#include "core/invoice/InvoicePrintSteps.h"

#include <QImage>
#include <QTemporaryDir>

using namespace qdl;
using namespace qdltest;

namespace {

// Loads a named design and stops the whole run with the load error if it fails, so every test
// below starts from a loaded report.
Report design(const QString &name) {
    ReportLoad load = loadInvoiceDesign(name);
    if (!load.ok())
        qFatal("%s", qPrintable(load.error));
    return load.report;
}

// Finds a control by section and name, and stops the run with the name when the control is absent.
const ReportControl &at(const Report &r, const QString &section, const QString &name) {
    const ReportControl *c = r.section(section)->control(name);
    if (!c)
        qFatal("no control %s", qPrintable(name));
    return *c;
}
// Shorthand for the page header, where the header, identification and column-head steps place
// their controls.
const ReportControl &head(const Report &r, const QString &name) {
    return at(r, QStringLiteral("PageHeader"), name);
}

// Lists, in design order, the visible page-header controls named Id..., Bordure or Logo. These are
// the ones the header tests expect shown or hidden.
QStringList visibleHeaderFamily(const Report &r) {
    QStringList shown;
    for (const ReportControl &c : r.section(QStringLiteral("PageHeader"))->controls)
        if (c.Visible &&
            (c.name.startsWith(QLatin1String("Id")) || c.name == "Bordure" || c.name == "Logo"))
            shown << c.name;
    return shown;
}

// A type-1 line of 4 at 45.00 making 180.00. The label can be changed so that long invoices get
// distinct lines.
InvoiceLine service(const QString &lib = QStringLiteral("Room 12 [45.00]")) {
    return InvoiceLine{{lib, "01/03/2007", "05/03/2007", "4", "45.00", "180.00", "", "1", ""}};
}
// A type-2 line with 9.00 in cell 4 and Y in cells 6 and 8.
InvoiceLine modifier() {
    return InvoiceLine{{"  # Tax [5%]", "0", "5", "180.00", "9.00", "0", "Y", "2", "Y"}};
}
// A type-3 payment dated the day after the service ends, for -50.00 unless another amount is
// given.
InvoiceLine payment(const QString &amount = QStringLiteral("-50.00")) {
    return InvoiceLine{{"Cash", "06/03/2007", "", "", "", amount, "", "3", ""}};
}

InvoicePrintInputs textHeaderInputs(const QStringList &lines, const QString &bold,
                                    const QString &align, bool border) {
    InvoicePrintInputs in;
    in.HeaderType = QStringLiteral("T");
    for (int i = 0; i < 7; ++i) {
        in.IdText[i] = lines.value(i);
        in.IdIsBold[i] = bold.mid(i, 1) == QLatin1String("O");
    }
    for (int n = 6; n >= 1; --n)
        if (!in.IdText[n - 1].isEmpty()) {
            in.NbIdLines = n;
            break;
        }
    in.IdAlign = align;
    in.IdBorder = border;
    in.HeaderHeight = in.NbIdLines ? in.NbIdLines * 320 + 230 : 0;
    return in;
}

} // namespace

class InvoiceReport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Lists the sections in the order each design holds them, with the number of controls in each.
    // Both designs have 62 page-header and 16 details controls.
    void designsHoldTheirSections_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QList<int>>("controls");
        QTest::newRow("plain") << "InvoiceRpt"
                               << QStringList{"ReportHeader", "PageHeader", "Details", "PageFooter",
                                              "ReportFooter"}
                               << QList<int>{0, 62, 16, 7, 6};
        QTest::newRow("grouped") << "InvoiceRptGrp"
                                 << QStringList{"ReportHeader", "PageHeader",  "GroupHeader",
                                                "Details",      "GroupFooter", "PageFooter",
                                                "ReportFooter"}
                                 << QList<int>{0, 62, 0, 16, 11, 7, 6};
    }
    // Both designs share the caption, width, page-header height and details height. The page
    // footer starts hidden, as does the modifier head label with its font and grey fill.
    void designsHoldTheirSections() {
        QFETCH(QString, name);
        QFETCH(QStringList, sections);
        QFETCH(QList<int>, controls);
        const Report r = design(name);
        QCOMPARE(r.caption, QStringLiteral("Quendalimbar"));
        QCOMPARE(r.width, 10215);
        QStringList names;
        QList<int> counts;
        for (const ReportSection &s : r.sections) {
            names << s.name;
            counts << int(s.controls.size());
        }
        QCOMPARE(names, sections);
        QCOMPARE(counts, controls);
        QCOMPARE(r.sectionHeight("PageHeader"), 1812);
        QCOMPARE(r.sectionHeight("Details"), 390);
        QVERIFY(!r.section("PageFooter")->Visible);
        const ReportControl &lb = head(r, "LbModificateur");
        QCOMPARE(lb.font.family, QStringLiteral("Times New Roman"));
        QVERIFY(lb.font.bold && lb.font.italic);
        QCOMPARE(lb.font.pointSize, 9.75);
        QVERIFY(!lb.Visible);
        QCOMPARE(lb.fill, ReportFill::LightGrey);
    }

    // A description is made of pipe-separated lines: a report line first, then section lines and
    // control lines. Each error names the line at fault: a control before any section, an unknown
    // kind, or a second control with a name already used. The empty text row stands for the
    // unknown design name Other.
    void badDescriptionsDoNotLoad_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("no report") << "section A|10|yes\n"
                                   << "names no report";
        QTest::newRow("control first") << "report R|C|1|1|1|1|1\nX|label|0|0|1|1|yes||||||\n"
                                       << "line 2";
        QTest::newRow("bad kind") << "report R|C|1|1|1|1|1\nsection A|10|yes\n"
                                     "X|circle|0|0|1|1|yes||||||\n"
                                  << "line 3";
        QTest::newRow("twice") << "report R|C|1|1|1|1|1\nsection A|10|yes\n"
                                  "X|label|0|0|1|1|yes||||||\nX|label|0|0|1|1|yes||||||\n"
                               << "line 4";
        QTest::newRow("unknown design") << QString() << "there is no design";
    }
    void badDescriptionsDoNotLoad() {
        QFETCH(QString, text);
        QFETCH(QString, error);
        const ReportLoad load =
            text.isEmpty() ? loadInvoiceDesign("Other") : loadReportDesign(text);
        QVERIFY(!load.ok());
        QVERIFY2(load.error.contains(error), qPrintable(load.error));
    }

    // Laid out with no data on A4, the design alone fills one page, and only visible controls are
    // placed. The hidden modifier head, page number and identification line are absent.
    void designAloneShowsItsVisibleControls() {
        const Report r = design("InvoiceRpt");
        const ReportPages pages = layOutReport(r, ReportSource(), a4PaperTwips());
        QCOMPARE(pages.pageCount, 1);
        QVERIFY(pages.find("LbDesignation"));
        QCOMPARE(pages.find("LbDesignation")->text, QStringLiteral("Designation"));
        QVERIFY(!pages.find("LbModificateur"));
        QVERIFY(!pages.find("PgNum"));
        QVERIFY(!pages.find("Id1C"));
        QVERIFY(pages.find("LbTotal"));
        // The page header starts at the top margin, the left margin before every control.
        QCOMPARE(pages.find("SeparP")->rect, QRect(800, 800, 10200, 30));
    }

    // Each row gives the header lines, bold flags, alignment, border flag, the controls expected
    // shown, the border height (0 when unchecked) and the top returned for the next step. That top
    // equals HeaderHeight: 1, 2, 3 and 6 lines give 550, 870, 1190 and 2150. The border is 60
    // less, 1130 and 2090. Names join Id, the line number, C or L, and B when bold. Only
    // upper-case L aligns left. Lines up to NbIdLines show even when empty; with no lines, even
    // the border stays hidden.
    void textHeader_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("bold");
        QTest::addColumn<QString>("align");
        QTest::addColumn<bool>("border");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("printTop");

        QTest::newRow("lines 1 and 3, border")
            << QStringList{"Hotel", "", "Street"} << "ONONNNN"
            << "C" << true << QStringList{"Bordure", "Id1CB", "Id2C", "Id3CB"} << 1130 << 1190;
        QTest::newRow("no lines, border") << QStringList{} << "ONONNNN"
                                          << "C" << true << QStringList{} << 0 << 0;
        QTest::newRow("left, bold second line, no border")
            << QStringList{"A", "B"} << "NONNNNN"
            << "L" << false << QStringList{"Id1L", "Id2LB"} << 0 << 870;
        QTest::newRow("lower-case l is centred") << QStringList{"A"} << "NNNNNNN"
                                                 << "l" << false << QStringList{"Id1C"} << 0 << 550;
        QTest::newRow("six lines")
            << QStringList{"1", "2", "3", "4", "5", "6"} << "NNNNNNO"
            << "" << true << QStringList{"Bordure", "Id1C", "Id2C", "Id3C", "Id4C", "Id5C", "Id6C"}
            << 2090 << 2150;
        QTest::newRow("a blank line counts") << QStringList{" "} << "NNNNNNN"
                                             << "C" << false << QStringList{"Id1C"} << 0 << 550;
    }
    // Each shown line sits 320 below the one before it, starting at 100, and its caption is the
    // typed line. The line number is the digit after Id.
    void textHeader() {
        QFETCH(QStringList, lines);
        QFETCH(QString, bold);
        QFETCH(QString, align);
        QFETCH(bool, border);
        QFETCH(QStringList, shown);
        QFETCH(int, frame);
        QFETCH(int, printTop);
        Report r = design("InvoiceRpt");
        const InvoicePrintInputs in = textHeaderInputs(lines, bold, align, border);
        QCOMPARE(headerStep(r, in), printTop);
        QCOMPARE(visibleHeaderFamily(r), shown);
        // Rows with a frame of 0 have no border to measure.
        if (frame)
            QCOMPARE(head(r, "Bordure").Height, frame);
        for (const QString &name : shown)
            if (name.startsWith(QLatin1String("Id"))) {
                const int n = name.mid(2, 1).toInt();
                QCOMPARE(head(r, name).Top, 100 + 320 * (n - 1));
                QCOMPARE(head(r, name).Caption, lines.value(n - 1));
            }
    }

    // With a readable picture the step returns 1800 and shows the border and logo. A missing file,
    // or one that does not decode, returns 1600 and shows neither.
    void pictureHeader_data() {
        QTest::addColumn<QString>("file"); // "", "missing", "damaged", "good"
        QTest::addColumn<int>("printTop");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("picture") << "good" << 1500 + 300 << QStringList{"Bordure", "Logo"};
        QTest::newRow("missing") << "missing" << 1500 + 100 << QStringList{};
        QTest::newRow("damaged") << "damaged" << 1500 + 100 << QStringList{};
    }
    void pictureHeader() {
        QFETCH(QString, file);
        QFETCH(int, printTop);
        QFETCH(QStringList, shown);
        QTemporaryDir dir;
        InvoicePrintInputs in;
        in.HeaderType = QStringLiteral("I");
        in.PictHeight = 1500;
        in.PictWidth = 6000;
        in.HeaderHeight = 1600;
        in.LogoPath = dir.filePath("QuendalimbarHead.bmp");
        // The good file is a 400 by 100 red bitmap. The damaged one starts like a bitmap but holds
        // no picture.
        if (file == QLatin1String("good")) {
            QImage image(400, 100, QImage::Format_RGB32);
            image.fill(Qt::red);
            QVERIFY(image.save(in.LogoPath, "BMP"));
        } else if (file == QLatin1String("damaged")) {
            QFile f(in.LogoPath);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("BM not a picture");
        }
        Report r = design("InvoiceRptGrp");
        QCOMPARE(headerStep(r, in), printTop);
        QCOMPARE(visibleHeaderFamily(r), shown);
        // The logo sits at 100,100 at the given picture width and height and keeps the image's own
        // pixel size. The border grows to 1700, 200 more than the picture.
        if (!shown.isEmpty()) {
            const ReportControl &logo = head(r, "Logo");
            QCOMPARE(QRect(logo.Left, logo.Top, logo.Width, logo.Height),
                     QRect(100, 100, 6000, 1500));
            QCOMPARE(logo.Picture.size(), QSize(400, 100));
            QCOMPARE(head(r, "Bordure").Height, 1700);
        }
    }

    // On preprinted paper the step returns the header height unchanged and shows none of the
    // header controls.
    void preprintedPaperShowsNothing() {
        Report r = design("InvoiceRpt");
        InvoicePrintInputs in;
        in.HeaderType = QStringLiteral("P");
        in.HeaderHeight = 2880;
        QCOMPARE(headerStep(r, in), 2880);
        QVERIFY(visibleHeaderFamily(r).isEmpty());
    }

    // An empty invNb hides the number. A negative one shows its digits without the sign or
    // padding. A positive one is padded to eight digits, and nine digits stay as they are. further
    // counts the 320 rows added below the customer; a split resource, a comment and a bracketed
    // remark each add one, so the French row adds 3. The remark text between a [ and the first ]
    // after it becomes the customer comment. Empty brackets still add a row with an empty caption,
    // while reversed or unclosed brackets add none.
    void identification_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("invNb");
        QTest::addColumn<bool>("group");
        QTest::addColumn<QString>("headId");
        QTest::addColumn<QString>("splitResource");
        QTest::addColumn<QString>("comment");
        QTest::addColumn<QString>("remark");
        QTest::addColumn<QString>("number"); // caption of InvoiceNb; empty: hidden
        QTest::addColumn<QString>("res1");
        QTest::addColumn<QString>("fromTo");
        QTest::addColumn<int>("further");
        QTest::addColumn<QString>("customerComment"); // "-": none

        QTest::newRow("never saved") << 0 << "" << false << ""
                                     << ""
                                     << ""
                                     << ""
                                     << ""
                                     << "R12"
                                     << "From : 01/03/2007  To : 05/03/2007" << 0 << "-";
        QTest::newRow("waiting") << 0 << "-7" << false << ""
                                 << ""
                                 << ""
                                 << ""
                                 << "Invoice number : 7"
                                 << "R12"
                                 << "From : 01/03/2007  To : 05/03/2007" << 0 << "-";
        QTest::newRow("posted") << 0 << "123" << false << ""
                                << ""
                                << ""
                                << ""
                                << "Invoice number : 00000123"
                                << "R12"
                                << "From : 01/03/2007  To : 05/03/2007" << 0 << "-";
        QTest::newRow("nine digits") << 0 << "123456789" << false << ""
                                     << ""
                                     << ""
                                     << ""
                                     << "Invoice number : 123456789"
                                     << "R12"
                                     << "From : 01/03/2007  To : 05/03/2007" << 0 << "-";
        QTest::newRow("French, split, comment, remark")
            << 1000 << "5" << false << ""
            << "R14"
            << "Thanks"
            << "note [VIP guest] end"
            << "Facture numéro : 00000005"
            << "R12"
            << "Du : 01/03/2007  Au : 05/03/2007" << 3 << "VIP guest";
        // For a group, Res1 names the group head: L gives the customer, A gives the agent, and an
        // unknown head leaves it empty. The period comes from the group dates, and the split
        // resource adds no row.
        QTest::newRow("group of several resources")
            << 0 << "-2" << true << "L"
            << "R14"
            << ""
            << ""
            << "Invoice number : 2"
            << "Group : Customer"
            << "From : 02/03/2007  To : 09/03/2007" << 0 << "-";
        QTest::newRow("group through an agent") << 1000 << "-2" << true << "A"
                                                << ""
                                                << ""
                                                << ""
                                                << "Facture numéro : 2"
                                                << "Groupe : Agent"
                                                << "Du : 02/03/2007  Au : 09/03/2007" << 0 << "-";
        QTest::newRow("group head unread") << 0 << "-2" << true << ""
                                           << ""
                                           << ""
                                           << ""
                                           << "Invoice number : 2"
                                           << ""
                                           << "From : 02/03/2007  To : 09/03/2007" << 0 << "-";
        QTest::newRow("empty brackets") << 0 << "1" << false << ""
                                        << ""
                                        << ""
                                        << "a [] b"
                                        << "Invoice number : 00000001"
                                        << "R12"
                                        << "From : 01/03/2007  To : 05/03/2007" << 1 << "";
        QTest::newRow("brackets reversed") << 0 << "1" << false << ""
                                           << ""
                                           << ""
                                           << "a ] [b]"
                                           << "Invoice number : 00000001"
                                           << "R12"
                                           << "From : 01/03/2007  To : 05/03/2007" << 0 << "-";
        QTest::newRow("no closing bracket") << 0 << "1" << false << ""
                                            << ""
                                            << ""
                                            << "a [b"
                                            << "Invoice number : 00000001"
                                            << "R12"
                                            << "From : 01/03/2007  To : 05/03/2007" << 0 << "-";
    }
    void identification() {
        QFETCH(int, lg);
        QFETCH(QString, invNb);
        QFETCH(bool, group);
        QFETCH(QString, headId);
        QFETCH(QString, splitResource);
        QFETCH(QString, comment);
        QFETCH(QString, remark);
        QFETCH(QString, number);
        QFETCH(QString, res1);
        QFETCH(QString, fromTo);
        QFETCH(int, further);
        QFETCH(QString, customerComment);

        InvoicePrintInputs in;
        in.Id_Lg = lg;
        in.InvNb = invNb;
        in.InvDate = QDate(2007, 3, 6);
        in.Place = QStringLiteral("Brest");
        in.Nom = QStringLiteral("Martin");
        in.Resource = QStringLiteral("R12");
        in.DtFrom = QStringLiteral("01/03/2007");
        in.DtTo = QStringLiteral("05/03/2007");
        in.ResourceS = splitResource;
        in.DtFromS = splitResource.isEmpty() ? QString() : QStringLiteral("05/03/2007");
        in.DtToS = splitResource.isEmpty() ? QString() : QStringLiteral("08/03/2007");
        in.groupInvoice = group;
        in.groupHeadId = headId;
        in.GrpDtFrom = QStringLiteral("02/03/2007");
        in.GrpDtTo = QStringLiteral("09/03/2007");
        in.Comment = comment;
        in.Remark = remark;

        Report r = design("InvoiceRpt");
        // s is the top handed on by the header step; every control checked sits at a fixed offset
        // below it.
        const int s = 550;
        int printTop = s;
        identificationStep(r, in, printTop);
        // printTop moves on by 320 per added row, so the column heads that follow start below
        // them.
        QCOMPARE(printTop, s + 320 * further);
        const ReportControl &nb = head(r, "InvoiceNb");
        QCOMPARE(nb.Visible, !number.isEmpty());
        if (!number.isEmpty()) {
            QCOMPARE(nb.Caption, number);
            QCOMPARE(nb.Top, 200 + s);
        }
        QCOMPARE(head(r, "PlaceDate").Caption,
                 "Brest " + QLocale::system().toString(in.InvDate, QLocale::LongFormat));
        QCOMPARE(head(r, "Custumer").Caption, QStringLiteral("Martin"));
        QCOMPARE(head(r, "Custumer").Top, 800 + s);
        QCOMPARE(head(r, "Res1").Caption, res1);
        QCOMPARE(head(r, "FromTo").Caption, fromTo);
        QCOMPARE(head(r, "FromTo").Top, 800 + s);
        QCOMPARE(head(r, "SeparP").Top, s);
        QCOMPARE(head(r, "BorderC").Top, 630 + s);
        // The customer border starts 630 below the top and grows by 320 per added row from 525.
        QCOMPARE(head(r, "BorderC").Height, 525 + 320 * further);
        // A split resource is shown only on an invoice that is not a group.
        const bool split = !group && !splitResource.isEmpty();
        if (split) {
            QCOMPARE(head(r, "Res2").Caption, splitResource);
            QCOMPARE(head(r, "Res2").Top, 795 + s + 320);
        }
        if (!comment.isEmpty()) {
            QVERIFY(head(r, "Comment_All").Visible);
            // The comment goes one row below the customer, or two rows when the split resource
            // takes the first.
            QCOMPARE(head(r, "Comment_All").Top, 810 + s + 320 * (split ? 2 : 1));
        }
        QCOMPARE(head(r, "Comment_Customer").Visible, customerComment != QLatin1String("-"));
        if (customerComment != QLatin1String("-")) {
            QCOMPARE(head(r, "Comment_Customer").Caption, customerComment);
            QCOMPARE(head(r, "Comment_Customer").Top, 795 + s + 320 * further);
        }
    }

    // With no resource, the period caption stays empty at its usual place, 800 below a top of 0.
    // With no place, the place-and-date caption begins with the space that separates them.
    void cashSaleKeepsItsPeriodEmpty() {
        InvoicePrintInputs in;
        in.Nom = QStringLiteral("Cash sale");
        in.Resource = QStringLiteral("");
        Report r = design("InvoiceRpt");
        int printTop = 0;
        identificationStep(r, in, printTop);
        QCOMPARE(head(r, "FromTo").Caption, QString());
        QCOMPARE(head(r, "FromTo").Top, 800);
        QCOMPARE(head(r, "PlaceDate").Caption.left(1), QStringLiteral(" "));
    }

    // Gives the column heads per language; the second row of modifier heads is filled only when
    // modifiers are asked for.
    void columnHeads_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<bool>("modifiers");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::newRow("English") << 0 << false << QStringList{"Designation", "From",       "To",
                                                              "Quantity",    "Unit Price", "Price"}
                                 << QStringList{};
        QTest::newRow("English with modifiers")
            << 0 << true
            << QStringList{"Designation", "From", "To", "Quantity", "Unit Price", "Price"}
            << QStringList{"  # Modifiers", "Fixed", "Rate", "Amount", "Included", "Not Included"};
        QTest::newRow("French with modifiers")
            << 1000 << true
            << QStringList{"Désignation", "Du", "Au", "Quantité", "Prix unitaire", "Prix"}
            << QStringList{"  # Modificateurs", "Forfait", "Taux",
                           "Montant",           "Compris", "Non Compris"};
    }
    // Heads sit 1350 below the top passed in, and modifier heads 1795 below it. With modifiers,
    // LV3 grows from 450 to 850 and the lower separator is shown.
    void columnHeads() {
        QFETCH(int, lg);
        QFETCH(bool, modifiers);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        Report r = design("InvoiceRptGrp");
        InvoicePrintInputs in;
        in.Id_Lg = lg;
        const int s = 870;
        columnHeadStep(r, in, s, modifiers);
        const QStringList firstNames = {"LbDesignation", "LbFrom",   "LbTo",
                                        "LbQuantity",    "LbUPrice", "LbPrice"};
        const QStringList secondNames = {"LbModificateur", "LbFixed",    "LbRate",
                                         "LbAmount",       "LbIncluded", "LbNotIncluded"};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(head(r, firstNames[i]).Caption, first[i]);
            QCOMPARE(head(r, firstNames[i]).Top, 1350 + s);
            QCOMPARE(head(r, secondNames[i]).Visible, modifiers);
            if (modifiers) {
                QCOMPARE(head(r, secondNames[i]).Caption, second[i]);
                QCOMPARE(head(r, secondNames[i]).Top, 1795 + s);
            }
        }
        QCOMPARE(head(r, "SeparD").Top, 1215 + s);
        QCOMPARE(head(r, "BorderD").Top, 1250 + s);
        QCOMPARE(head(r, "SeparM").Top, 1695 + s);
        QCOMPARE(head(r, "LV3").Top, 1245 + s);
        QCOMPARE(head(r, "LV3").Height, modifiers ? 850 : 450);
        QCOMPARE(head(r, "SeparLig").Visible, modifiers);
        if (modifiers)
            QCOMPARE(head(r, "SeparLig").Top, 2080 + s);
        // The band grows to hold the moved heads.
        QCOMPARE(bandHeight(*r.section("PageHeader")), (modifiers ? 2110 : 1725) + s);
    }

    void linesPerPage() {
        // The designs' own heights: 32 lines plain, 31 grouped.
        QCOMPARE(invoiceLinesPerPage(design("InvoiceRpt"), false), 32);
        QCOMPARE(invoiceLinesPerPage(design("InvoiceRptGrp"), true), 31);
        // A page header grown by the steps leaves fewer lines.
        Report r = design("InvoiceRpt");
        columnHeadStep(r, InvoicePrintInputs(), 1190, true);
        // The grown page header is 2110 + 1190 = 3300. With another 540 taken off, 14840 leaves
        // 11000, which holds 28 details bands of 390.
        QCOMPARE(invoiceLinesPerPage(r, false), (14840 - (2110 + 1190 + 540)) / 390);
    }

    void footer_data() {
        QTest::addColumn<QString>("line7");
        QTest::addColumn<QString>("bold");
        QTest::addColumn<QString>("align");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QStringList>("shown"); // empty: the band stays hidden
        QTest::newRow("one page, no line 7") << ""
                                             << "NNNNNNN"
                                             << "C" << 1 << QStringList{};
        QTest::newRow("two pages, no line 7")
            << ""
            << "NNNNNNN"
            << "C" << 2 << QStringList{"PgNum", "PgSlash", "PgNb"};
        QTest::newRow("one page, line 7 bold") << "mail"
                                               << "NNNNNNO"
                                               << "C" << 1 << QStringList{"Id7CB"};
        QTest::newRow("three pages, line 7 left")
            << "mail"
            << "NNNNNNN"
            << "L" << 3 << QStringList{"PgNum", "PgSlash", "PgNb", "Id7L"};
    }
    void footer() {
        QFETCH(QString, line7);
        QFETCH(QString, bold);
        QFETCH(QString, align);
        QFETCH(int, pages);
        QFETCH(QStringList, shown);
        Report r = design("InvoiceRpt");
        footerStep(r, textHeaderInputs({"", "", "", "", "", "", line7}, bold, align, false), pages);
        const ReportSection &f = *r.section("PageFooter");
        QCOMPARE(f.Visible, !shown.isEmpty());
        QStringList visible;
        for (const ReportControl &c : f.controls)
            if (c.Visible)
                visible << c.name;
        QCOMPARE(visible, shown);
        // The line-7 control is the last one shown, after the page-number controls.
        if (!line7.isEmpty())
            QCOMPARE(f.control(shown.last())->Caption, line7);
    }

    // All rows use French captions. 180.00 less 180.00 prints 0 followed by the symbol. 180 under
    // only-if prints bare with the symbol before it. 180.00 - 200.50 gives -20.50, and 180.00 -
    // 0.25 gives 179.75 with no symbol. The 999 on the type-5 line is not counted.
    void balance_data() {
        QTest::addColumn<InvoiceLines>("grid");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("onlyIfDec");
        QTest::addColumn<QString>("total");
        QTest::newRow("zero balance")
            << InvoiceLines{service(), payment("-180.00")} << "EUR" << false << false << "0EUR";
        QTest::newRow("whole, only if decimals")
            << InvoiceLines{service()} << "EUR" << true << true << "EUR180";
        QTest::newRow("whole, always decimals")
            << InvoiceLines{service()} << "EUR" << false << false << "180.00EUR";
        QTest::newRow("negative balance")
            << InvoiceLines{service(), payment("-200.50")} << "$" << true << true << "$-20.50";
        QTest::newRow("no symbol")
            << InvoiceLines{service(), payment("-0.25")} << "" << false << true << "179.75";
        QTest::newRow("lines above type 3 do not count")
            << InvoiceLines{service(), InvoiceLine{{"TOTAL", "", "", "", "", "999", "", "5", ""}}}
            << "" << false << true << "180";
    }
    void balance() {
        QFETCH(InvoiceLines, grid);
        QFETCH(QString, symbol);
        QFETCH(bool, before);
        QFETCH(bool, onlyIfDec);
        QFETCH(QString, total);
        InvoicePrintInputs in;
        in.style.Symbol = symbol;
        in.style.SymbolBefore = before;
        in.Id_Lg = 1000;
        Report r = design("InvoiceRpt");
        in.style.formats.OnlyIfDecExist = onlyIfDec;
        // The balance text comes from invoiceTotalOf over the grid with the same style; totalStep
        // then writes it into the report footer.
        totalStep(r, in, invoiceTotalOf(grid, in.style).InvTotalText);
        QCOMPARE(at(r, "ReportFooter", "LbTotal").Caption, QStringLiteral("SOLDE"));
        QCOMPARE(at(r, "ReportFooter", "Total").Caption, total);
    }

    void longInvoiceHasPageNumbers_data() {
        QTest::addColumn<QString>("groups");
        // Only the grouped case, O, is expected to place a group total.
        QTest::newRow("plain") << "N";
        QTest::newRow("grouped") << "O";
    }
    // 70 service lines of 180.00 plus a modifier and a payment run past one page. The balance, 70
    // × 180.00 - 50.00 = 12,550, prints once on the last page. The grouped layout also prints
    // 12,600.00, the sum of the 70 service lines.
    void longInvoiceHasPageNumbers() {
        QFETCH(QString, groups);
        InvoicePlan plan;
        InvoicePrintInputs in = textHeaderInputs({"Hotel", "Street"}, "ONNNNNN", "C", true);
        in.PrintGroups = groups;
        in.InvNb = QStringLiteral("-3");
        in.Nom = QStringLiteral("Martin");
        for (int i = 0; i < 70; ++i)
            in.grid << service(QStringLiteral("Room %1").arg(i));
        in.grid << modifier() << payment();
        const InvoiceLayout layout = layOutInvoice(plan.station, true, in);
        QVERIFY2(layout.ok(), qPrintable(layout.error + layout.dataStatus.message));
        QVERIFY(layout.pageCount >= 2);
        QCOMPARE(layout.pages.pageCount, layout.pageCount);
        // The Report table ends with 72 rows, as many as the grid has lines.
        QCOMPARE(plan.scalar("SELECT count(*) FROM Report").toInt(), 72);
        for (int page = 0; page < layout.pages.pageCount; ++page) {
            // Every page has its header, its heads and its page number of the whole.
            QVERIFY(layout.pages.find("Id1CB", page));
            QVERIFY(layout.pages.find("LbModificateur", page));
            QCOMPARE(layout.pages.find("PgNum", page)->text, QString::number(page + 1));
            QCOMPARE(layout.pages.find("PgNb", page)->text,
                     QString::number(layout.pages.pageCount));
            // Nothing runs into the page footer.
            const int footerTop = layout.pages.find("PgNum", page)->rect.top() - 45;
            for (const PlacedElement &e : layout.pages.onPage(page))
                if (e.section != QLatin1String("PageFooter"))
                    QVERIFY2(e.rect.bottom() <= footerTop, qPrintable(e.name));
        }
        // The balance once, on the last page.
        QCOMPARE(layout.pages.find("Total")->page, layout.pages.pageCount - 1);
        QCOMPARE(layout.pages.find("Total")->text, QStringLiteral("12,550"));
        if (groups == QLatin1String("O")) {
            const PlacedElement *totals = layout.pages.find("TotalGroup");
            QVERIFY(totals);
            QCOMPARE(totals->text, QStringLiteral("12,600.00"));
        }
    }

    // A service and a payment fit on one page, so no page number is placed. The page size of 31
    // lines matches the grouped design chosen by O.
    void shortInvoiceHasNoFooter() {
        InvoicePlan plan;
        InvoicePrintInputs in;
        in.PrintGroups = QStringLiteral("O");
        in.grid << service() << payment();
        const InvoiceLayout layout = layOutInvoice(plan.station, true, in);
        QVERIFY(layout.ok());
        QCOMPARE(layout.pages.pageCount, 1);
        QVERIFY(!layout.pages.find("PgNum"));
        QCOMPARE(layout.pageSize, 31);
    }
};
QDL_TEST(InvoiceReport)

#include "tst_InvoiceReport.moc"
