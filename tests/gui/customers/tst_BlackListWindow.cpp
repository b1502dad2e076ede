// The black-list window and its editor on a real plan, driven through their named controls.
#include "TestMain.h"

#include "AccentedNames.h"
#include "CustomerStation.h"
#include "ListPlaces.h"
#include "PlanHeld.h"
#include "UserPress.h"
#include "core/customers/BlackListStore.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/customers/BlackList.h"
#include "gui/customers/BlackListUpdate.h"
#include "gui/customers/CustomerWindows.h"
#include "gui/customers/ListGrid.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace qdl;
using namespace qdltest;

namespace {

QString cell(const QTableWidget *grid, int row, int column) {
    const QTableWidgetItem *item = grid->item(row - 1, column);
    return item ? item->text() : QString();
}

// Types into the editor and confirms it.
std::function<void(QDialog &)> typeAndConfirm(const QString &name, const QString &remark) {
    return [name, remark](QDialog &d) {
        auto &e = static_cast<BlackListUpdate &>(d);
        QVERIFY(!e.Nom->isReadOnly());
        e.Nom->setText(name);
        e.Remark->setPlainText(remark);
        e.OK->click();
    };
}

} // namespace

class BlackListWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyListThenAdd() {
        CustomerStation s;
        s.addBlackList(QStringLiteral("Zed"), QStringLiteral("z"));
        s.exec(QStringLiteral("DELETE FROM T_BlackList"));
        BlackList w(s.g);
        w.Dessin_BlackList();
        w.show();
        QCOMPARE(w.Nb_BlackList, 0);
        QCOMPARE(w.ListBlack->rowCount(), 1);
        QCOMPARE(w.currentRow(), 1);
        QCOMPARE(w.ListBlack->horizontalHeaderItem(0)->text(), QStringLiteral("Black List"));
        ModalScript windows;
        for (QPushButton *b : {w.Modify, w.Delete, w.Printer})
            b->click();
        QVERIFY(windows.shownNames.isEmpty());

        s.addBlackList(QStringLiteral("Adams"), QStringLiteral("a")); // another station
        s.addBlackList(QStringLiteral("Young"), QStringLiteral("y"));
        windows.then([](QDialog &d) {
            auto &e = static_cast<BlackListUpdate &>(d);
            QCOMPARE(e.OK->text(), QStringLiteral("&Add"));
            QVERIFY(e.Nom->text().isEmpty());
            e.OK->click(); // an empty name is refused
            QVERIFY(e.isVisible());
            typeAndConfirm(QStringLiteral("Smith"), QStringLiteral("Unpaid\nNoisy"))(d);
        });
        w.Add->click();
        QCOMPARE(s.messages.ids(), QList<int>({347}));
        QCOMPARE(s.blackList().last(), QStringList({"Smith", "Unpaid\r\nNoisy"}));
        // Refilled with the other station's entries; the new one selected where it sorts.
        QCOMPARE(w.Nb_BlackList, 3);
        QCOMPARE(w.currentRow(), 2);
        QCOMPARE(cell(w.ListBlack, 2, 0), QStringLiteral("Smith"));
        QCOMPARE(cell(w.ListBlack, 2, 1), QStringLiteral("Unpaid \u21b5 Noisy"));

