// The picture header designer on real plans: first activation, save (text, picture and row
// together), the logo, the size and position dialogs, the changed flag, a save that fails, the
// capture and the print.
#include "TestMain.h"

#include "InvoicePlan.h"
#include "PlanHeld.h"
#include "core/strings/ResText.h"
#include "gui/invoice/CaptureHeader.h"
#include "gui/invoice/InvoiceHead.h"
#include "gui/invoice/InvoiceHeadMove.h"
#include "gui/invoice/InvoiceHeadResize.h"
#include "gui/platform/ScreenFit.h"
#include "gui/platform/WindowOpeners.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace qdl;
using namespace qdltest;

namespace {

// An updating station on a plan whose Header table is empty, the header files in its folder.
struct DesignerStation : InvoicePlan {
    DesignerStation() {
        withOptionsFile();
        g.Cnt_DB = station;
        g.DB_Open = true;
        g.Param_Update = QStringLiteral("O");
        g.RtfPath = folder.path() + "/QuendalimbarHead.rtf";
        g.LogoPath = folder.path() + "/QuendalimbarHead.bmp";
    }
    // Counts the rows in Header. The tests use 0 or 1 to tell whether the designer wrote its
    // default row or left the table alone.
    int headerRows() const { return scalar("SELECT count(*) FROM Header").toInt(); }
    // A stored row, its block at `left`, and both header files as a save left them.
    void storedHeader(int left) {
        // The stored row keeps the column order top, left, height, width, then the empty logo path
        // and a zero logo box. A QRect lists the same block as left, top, width, height.
        exec(QString("INSERT INTO Header (IdTop, IdLeft, IdHeight, IdWidth, LgPath, LgTop, LgLeft, "
                     "LgHeight, LgWidth) VALUES (200, %1, 2000, 8000, '', 0, 0, 0, 0)")
                 .arg(left));
        QFile rtf(g.RtfPath);
        QVERIFY(rtf.open(QIODevice::WriteOnly));
        rtf.write("<p>Stored</p>");
        rtf.close();
        // Writes a 40 x 10 red picture under the header picture's name, so the tests have bytes to
        // compare and can prove that a refused save or open leaves it alone.
        picture("QuendalimbarHead.bmp", 40, 10, Qt::red);
    }
    // Opens the designer as the options window's button does; `act` runs while it is shown.
    void open(const std::function<void(InvoiceHead &)> &act = {}) {
        // The handler is queued before the click, so it is ready when the modal dialog shows. The
        // designer is cast from the dialog the window queue hands back.
        if (act)
            windows.then([&](QDialog &d) { act(static_cast<InvoiceHead &>(d)); });
        OpenerContext context(g);
        InvoiceHead::CdHeaderImage_Click(context);
    }
    // Joins the nine columns in the table's order, starting with IdTop. coalesce turns a Null
    // LgPath into an empty field, so the default row reads "200,200,2000,8000,,0,0,0,0". A Null in
    // any other column makes the whole SQLite || result Null.
    QString row() const {
        return scalar("SELECT IdTop || ',' || IdLeft || ',' || IdHeight || ',' || IdWidth || ',' "
                      "|| coalesce(LgPath, '') || ',' || LgTop || ',' || LgLeft || ',' || "
                      "LgHeight || ',' || LgWidth FROM Header")
            .toString();
    }
    // A picture file `w` x `h` of one colour.
    QString picture(const QString &name, int w, int h, QColor colour = Qt::green) {
        // RGB32 gives a picture with no alpha, filled with one colour. QImage::save picks the
        // format from the name's suffix (.png, .bmp), and the full path is returned so it can be
        // queued for the file dialog.
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = folder.path() + "/" + name;
        image.save(path);
        return path;
    }
};

// Argument order is left, top, width, height, as in QRect. This is the inverse of the Header row,
// which stores top before left and height before width.
QRect rect(int left, int top, int width, int height) {
    return QRect(left, top, width, height);
}

} // namespace

