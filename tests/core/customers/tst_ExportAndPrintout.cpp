// The export file of a list, byte for byte, and the lines of the printed lists.
#include "TestMain.h"

#include "CustomerPlan.h"
#include "core/customers/CustomerExport.h"
#include "core/customers/ListPrintout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qdl;
using namespace qdltest;

// Each slot builds its own plan or temporary folder, so the slots share no state and can run in
// any order.
class ExportAndPrintout : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Four customers go in; the fourth call's extra argument puts Tours in the agents list, since
    // Tours shows in the agents file and not in the customers file. Entries come back sorted by
    // name: Adams, Müller, Zoë.
    void exportBytes() {
        CustomerPlan plan;
        plan.addCustomer(QStringLiteral("Müller"), QStringLiteral("m@x.de"),
                         QStringLiteral("Paid late\r\nNoisy"));
        // Null email and remark export as empty fields, so Adams's line is the name followed by
        // two separators with nothing between them.
        plan.addCustomer(QStringLiteral("Adams"), QVariant(), QVariant());
        // The backslash in the name is written as it stands, so Zoë's line looks as if it had one
        // field more than the others.
        plan.addCustomer(QString::fromUtf8("Zoë \\ Œil"), QString(),
                         QString::fromUtf8("Tab\there \u20ac5 \U0001F600 \u015Ei"));
        plan.addCustomer(QStringLiteral("Tours"), QVariant(), QStringLiteral("x"),
                         QStringLiteral("A"));
        QVERIFY2(plan.planOk(), qPrintable(plan.planError()));
        QList<CustomerEntry> entries;
        QVERIFY(readCustomerList(plan.connection(), ListKind::Customers, entries).ok());

        QTemporaryDir dir;
        // Starting at -1 proves that the export wrote the count of altered entries, since every
        // real count is 0 or more.
        int altered = -1;
        // With 0 as the third argument the customers' file takes its English name; the error
        // pointer is null because success is expected.
        QVERIFY(Customer_Export(dir.path(), ListKind::Customers, 0, entries, nullptr, &altered));
        QCOMPARE(altered, 1); // Zoë's remark: the emoji and the S with cedilla
        QFile f(dir.filePath(QStringLiteral("Qdl_Customers.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Windows-1252 (ü FC, ë EB, Œ 8C, € 80), one "?" for each character it cannot hold,
        // CR LF after each line, the remark's tab left out and its line break as ";".
        QCOMPARE(f.readAll(), QByteArray("Adams \\  \\ \r\n"
                                         "M\xFCller \\ m@x.de \\ Paid late;Noisy\r\n"
                                         "Zo\xEB \\ \x8Cil \\  \\ Tabhere \x80"
                                         "5 ? ?i\r\n"));
        // Only the file named for the given value is written, never both names at once.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Qdl_Clients.txt"))));

        // Agents whatever the language; the French customers' file beside the English one.
        QVERIFY(readCustomerList(plan.connection(), ListKind::Agents, entries).ok());
        // With 1000 the agents' file keeps the same name.
        QVERIFY(Customer_Export(dir.path(), ListKind::Agents, 1000, entries, nullptr, &altered));
        // Tours holds only characters that Windows-1252 can hold, so no entry counts as altered.
        QCOMPARE(altered, 0);
        QFile agents(dir.filePath(QStringLiteral("Qdl_Agents.txt")));
        QVERIFY(agents.open(QIODevice::ReadOnly));
        QCOMPARE(agents.readAll(), QByteArray("Tours \\  \\ x\r\n"));
        // The name for customers with 1000 can be asked for without writing anything.
        QCOMPARE(exportFileName(ListKind::Customers, 1000), QStringLiteral("Qdl_Clients.txt"));
    }

    // The target folder does not exist. The export must fail with an error text and must not
    // create that folder or any file in its parent.
    void exportFailureLeavesNoHalfFile() {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("gone"));
        QString error;
        // The altered-count argument is left at its default; only the error text is read back.
        QVERIFY(!Customer_Export(missing, ListKind::Customers, 0, {CustomerEntry()}, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());

        // A folder in the way of the file: the export fails and the folder stays.
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Qdl_Agents.txt")));
        // A directory holding the export's file name makes the write fail, and the directory is
        // neither removed nor replaced.
        QVERIFY(!Customer_Export(dir.path(), ListKind::Agents, 0, {CustomerEntry()}, &error));
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList({"Qdl_Agents.txt"}));
    }

    // Remarks wrap at 71 characters, so 72 gives a full line and then one "x". CR LF starts a new
    // line, so a leading or doubled break gives an empty line. An empty remark gives no lines at
    // all, not one empty line.
    void remarkLines_data() {
        QTest::addColumn<QString>("remark");
        QTest::addColumn<bool>("keepTabs");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << true << QStringList();
        QTest::newRow("71 characters") << QString(71, 'x') << true << QStringList{QString(71, 'x')};
        QTest::newRow("72 characters")
            << QString(72, 'x') << true << QStringList{QString(71, 'x'), "x"};
        QTest::newRow("two lines")
            << "Paid late\r\nNoisy" << true << QStringList{"Paid late", "Noisy"};
        QTest::newRow("starts with a line break") << "\r\nLate" << true << QStringList{"", "Late"};
        QTest::newRow("two breaks in a row") << "a\r\n\r\nb" << true << QStringList{"a", "", "b"};
        QTest::newRow("tab kept") << "a\tb" << true << QStringList{"a\tb"};
        // With keepTabs false the tab is dropped and nothing takes its place, which matches the
        // export's treatment of Zoë's remark.
        QTest::newRow("tab left out") << "a\tb" << false << QStringList{"ab"};
    }
    void remarkLines() {
        QFETCH(QString, remark);
        QFETCH(bool, keepTabs);
        QFETCH(QStringList, lines);
        QCOMPARE(remarkPrintLines(remark, keepTabs), lines);
    }

    // Rows are numbered from 1. Without a selection every row prints and top is ignored. With one,
    // printing starts at top and covers at most 18 rows: 5 gives 5 + 18 - 1 = 22, and 20 would
    // reach 37, so it stops at the count, 30.
    void printedRows_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::newRow("all") << 30 << false << 5 << 1 << 30;
        QTest::newRow("18 entries, selection") << 18 << true << 1 << 1 << 18;
        QTest::newRow("30 entries from row 5") << 30 << true << 5 << 5 << 22;
        QTest::newRow("30 entries from row 20") << 30 << true << 20 << 20 << 30;
    }
    void printedRows() {
        QFETCH(int, count);
        QFETCH(bool, selection);
        QFETCH(int, top);
        QFETCH(int, first);
        QFETCH(int, last);
        QCOMPARE(qdl::printedRows(count, selection, top), std::make_pair(first, last));
    }

    // Smith's remark has two lines, Brown's is empty. The counts allow seven lines before the
    // entries, four for Smith and two for Brown.
    void printoutLayout() {
        const QList<ListPrintRow> rows = {{"Smith", "s@x.org", "Late\r\nCash"}, {"Brown", "", ""}};
        const QList<PrintedLine> customers =
            listPrintout(ListPrintStyle::Customers, QStringLiteral("CUSTOMER :  1/2/26"), rows);
        QCOMPARE(customers.size(), 7 + 4 + 2);
        // The heading line is printed at size 12 and starts at column 9.
        QCOMPARE(customers[4].fontSize, 12);
        QCOMPARE(customers[4].cells.value(0),
                 std::make_pair(9, QStringLiteral("CUSTOMER :  1/2/26")));
        // The rule line is 150 dashes wide.
        QCOMPARE(customers[3].cells.value(0).second, QString(150, '-'));
        // In the customers' layout the name sits at column 10 and the email at 40. Each remark
        // line then gets a line of its own at column 40.
        QCOMPARE(customers[8].cells,
                 (QList<std::pair<int, QString>>{{10, "Smith"}, {40, "s@x.org"}}));
        QCOMPARE(customers[9].cells, (QList<std::pair<int, QString>>{{40, "Late"}}));
        QCOMPARE(customers[10].cells, (QList<std::pair<int, QString>>{{40, "Cash"}}));

        const QList<PrintedLine> black =
            listPrintout(ListPrintStyle::BlackList, QStringLiteral("BLACK LIST : "), rows);
        QCOMPARE(black.size(), 7 + 3 + 2);
        // The black list has no email column: the first remark line shares the name's line at
        // column 45, so Smith takes one line fewer, 3 instead of 4.
        QCOMPARE(black[8].cells, (QList<std::pair<int, QString>>{{10, "Smith"}, {45, "Late"}}));
        QCOMPARE(black[9].cells, (QList<std::pair<int, QString>>{{45, "Cash"}}));
        // An empty remark leaves Brown's line with the name as its only cell.
        QCOMPARE(black[11].cells, (QList<std::pair<int, QString>>{{10, "Brown"}}));
    }
};

QDL_TEST(ExportAndPrintout)
#include "tst_ExportAndPrintout.moc"
