// The text header editor: what it shows from the options file, what Save writes, and the
// question on leaving with unsaved edits.
#include "TestMain.h"

#include "StationFixture.h"
#include "gui/invoice/InvoiceHeader.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/shell/ProgramWindows.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace qdl;
using namespace qdltest;

namespace {

// Fixture whose options file holds, unless a test passes its own, a Company section with only
// Place=Brest, so every test can check that a save keeps that key while adding the header keys.
struct HeaderStation : StationFixture {
    explicit HeaderStation(const QByteArray &options = "[Company]\nPlace=Brest\n") {
        withOptionsFile(options);
    }
    QString company(const char *key) const { return ini("Company", QString::fromLatin1(key)); }
};

} // namespace

class InvoiceHeaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void opensWithTheDefaultsAndWritesNothing() {
        HeaderStation s;
        // The snapshot is taken before the window is built, so a write made while opening would
        // also fail the final comparison.
        const QByteArray before = StationFixture::bytes(s.g.PathIni);
        InvoiceHeader w(s.g);
        QStringList sizes;
        for (int i = 0; i < 7; ++i) {
            QVERIFY(w.IdTb[i]->text().isEmpty());
            sizes << w.Size[i]->text();
            QCOMPARE(w.Bold[i]->isChecked(), i == 0 || i == 2);
            QCOMPARE(w.IdTb[i]->font().bold(), i == 0 || i == 2);
            QCOMPARE(w.IdTb[i]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        }
        // Each size is shown as two digits, so the seventh line's 9 points reads "09" while its
        // font is 9 pt.
        QCOMPARE(sizes, (QStringList{"12", "12", "12", "12", "12", "12", "09"}));
        QCOMPARE(w.IdTb[6]->font().pointSize(), 9);
        QVERIFY(w.Align[1]->isChecked());
        QVERIFY(w.CkBorder->isChecked());
        QVERIFY(!w.Flg_Changed);
        QCOMPARE(w.LblHeader->text(), QStringLiteral("Page header"));
        // With Flg_Changed false the window closes without the unsaved-edits question, which is
        // why no message is recorded.
        w.CdExit->click();
        QVERIFY(s.messages.shown.isEmpty());
        QCOMPARE(StationFixture::bytes(s.g.PathIni), before);
    }

