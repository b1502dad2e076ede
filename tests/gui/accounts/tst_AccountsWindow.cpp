// The account catalogue and its editors on real plans, driven through their named controls.
#include "TestMain.h"

#include "AccentedNames.h"
#include "AccountStation.h"
#include "ListPlaces.h"
#include "ListPresses.h"
#include "PdfText.h"
#include "PlanHeld.h"
#include "PlanRefusals.h"
#include "UserPress.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/accounts/Accounts.h"
#include "gui/accounts/AccountsD.h"
#include "gui/accounts/AccountsM.h"
#include "gui/accounts/AccountsP.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/shell/ProgramWindows.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <algorithm>
#include <optional>

using namespace qdl;
using namespace qdltest;

namespace {

QString cell(const QTableWidget *grid, int row, int column) {
    const QTableWidgetItem *item = grid->item(row - 1, column);
    return item ? item->text() : QString();
}

// The names a list shows, joined by "|".
QString shown(const QTableWidget *grid) {
    QStringList names;
    for (int r = 1; r <= grid->rowCount(); ++r)
        names << cell(grid, r, 0);
    return names.join('|');
}

template <typename E> E &editor(QDialog &d) {
    auto *e = qobject_cast<E *>(&d);
    if (!e)
        qFatal("not the expected editor: %s", qPrintable(d.objectName()));
    return *e;
}

// Clicks a row of a list as the user does.
void clickRow(Accounts &w, QTableWidget *grid, int row) {
    grid->setFocus();
    w.selectRow(grid, row);
    Q_EMIT grid->cellClicked(row - 1, 0);
}

// What a window says of a list it keeps as shown when the plan refuses to read it again.
QString keptList(int lg, PlanRefusal kind) {
    return kind == PlanRefusal::Busy ? refusedList(lg, kind) : refusedRead(929, lg, kind);
}

// Adds an account of a list through its editor: the name `refused` first, then `added`.
template <typename E>
void addAfterARefusal(Accounts &w, ModalScript &windows, QTableWidget *grid, QLineEdit *E::*name,
                      const QString &refused, const QString &added) {
    clickRow(w, grid, 1);
    windows.then([=](QDialog &d) {
        auto &e = editor<E>(d);
        (e.*name)->setText(refused);
        e.OK->click();
        QVERIFY(e.isVisible());
        (e.*name)->setText(added);
        e.OK->click();
    });
    w.CdAdd->click();
}

// Prints the account lists from the catalogue window to the PDF file "accounts.pdf" of the
// station's folder (s.dialogs.pdfPath).
void printAccounts(AccountStation &s) {
    Accounts w(s.g);
    w.show();
    s.dialogs.pdfPath = s.folder.file("accounts.pdf");
    s.dialogs.printers.enqueue({true, false});
    w.cdPrint->click();
}

} // namespace

class AccountsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyPlan() {
        AccountStation s;
        Accounts w(s.g);
        w.show();
        QCOMPARE(w.Cur_Table, 1);
        for (QTableWidget *grid : {w.GridD, w.GridM, w.GridP})
            QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(w.GridD->horizontalHeaderItem(0)->text(), QString("Services"));
        QCOMPARE(w.GridM->horizontalHeaderItem(5)->text(), QString("Printed"));
        QCOMPARE(w.GridP->horizontalHeaderItem(0)->text(), QString("Payments"));
        ModalScript windows;
        w.CdModify->click();
        w.CdDelete->click();
        Q_EMIT w.GridD->cellDoubleClicked(0, 0);
        QVERIFY(windows.shownNames.isEmpty());
        windows.then([](QDialog &d) {
            auto &e = editor<AccountsD>(d);
            QCOMPARE(e.OK->text(), QString("&Add"));
            QCOMPARE(e.UnitPrice->text(), QString("0"));
            e.Cancel->click();
        });
        w.CdAdd->click();
        QCOMPARE(windows.shownNames, QStringList({"AccountsD"}));
        // No current list: string 533.
        w.Cur_Table = 0;
        w.CdAdd->click();
        QCOMPARE(s.messages.ids(), QList<int>({533}));
    }

    // Opened while another station holds the plan: one message, whichever list it stops at,
    // that the plan is busy (not that a list is empty), in the station's language, and every
    // list empty; once the plan is free, a list that becomes current shows what the plan holds.
    void openedWhileThePlanIsHeld_data() { addLanguageRows(); }
    void openedWhileThePlanIsHeld() {
        QFETCH(int, lg);
        AccountStation s;
        s.g.Id_Lg = lg;
        s.service("Room");
        s.payment("Cash");
        std::optional<Accounts> w;
        {
            const RefusingPlan held(s, PlanRefusal::Busy, "Designation");
            QVERIFY2(held.problem().isEmpty(), qPrintable(held.problem()));
            w.emplace(s.g);
            w->show();
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&*w));
        }
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(idAndText(s.messages.shown.first()), refusedList(lg, PlanRefusal::Busy));
        QCOMPARE(shown(w->GridD), QString());
        QCOMPARE(shown(w->GridP), QString());
        clickRow(*w, w->GridP, 1);
        QCOMPARE(shown(w->GridP), QStringLiteral("Cash"));
        QCOMPARE(s.messages.shown.size(), 1);
    }

    // A list the plan did not give at the opening shows nothing to act on: once the plan is free,
    // the next press on it (a click, a double-click, its title strip) or a Modify or Delete that
    // needs it reads it, and goes no further; a press then acts on the row shown. Still held, the
    // press says so once and does nothing else.
    void aListTheOpeningDidNotGetIsReadAtTheNextPress_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("lg");
        for (const char *press : {"click it", "click another list", "double-click it",
                                  "title strip", "Modify", "Delete"}) {
            QTest::addRow("%s", press) << QString(press) << false << 0;
            QTest::addRow("%s, still held, English", press) << QString(press) << true << 0;
            QTest::addRow("%s, still held, French", press) << QString(press) << true << 1000;
        }
    }
    void aListTheOpeningDidNotGetIsReadAtTheNextPress() {
        QFETCH(QString, press);
        QFETCH(bool, held);
        QFETCH(int, lg);
        AccountStation s;
        s.g.Id_Lg = lg;
        s.service("Room");
        s.service("Wine");
        s.modifier("Tax", 0, 5, true, false, true);
        Accounts w(s.g);
        std::optional<PlanHeld> other;
        other.emplace(s);
        QVERIFY(other->held());
        showActive(w);
        QCOMPARE(s.messages.ids(), QList<int>({927}));
        QCOMPARE(shown(w.GridD) + shown(w.GridM), QString());
        if (!held)
            other.reset();
        // The services, current since the opening, or the modifiers.
        QTableWidget *grid = press == "click another list" ? w.GridM : w.GridD;
        const QString rows = grid == w.GridD ? "Room|Wine" : "Tax";
        ModalScript windows; // an editor that opens fails the test
        if (press == "click it" || press == "click another list")
            mouseOnRow(grid, 1);
        else if (press == "double-click it")
            doubleClickRow(grid, 1);
        else if (press == "title strip")
            QTest::mouseClick(grid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(5, 5));
        else
            (press == "Modify" ? w.CdModify : w.CdDelete)->click();
        QVERIFY(windows.shownNames.isEmpty());
        if (held) {
            QCOMPARE(s.messages.shown.size(), 2);
            QCOMPARE(idAndText(s.messages.shown.last()), refusedList(lg, PlanRefusal::Busy));
            QCOMPARE(shown(grid), QString());
            other.reset();
            mouseOnRow(grid, 1);
        }
        QCOMPARE(shown(grid), rows);
        QCOMPARE(s.messages.shown.size(), held ? 2 : 1);
        QCOMPARE(w.Cur_Table, grid == w.GridD ? 1 : 2);

        // The rows shown, Modify opens the editor on the account of the row chosen.
        mouseOnRow(grid, 1);
        windows.then([&](QDialog &d) {
            const auto *name =
                d.findChild<QLineEdit *>(grid == w.GridD ? "Designation" : "Modification");
            QVERIFY(name);
            QCOMPARE(name->text(), rows.section('|', 0, 0));
            d.reject();
        });
        w.CdModify->click();
        QCOMPARE(windows.shownNames.size(), 1);
        QCOMPARE(s.messages.shown.size(), held ? 2 : 1);
    }

    // Modify and Delete act on the row shown highlighted, wherever the user presses. Opened
    // while another station held the plan, the services are read by the first press on them:
    // on a row or in the empty area under the rows it shows row 1, on the title strip the title
    // row, which Modify and Delete leave alone. A row pressed on is then chosen, and a press
    // under the rows leaves it shown: Modify opens the editor on that row's account.
    void modifyTakesTheRowShown_data() { addListPlaceRows(); }
    void modifyTakesTheRowShown() {
        QFETCH(ListPlace, place);
        QFETCH(int, lg);
        AccountStation s;
        s.g.Id_Lg = lg;
        const QStringList names{"Bar", "Room", "Wine"};
        for (const QString &name : names)
            s.service(name);
        Accounts w(s.g);
        std::optional<PlanHeld> other(std::in_place, s);
        QVERIFY(other->held());
        showActive(w);
        QCOMPARE(s.messages.ids(), QList<int>({927}));
        other.reset();
        ModalScript windows; // the editor opens only where the test says
        pressOnList(w.GridD, place);
        QCOMPARE(shown(w.GridD), names.join('|'));
        const QList<int> first = place == ListPlace::TitleStrip ? QList<int>() : QList<int>{1};
        QCOMPARE(rowsShownSelected(w.GridD), first);
        QCOMPARE(w.Row(w.GridD), first.value(0));
        const auto nameInEditor = [&](const QString &name) {
            windows.then([name](QDialog &d) {
                QCOMPARE(editor<AccountsD>(d).Designation->text(), name);
                d.reject();
            });
        };
        if (!first.isEmpty())
            nameInEditor(QStringLiteral("Bar"));
        pressAsTheUser(*w.CdModify, Press::Mouse);
        QCOMPARE(windows.shownNames.size(), first.size());

        pressOnList(w.GridD, ListPlace::Row, 3);
        pressOnList(w.GridD, ListPlace::UnderTheRows);
        QCOMPARE(rowsShownSelected(w.GridD), QList<int>{3});
        nameInEditor(QStringLiteral("Wine"));
        pressAsTheUser(*w.CdModify, Press::Mouse);
        QCOMPARE(windows.shownNames.size(), first.size() + 1);
        QCOMPARE(rowsShownSelected(w.GridD), QList<int>{3});
        QCOMPARE(s.messages.ids(), QList<int>({927}));
    }

    // A list the plan refuses as it becomes current keeps the rows it showed, the refusal said
    // once (that the plan is busy, or its reason); free again, a click on it reads it.
    void aListRefusedAsItBecomesCurrentKeepsItsRows_data() {
        addRefusalRows({PlanRefusal::Busy, PlanRefusal::Damaged});
    }
    void aListRefusedAsItBecomesCurrentKeepsItsRows() {
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        AccountStation s;
        s.g.Id_Lg = lg;
        s.service("Room");
        s.modifier("Tax", 0, 5, true, false, true);
        Accounts w(s.g);
        showActive(w);
        s.modifier("Discount", 0, -10, true, false, true); // another station
        {
            const RefusingPlan refused(s, refusal, "Modification");
            QVERIFY2(refused.problem().isEmpty(), qPrintable(refused.problem()));
            mouseOnRow(w.GridM, 1);
        }
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(idAndText(s.messages.shown.first()), keptList(lg, refusal));
        QCOMPARE(shown(w.GridM), QString("Tax"));
        QCOMPARE(w.Cur_Table, 2);
        // A press where the second row will be: the list is read first, and the row pressed on
        // chosen.
        QTest::mouseClick(w.GridM->viewport(), Qt::LeftButton, {},
                          rowPoint(w.GridM, 1) + QPoint(0, w.GridM->rowHeight(0)));
        QCOMPARE(shown(w.GridM), QString("Discount|Tax"));
        QCOMPARE(w.Row(w.GridM), 2);
        QCOMPARE(s.messages.shown.size(), 1);
    }

    void serviceAddModifyDelete() {
        AccountStation s;
        s.service("Dinner", 20);
        s.service("Wine", 8);
        s.line(-5, "1", "Dinner [20.00]");
        s.line(-5, "1", "Dinner");
        s.line(5, "1", "Dinner [20.00]");
        Accounts w(s.g);
        w.show();
        QCOMPARE(shown(w.GridD), QString("Dinner|Wine"));
        QCOMPARE(cell(w.GridD, 1, 1), QString("20"));
        ModalScript windows;

        // Add: brackets refused (813), a duplicate in another case (590), then written; row 1.
        clickRow(w, w.GridD, 2);
        windows.then([](QDialog &d) {
            auto &e = editor<AccountsD>(d);
            e.Designation->setText("Lunch [x]");
            e.OK->click();
            e.Designation->setText("Lunch x]");
            e.OK->click();
            e.Designation->setText("WINE");
            e.OK->click();
            e.Designation->setText("");
            e.OK->click();
            QVERIFY(e.isVisible());
            e.Designation->setText("Lunch's");
            e.UnitPrice->setText("12.5");
            e.OK->click();
        });
        w.CdAdd->click();
        QCOMPARE(s.messages.ids(), QList<int>({813, 813, 590, 910}));
        QVERIFY(s.g.Flg_OkCl);
        QCOMPARE(shown(w.GridD), QString("Dinner|Lunch's|Wine"));
        QCOMPARE(cell(w.GridD, 2, 1), QString("12.5"));
        QCOMPARE(w.Row(w.GridD), 1);

        // Modify: the name copied and selected; renamed in the waiting lines only.
        clickRow(w, w.GridD, 1);
        windows.then([](QDialog &d) {
            auto &e = editor<AccountsD>(d);
            QCOMPARE(e.OK->text(), QString("&Modify"));
            QCOMPARE(e.Designation->text(), QString("Dinner"));
            QCOMPARE(e.Designation->selectedText(), QString("Dinner"));
            QCOMPARE(e.UnitPrice->text(), QString("20"));
            e.Designation->setText("Supper");
            e.OK->click();
        });
        w.CdModify->click();
        QCOMPARE(s.labels(-5), QString("Supper [20.00]|Supper"));
        QCOMPARE(s.labels(5), QString("Dinner [20.00]"));
        QCOMPARE(shown(w.GridD), QString("Lunch's|Supper|Wine"));
        QCOMPARE(w.Row(w.GridD), 1); // the same row position after a modify

        // Cancel keeps the row; delete selects row 1.
        clickRow(w, w.GridD, 3);
        windows.then([](QDialog &d) { editor<AccountsD>(d).Cancel->click(); });
        w.CdModify->click();
        QVERIFY(!s.g.Flg_OkCl);
        QCOMPARE(w.Row(w.GridD), 3);
        windows.then([](QDialog &d) {
            auto &e = editor<AccountsD>(d);
            QCOMPARE(e.OK->text(), QString("&Delete"));
            e.OK->click();
        });
        w.CdDelete->click();
        QCOMPARE(s.names("Designation"), QString("Lunch's|Supper"));
        QCOMPARE(w.Row(w.GridD), 1);
        QCOMPARE(s.labels(-5), QString("Supper [20.00]|Supper"));
    }

    // A station of an English or a French region lists the three kinds of accounts with the
    // accents among their letters, case set aside; a name taken in another case is refused as
    // always, and the same letters without their accent are another name.
    void namesAsPeopleReadThem_data() { addSortLocaleRows(); }
    void namesAsPeopleReadThem() {
        QFETCH(QString, locale);
        AccountStation s;
        for (const QString &name : accentedNames()) {
            s.service(name);
            s.modifier(name, 0, 0, true, false, true);
            s.payment(name);
        }
        openStationIn(s, locale);
        Accounts w(s.g);
        w.show();
        for (QTableWidget *grid : {w.GridD, w.GridM, w.GridP})
            QCOMPARE(shown(grid), accentedNamesInOrder().join('|'));

        ModalScript windows;
        addAfterARefusal(w, windows, w.GridD, &AccountsD::Designation, "ÉMILE", "Emile");
        addAfterARefusal(w, windows, w.GridP, &AccountsP::Payment, "zoë", "Zoe");
        QCOMPARE(s.messages.ids(), QList<int>({590, 590}));
        QCOMPARE(shown(w.GridD), QString("Adam|Emile|Émile|eric|Éric|Ölmez|zack|Zoë"));
        QCOMPARE(shown(w.GridP), QString("Adam|Émile|eric|Éric|Ölmez|zack|Zoe|Zoë"));
    }

    void caseOnlyRename() {
        AccountStation s;
        s.service("Breakfast");
        s.line(-2, "1", "Breakfast [5]");
        Accounts w(s.g);
        w.show();
        ModalScript windows;
        windows.then([](QDialog &d) {
            auto &e = editor<AccountsD>(d);
            e.Designation->setText("BREAKFAST");
            e.OK->click();
        });
        w.CdModify->click();
        QVERIFY(s.messages.ids().isEmpty());
        QCOMPARE(s.names("Designation"), QString("BREAKFAST"));
        QCOMPARE(s.labels(-2), QString("BREAKFAST [5]"));
    }

    void modifierQuestionInEveryMode_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("yes");
        for (const char *mode : {"A", "M", "D"}) {
            QTest::addRow("%s yes", mode) << mode << true;
            QTest::addRow("%s no", mode) << mode << false;
        }
    }
    void modifierQuestionInEveryMode() {
        QFETCH(QString, mode);
        QFETCH(bool, yes);
        AccountStation s;
        s.modifier("Discount", 0, -10, false, false, false);
        s.line(-1, "2", "  # Discount");
        Accounts w(s.g);
        w.show();
        clickRow(w, w.GridM, 1);
        QCOMPARE(w.Cur_Table, 2);
        QCOMPARE(cell(w.GridM, 1, 2), QString("-10"));
        QCOMPARE(cell(w.GridM, 1, 3), QString("N"));
        ModalScript windows;
        windows.then([&](QDialog &d) {
            auto &e = editor<AccountsM>(d);
            if (mode == "A") {
                QVERIFY(e.CkPrinted->isChecked());
                e.Modification->setText("Tax");
                e.Fixed->setText("2.5");
                e.CkPrinted->setChecked(false);
            } else if (mode == "M") {
                QCOMPARE(e.Rate->text(), QString("-10"));
                e.Modification->setText("Rebate");
            }
            s.messages.answers.enqueue(yes ? MsgAnswer::Yes : MsgAnswer::No);
            e.OK->click();
            QCOMPARE(e.isVisible(), !yes);
            if (!yes)
                e.Cancel->click();
        });
        (mode == "A" ? w.CdAdd : mode == "M" ? w.CdModify : w.CdDelete)->click();
        QCOMPARE(s.messages.ids(), QList<int>({566}));
        QCOMPARE(s.messages.shown.value(0).defaultAnswer, MsgAnswer::No);
        const QString expected = !yes          ? "Discount"
                                 : mode == "A" ? "Discount|Tax"
                                 : mode == "M" ? "Rebate"
                                               : "";
        QCOMPARE(s.names("Modification"), expected);
        QCOMPARE(s.labels(-1),
                 yes && mode == "M" ? QString("  # Rebate") : QString("  # Discount"));
        if (yes && mode == "A")
            QCOMPARE(s.scalar("SELECT Fixed || '/' || Included || Printed FROM Modification "
                              "WHERE Modification = 'Tax'")
                         .toString(),
                     QString("2.5/00"));
    }

    void changedElsewhereStaysOpen() {
        AccountStation s;
        s.payment("Card");
        s.payment("Cash");
        Accounts w(s.g);
        w.show();
        clickRow(w, w.GridP, 2);
        const ConnectionPtr other = s.openConnection();
        QVERIFY(other->execute("UPDATE Payment SET Payment = 'Coins' WHERE Payment = 'Cash'").ok());
        ModalScript windows;
        windows.then([](QDialog &d) {
            auto &e = editor<AccountsP>(d);
            QCOMPARE(e.Payment->text(), QString("Cash"));
            e.Payment->setText("Money");
            e.OK->click();
            QVERIFY(e.isVisible());
            QCOMPARE(e.Payment->text(), QString("Money"));
            e.Cancel->click();
        });
        w.CdModify->click();
        QCOMPARE(s.messages.ids(), QList<int>({912}));
        QCOMPARE(s.names("Payment"), QString("Card|Coins"));
        QCOMPARE(shown(w.GridP), QString("Card|Coins"));
    }

    // However the editor is left, the list is read again; shorter meanwhile, it selects its last
    // row.
    void shorterListSelectsTheLastRow_data() {
        QTest::addColumn<QString>("leave");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Cancel") << "Cancel"
                                << "Cheque";
        QTest::newRow("title bar") << "title bar"
                                   << "Cheque";
        QTest::newRow("OK") << "OK"
                            << "Cheques";
    }
    void shorterListSelectsTheLastRow() {
        QFETCH(QString, leave);
        QFETCH(QString, shown);
        AccountStation s;
        for (const char *p : {"Card", "Cash", "Cheque"})
            s.payment(p);
        Accounts w(s.g);
        w.show();
        clickRow(w, w.GridP, 3);
        ModalScript windows;
        windows.then([&](QDialog &d) {
            s.exec("DELETE FROM Payment WHERE Payment <> 'Cheque'"); // another station
            auto &e = editor<AccountsP>(d);
            if (leave == "Cancel") {
                e.Cancel->click();
            } else if (leave == "title bar") {
                e.close();
            } else {
                e.Payment->setText("Cheques");
                e.OK->click();
            }
        });
        w.CdModify->click();
        QCOMPARE(::shown(w.GridP), shown);
        QCOMPARE(w.Row(w.GridP), 1);
        QVERIFY(s.messages.shown.isEmpty());
    }

    // Every editor closed is followed by a read of the current list, which then shows what another
    // station changed meanwhile (Cash renamed Coins). A read refused there keeps the list as it was
    // shown and is said once, or not at all right after the editor said that the plan is busy.
    void theListIsReadAgainAfterEveryEditor_data() {
        QTest::addColumn<QStringList>("steps"); // in the editor, then Cancel
        QTest::addColumn<QList<int>>("said");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("lg");
        const auto row = [](const char *tag, const QStringList &steps, const QList<int> &said,
                            bool read) {
            for (const auto &[language, lg] : {std::pair{"English", 0}, std::pair{"French", 1000}})
                QTest::addRow("%s, %s", tag, language) << steps << said << read << lg;
        };
        row("Cancel", {}, {}, true);
        row("Cancel while held", {"hold"}, {927}, false);
        row("Cancel while damaged", {"damage"}, {929}, false);
        row("changed meanwhile, Cancel", {"OK"}, {912}, true);
        row("changed meanwhile, Cancel while held", {"OK", "hold"}, {912, 927}, false);
        row("changed meanwhile, busy, Cancel", {"OK", "hold", "OK", "release"}, {912, 963}, true);
        row("changed meanwhile, busy, Cancel while held", {"OK", "hold", "OK"}, {912, 963}, false);
    }
    void theListIsReadAgainAfterEveryEditor() {
        QFETCH(QStringList, steps);
        QFETCH(QList<int>, said);
        QFETCH(bool, read);
        QFETCH(int, lg);
        AccountStation s;
        s.g.Id_Lg = lg;
        s.payment("Card");
        s.payment("Cash");
        Accounts w(s.g);
        showActive(w);
        clickRow(w, w.GridP, 2);
        s.exec("UPDATE Payment SET Payment = 'Coins' WHERE Payment = 'Cash'"); // another station
        std::optional<PlanHeld> held;
        std::optional<RefusingPlan> damaged;
        ModalScript windows;
        windows.then([&](QDialog &d) {
            auto &e = editor<AccountsP>(d);
            for (const QString &step : steps) {
                if (step == "OK") {
                    e.Payment->setText("Money");
                    e.OK->click();
                    QVERIFY(e.isVisible());
                } else if (step == "hold") {
                    held.emplace(s);
                    QVERIFY(held->held());
                } else if (step == "release") {
                    held.reset();
                } else {
                    damaged.emplace(s, PlanRefusal::Damaged, "Payment");
                    QVERIFY2(damaged->problem().isEmpty(), qPrintable(damaged->problem()));
                }
            }
            e.Cancel->click();
        });
        w.CdModify->click();
        held.reset();
        damaged.reset();
        QCOMPARE(s.messages.ids(), said);
        if (!said.isEmpty()) {
            const int last = said.last();
            QCOMPARE(idAndText(s.messages.shown.last()),
                     last == 927   ? keptList(lg, PlanRefusal::Busy)
                     : last == 929 ? keptList(lg, PlanRefusal::Damaged)
                     : last == 963 ? refusedWrite(963, lg, PlanRefusal::Busy)
                                   : QStringLiteral("912: ") + Res_Text(912 + lg));
        }
        QCOMPARE(shown(w.GridP), QString(read ? "Card|Coins" : "Card|Cash"));
        QCOMPARE(w.Row(w.GridP), 2);
        QCOMPARE(s.names("Payment"), QString("Card|Coins"));
    }

    // A group window closed is followed by a read of the current list as well, which then shows
    // what another station changed meanwhile. Held once the group window was open, the read is
    // refused: said once, and the lists kept as shown. Held from the group window's opening, the
    // group window said so, and nothing more is said.
    void aGroupWindowClosedReadsTheListAgain_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("held"); // "", "while open" or "from the opening"
        QTest::addColumn<int>("lg");
        for (const char *button : {"cdAccountingGroups", "cdInvoicingGroups"}) {
            QTest::addRow("%s, free", button) << button << "" << 0;
            for (const char *held : {"while open", "from the opening"})
                for (const auto &[language, lg] :
                     {std::pair{"English", 0}, std::pair{"French", 1000}})
                    QTest::addRow("%s, held %s, %s", button, held, language)
                        << button << held << lg;
        }
    }
    void aGroupWindowClosedReadsTheListAgain() {
        QFETCH(QString, button);
        QFETCH(QString, held);
        QFETCH(int, lg);
        AccountStation s;
        s.g.Id_Lg = lg;
        s.service("Room");
        s.modifier("Tax", 0, 5, true, false, true);
        s.payment("Cash");
        Accounts w(s.g);
        w.show();
        clickRow(w, w.GridP, 1);
        const auto lists = [&] {
            return shown(w.GridD) + '/' + shown(w.GridM) + '/' + shown(w.GridP);
        };
        QCOMPARE(lists(), QString("Room/Tax/Cash"));
        std::optional<PlanHeld> other;
        if (held == "from the opening")
            other.emplace(s);
        qsizetype said = -1;
        ModalScript windows;
        windows.then([&](QDialog &d) {
            d.show(); // the group window reads its own lists
            said = s.messages.shown.size();
            s.exec("UPDATE Payment SET Payment = 'Coins'"); // another station
            if (held == "while open")
                other.emplace(s);
            d.findChild<QPushButton *>("CdExit")->click();
        });
        w.findChild<QPushButton *>(button)->click();
        other.reset();
        QCOMPARE(windows.shownNames.size(), 1);
        QCOMPARE(said, qsizetype(held == "from the opening" ? 1 : 0));
        if (held == "while open") {
            QCOMPARE(s.messages.shown.size(), 1);
            QCOMPARE(idAndText(s.messages.shown.last()), keptList(lg, PlanRefusal::Busy));
        } else {
            QCOMPARE(s.messages.shown.size(), said);
        }
        QCOMPARE(lists(), QString(held.isEmpty() ? "Room/Tax/Coins" : "Room/Tax/Cash"));
        QCOMPARE(w.Cur_Table, 3);
        QCOMPARE(w.Row(w.GridP), 1);
    }

    void pastedNameOverFiftyIsRefusedWhole() {
        AccountStation s;
        AccountsP e(s.g, "A", std::nullopt);
        e.Payment->setText("Visa");
        e.Payment->end(false);
        e.Payment->insert(QString(50, 'x')); // as a paste
        QCOMPARE(e.Payment->text(), QString("Visa"));
        e.Payment->insert(QString(46, 'x'));
        QCOMPARE(e.Payment->text().size(), 50);
    }

    void listWidths_data() {
        QTest::addColumn<int>("accounts");
        QTest::addColumn<int>("d");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("p");
        QTest::newRow("17 rows") << 16 << 2700 / 15 << 5090 / 15 << 1800 / 15;
        QTest::newRow("18 rows") << 17 << 2950 / 15 << 5340 / 15 << 2050 / 15;
    }
    void listWidths() {
        QFETCH(int, accounts);
        QFETCH(int, d);
        QFETCH(int, m);
        QFETCH(int, p);
        AccountStation s;
        for (int i = 0; i < accounts; ++i) {
            const QString n = QString("N%1").arg(i, 2, 10, QChar('0'));
            s.service(n);
            s.modifier(n, 0, 0, true, false, true);
            s.payment(n);
        }
        Accounts w(s.g);
        w.show();
        // The designed widths, widened where a title would not fit its column.
        QVERIFY(w.GridD->width() >= d);
        QVERIFY(w.GridM->width() >= m);
        QVERIFY(w.GridP->width() >= p);
        for (QTableWidget *grid : {w.GridD, w.GridM, w.GridP})
            for (int c = 0; c < grid->columnCount(); ++c)
                QVERIFY2(grid->columnWidth(c) >=
                             grid->horizontalHeader()->fontMetrics().horizontalAdvance(
                                 grid->horizontalHeaderItem(c)->text()),
                         qPrintable(grid->horizontalHeaderItem(c)->text()));
    }

    void titleStripPress() {
        AccountStation s;
        s.modifier("Tax", 0, 5, true, false, true);
        Accounts w(s.g);
        w.show();
        QTest::mouseClick(w.GridM->horizontalHeader()->viewport(), Qt::LeftButton);
        QCOMPARE(w.Row(w.GridM), 0);
        // The designed widths, or the title's when it is wider.
        const auto titled = [&](int c, int twips) {
            const QHeaderView *h = w.GridM->horizontalHeader();
            return qMax(twips / 15, h->fontMetrics().horizontalAdvance(
                                        w.GridM->horizontalHeaderItem(c)->text()));
        };
        QVERIFY(w.GridM->columnWidth(2) >= titled(2, 500));
        QVERIFY(w.GridM->columnWidth(4) >= titled(4, 750));
        QVERIFY(w.GridM->columnWidth(5) >= titled(5, 720));
        QVERIFY(w.GridM->columnWidth(2) < w.GridM->columnWidth(4));
    }

    void consultingStationWritesNothing() {
        AccountStation s(ConnectMode::Consult);
        s.service("Wine");
        Accounts w(s.g);
        w.show();
        for (QPushButton *b : {w.CdAdd, w.CdModify, w.CdDelete})
            QVERIFY(!b->isEnabled());
        QVERIFY(w.cdPrint->isEnabled());
        // An editor left open across a switch to consulting writes nothing either.
        AccountsD e(s.g, "A", std::nullopt);
        e.Designation->setText("Beer");
        e.OK->click();
        QCOMPARE(s.messages.ids(), QList<int>({961}));
        QCOMPARE(s.names("Designation"), QString("Wine"));
    }

    void groupsButtonFollowsTheOption() {
        AccountStation s;
        s.g.Param_UseGroups = "N";
        Accounts w(s.g);
        w.show();
        QVERIFY(!w.cdInvoicingGroups->isVisible());
        QVERIFY(w.cdAccountingGroups->isVisible());
    }

    void menuEntryOpensTheCatalogue() {
        AccountStation s;
        WindowOpeners openers;
        registerProgramWindows(openers);
        OpenerContext c(s.g);
        ModalScript windows;
        windows.then([](QDialog &d) { QCOMPARE(d.objectName(), QString("Accounts")); });
        QVERIFY(openers.open("M_Accounts", c));
        QCOMPARE(windows.shownNames, QStringList({"Accounts"}));
    }

    void printedLists_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<bool>("empty");
        QTest::newRow("English") << 0 << false;
        QTest::newRow("French") << 1000 << false;
        QTest::newRow("empty plan") << 0 << true;
    }
    void printedLists() {
        QFETCH(int, lg);
        QFETCH(bool, empty);
        AccountStation s;
        s.g.Id_Lg = lg;
        if (lg == 1000)
            s.system.regionalFacts.decimalSymbol = ",";
        if (!empty) {
            s.service("Breakfast", 12.5);
            s.service("Room", 0);
            s.modifier("Discount", 0, -10, true, false, true);
            s.payment("Card");
        }
        printAccounts(s);
        QVERIFY(s.g.Set_Portrait && s.g.Lock_Selection);
        QVERIFY(!s.dialogs.printerOptions.value(0).selectionEnabled);
        const QString text = pdfText(s.dialogs.pdfPath);
        QVERIFY2(!text.isEmpty(), "no PDF text");
        QStringList lines;
        for (const QString &l : text.split('\n')) {
            if (!l.trimmed().isEmpty() && !l.startsWith("---"))
                lines << l.simplified();
        }
        if (empty) {
            QCOMPARE(lines,
                     QStringList({"Services Unit Price",
                                  "Modifiers Fixed Rate Included Add up Printed", "Payments"}));
            return;
        }
        const bool fr = lg == 1000;
        QCOMPARE(lines, QStringList({fr ? "Services Prix unitaire" : "Services Unit Price",
                                     fr ? "Breakfast 12,5" : "Breakfast 12.5", "Room 0",
                                     fr ? "Modificateurs Forfait Taux Compris Cumulé Imprimé"
                                        : "Modifiers Fixed Rate Included Add up Printed",
                                     fr ? "Discount 0 -10 O N O" : "Discount 0 -10 Y N Y",
                                     fr ? "Paiements" : "Payments", "Card"}));
        // Figures right-aligned: the last characters of the price figures stand one above
        // the other.
        const QStringList raw = text.split('\n');
        int a = -1, b = -1;
        for (const QString &l : raw) {
            if (l.contains("Breakfast"))
                a = int(l.trimmed().size() + l.indexOf(l.trimmed()));
            if (l.contains("Room"))
                b = int(l.trimmed().size() + l.indexOf(l.trimmed()));
        }
        QCOMPARE(a, b);
    }

    // Each heading stands just left of the column it names, counted in the account lines'
    // characters: its left edge within the 10 characters that end with its flag or with the
    // last character of its figure field, the name headings at or before the names' column. The
    // six modifier headings stand on one line, and every heading and account text lies inside
    // the page (the rule of 130 "-" aside), in both languages.
    void headingsOverTheirColumns_data() { addLanguageRows(); }
    void headingsOverTheirColumns() {
        QFETCH(int, lg);
        AccountStation s;
        s.g.Id_Lg = lg;
        if (lg == 1000)
            s.system.regionalFacts.decimalSymbol = ",";
        s.service("Breakfast", 12.5);
        s.modifier("Discount", 1.5, -10, true, false, true);
        s.payment("Card");
        printAccounts(s);
        const QList<PdfWord> words = pdfWords(s.dialogs.pdfPath);
        QVERIFY2(!words.isEmpty(), "no PDF words");
        // The words of the line whose first word is the first of `text`, left to right.
        const auto lineOf = [&](const QString &text) {
            QList<PdfWord> line;
            const QString first = text.section(' ', 0, 0);
            for (const PdfWord &word : words)
                if (word.text == first) {
                    for (const PdfWord &other : words)
                        if (other.page == word.page && qAbs(other.box.top() - word.box.top()) < 1)
                            line << other;
                    break;
                }
            std::sort(line.begin(), line.end(), [](const PdfWord &a, const PdfWord &b) {
                return a.box.left() < b.box.left();
            });
            return line;
        };
        const auto texts = [](const QList<PdfWord> &line) {
            QStringList t;
            for (const PdfWord &word : line)
                t << word.text;
            return t.join(' ');
        };
        const auto text = [lg](int id) { return Res_Text(id + lg); };
        const QList<PdfWord> breakfast = lineOf("Breakfast"); // name, price
        const QList<PdfWord> discount = lineOf("Discount");   // name, fixed, rate, three flags
        const QList<PdfWord> card = lineOf("Card");
        QCOMPARE(texts(breakfast), QString(lg ? "Breakfast 12,5" : "Breakfast 12.5"));
        QCOMPARE(texts(discount),
                 QString(lg ? "Discount 1,5 -10 O N O" : "Discount 1.5 -10 Y N Y"));
        QCOMPARE(texts(card), QString("Card"));
        const QList<PdfWord> services = lineOf(text(433));
        const QList<PdfWord> modifiers = lineOf(text(434));
        const QList<PdfWord> payments = lineOf(text(438));
        QCOMPARE(texts(services), text(433) + ' ' + text(426));
        QCOMPARE(texts(modifiers),
                 QStringList({text(434), text(440), text(435), text(436), text(420), text(565)})
                     .join(' '));
        QCOMPARE(texts(payments), text(438));
        // One character of the account lines: from the first flag (column 65) to the last (85).
        const double character = (discount[5].box.right() - discount[3].box.right()) / 20;
        QVERIFY(character > 5 && character < 7);
        const double slack = 0.5; // points
        const auto startOf = [&](const QList<PdfWord> &line, int id) {
            for (const PdfWord &word : line)
                if (word.text == text(id).section(' ', 0, 0))
                    return word.box.left();
            return -1.0;
        };
        // The names' headings at or before the names' column.
        QVERIFY(startOf(services, 433) <= breakfast[0].box.left() + slack);
        QVERIFY(startOf(modifiers, 434) <= discount[0].box.left() + slack);
        QVERIFY(startOf(payments, 438) <= card[0].box.left() + slack);
        // The others within the 10 characters that end with what they name.
        const struct {
            const QList<PdfWord> &heading;
            int id;
            const PdfWord &named;
        } over[] = {{services, 426, breakfast[1]}, {modifiers, 440, discount[1]},
                    {modifiers, 435, discount[2]}, {modifiers, 436, discount[3]},
                    {modifiers, 420, discount[4]}, {modifiers, 565, discount[5]}};
        for (const auto &[heading, id, named] : over) {
            const double left = startOf(heading, id);
            const double end = named.box.right();
            QVERIFY2(
                left >= end - 10 * character - slack && left < end,
                qPrintable(QStringLiteral("\"%1\" starts at %2 pt, over \"%3\" ending at %4 pt")
                               .arg(text(id))
                               .arg(left)
                               .arg(named.text)
                               .arg(end)));
        }
        for (const PdfWord &word : words) {
            if (word.text.size() > 10 && word.text.count('-') == word.text.size())
                continue; // the rule
            QVERIFY2(word.box.left() >= 0 && word.box.right() <= word.pageSize.width(),
                     qPrintable(QStringLiteral("%1 from %2 to %3 pt on a page %4 pt wide")
                                    .arg(word.text)
                                    .arg(word.box.left())
                                    .arg(word.box.right())
                                    .arg(word.pageSize.width())));
        }
    }

    // A figure's field of 10 characters starts at its column: a name that reaches it (more than
    // 17 characters) pushes the whole field to the next line, right-aligned under the others.
    void longNamesPushTheirFiguresDown() {
        AccountStation s;
        s.service("Breakfast", 12.5);
        s.service("ABCDEFGHIJKLMNOPQRSTUVW", 12.5);
        s.service("Seventeen letters", 7);
        s.modifier("Eighteen letters x", 1.5, -10, true, true, true);
        printAccounts(s);
        QStringList lines = pdfText(s.dialogs.pdfPath).split('\n');
        lines.removeIf([](const QString &l) { return l.trimmed().isEmpty(); });
        const auto lineOf = [&](const QString &start) {
            for (int i = 0; i < lines.size(); ++i)
                if (lines[i].trimmed().startsWith(start))
                    return i;
            return -1;
        };
        const auto end = [](const QString &l) {
            return int(l.trimmed().size() + l.indexOf(l.trimmed()));
        };
        const int breakfast = lineOf("Breakfast");
        const int longName = lineOf("ABCDEFGHIJKLMNOPQRSTUVW");
        QVERIFY(breakfast >= 0 && longName >= 0);
        QCOMPARE(lines[longName].trimmed(), QString("ABCDEFGHIJKLMNOPQRSTUVW"));
        QCOMPARE(lines[longName + 1].trimmed(), QString("12.5"));
        QCOMPARE(end(lines[longName + 1]), end(lines[breakfast]));
        QCOMPARE(lines[lineOf("Seventeen letters")].simplified(), QString("Seventeen letters 7"));
        const int modifier = lineOf("Eighteen letters x");
        QCOMPARE(lines[modifier].trimmed(), QString("Eighteen letters x"));
        QCOMPARE(lines[modifier + 1].simplified(), QString("1.5 -10 Y Y Y"));
    }
};

QDL_TEST(AccountsWindow)
#include "tst_AccountsWindow.moc"
