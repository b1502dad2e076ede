// The print dialogue: the printer box's choices, the flags it reports and the orientation it
// asks for.
#include "TestMain.h"

#include "Fixtures.h"
#include "core/state/GlobalState.h"
#include "gui/platform/PrintDialogue.h"
#include "gui/platform/PrinterOrientation.h"

#include <QPageLayout>
#include <QPrinter>

using namespace qdl;
using namespace qdltest;

namespace {

// Records the operations asked of the orientation, and does them.
class RecordingOrientation : public PrinterOrientation {
public:
    void Method1(QPrinter &printer) override {
        calls.append(1);
        PrinterOrientation::Method1(printer);
    }
    void Method3(QPrinter &printer) override {
        calls.append(3);
        PrinterOrientation::Method3(printer);
    }
    QList<int> calls;
};

} // namespace

class PrintDialogue : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void choices_data() {
        QTest::addColumn<bool>("lockSelection");
        QTest::addColumn<bool>("setPortrait");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("selectionOnly");
        QTest::addColumn<bool>("okCl");
        QTest::addColumn<bool>("isSelection");
        QTest::addColumn<QList<int>>("calls");

        QTest::newRow("picture, selection kept")
            << false << false << true << true << true << true << QList<int>{1};
        QTest::newRow("picture, all pages")
            << false << false << true << false << true << false << QList<int>{1};
        QTest::newRow("list, selection locked")
            << true << true << true << false << true << false << QList<int>{3};
        QTest::newRow("list, selection offered")
            << false << true << true << true << true << true << QList<int>{3};
        // A box that offers no selection cannot report one.
        QTest::newRow("locked box answering selection")
            << true << false << true << true << true << false << QList<int>{1};
        QTest::newRow("cancelled")
            << false << false << false << false << false << false << QList<int>{};
        QTest::newRow("cancelled list")
            << true << true << false << false << false << false << QList<int>{};
    }
    void choices() {
        QFETCH(bool, lockSelection);
        QFETCH(bool, setPortrait);
        QFETCH(bool, accepted);
        QFETCH(bool, selectionOnly);
        QFETCH(bool, okCl);
        QFETCH(bool, isSelection);
        QFETCH(QList<int>, calls);

        ScriptedDialogs dialogs;
        dialogs.printers.enqueue({accepted, selectionOnly});
        RecordingOrientation orientation;
        QCOMPARE(&PrinterOrientation::current(), &orientation);

        Global_State g;
        g.Lock_Selection = lockSelection;
        g.Set_Portrait = setPortrait;
        g.Flg_OkCl = !okCl; // both results are set on every path
        g.Is_It_Selection = !isSelection;
        QPrinter printer;
        // The orientation the box leaves is the one before: only the orientation call turns it.
        const QPageLayout::Orientation before =
            setPortrait ? QPageLayout::Landscape : QPageLayout::Portrait;
        printer.setPageOrientation(before);

        Print_Dialogue(g, printer, nullptr);

        QCOMPARE(g.Flg_OkCl, okCl);
        QCOMPARE(g.Is_It_Selection, isSelection);
        QCOMPARE(orientation.calls, calls);
        QCOMPARE(dialogs.printerOptions.size(), 1);
        QCOMPARE(dialogs.printerOptions[0].selectionEnabled, !lockSelection);
        // Without the lock the box opens with the selection chosen.
        QCOMPARE(printer.printRange(), lockSelection ? QPrinter::AllPages : QPrinter::Selection);
        const QPageLayout::Orientation after =
            !okCl ? before : (setPortrait ? QPageLayout::Portrait : QPageLayout::Landscape);
        QCOMPARE(printer.pageLayout().orientation(), after);
        // The flags the caller set are left as they were.
        QCOMPARE(g.Lock_Selection, lockSelection);
        QCOMPARE(g.Set_Portrait, setPortrait);
    }

    void orientationInstances() {
        // The program's instance is the latest made; when it ends the one before takes over, and
        // with none a process-wide one still answers.
        PrinterOrientation &fallback = PrinterOrientation::current();
        {
            PrinterOrientation first;
            QCOMPARE(&PrinterOrientation::current(), &first);
            {
                PrinterOrientation second;
                QCOMPARE(&PrinterOrientation::current(), &second);
            }
            QCOMPARE(&PrinterOrientation::current(), &first);
        }
        QCOMPARE(&PrinterOrientation::current(), &fallback);
        QPrinter printer;
        fallback.Method1(printer);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
        fallback.Method3(printer);
        QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
    }
};

QDL_TEST(PrintDialogue)
#include "tst_PrintDialogue.moc"
