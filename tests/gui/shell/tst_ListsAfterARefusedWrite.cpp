// The windows that read their list again after a write, opened as the user opens them on the
// example plan and pressed while another station holds the plan: the write refused changed
// nothing, so the window says so once, in the station's language, and keeps the rows it showed
// (it neither reads the plan again nor shows an empty list). Once the plan is let go, the same
// press writes, and the list shows what was written.
#include "PlanDump.h"
#include "PlanHeld.h"
#include "PlanRefusals.h"
#include "StationFixture.h"
#include "TestMain.h"

#include "core/strings/ResText.h"
#include "gui/accounts/AccountsP.h"
#include "gui/customers/BlackListUpdate.h"
#include "gui/customers/CustomMerge.h"
#include "gui/customers/CustomerUpdate.h"
#include "gui/shell/Planning.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace qdl;
using namespace qdltest;

namespace {

// A press of a window's button and what the user does in the window it opens.
struct Press {
    const char *name;
    const char *menu;   // the main window's entry that opens the window
    const char *grid;   // the list the window shows
    const char *row;    // the name of the row the user selects first; nullptr: none
    const char *button; // the button pressed
    void (*editor)(QDialog &);
    int question;       // asked before the write and answered Yes; 0: none
    const char *change; // a cell that the write makes appear in the list, or go from it
    bool appears;
};

void newEmail(QDialog &d) {
    auto &e = static_cast<CustomerUpdate &>(d);
    e.Email->setText(QStringLiteral("zz@x.org"));
    e.OK->click();
}

void group(QDialog &d) {
    static_cast<CustomMerge &>(d).OK->click();
}

void blackListed(QDialog &d) {
    auto &e = static_cast<BlackListUpdate &>(d);
    e.Nom->setText(QStringLiteral("Kim"));
    e.Remark->setPlainText(QStringLiteral("Noisy"));
    e.OK->click();
}

void newRemark(QDialog &d) {
    auto &e = static_cast<BlackListUpdate &>(d);
    e.Remark->setPlainText(QStringLiteral("Rude"));
    e.OK->click();
}

void confirm(QDialog &d) {
    static_cast<BlackListUpdate &>(d).OK->click();
}

// A refused OK leaves the editor open with what was typed; the user then cancels it.
void renamePayment(QDialog &d) {
    auto &e = static_cast<AccountsP &>(d);
    e.Payment->setText(QStringLiteral("Coins"));
    e.OK->click();
    if (e.isVisible()) {
        QCOMPARE(e.Payment->text(), QStringLiteral("Coins"));
        e.Cancel->click();
    }
}

const Press Presses[] = {
    {"customers, Modify", "M_CustomerList", "ListClient", "Zanetti", "Modify", newEmail, 0,
     "zz@x.org", true},
    {"customers, Group", "M_CustomerList", "ListClient", "Zanetti", "Unify", group, 0,
     "Late \u21b5 Cash", true},
    {"black list, Add", "M_BlackList", "ListBlack", nullptr, "Add", blackListed, 0, "Kim", true},
    {"black list, Modify", "M_BlackList", "ListBlack", "Young", "Modify", newRemark, 0, "Rude",
     true},
    {"black list, Delete", "M_BlackList", "ListBlack", "Young", "Delete", confirm, 398, "Young",
     false},
    {"accounts, Modify refused then Cancel", "M_Accounts", "GridP", "Cash", "CdModify",
     renamePayment, 0, "Coins", true},
};

// What the presses may write: the rows of the bookings, the accounts and the black list.
QString written(StationFixture &s) {
    return planDump(s.connection()) + QStringLiteral("T_BlackList:\n") +
           s.scalar(QStringLiteral("SELECT group_concat(Nom || '|' || Remark, '\n') FROM (SELECT "
                                   "Nom, Remark FROM T_BlackList ORDER BY rowid)"))
               .toString();
}

// Every cell of a list, row by row.
QStringList cells(const QTableWidget &grid) {
    QStringList texts;
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            texts << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
    return texts;
}

// Selects the row the press is for as a click on it does.
void selectRow(QTableWidget &grid, const Press &p) {
    if (!p.row)
        return;
    int row = -1;
    for (int r = 0; r < grid.rowCount() && row < 0; ++r)
        if (grid.item(r, 0) && grid.item(r, 0)->text() == QLatin1String(p.row))
            row = r;
    QVERIFY2(row >= 0, p.row);
    grid.setFocus();
    grid.setCurrentCell(row, 0);
    Q_EMIT grid.cellClicked(row, 0);
}

// Presses the button, the question answered and the window it opens scripted.
void press(StationFixture &s, QDialog &w, const Press &p) {
    if (p.question)
        s.messages.answers.enqueue(MsgAnswer::Yes);
    s.windows.then(p.editor);
    w.findChild<QPushButton *>(QLatin1String(p.button))->click();
}

} // namespace

