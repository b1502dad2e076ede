// The board's print entry of the main window, on a plan made through its New entry.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/platform/db/Db.h"
#include "gui/board/Board.h"
#include "gui/shell/Planning.h"

#include <QFile>
#include <QProcess>

using namespace qdltest;

class MainWindowPrint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void printEntryPrintsEveryPage() {
        MainWindowStation s;
        s.setIni("Reservation", "Updating", "O");
        s.setIni("ScreenDrawing", "ResNb", "10");
        qdl::Planning w(s.g);
        QVERIFY(w.Form_Load());
        w.Today_GotFocus();
        // The New entry consumes the queued file path and the Yes answer; leftover answers are
        // cleared so they cannot answer later prompts.
        s.dialogs.files.enqueue(s.folder.file("Hotel"));
        s.messages.answers.enqueue(qdl::MsgAnswer::Yes);
        entry(&w, "M_New")->trigger();
        s.messages.answers.clear();
        QVERIFY(s.g.DB_Open);

        {
            // A separate update connection adds the resources, and the block ends its lifetime
            // before the screen is redrawn from the file.
            qdl::ConnectionPtr writer = qdl::Connection::open(s.g.DF_nom, qdl::ConnectMode::Update);
            QVERIFY(writer);
            for (int i = 0; i < 23; ++i)
                QVERIFY(writer->execute("INSERT INTO Resource (Resource, Color, \"Order\") "
                                        "VALUES (?, 0, ?)",
                                        {QStringLiteral("Suite %1").arg(i + 1), 100 + i}));
        }
        w.Redraw_Screen("R");
        QCOMPARE(s.g.Nam_Nb, 10);
        // This is ceiling division by the ten rows per page; with Nb_Res at 23, (23 + 9) / 10
        // gives 3 pages.
        const int pages = (s.g.Nb_Res + 9) / 10;
        QVERIFY(pages >= 3);

        s.dialogs.pdfPath = s.folder.file("board.pdf");
        s.dialogs.printers.enqueue({true, false});
        entry(&w, "M_Print")->trigger();
        QVERIFY(s.g.Flg_OkCl);

        QProcess p;
        p.start("pdftotext", {s.dialogs.pdfPath, "-"});
        QVERIFY(p.waitForFinished(60000));
        // pdftotext ends each page with a form feed, so the text after the last one is empty and
        // is dropped below.
        QStringList text = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
        if (text.last().trimmed().isEmpty())
            text.removeLast();
        QCOMPARE(text.size(), pages);
        for (const QString &page : text)
            QVERIFY(page.contains("11/12/2026"));
        // The last resource inserted must land on the final page.
        QVERIFY(text.last().contains("Suite 23"));
        // The print date label shows only while printing, and it is hidden again afterwards.
        QVERIFY(!w.board()->model.Lbl_PrintDate.Visible);
        QCOMPARE(s.g.r, 0);
        w.M_Exit_Click();
    }
};

QDL_TEST(MainWindowPrint)
#include "tst_MainWindowPrint.moc"