        // The same pair again: said, the existing entry selected.
        w.selectRow(1);
        windows.then(typeAndConfirm(QStringLiteral("Smith"), QStringLiteral("Unpaid\nNoisy")));
        w.Add->click();
        QCOMPARE(s.messages.ids(), QList<int>({347, 363}));
        QCOMPARE(s.blackList().size(), 3);
        QCOMPARE(w.currentRow(), 2);
    }

    // A list the plan refused as the window opened is read at the next press that needs it:
    // refused again, said once more and nothing asked, written or printed; read, Modify and
    // Delete stop with the list shown and its first row selected, for the user to choose the
    // entry, and the printout goes on with the list read.
    void aListThePlanRefusedIsReadAtThePress_data() {
        addHeldAgainRows({{"Modify", "Modify"}, {"Delete", "Delete"}, {"Print", "Printer"}});
    }
    void aListThePlanRefusedIsReadAtThePress() {
        QFETCH(QString, button);
        QFETCH(bool, heldAgain);
        QFETCH(int, lg);
        CustomerStation s;
        s.g.Id_Lg = lg;
        s.addBlackList(QStringLiteral("Adams"), QStringLiteral("a"));
        s.addBlackList(QStringLiteral("Young"), QStringLiteral("y"));
        const QList<QStringList> stored = s.blackList();
        s.dialogs.pdfPath = s.folder.file(QStringLiteral("list.pdf"));
        BlackList w(s.g);
        std::optional<PlanHeld> other(std::in_place, s);
        QVERIFY(other->held());
        w.Dessin_BlackList();
        w.show();
        QCOMPARE(s.messages.ids(), QList<int>{PlanBusyRead});
        if (!heldAgain)
            other.reset();

        ModalScript windows; // no editor may open
        if (button == "Printer" && !heldAgain)
            s.dialogs.printers.enqueue({true, false});
        control<QPushButton>(w, qPrintable(button))->click();
        QCOMPARE(s.messages.ids(),
                 heldAgain ? QList<int>({PlanBusyRead, PlanBusyRead}) : QList<int>{PlanBusyRead});
        QCOMPARE(s.messages.shown.last().text, Res_Text(PlanBusyRead + lg));
        QVERIFY(windows.shownNames.isEmpty());
        QCOMPARE(w.Nb_BlackList, heldAgain ? 0 : 2);
        QCOMPARE(cell(w.ListBlack, 1, 0), heldAgain ? QString() : QStringLiteral("Adams"));
        QCOMPARE(w.currentRow(), 1);
        QCOMPARE(QFile::exists(s.dialogs.pdfPath), button == "Printer" && !heldAgain);
        if (button == "Printer" && !heldAgain)
            QVERIFY(pdfText(s.dialogs.pdfPath).contains(QStringLiteral("Young")));
        other.reset();
        QCOMPARE(s.blackList(), stored);
    }

    void gridWidth_data() {
        QTest::addColumn<int>("entries");
        QTest::addColumn<int>("width");
        QTest::newRow("21") << 21 << px(7500);
        QTest::newRow("22") << 22 << px(7750);
    }
    void gridWidth() {
        QFETCH(int, entries);
        QFETCH(int, width);
        CustomerStation s;
        for (int i = 0; i < entries; ++i)
            s.addBlackList(QStringLiteral("Name%1").arg(i, 2, 10, QLatin1Char('0')), QVariant());
        BlackList w(s.g);
        w.Dessin_BlackList();
        QCOMPARE(w.ListBlack->width(), width);
    }

    // Delete takes the entry of the row shown highlighted, wherever the user presses. Opened
    // while another station held the plan, the list is read by the first Delete and shows its
    // first row; a press on a row then chooses it, and one in the empty area under the rows or
    // on the title strip leaves the row shown as it was: that entry is the one deleted.
    void deleteTakesTheRowShown_data() { addListPlaceRows(); }
    void deleteTakesTheRowShown() {
        QFETCH(ListPlace, place);
        QFETCH(int, lg);
        CustomerStation s;
        s.g.Id_Lg = lg;
        const QStringList names{"Adams", "Brown", "Young"};
        for (const QString &name : names)
            s.addBlackList(name, QStringLiteral("r"));
        BlackList w(s.g);
        std::optional<PlanHeld> other;
        readWhileHeld(s, other, false, [&] {
            w.Dessin_BlackList();
            w.show();
            w.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&w));
        });
        ModalScript windows; // the editor opens only where the test says
        pressOnList(w.ListBlack, place);
        pressAsTheUser(*w.Delete, Press::Mouse);
        QCOMPARE(w.Nb_BlackList, 3);
        QVERIFY(windows.shownNames.isEmpty());
        QCOMPARE(rowsShownSelected(w.ListBlack), QList<int>{1});

        pressOnList(w.ListBlack, place, 3);
        pressOnList(w.ListBlack, ListPlace::UnderTheRows);
        const int shown = place == ListPlace::Row ? 3 : 1;
        QCOMPARE(rowsShownSelected(w.ListBlack), QList<int>{shown});
        windows.then([&](QDialog &d) {
            auto &e = static_cast<BlackListUpdate &>(d);
            QCOMPARE(e.Nom->text(), names.at(shown - 1));
            e.OK->click();
        });
        s.messages.answers.enqueue(MsgAnswer::Yes);
        pressAsTheUser(*w.Delete, Press::Mouse);
        QCOMPARE(windows.shownNames, QStringList({"BlackListUpdate"}));
        QStringList left = names;
        left.removeAt(shown - 1);
        QCOMPARE(s.blackList(), QList<QStringList>({{left.at(0), "r"}, {left.at(1), "r"}}));
        QCOMPARE(s.messages.ids(), QList<int>({PlanBusyRead, 398}));
    }

    void modifyAndDelete() {
        CustomerStation s;
        s.addBlackList(QStringLiteral("Brown"), QVariant());
        s.addBlackList(QStringLiteral("Smith"), QStringLiteral("Unpaid"));
        BlackList w(s.g);
        w.Dessin_BlackList();
        w.show();
        w.selectRow(2);
        ModalScript windows;

        // Enter opens the entry; OK without a change writes nothing and keeps the row.
        windows.then([](QDialog &d) {
            auto &e = static_cast<BlackListUpdate &>(d);
            QCOMPARE(e.OK->text(), QStringLiteral("&Modify"));
            QCOMPARE(e.Nom->text(), QStringLiteral("Smith"));
            e.OK->click();
        });
        QTest::keyClick(w.ListBlack, Qt::Key_Return);
        QCOMPARE(s.blackList()[1], QStringList({"Smith", "Unpaid"}));
        QCOMPARE(w.currentRow(), 2);

        // A change: written over the pair, the row found again.
        windows.then(typeAndConfirm(QStringLiteral("Adams"), QStringLiteral("Unpaid")));
        w.Modify->click();
        QCOMPARE(s.blackList()[1], QStringList({"Adams", "Unpaid"}));
        QCOMPARE(w.currentRow(), 1);

        // Delete: read-only boxes, a question (No keeps it), then row 1.
        windows.then([](QDialog &d) {
            auto &e = static_cast<BlackListUpdate &>(d);
            QVERIFY(e.Nom->isReadOnly() && e.Remark->isReadOnly());
            QCOMPARE(e.OK->text(), QStringLiteral("&Delete"));
            e.OK->click();
        });
        windows.then([](QDialog &d) { static_cast<BlackListUpdate &>(d).OK->click(); });
        w.selectRow(2);
        s.messages.answers.enqueue(MsgAnswer::No);
        w.Delete->click();
        QCOMPARE(s.blackList().size(), 2);
        w.selectRow(2);
        s.messages.answers.enqueue(MsgAnswer::Yes);
        w.Delete->click();
        QCOMPARE(s.blackList(), QList<QStringList>({{"Adams", "Unpaid"}}));
        QCOMPARE(w.currentRow(), 1);
        QCOMPARE(s.messages.ids(), QList<int>({398, 398}));

        // The next add has editable boxes.
        windows.then(typeAndConfirm(QStringLiteral("Cole"), QString()));
        w.Add->click();
        QCOMPARE(s.blackList().size(), 2);
    }

    void entryRemovedMeanwhile() {
        CustomerStation s;
        s.addBlackList(QStringLiteral("Smith"), QStringLiteral("Unpaid"));
        s.addBlackList(QStringLiteral("Young"), QStringLiteral("y"));
        BlackList w(s.g);
        w.Dessin_BlackList();
        ModalScript windows;
        windows.then([&](QDialog &d) {
            s.exec(QStringLiteral("DELETE FROM T_BlackList WHERE Nom = 'Smith'"));
            typeAndConfirm(QStringLiteral("Smith"), QStringLiteral("Paid"))(d);
        });
        w.Modify->click();
        QCOMPARE(s.messages.ids(), QList<int>({357}));
        QCOMPARE(s.blackList(), QList<QStringList>({{"Young", "y"}}));
        QCOMPARE(w.Nb_BlackList, 1);
        QCOMPARE(w.currentRow(), 1);
    }

    void consultingStation() {
        CustomerStation s(ConnectMode::Consult);
        s.addBlackList(QStringLiteral("Smith"), QStringLiteral("Unpaid"));
        BlackList w(s.g);
        w.Dessin_BlackList();
        for (QPushButton *b : {w.Add, w.Modify, w.Delete})
            QVERIFY(!b->isEnabled());
        QVERIFY(w.Printer->isEnabled());
        ModalScript windows;
        QTest::keyClick(w.ListBlack, Qt::Key_Return);
        QVERIFY(windows.shownNames.isEmpty());
        QCOMPARE(s.messages.ids(), QList<int>({961}));
        // The pair from a booking dialog is refused the same way.
        QVERIFY(!BlackList_Add_Commun(s.g, QStringLiteral("Kim"), QString()));
        QCOMPARE(s.blackList().size(), 1);
    }

    // A station of an English or a French region lists names with accents among their letters,
    // case set aside, as people read them; the refusal of a pair already listed and the name
    // check of a new booking answer as they always did.
    void namesAsPeopleReadThem_data() { addSortLocaleRows(); }
    void namesAsPeopleReadThem() {
        QFETCH(QString, locale);
        CustomerStation s;
        for (const QString &name : accentedNames())
            s.addBlackList(name, QStringLiteral("Unpaid by ") + name);
        openStationIn(s, locale);
        BlackList w(s.g);
        w.Dessin_BlackList();
        w.show();
        QCOMPARE(columnTexts(w.ListBlack), accentedNamesInOrder());

        // The same pair again: said, the entry selected where it stands.
        ModalScript windows;
        windows.then(typeAndConfirm(QStringLiteral("Éric"), QStringLiteral("Unpaid by Éric")));
        w.Add->click();
        QCOMPARE(s.messages.ids(), QList<int>({363}));
        QCOMPARE(w.currentRow(), 4);
        // The name in another case is another entry, listed with the name's other cases.
        windows.then(typeAndConfirm(QStringLiteral("éric"), QStringLiteral("Noisy")));
        w.Add->click();
        QCOMPARE(s.messages.ids(), QList<int>({363}));
        QCOMPARE(w.currentRow(), 5);
        QCOMPARE(cell(w.ListBlack, 5, 0), QStringLiteral("éric"));

        // The name check of a new booking: case set aside, accents and blanks counting; the
        // first entry in the list's order answers.
        const struct {
            const char *name;
            const char *remark; // nullptr: not found
        } checks[] = {{"ÉRIC", "Unpaid by Éric"}, {"ERIC", "Unpaid by eric"},
                      {"zoë", "Unpaid by Zoë"},   {"ölmez", "Unpaid by Ölmez"},
                      {"Emile", nullptr},         {"Zoe", nullptr},
                      {"Adam ", nullptr}};
        for (const auto &check : checks) {
            BlackListHit hit;
            QVERIFY(Search_BlackList(s.g.Cnt_DB, QString::fromUtf8(check.name), hit).ok());
            QVERIFY2(hit.found == (check.remark != nullptr), check.name);
            if (check.remark)
                QCOMPARE(hit.remark, QString::fromUtf8(check.remark));
        }
    }

    void printedList() {
        CustomerStation s;
        s.addBlackList(QStringLiteral("Smith"), QStringLiteral("\r\nLate\tpayer"));
        s.addBlackList(QStringLiteral("Brown"), QStringLiteral("Rude"));
        BlackList w(s.g);
        w.Dessin_BlackList();
        ScriptedDialogs dialogs;
        dialogs.pdfPath = s.folder.file(QStringLiteral("black.pdf"));
        dialogs.printers.enqueue({true, false});
        w.Printer->click();
        const QString text = pdfText(dialogs.pdfPath);
        QVERIFY(text.contains(QStringLiteral("BLACK LIST :")));
        QVERIFY(text.contains(QStringLiteral("10/03/2026")));
        // The tab left out; the remark under the name, after its leading line break.
        QVERIFY(text.contains(QStringLiteral("Latepayer")));
        const QStringList lines = text.split(QLatin1Char('\n'));
        int smith = -1;
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].contains(QStringLiteral("Smith")))
                smith = i;
        QVERIFY(smith >= 0);
        QVERIFY(!lines[smith].contains(QStringLiteral("Late")));
        QVERIFY(lines.value(smith + 1).contains(QStringLiteral("Latepayer")));
        QVERIFY(text.indexOf(QStringLiteral("Brown")) < text.indexOf(QStringLiteral("Smith")));
        QVERIFY(text.contains(QStringLiteral("Rude")));
    }
};

QDL_TEST(BlackListWindow)
#include "tst_BlackListWindow.moc"