// Each slot builds its own DesignerStation, so no row, file or queued answer carries over from one
// test to the next.
class InvoiceHeadTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstActivationStoresTheDefaultRow() {
        DesignerStation s;
        InvoiceHead w(s.g);
        w.show();
        QCOMPARE(s.headerRows(), 1);
        // The same default block appears as a row (top 200, left 200, height 2000, width 8000) and
        // as rect(200, 200, 8000, 2000), with the fields swapped pairwise.
        QCOMPARE(s.row(), QStringLiteral("200,200,2000,8000,,0,0,0,0"));
        QCOMPARE(w.headTwips(), rect(200, 200, 8000, 2000));
        QVERIFY(w.T_InsertLg->isEnabled());
        QVERIFY(!w.T_DeleteLg->isEnabled());
        QVERIFY(w.T_Save->isEnabled());
        QVERIFY(w.T_Limit->isChecked());
        QCOMPARE(w.T_Heading->title(), QStringLiteral("&Heading"));
        // Writing the default row on a first showing must not count as a user change, so closing
        // straight away asks nothing.
        QVERIFY(!w.Flg_Changed);
    }

    void consultingStationOnlyShows_data() {
        QTest::addColumn<bool>("readOnlyConnection");
        QTest::newRow("consulting station") << false;
        QTest::newRow("read-only plan") << true;
    }
    void consultingStationOnlyShows() {
        QFETCH(bool, readOnlyConnection);
        DesignerStation s;
        // Two ways to be read-only: a connection opened in Consult mode, or an updating flag of
        // "N" instead of the fixture's "O".
        if (readOnlyConnection)
            s.g.Cnt_DB = s.openConnection(ConnectMode::Consult);
        else
            s.g.Param_Update = QStringLiteral("N");
        InvoiceHead w(s.g);
        w.show();
        // No default row is inserted, yet the window still lays out the default block in memory.
        QCOMPARE(s.headerRows(), 0);
        QCOMPARE(w.headTwips(), rect(200, 200, 8000, 2000));
        QVERIFY(!w.T_Save->isEnabled());
        // Calling the slot directly bypasses the disabled button. It must still refuse, report
        // message 997 once, and write no header picture.
        QVERIFY(!w.T_Save_Click());
        QCOMPARE(s.messages.ids(), QList<int>{997});
        QVERIFY(!QFile::exists(s.g.LogoPath));
    }

    // Another station holding the plan, or reading it while the empty table would take its
    // default row: said once, the designer does not open and nothing is written. Once the plan
    // is free, it opens on the stored layout.
    void opensOnlyOnTheStoredLayout_data() {
        QTest::addColumn<bool>("reading");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("said");
        QTest::newRow("another station writing, a row stored") << false << true << 927;
        QTest::newRow("another station writing, no row yet") << false << false << 927;
        QTest::newRow("another station reading, no row yet") << true << false << 963;
    }
    void opensOnlyOnTheStoredLayout() {
        QFETCH(bool, reading);
        QFETCH(bool, stored);
        QFETCH(int, said);
        DesignerStation s;
        if (stored)
            s.storedHeader(900);
        // Snapshots of both files, taken before another station holds the plan, to prove the
        // refused open rewrites neither.
        const QByteArray rtf = StationFixture::bytes(s.g.RtfPath);
        const QByteArray bmp = StationFixture::bytes(s.g.LogoPath);
        {
            // The hold lasts only for this block. The second open below runs once the destructor
            // has freed the plan.
            const PlanHeld other(s, reading ? PlanHeld::Reading : PlanHeld::Writing);
            QVERIFY(other.held());
            s.open();
        }
        QCOMPARE(s.messages.ids(), QList<int>{said});
        QVERIFY(s.windows.shownNames.isEmpty());
        QCOMPARE(s.headerRows(), stored ? 1 : 0);
        QCOMPARE(StationFixture::bytes(s.g.RtfPath), rtf);
        QCOMPARE(StationFixture::bytes(s.g.LogoPath), bmp);

        // Second open, with the plan free. The block is at the stored left 900, or at the default
        // 200 when the table was empty, and saving is allowed.
        s.open([&](InvoiceHead &w) {
            QCOMPARE(w.headTwips(), rect(stored ? 900 : 200, 200, 8000, 2000));
            QVERIFY(w.T_Save->isEnabled());
        });
        QCOMPARE(s.windows.shownNames, QStringList{"InvoiceHead"});
        // The message list is unchanged, so the successful open adds no message of its own.
        QCOMPARE(s.messages.ids(), QList<int>{said});
        // One row either way: the stored one, or the default row the free open now writes.
        QCOMPARE(s.headerRows(), 1);
    }

    // A save while another station holds the plan, or reads it across the save: the files and
    // the row stay as they were, the window keeps its changes; the next save puts all three.
    void saveWithAStationInTheWay_data() {
        QTest::addColumn<bool>("reading");
        QTest::newRow("another station writing") << false;
        QTest::newRow("another station reading") << true;
    }
    void saveWithAStationInTheWay() {
        QFETCH(bool, reading);
        DesignerStation s;
        s.storedHeader(900);
        const QByteArray rtf = StationFixture::bytes(s.g.RtfPath);
        const QByteArray bmp = StationFixture::bytes(s.g.LogoPath);
        InvoiceHead w(s.g);
        w.show();
        // A new block and a right alignment, so the window has unsaved changes (T_Right sets the
        // changed flag, as changedFlagFollowsTheCommands checks).
        w.setHeadTwips(rect(300, 200, 6000, 1500));
        w.T_Right->trigger();
        {
            const PlanHeld other(s, reading ? PlanHeld::Reading : PlanHeld::Writing);
            QVERIFY(other.held());
            // The save must fail while the other station holds the plan. The files are compared
            // inside the hold, before it ends.
            QVERIFY(!w.T_Save_Click());
            QCOMPARE(StationFixture::bytes(s.g.RtfPath), rtf);
            QCOMPARE(StationFixture::bytes(s.g.LogoPath), bmp);
        }
        QCOMPARE(s.messages.ids(), QList<int>{993});
        // The full text is message 993 filled in with text 906 through withValue.
        QCOMPARE(s.messages.shown.first().text, withValue(Res_Text(993), Res_Text(906)));
        QVERIFY(w.Flg_Changed);
        // The stored row still holds left 900, while the window keeps its own changes for the next
        // try.
        QCOMPARE(s.row(), QStringLiteral("200,900,2000,8000,,0,0,0,0"));
        QVERIFY(w.T_Save_Click());
        // The new block 300, 200, 6000, 1500 reads back in row order as top 200, left 300, height
        // 1500, width 6000.
        QCOMPARE(s.row(), QStringLiteral("200,300,1500,6000,,0,0,0,0"));
        QVERIFY(StationFixture::bytes(s.g.RtfPath) != rtf);
        // The picture follows the block: 6000 / 15 = 400 pixels wide, 1500 / 15 = 100 high.
        QCOMPARE(QImage(s.g.LogoPath).size(), QSize(400, 100));
    }

    void saveWritesTextPictureAndRow() {
        DesignerStation s;
        {
            InvoiceHead w(s.g);
            w.show();
            w.Head->setHtml("<p>Hotel of the <b>Sea</b></p>");
            w.Head->moveCursor(QTextCursor::End);
            // Typing after setHtml is what raises the flag checked next.
            w.Head->insertPlainText(" - Brest");
            QVERIFY(w.Flg_Changed);
            QVERIFY(w.T_Save_Click());
            QVERIFY(!w.Flg_Changed);
            const QImage saved(s.g.LogoPath);
            // 8000 x 2000 twips at 15 twips a pixel.
            QCOMPARE(saved.size(), QSize(533, 133));
            // Closed with no pending change, so no question is asked. The scope then destroys the
            // window before the reopening.
            w.close();
        }
        // Only the text changed, so the row still holds the default block.
        QCOMPARE(s.row(), QStringLiteral("200,200,2000,8000,,0,0,0,0"));
        InvoiceHead again(s.g);
        again.show();
        QVERIFY(again.Head->toPlainText().startsWith("Hotel of the Sea - Brest"));
        // Either weight counts as bold in the reloaded HTML.
        QVERIFY(again.Head->toHtml().contains("font-weight:700") ||
                again.Head->toHtml().contains("font-weight:600"));
        // Loading the stored text is the first change, which does not count.
        QVERIFY(!again.Flg_Changed);
    }

    // The logo takes the block's height of 2000 twips, and its width is that height times the
    // picture's width over height. For a 200 x 100 picture that is 2000 x 2 = 4000, and the block
    // moves to 200 + 4000 = 4200. For a square the width is 2000, so the block goes to 2200.
    void insertAndDeleteLogo_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("logo");
        QTest::addColumn<int>("headLeft");
        QTest::newRow("twice as wide as high")
            << QSize(200, 100) << rect(200, 200, 4000, 2000) << 4200;
        QTest::newRow("square") << QSize(50, 50) << rect(200, 200, 2000, 2000) << 2200;
    }
    void insertAndDeleteLogo() {
        QFETCH(QSize, picture);
        QFETCH(QRect, logo);
        QFETCH(int, headLeft);
        DesignerStation s;
        InvoiceHead w(s.g);
        w.show();
        // The fixture's file dialog hands out queued paths in order. This one answers the Insert
        // logo command.
        s.dialogs.files.enqueue(s.picture("logo.png", picture.width(), picture.height()));
        w.T_InsertLg->trigger();
        QCOMPARE(w.logoTwips(), logo);
        QCOMPARE(w.headTwips().left(), headLeft);
        QVERIFY(!w.T_InsertLg->isEnabled());
        QVERIFY(w.T_DeleteLg->isEnabled());
        QVERIFY(w.Flg_Changed);
        // LgRatio is the picture's pixel width over its height: 200 / 100 = 2, 50 / 50 = 1.
        QCOMPARE(w.LgRatio, double(picture.width()) / picture.height());
        QVERIFY(w.T_Save_Click());
        // section(',', 5) drops the first five fields (four block values and the logo path),
        // leaving LgTop, LgLeft, LgHeight, LgWidth in that order.
        QCOMPARE(s.row().section(',', 5),
                 QStringLiteral("%1,%2,%3").arg(logo.top()).arg(logo.left()).arg(logo.height()) +
                     QStringLiteral(",%1").arg(logo.width()));
        // The saved picture holds logo and block side by side.
        QCOMPARE(QImage(s.g.LogoPath).size(),
                 QSize(qRound((logo.width() + 8000) / 15.0), qRound(2000 / 15.0)));
        w.T_DeleteLg->trigger();
        QCOMPARE(w.logoTwips(), QRect());
        // Deleting the logo gives the block back its left of 200 and clears the path.
        QCOMPARE(w.headTwips().left(), 200);
        QVERIFY(w.LgPath->text().isEmpty());
    }

    void unreadableOrLongLogoIsRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<int>>("messages");
        // No path is queued, so the file dialog returns nothing and no message is expected.
        QTest::newRow("cancelled") << "cancel" << QList<int>{};
        QTest::newRow("damaged") << "damaged" << QList<int>{994};
        QTest::newRow("path over 150 characters") << "long" << QList<int>{996};
    }
    void unreadableOrLongLogoIsRefused() {
        QFETCH(QString, kind);
        QFETCH(QList<int>, messages);
        DesignerStation s;
        InvoiceHead w(s.g);
        w.show();
        if (kind == "damaged") {
            // A file named as a picture that holds plain text, so reading it must fail.
            const QString path = s.folder.path() + "/logo.wmf";
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a picture");
            f.close();
            s.dialogs.files.enqueue(path);
        } else if (kind == "long") {
            // The 150-character folder alone puts the picture's full path over the 150-character
            // limit named in the row.
            QDir(s.folder.path()).mkpath(QString(150, 'd'));
            s.dialogs.files.enqueue(s.picture(QString(150, 'd') + "/logo.png", 20, 10));
        }
        w.T_InsertLg->trigger();
        QCOMPARE(s.messages.ids(), messages);
        // A refused logo leaves everything as it was: insert still offered, no path, the block
        // still at left 200.
        QVERIFY(w.T_InsertLg->isEnabled());
        QVERIFY(w.LgPath->text().isEmpty());
        QCOMPARE(w.headTwips().left(), 200);
    }

    // A damaged block file whose lengths no page could hold opens at once, its text shown, and
    // its picture is taken.
    void damagedBlockFileOpensAtOnce_data() {
        QTest::addColumn<QString>("html");
        const QString cell = QStringLiteral("<tr><td>Hotel</td><td>du Lac</td></tr>");
        // Each row is a table whose padding, spacing, margin or font size no page could hold. The
        // last one adds 1200 letters of text at a 32768 pt size.
        QTest::newRow("cell padding")
            << "<table cellpadding=\"99999999999999999999\">" + cell + "</table>";
        QTest::newRow("cell spacing") << "<table cellspacing=\"1e12\">" + cell + "</table>";
        QTest::newRow("a cell's padding")
            << QString("<table><tr><td style=\"padding:99999999999px\">Hotel</td></tr></table>");
        QTest::newRow("table margin")
            << "<table style=\"margin:99999999999px\">" + cell + "</table>";
        QTest::newRow("font size")
            << "<body style=\"font-size:32768pt\"><table><tr><td></td></tr></table>Hotel" +
                   QString(1200, QLatin1Char('m')) + "</body>";
    }
    void damagedBlockFileOpensAtOnce() {
        QFETCH(QString, html);
        DesignerStation s;
        // The damaged HTML takes the place of the header's text file before the designer first
        // loads it.
        s.folder.write("QuendalimbarHead.rtf", html.toUtf8());
        InvoiceHead w(s.g);
        w.show();
        // Waits for the window to be drawn, so text layout has really run on the damaged values.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(w.Head->toPlainText().contains(QStringLiteral("Hotel")));
        // The document's laid-out width stays under 100000, so the huge lengths did not reach the
        // layout as given.
        QVERIFY(w.Head->document()->size().width() < 100000);
        QCOMPARE(w.headTwips(), rect(200, 200, 8000, 2000));
        // The header's picture, as a save or a print takes it.
        QVERIFY(!CaptureHeader(w).isNull());
        // The layout still yields a drawable, non-empty height.
        QVERIFY(w.Head->document()->documentLayout()->documentSize().height() > 0);
    }

    void storedLogoOfNoHeightKeepsItsPicturesRatio() {
        DesignerStation s;
        const QString logo = s.picture("logo.png", 300, 100);
        // A table as another program may have left it, whose values may be Null.
        QVERIFY(s.exec("DROP TABLE Header"));
        QVERIFY(s.exec("CREATE TABLE Header (IdLeft INTEGER, IdTop INTEGER, IdHeight INTEGER, "
                       "IdWidth INTEGER, LgPath TEXT, LgLeft INTEGER, LgTop INTEGER, "
                       "LgHeight INTEGER, LgWidth INTEGER, Border INTEGER)"));
        QVERIFY(s.exec("INSERT INTO Header (IdTop, IdLeft, IdHeight, IdWidth, LgPath, LgTop, "
                       "LgLeft, LgHeight, LgWidth) VALUES (NULL, 100, 1500, 6000, ?, 0, 0, 0, 0)",
                       {logo}));
        InvoiceHead w(s.g);
        w.show();
        // The stored logo box is all zeros, so the ratio comes from the picture itself: 300 / 100
        // = 3.
        QCOMPARE(w.LgRatio, 3.0);
        QVERIFY(w.T_DeleteLg->isEnabled());
        // A Null block value takes the default row's.
        QCOMPARE(w.headTwips(), rect(100, 200, 6000, 1500));
    }

    // The logo starts at 1500 x 1000 at left 200, with the block at 1700. Raising the logo to 2000
    // high gives a width of 2000 x 1.5 = 3000, so the block moves to 200 + 3000 = 3200. Block
    // width 500 is refused and the stepper goes back to 8000 rather than clamping, while height
    // 300 clamps up to 500.
    void resizeDialogSteps_data() {
        QTest::addColumn<QString>("stepper");
        QTest::addColumn<int>("value");
        QTest::addColumn<QRect>("head");
        QTest::addColumn<QRect>("logo");
        QTest::addColumn<int>("shown"); // the stepper's value after the step
        QTest::newRow("width to 600")
            << "IdW" << 600 << rect(1700, 200, 600, 2000) << rect(200, 200, 1500, 1000) << 600;
        QTest::newRow("width to 500 is refused")
            << "IdW" << 500 << rect(1700, 200, 8000, 2000) << rect(200, 200, 1500, 1000) << 8000;
        QTest::newRow("height below 500")
            << "IdH" << 300 << rect(1700, 200, 8000, 500) << rect(200, 200, 1500, 1000) << 500;
        QTest::newRow("logo to 2000 high")
            << "LgHW" << 2000 << rect(3200, 200, 8000, 2000) << rect(200, 200, 3000, 2000) << 2000;
    }
    void resizeDialogSteps() {
        QFETCH(QString, stepper);
        QFETCH(int, value);
        QFETCH(QRect, head);
        QFETCH(QRect, logo);
        QFETCH(int, shown);
        DesignerStation s;
        InvoiceHead w(s.g);
        w.resize(900, 400);
        w.show();
        // A logo of 1500 x 1000 beside the block.
        w.LgPath->setText(s.picture("logo.png", 150, 100));
        // The ratio is set directly, next to the path, so the logo stepper scales the width by
        // 1.5.
        w.LgRatio = 1.5;
        w.setLogoTwips(rect(200, 200, 1500, 1000));
        w.setHeadTwips(rect(1700, 200, 8000, 2000));
        s.windows.then([&](QDialog &d) {
            auto &r = static_cast<InvoiceHeadResize &>(d);
            QVERIFY(r.Flg_Ready);
            QVERIFY(r.LgHW->isVisibleTo(&r));
            // The steppers are found by object name (IdW, IdH, LgHW), so those names must not
            // change.
            r.findChild<QScrollBar *>(stepper)->setValue(value);
            QCOMPARE(r.findChild<QScrollBar *>(stepper)->value(), shown);
            // Leaving by CdExit keeps the stepped values in the designer.
            r.CdExit->click();
        });
        w.T_Resize->trigger();
        QCOMPARE(s.windows.shownNames, QStringList{"InvoiceHeadResize"});
        QCOMPARE(w.headTwips(), head);
        QCOMPARE(w.logoTwips(), logo);
        QVERIFY(w.Flg_Changed);
    }

    void resizeCutsAWideBlockAtOnce() {
        DesignerStation s;
        InvoiceHead w(s.g);
        w.show();
        // The widest block the resize dialog allows: the designer's width in twips less 100.
        const int limit = w.designerTwips().width() - 100;
        w.setHeadTwips(rect(200, 200, limit + 3000, 2000));
        s.windows.then([&](QDialog &d) {
            auto &r = static_cast<InvoiceHeadResize &>(d);
            QCOMPARE(r.IdW->maximum(), limit);
            QVERIFY(!r.LgHW->isVisibleTo(&r)); // no logo
            // Closed with no step taken. Whatever width the block ends with was set as the dialog
            // opened.
            r.close();
        });
        w.T_Resize->trigger();
        // The block that was 3000 twips too wide now matches the stepper's maximum.
        QCOMPARE(w.headTwips().width(), limit);
    }

    // Resize and Move stand centred over the designer, the bottom of their outer frame at the
    // designer's top (at the screen's top when there is no room above), by their frame as it is
    // once they are shown. They keep one size, which the user cannot change; a box that the user
    // moves, at once or once it stands there, stays where it was put.
    void dialogsSitAboveTheDesigner_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("withLogo");
        QTest::addColumn<int>("designerTop");
        QTest::addColumn<bool>("movedAtOnce");
        QTest::newRow("Move") << "InvoiceHeadMove" << false << 400 << false;
        QTest::newRow("Move with a logo") << "InvoiceHeadMove" << true << 400 << false;
        QTest::newRow("Resize") << "InvoiceHeadResize" << false << 400 << false;
        QTest::newRow("Resize with a logo") << "InvoiceHeadResize" << true << 400 << false;
        QTest::newRow("Move, no room above") << "InvoiceHeadMove" << false << 20 << false;
        QTest::newRow("Resize, no room above") << "InvoiceHeadResize" << true << 20 << false;
        QTest::newRow("Move, moved at once") << "InvoiceHeadMove" << false << 400 << true;
        QTest::newRow("Resize, moved at once") << "InvoiceHeadResize" << false << 400 << true;
    }
    void dialogsSitAboveTheDesigner() {
        QFETCH(QString, dialog);
        QFETCH(bool, withLogo);
        QFETCH(int, designerTop);
        QFETCH(bool, movedAtOnce);
        DesignerStation s;
        InvoiceHead w(s.g);
        w.resize(700, 300);
        w.move(150, designerTop);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (withLogo) {
            w.LgPath->setText(s.picture("logo.png", 150, 100));
            w.LgRatio = 1.5;
            w.setLogoTwips(rect(200, 200, 1500, 1000));
            w.setHeadTwips(rect(1700, 200, 4000, 2000));
        }
        const QPoint moved(30, 40);
        bool handled = false;
        s.windows.then([&](QDialog &d) {
            handled = true;
            if (movedAtOnce) {
                // Moved as soon as it shows, before the desktop has drawn it.
                const QPoint at = d.geometry().topLeft();
                d.move(d.pos() + moved);
                QVERIFY(QTest::qWaitForWindowExposed(&d));
                // Leaves time for any delayed placement to run. The box must still be where it was
                // moved.
                QTest::qWait(300);
                QCOMPARE(d.geometry().topLeft(), at + moved);
                d.reject();
                return;
            }
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            const QSize size = d.size();
            // Minimum and maximum both equal the current size, which is what makes it fixed.
            QCOMPARE(d.minimumSize(), size);
            QCOMPARE(d.maximumSize(), size);
            const QRect designer = w.frameGeometry();
            const QRect top = d.screen()->availableGeometry();
            // Retries until the frame is taller than the client area, meaning the desktop has
            // added its decorations.
            QTRY_VERIFY2(d.frameGeometry().height() > d.height(), "the dialog has no frame");
            // Recomputed on each try, since the frame may still be settling. x = designer left +
            // (designer width - box width) / 2. For example, a 702-wide designer at 150 with a
            // 402-wide box gives 300. y is the designer's top less the box's height, but never
            // above the screen's available top.
            const auto expected = [&] {
                const QRect box = d.frameGeometry();
                return QPoint(designer.left() + (designer.width() - box.width()) / 2,
                              std::max(top.top(), designer.top() - box.height()));
            };
            QTRY_COMPARE(d.frameGeometry().topLeft(), expected());
            // QRect's bottom() is top + height - 1, hence the + 1 when checking that the box
            // touches the designer.
            if (designerTop - d.frameGeometry().height() >= top.top())
                QCOMPARE(d.frameGeometry().bottom() + 1, designer.top());
            // Pulled by an edge, it keeps its size and its place.
            const QPoint placed = d.frameGeometry().topLeft();
            // Stands in for pulling an edge. The fixed size must win, and the place must not
            // shift.
            d.resize(size + QSize(80, 60));
            QTest::qWait(100);
            QCOMPARE(d.size(), size);
            QCOMPARE(d.frameGeometry().topLeft(), placed);
            // Moved by the user, it stays there.
            d.move(placed + moved);
            QTest::qWait(300);
            QCOMPARE(d.frameGeometry().topLeft(), placed + moved);
            QCOMPARE(d.size(), size);
            d.reject();
        });
        (dialog == "InvoiceHeadMove" ? w.T_Move : w.T_Resize)->trigger();
        QCOMPARE(s.windows.shownNames, QStringList{dialog});
        QVERIFY(handled);
    }

    // The size dialog without a logo hides its logo stepper as it shows, and keeps the size it
    // has with a logo: it shows in the size it was placed by.
    void resizeDialogHasOneSizeWithOrWithoutLogo() {
        DesignerStation s;
        InvoiceHead w(s.g);
        w.resize(700, 300);
        w.show();
        // Indexed by the bool: 0 holds the size without a logo, 1 the size with one.
        QSize sizes[2];
        for (const bool withLogo : {false, true}) {
            if (withLogo) {
                w.LgPath->setText(s.picture("logo.png", 150, 100));
                w.LgRatio = 1.5;
                // Only the second pass adds a logo, so the first pass shows the dialog with no
                // logo at all.
                w.setLogoTwips(rect(200, 200, 1500, 1000));
            }
            s.windows.then([&](QDialog &d) {
                auto &r = static_cast<InvoiceHeadResize &>(d);
                QCOMPARE(r.LgHW->isHidden(), !withLogo);
                sizes[withLogo] = d.size();
                d.reject();
            });
            w.T_Resize->trigger();
        }
        // A valid first size proves the handler ran on the pass without a logo.
        QVERIFY(sizes[0].isValid());
        QCOMPARE(sizes[0], sizes[1]);
    }

    // A box placed above its owner by the frame the desktop gave the owner: left alone it stands
    // there; moved by the user, at once or once it is drawn, it stays where it was put.
    void aBoxPlacedAboveStaysWhereTheUserPutsIt_data() {
        QTest::addColumn<QPoint>("moved");
        QTest::addColumn<bool>("atOnce");
        QTest::newRow("left alone") << QPoint() << false;
        QTest::newRow("moved at once") << QPoint(30, 40) << true;
        QTest::newRow("moved once drawn") << QPoint(-50, 20) << false;
    }
    void aBoxPlacedAboveStaysWhereTheUserPutsIt() {
        QFETCH(QPoint, moved);
        QFETCH(bool, atOnce);
        QWidget owner;
        owner.resize(600, 300);
        owner.move(200, 420);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QDialog d(&owner);
        auto *layout = new QVBoxLayout(&d);
        // SetFixedSize makes the layout fix the dialog at its contents' size, as the designer's
        // own boxes are.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(new QLabel(QStringLiteral("Position")));
        auto *part = new QWidget;
        part->setFixedSize(320, 90);
        layout->addWidget(part);
        d.adjustSize();
        // Placed before show, so the position is requested before the desktop frames the box.
        placeAboveOwner(d, owner);
        d.show();
        // No clamp to the screen top here, since an owner at 420 leaves room above for the box.
        const auto expected = [&] {
            const QRect o = owner.frameGeometry();
            const QRect box = d.frameGeometry();
            return QPoint(o.left() + (o.width() - box.width()) / 2, o.top() - box.height());
        };
        // For the moved-at-once case this is the requested place. In the other cases it is
        // replaced once the box has settled.
        QPoint at = d.geometry().topLeft();
        if (atOnce)
            d.move(d.pos() + moved);
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        if (!atOnce) {
            QTRY_COMPARE(d.frameGeometry().topLeft(), expected());
            at = d.geometry().topLeft();
            d.move(d.pos() + moved);
        }
        QTest::qWait(300);
        // Left alone, the moved offset is a null QPoint, so the box must still be at its settled
        // place.
        QCOMPARE(d.geometry().topLeft(), at + moved);
    }

    void moveDialogSteps_data() {
        QTest::addColumn<bool>("withLogo");
        QTest::addColumn<QRect>("head");
        QTest::addColumn<QRect>("logo");
        // The leftmost piece ends at 100, 100 whether or not a logo is present. With a logo, the
        // block follows at 100 + 1500 = 1600 and both keep their sizes.
        QTest::newRow("without logo") << false << rect(100, 100, 3000, 1000) << QRect();
        QTest::newRow("with logo")
            << true << rect(1600, 100, 3000, 1000) << rect(100, 100, 1500, 1000);
    }
    void moveDialogSteps() {
        QFETCH(bool, withLogo);
        QFETCH(QRect, head);
        QFETCH(QRect, logo);
        DesignerStation s;
        InvoiceHead w(s.g);
        w.resize(900, 400);
        w.show();
        w.setHeadTwips(rect(800, 600, 3000, 1000));
        if (withLogo) {
            // Only a name is given here and no file is written.
            w.LgPath->setText(QStringLiteral("logo.png"));
            w.setLogoTwips(rect(500, 600, 1500, 1000));
        }
        s.windows.then([&](QDialog &d) {
            auto &m = static_cast<InvoiceHeadMove &>(d);
            QCOMPARE(m.IdTop->value(), 0);
            QCOMPARE(m.IdLeft->value(), 0);
            // Each stepper starts at 0, and single steps are sent as the arrow buttons would send
            // them.
            m.IdTop->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            m.IdLeft->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            // Below 0 nothing moves.
            m.IdLeft->setValue(-100);
            QCOMPARE(m.IdLeft->value(), 0);
            m.IdLeft->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            m.CdExit->click();
        });
        w.T_Move->trigger();
        QCOMPARE(w.headTwips(), head);
        if (withLogo)
            QCOMPARE(w.logoTwips(), logo);
    }

    void changedFlagFollowsTheCommands_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("changed");
        // Copy, paste and the three alignments count as changes. Select all and the frame toggle
        // do not.
        for (const char *c : {"T_Copy", "T_Paste", "T_Left", "T_Center", "T_Right"})
            QTest::newRow(c) << c << true;
        for (const char *c : {"T_SelectAll", "T_Limit"})
            QTest::newRow(c) << c << false;
    }
    void changedFlagFollowsTheCommands() {
        QFETCH(QString, command);
        QFETCH(bool, changed);
        DesignerStation s;
        InvoiceHead w(s.g);
        w.show();
        // Actions are found by object name, so each name in the data must match an action's
        // objectName.
        w.findChild<QAction *>(command)->trigger();
        QCOMPARE(w.Flg_Changed, changed);
    }

    void copyThenPasteKeepsTheFormat() {
        DesignerStation s;
        InvoiceHead w(s.g);
        w.show();
        w.Head->setHtml("<b>Bold</b>");
        w.T_SelectAll->trigger();
        w.T_Copy->trigger();
        // Puts the cursor after the selected copy so the paste appends.
        QTextCursor end = w.Head->textCursor();
        end.movePosition(QTextCursor::End);
        w.Head->setTextCursor(end);
        w.T_Paste->trigger();
        QCOMPARE(w.Head->toPlainText(), QStringLiteral("BoldBold"));
        QTextCursor last = w.Head->textCursor();
        // Steps back one character to read the format of the last pasted letter. DemiBold or
        // heavier counts as bold.
        last.movePosition(QTextCursor::Left);
        QVERIFY(last.charFormat().fontWeight() >= QFont::DemiBold);
    }

    void closingAsks_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("yes") << int(MsgAnswer::Yes) << true << true;
        QTest::newRow("no") << int(MsgAnswer::No) << true << false;
        QTest::newRow("cancel") << int(MsgAnswer::Cancel) << false << false;
    }
    void closingAsks() {
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        DesignerStation s;
        InvoiceHead w(s.g);
        w.show();
        // An alignment gives the window a pending change, so closing must ask question 419.
        w.T_Center->trigger();
        s.messages.answers.enqueue(MsgAnswer(answer));
        w.close();
        QCOMPARE(s.messages.ids(), QList<int>{419});
        QCOMPARE(w.isVisible(), !closed);
        // The fixture folder starts without the header picture, so it exists only when the Yes
        // answer saved.
        QCOMPARE(QFile::exists(s.g.LogoPath), saved);
    }

    void failedSaveChangesNothing_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<int>("lg");
        // Id_Lg is added to each text id to choose the station's language. With 1000, text 993 is
        // read as 1993.
        for (const int lg : {0, 1000}) {
            const char *language = lg ? "French" : "English";
            QTest::addRow("row changed at another station, %s", language) << "row" << lg;
            QTest::addRow("folder gone, %s", language) << "folder" << lg;
        }
    }
    void failedSaveChangesNothing() {
        QFETCH(QString, cause);
        QFETCH(int, lg);
        DesignerStation s;
        s.g.Id_Lg = lg;
        QFile old(s.g.RtfPath);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("<p>before</p>");
        old.close();
        InvoiceHead w(s.g);
        w.show();
        w.T_Right->trigger();
        if (cause == "row")
            QVERIFY(s.exec("UPDATE Header SET IdTop = 999"));
        else
            s.g.LogoPath = s.folder.path() + "/gone/QuendalimbarHead.bmp";
        s.messages.answers.enqueue(MsgAnswer::Yes);
        w.close();
        QCOMPARE(s.messages.ids(), (QList<int>{419, 993}));
        // The reason in the station's language: the row's, or the file's with the system's words.
        const QString said = s.messages.shown.last().text;
        // Keeps only the text before the first '|', the part placed ahead of the reason.
        const QString saved = Res_Text(993 + lg).section('|', 0, 0);
        QVERIFY2(said.startsWith(saved), qPrintable(said));
        if (cause == "row")
            QCOMPARE(said.mid(saved.size()), Res_Text(879 + lg));
        else
            QVERIFY2(
                said.mid(saved.size())
                    .startsWith(Res_Text(882 + lg).section('|', 0, 0) + s.folder.path() + "/gone/"),
                qPrintable(said));
        QVERIFY(w.isVisible());
        QVERIFY(w.Flg_Changed);
        // Nothing was written: the old text, no picture, and IdTop either left at 999 by the other
        // station or still at the default 200.
        QCOMPARE(StationFixture::bytes(s.g.RtfPath), QByteArray("<p>before</p>"));
        QVERIFY(!QFile::exists(s.g.LogoPath));
        QCOMPARE(s.scalar("SELECT IdTop FROM Header").toInt(), cause == "row" ? 999 : 200);
    }

    void captureStartsAtTheBlocksCorner() {
        DesignerStation s;
        InvoiceHead w(s.g);
        w.resize(900, 400);
        w.show();
        w.LgPath->setText(s.picture("logo.png", 10, 10, Qt::blue));
        // The pixmap is set by hand from the 10 x 10 blue file.
        w.Logo->setPixmap(QPixmap::fromImage(QImage(w.LgPath->text())));
        w.T_Limit->trigger(); // no frames: the corners show the block's and the logo's colours
        w.setLogoTwips(rect(300, 450, 1500, 1500));
        w.setHeadTwips(rect(1800, 450, 3000, 1200));
        w.Head->setStyleSheet("QTextEdit { background: red; }");
        const QImage picture = CaptureHeader(w);
        // Width runs from the logo's left at 300 to the block's right at 1800 + 3000 = 4800, so
        // 4500 / 15 = 300. Height runs from 450 down to the lower bottom, the logo's 1950, so 1500
        // / 15 = 100.
        QCOMPARE(picture.size(), QSize(300, 100));
        QCOMPARE(QColor(picture.pixel(0, 0)), QColor(Qt::blue));
        QCOMPARE(QColor(picture.pixel(picture.width() - 1, 0)), QColor(Qt::red));
        // The logo is 300 twips taller than the block, so the bottom-left pixel is still the
        // logo's blue.
        QCOMPARE(QColor(picture.pixel(0, picture.height() - 1)), QColor(Qt::blue));
    }

    void printPutsThePictureOnAPage() {
        DesignerStation s;
        // The fixture's print dialog writes the page to this PDF when a system printer is the
        // default.
        s.dialogs.defaultPdfPath = s.folder.path() + "/header.pdf";
        InvoiceHead w(s.g);
        w.show();
        w.T_Print->trigger();
        QVERIFY(QFile::exists(s.dialogs.defaultPdfPath));
        QProcess images;
        // Poppler's pdfimages lists the embedded images. The default block's 533 x 133 picture
        // must be among them.
        images.start("pdfimages", {"-list", s.dialogs.defaultPdfPath});
        QVERIFY(images.waitForFinished());
        const QString list = QString::fromUtf8(images.readAllStandardOutput());
        QVERIFY2(list.contains(QRegularExpression("\\s533\\s+133\\s")), qPrintable(list));
        // Printing is no change, so closing after it asks nothing.
        QVERIFY(!w.Flg_Changed);
    }

    // Without a system printer the print box offers the PDF output; a Cancel prints nothing.
    void printWithoutAPrinterOpensThePrintBox() {
        DesignerStation s;
        s.dialogs.hasDefaultPrinter = false;
        s.dialogs.pdfPath = s.folder.path() + "/chosen.pdf";
        InvoiceHead w(s.g);
        w.show();
        // Nothing is queued for the print box, which counts as a Cancel.
        w.T_Print->trigger(); // cancelled
        QVERIFY(!QFile::exists(s.dialogs.pdfPath));
        s.dialogs.printers.enqueue({true, false});
        w.T_Print->trigger();
        // Both prints opened the print box. The second one, answered from the queue, wrote the
        // chosen PDF with page selection turned off.
        QCOMPARE(s.dialogs.printerOptions.size(), 2);
        QVERIFY(!s.dialogs.printerOptions.last().selectionEnabled);
        QVERIFY(QFile::exists(s.dialogs.pdfPath));
        QVERIFY(s.messages.shown.isEmpty());
    }
};
QDL_TEST(InvoiceHeadTest)

#include "tst_InvoiceHead.moc"