class ListsAfterARefusedWrite : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void saidOnceAndTheRowsKept_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("lg");
        for (int i = 0; i < int(std::size(Presses)); ++i)
            for (const int lg : {0, 1000})
                QTest::addRow("%s, %s", Presses[i].name, lg ? "French" : "English") << i << lg;
    }
    void saidOnceAndTheRowsKept() {
        QFETCH(int, index);
        QFETCH(int, lg);
        const Press &p = Presses[index];
        ExamplePlanStation s;
        s.plan = s.g.DF_nom; // the plan the other station holds
        s.g.Id_Lg = lg;
        // Two entries of one customer that Group joins, and a black list.
        const QString resource =
            s.scalar(QStringLiteral("SELECT min(Resource) FROM Resource")).toString();
        for (const auto &[email, remark] :
             {std::pair<QVariant, QString>{QStringLiteral("z@x.org"), QStringLiteral("Late")},
              {QVariant(), QStringLiteral("Cash")}})
            s.exec(QStringLiteral("INSERT INTO Reservation (Resource, Date_Deb, Date_Fin, "
                                  "Blocage, Couleur, Nom, Email, HowMany, Remarque, Split, "
                                  "GroupId, GroupNb) VALUES (?, '2026-03-01', '2026-03-03', 0, "
                                  "0, 'Zanetti', ?, 1, ?, '0', 'C', 0)"),
                   {resource, email, remark});
        s.exec(QStringLiteral("INSERT INTO T_BlackList (Nom, Remark) VALUES ('Adams', 'Late "
                              "payer'), ('Young', 'Unpaid')"));
        QVERIFY2(s.planOk(), qPrintable(s.planError()));

        QList<QString> expected;
        if (p.question)
            expected << QStringLiteral("%1: %2").arg(p.question).arg(Res_Text(p.question + lg));
        expected << refusedWrite(0, lg, PlanRefusal::Busy);
        const QString change = QString::fromUtf8(p.change);
        bool opened = false;
        s.windows.then([&](QDialog &w) {
            opened = true;
            w.show();
            auto *grid = w.findChild<QTableWidget *>(QLatin1String(p.grid));
            QVERIFY(grid);
            QVERIFY(s.messages.shown.isEmpty());
            const QStringList shown = cells(*grid);
            QCOMPARE(shown.contains(change), !p.appears);
            const QString plan = written(s);

            selectRow(*grid, p);
            PlanHeld held(s);
            QVERIFY(held.held());
            press(s, w, p);
            QStringList said;
            for (const MessageRecord &m : std::as_const(s.messages.shown))
                said << idAndText(m);
            QCOMPARE(said, expected);
            QCOMPARE(cells(*grid), shown);
            held.release();
            QCOMPARE(written(s), plan);

            // The plan let go: the same press writes, and the list shows it.
            selectRow(*grid, p);
            press(s, w, p);
            QCOMPARE(s.messages.shown.size(), expected.size() + (p.question ? 1 : 0));
            QVERIFY(written(s) != plan);
            QCOMPARE(cells(*grid).contains(change), p.appears);
            w.reject();
        });
        entry(s.main, p.menu)->trigger();
        QVERIFY(opened);
        QVERIFY(s.windows.handlers.isEmpty());
    }
};

QDL_TEST(ListsAfterARefusedWrite)
#include "tst_ListsAfterARefusedWrite.moc"