    // sizeEdits fill boxes from Size(0); an empty entry leaves that box as opened and "<empty>"
    // clears it. idSize is seven two-character sizes joined together, and idBold has one O or N
    // for each line.
    void savesWhatTheBoxesHold_data() {
        QTest::addColumn<QStringList>("sizeEdits"); // typed into Size(0) .. Size(6)
        QTest::addColumn<QString>("bold");          // boxes ticked after the edits
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("border");
        QTest::addColumn<QString>("idSize");
        QTest::addColumn<QString>("idBold");
        QTest::newRow("as opened")
            << QStringList{} << "ONONNNN" << false << true << "12121212121209"
            << "ONONNNN";
        // Example: "0", "-" and "x" each save as 12, so the row starts 121212; the untouched boxes
        // keep 12 and the seventh keeps 09.
        QTest::newRow("zero, dash, x become 12") << QStringList{"0", "-", "x", "", "", "", ""}
                                                 << "NNNNNNO" << true << false << "12121212121209"
                                                 << "NNNNNNO";
        // Example: "120" saves as "20" and "123" as "23", so the row starts 2023; a single "9" in
        // the seventh box is saved padded as "09".
        QTest::newRow("three digits keep the last two")
            << QStringList{"120", "123", "", "", "", "", "9"} << "OOOOOOO" << false << true
            << "20231212121209"
            << "OOOOOOO";
        QTest::newRow("an emptied box saves 12")
            << QStringList{"14", "<empty>"} << "ONONNNN" << false << true << "14121212121209"
            << "ONONNNN";
    }
    void savesWhatTheBoxesHold() {
        QFETCH(QStringList, sizeEdits);
        QFETCH(QString, bold);
        QFETCH(bool, left);
        QFETCH(bool, border);
        QFETCH(QString, idSize);
        QFETCH(QString, idBold);
        HeaderStation s;
        InvoiceHeader w(s.g);
        w.IdTb[0]->setText(QStringLiteral("Hotel of the Sea"));
        w.IdTb[6]->setText(QStringLiteral("hotel@example.org"));
        // Boxes past the end of sizeEdits, and those given an empty entry, keep the value shown at
        // opening.
        for (int i = 0; i < sizeEdits.size(); ++i)
            if (!sizeEdits[i].isEmpty())
                w.Size[i]->setText(sizeEdits[i] == QLatin1String("<empty>") ? QString()
                                                                            : sizeEdits[i]);
        for (int i = 0; i < 7; ++i)
            w.Bold[i]->setChecked(bold[i] == QLatin1Char('O'));
        // Align[0] is the left choice saved as "L" and Align[1] the centred one saved as "C", the
        // one ticked at opening.
        w.Align[left ? 0 : 1]->click();
        w.CkBorder->setChecked(border);
        QVERIFY(w.Flg_Changed);
        w.CdSave->click();
        QVERIFY(!w.Flg_Changed);
        QCOMPARE(s.company("Id1"), QStringLiteral("Hotel of the Sea"));
        QCOMPARE(s.company("Id2"), QString());
        QCOMPARE(s.company("Id7"), QStringLiteral("hotel@example.org"));
        QCOMPARE(s.company("IdSize"), idSize);
        QCOMPARE(s.company("IdBold"), idBold);
        QCOMPARE(s.company("IdAlign"), left ? QStringLiteral("L") : QStringLiteral("C"));
        QCOMPARE(s.company("IdBord"), border ? QStringLiteral("O") : QStringLiteral("N"));
        // The fixture's Place key survives the save, so Save leaves the section's other keys
        // alone.
        QCOMPARE(s.company("Place"), QStringLiteral("Brest"));
        // Only lines 1 to 6 follow the alignment in the preview.
        QCOMPARE(w.IdTb[0]->alignment() & Qt::AlignHorizontal_Mask,
                 left ? Qt::AlignLeft : Qt::AlignHCenter);
        QCOMPARE(w.IdTb[6]->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        // The next opening shows what was saved.
        InvoiceHeader again(s.g);
        QCOMPARE(again.Size[0]->text(), idSize.left(2));
        QCOMPARE(again.IdTb[6]->alignment() & Qt::AlignHorizontal_Mask,
                 left ? Qt::AlignLeft : Qt::AlignHCenter);
    }

    // A size row of only two entries "1410" fills the first two boxes; from the third on the boxes
    // stay empty and their preview font is 12 pt. Saving writes 12 for each empty box, the seventh
    // included, so the saved row ends 12 rather than 09.
    void shortSizeRowLeavesBoxesEmpty() {
        HeaderStation s("[Company]\nIdSize=1410\nIdBold=N\nIdAlign=L\nIdBord=N\n");
        InvoiceHeader w(s.g);
        QCOMPARE(w.Size[0]->text(), QStringLiteral("14"));
        QCOMPARE(w.Size[1]->text(), QStringLiteral("10"));
        QCOMPARE(w.Size[2]->text(), QString());
        QCOMPARE(w.IdTb[2]->font().pointSize(), 12);
        QVERIFY(!w.Bold[0]->isChecked());
        QVERIFY(w.Align[0]->isChecked());
        QVERIFY(!w.CkBorder->isChecked());
        // Save called directly returns true when the options file was written.
        QVERIFY(w.CdSave_Click());
        QCOMPARE(s.company("IdSize"), QStringLiteral("14101212121212"));
    }

    // Each answer to question 464 is tried for both ways of leaving: Yes saves and closes, No
    // closes without saving, Cancel keeps the window open with nothing saved.
    void leavingAsksAboutEdits_data() {
        QTest::addColumn<bool>("titleBar");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        // The answers travel through the test data as ints and are turned back into MsgAnswer when
        // queued.
        const int yes = int(MsgAnswer::Yes), no = int(MsgAnswer::No);
        const int cancel = int(MsgAnswer::Cancel);
        for (bool titleBar : {false, true}) {
            const char *how = titleBar ? "title bar" : "Exit";
            QTest::addRow("%s, yes", how) << titleBar << yes << true << true;
            QTest::addRow("%s, no", how) << titleBar << no << true << false;
            QTest::addRow("%s, cancel", how) << titleBar << cancel << false << false;
        }
    }
    void leavingAsksAboutEdits() {
        QFETCH(bool, titleBar);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        QFETCH(bool, saved);
        HeaderStation s;
        InvoiceHeader w(s.g);
        w.show();
        // The only edit is the left alignment, so a saving answer leaves IdAlign at "L" and any
        // other leaves the key unwritten.
        w.Align[0]->click();
        s.messages.answers.enqueue(MsgAnswer(answer));
        if (titleBar)
            w.close();
        else
            w.CdExit->click();
        QCOMPARE(s.messages.ids(), QList<int>{464});
        // The question's default is Cancel, the answer that keeps both the window and the edits.
        QCOMPARE(s.messages.shown.first().defaultAnswer, MsgAnswer::Cancel);
        QCOMPARE(w.isVisible(), !closed);
        QCOMPARE(s.company("IdAlign"), saved ? QStringLiteral("L") : QStringLiteral("<none>"));
    }

    // When the save behind a Yes fails, message 993 follows 464, the window stays open, the edits
    // stay marked and the options file gets nothing.
    void unwritableOptionsFileIsReported() {
        HeaderStation s;
        InvoiceHeader w(s.g);
        // A folder that has gone: the file cannot be written there.
        s.g.PathIni = s.folder.path() + "/gone/Quendalimbar.ini";
        w.show();
        w.IdTb[0]->setText(QStringLiteral("Hotel"));
        s.messages.answers.enqueue(MsgAnswer::Yes);
        w.CdExit->click();
        QCOMPARE(s.messages.ids(), (QList<int>{464, 993}));
        QVERIFY(w.isVisible());
        QVERIFY(w.Flg_Changed);
        QCOMPARE(s.company("Id1"), QStringLiteral("<none>"));
    }

    // Registering the program's windows adds both header buttons to the openers table; opening the
    // text one shows the dialog named InvoiceHeader.
    void openedThroughTheOpenersTable() {
        HeaderStation s;
        WindowOpeners openers;
        registerProgramWindows(openers);
        QVERIFY(openers.has("CdHeaderText"));
        QVERIFY(openers.has("CdHeaderImage"));
        OpenerContext c(s.g);
        // The handler runs when the dialog appears and rejects it, so open returns and the shown
        // names can be checked.
        s.windows.then([](QDialog &d) {
            QCOMPARE(d.objectName(), QStringLiteral("InvoiceHeader"));
            d.reject();
        });
        QVERIFY(openers.open("CdHeaderText", c));
        QCOMPARE(s.windows.shownNames, QStringList{"InvoiceHeader"});
    }
};
QDL_TEST(InvoiceHeaderTest)

#include "tst_InvoiceHeader.moc"
