// The accounting and invoicing group windows, their name dialogs, the locked group and the
// printed lists, on real plans through their named controls; and the tax calculator window.
#include "TestMain.h"

#include "AccountStation.h"
#include "CutTitles.h"
#include "FocusAway.h"
#include "ListPlaces.h"
#include "ListPresses.h"
#include "PdfText.h"
#include "PlanHeld.h"
#include "PlanRefusals.h"
#include "UserPress.h"
#include "core/settings/OptionKeys.h"
#include "core/state/GlobalState.h"
#include "gui/accounts/AccountingGroups.h"
#include "gui/accounts/Accounts.h"
#include "gui/accounts/AccountsD.h"
#include "gui/accounts/AccountsP.h"
#include "gui/accounts/ComputeTax.h"
#include "gui/accounts/GroupNameDialog.h"
#include "gui/accounts/InvoicingGroups.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/shell/ProgramWindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <algorithm>

using namespace qdl;
using namespace qdltest;

namespace {

QString column(const QTableWidget *grid, int c) {
    QStringList cells;
    for (int r = 0; r < grid->rowCount(); ++r)
        cells << (grid->item(r, c) ? grid->item(r, c)->text() : QString());
    return cells.join('|');
}

// Both kinds of group with the same name "Food".
void groupsOfBothKinds(AccountStation &s) {
    s.service("Breakfast");
    s.service("Dinner");
    s.modifier("Discount", 0, -10, true, false, true);
    s.payment("Card");
    const char *rows[][3] = {{"Food", nullptr, "+"}, {"Food", "Breakfast", "+"},
                             {"Food", "Gone", "-"},  {"Food", "DISCOUNT", "-"},
                             {"Food", nullptr, " "}, {"Food", "Breakfast", " "}};
    for (const auto &r : rows)
        s.exec("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES (?, ?, ?)",
               {r[0], r[1] ? QVariant(r[1]) : QVariant(), r[2]});
}

// Rows "<kind>, <press>, <language>" of the columns "invoicing", "press" and "lg": each of
// `presses` in both group windows, and `accountingOnly` in the accounting groups' alone.
void addGroupPressRows(const QStringList &presses, const QString &accountingOnly) {
    QTest::addColumn<bool>("invoicing");
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("lg");
    for (const bool invoicing : {false, true})
        for (const QString &press : invoicing ? presses : presses + QStringList{accountingOnly})
            for (const auto &[language, lg] : {std::pair{"English", 0}, std::pair{"French", 1000}})
                QTest::addRow("%s, %s, %s", invoicing ? "invoicing" : "accounting",
                              qPrintable(press), language)
                    << invoicing << press << lg;
}

// Gives `widget` the focus as the user does, so that its focus handling runs.
void focus(QWidget *widget) {
    widget->setFocus();
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(widget, &event);
}

QString rows(AccountStation &s) {
    return s
        .scalar("SELECT group_concat(\"Group\" || '/' || coalesce(Account, '') || '/' || Sign, "
                "'|') FROM (SELECT * FROM AccountGroup ORDER BY \"Group\", Sign, Account)")
        .toString();
}

std::function<void(QDialog &)> typeName(const QString &name) {
    return [name](QDialog &d) {
        auto &e = static_cast<GroupNameDialog &>(d);
        e.Group->setText(name);
        e.OK->click();
    };
}

// The invoicing groups' window, or the accounting groups' one.
std::unique_ptr<GroupWindow> groupWindow(AccountStation &s, bool invoicing) {
    if (invoicing)
        return std::make_unique<InvoicingGroups>(s.g);
    return std::make_unique<AccountingGroups>(s.g);
}

// A station in the language of offset `lg` with one group "Food" of each kind, each with the
// account Breakfast, and the group window of one kind, not shown yet.
struct FoodGroups : AccountStation {
    FoodGroups(bool invoicing, int lg) {
        g.Id_Lg = lg;
        groupsOfBothKinds(*this);
        exec("DELETE FROM AccountGroup WHERE Account IN ('Gone', 'DISCOUNT')");
        window = groupWindow(*this, invoicing);
    }
    std::unique_ptr<GroupWindow> window;
};

// The messages of the test, answered as ScriptedMessages answers them, and another station that
// takes the plan as soon as message `id` has been shown.
class PlanTakenAtMessage : public ScriptedMessages {
public:
    PlanTakenAtMessage(StationFixture &s, int id) : s_(s), id_(id) {}
    MsgAnswer show(const MessageRecord &message) override {
        const MsgAnswer answer = ScriptedMessages::show(message);
        if (message.id == id_ && !held)
            held.emplace(s_);
        return answer;
    }
    std::optional<PlanHeld> held;

private:
    StationFixture &s_;
    int id_;
};

// The other station's group `name` of the window's kind.
void groupMadeElsewhere(AccountStation &s, bool invoicing, const QString &name) {
    s.exec("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES (?, NULL, ?)",
           {name, invoicing ? " " : "+"});
}

// The rows of a group window's list marked red (the group or the account shown chosen), their
// names joined by "|".
QString markedRows(const QTableWidget *grid) {
    QStringList names;
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0) && grid->item(r, 0)->background().color() == QColor(255, 0, 0))
            names << grid->item(r, 0)->text();
    return names.join('|');
}

// The question `id` (589 or 591) in the language of offset `lg`.
QString question(int id, int lg) {
    if (id == 589)
        return lg ? "Voulez-vous vraiment supprimer ce groupe ?"
                  : "Do you really want to delete this group ?";
    return lg ? "Voulez-vous vraiment supprimer ce compte ?"
              : "Do you really want to delete this account ?";
}

// Groups of the window's kind: Bar (Breakfast, Dinner, Lunch), Lodging (Dinner) and Meals
// (Lunch), and the services Breakfast, Dinner, Lunch and Parking; in the language of offset `lg`,
// with the group window of that kind, not shown yet.
struct ThreeGroups : AccountStation {
    ThreeGroups(bool invoicing, int lg) : invoicing(invoicing) {
        g.Id_Lg = lg;
        for (const char *name : {"Breakfast", "Dinner", "Lunch", "Parking"})
            service(name);
        for (auto group = written.cbegin(); group != written.cend(); ++group) {
            groupMadeElsewhere(*this, invoicing, group.key());
            for (const QString &account : group.value())
                exec("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES (?, ?, ?)",
                     {group.key(), account, invoicing ? " " : "+"});
        }
        window = groupWindow(*this, invoicing);
    }
    // The groups of the window's kind the plan holds, as "Bar:Breakfast,Dinner|Meals:Lunch".
    QString held() {
        return scalar(QString("SELECT group_concat(line, '|') FROM (SELECT \"Group\" || ':' || "
                              "coalesce(group_concat(Account, ','), '') AS line FROM (SELECT * "
                              "FROM AccountGroup WHERE Sign %1 ' ' ORDER BY \"Group\", Account) "
                              "GROUP BY \"Group\" ORDER BY \"Group\")")
                          .arg(invoicing ? "=" : "<>"))
            .toString();
    }
    // `groups` as held() gives them.
    static QString asHeld(const QMap<QString, QStringList> &groups) {
        QStringList lines;
        for (auto group = groups.cbegin(); group != groups.cend(); ++group)
            lines << group.key() + ':' + group.value().join(',');
        return lines.join('|');
    }
    const bool invoicing;
    const QMap<QString, QStringList> written{
        {"Bar", {"Breakfast", "Dinner", "Lunch"}}, {"Lodging", {"Dinner"}}, {"Meals", {"Lunch"}}};
    std::unique_ptr<GroupWindow> window;
};

// A case of the tests of the marks in the group windows: a row chosen `how` (as
// chooseRowAsTheUser() says, or as the test says), from row `from` to row `to`; then the button
// `press`, which acts on `target`.
struct MarkCase {
    const char *how;
    int from, to;
    const char *press, *target;
};

// The rows of such a test: each case in both windows (a change of sign in the accounting one
// alone), the languages taking turns.
void addMarkRows(std::initializer_list<MarkCase> cases) {
    QTest::addColumn<bool>("invoicing");
    QTest::addColumn<int>("lg");
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("press");
    QTest::addColumn<QString>("target");
    int n = 0;
    for (const bool invoicing : {false, true})
        for (const MarkCase &c : cases) {
            if (invoicing && QByteArray(c.press) == "change the sign")
                continue;
            const int lg = ++n % 2 ? 0 : 1000;
            QTest::addRow("%s, %s %d %d, %s, %s", invoicing ? "invoicing" : "accounting", c.how,
                          c.from, c.to, c.press, lg ? "French" : "English")
                << invoicing << lg << QString(c.how) << c.from << c.to << QString(c.press)
                << QString(c.target);
        }
}

// The row of such a test, as addMarkRows() gives it.
struct MarkRow {
    bool invoicing;
    int lg;
    QString how;
    int from, to;
    QString press, target;
};
MarkRow markRow() {
    QFETCH(bool, invoicing);
    QFETCH(int, lg);
    QFETCH(QString, how);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, press);
    QFETCH(QString, target);
    return {invoicing, lg, how, from, to, press, target};
}

} // namespace

class GroupWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstOpeningWithMissingAccounts_data() {
        QTest::addColumn<bool>("invoicing");
        QTest::newRow("accounting") << false;
        QTest::newRow("invoicing") << true;
    }
    void firstOpeningWithMissingAccounts() {
        QFETCH(bool, invoicing);
        AccountStation s;
        groupsOfBothKinds(s);
        const std::unique_ptr<GroupWindow> w = groupWindow(s, invoicing);
        w->show();
        QCOMPARE(column(w->GridG, 0), QString("Food"));
        QCOMPARE(column(w->GridD, 0), QString("Breakfast|Dinner"));
        QCOMPARE(column(w->GridM, 0), QString("Discount"));
        QCOMPARE(column(w->GridP, 0), QString("Card"));
        QCOMPARE(w->GridG->item(0, 0)->background().color(), QColor(255, 0, 0));
        if (invoicing) {
            QCOMPARE(column(w->GridA, 0), QString("Breakfast"));
            QVERIFY(w->GridA->isColumnHidden(1));
            QVERIFY(s.messages.ids().isEmpty());
            QVERIFY(w->cmdSaveGroup->isEnabled());
        } else {
            QCOMPARE(column(w->GridA, 0), QString("Breakfast|DISCOUNT|Gone"));
            QCOMPARE(column(w->GridA, 1), QString("+|-|?")); // another case is found
            QCOMPARE(s.messages.ids(), QList<int>({596}));
            QCOMPARE(s.messages.shown[0].text,
                     QString("1 accounts don't exist in this group (sign = ?)"));
        }
        QCOMPARE(w->Current_Grid, 1);
        focus(w->GridD);
        QVERIFY(w->cdAddA->isEnabled());
        QVERIFY(!w->CdAddG->isEnabled());
    }

    // Both group windows show their lists' titles whole in both languages: "Groupes de
    // facturation" and "Groupes de résultat" over the groups among them.
    void titlesShowWhole_data() {
        QTest::addColumn<bool>("invoicing");
        QTest::addColumn<int>("lg");
        QTest::newRow("accounting, English") << false << 0;
        QTest::newRow("accounting, French") << false << 1000;
        QTest::newRow("invoicing, English") << true << 0;
        QTest::newRow("invoicing, French") << true << 1000;
    }
    void titlesShowWhole() {
        QFETCH(bool, invoicing);
        QFETCH(int, lg);
        AccountStation s;
        s.g.Id_Lg = lg;
        groupsOfBothKinds(s);
        const std::unique_ptr<GroupWindow> w = groupWindow(s, invoicing);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(cutTitles(*w), QStringList());
    }

    void groupHandlersLeaveTheOtherKind_data() {
        QTest::addColumn<bool>("invoicing");
        QTest::newRow("accounting") << false;
        QTest::newRow("invoicing") << true;
    }
    void groupHandlersLeaveTheOtherKind() {
        QFETCH(bool, invoicing);
        FoodGroups s(invoicing, 0);
        GroupWindow *const w = s.window.get();
        w->show();
        const QString sign = invoicing ? " " : "+";
        const QString other = invoicing ? "Food//+|Food/Breakfast/+" : "Food// |Food/Breakfast/ ";
        ModalScript windows;

        // Add: an empty name refused, the same name refused (592), then "Bar".
        windows.then([](QDialog &d) {
            auto &e = static_cast<GroupNameDialog &>(d);
            e.OK->click();
            e.Group->setText("Food");
            e.OK->click();
            QVERIFY(e.isVisible());
            typeName("Bar")(d);
        });
        w->CdAddG->click();
        QCOMPARE(s.messages.ids(), QList<int>({914, 592}));
        QCOMPARE(column(w->GridG, 0), QString("Bar|Food"));
        QCOMPARE(w->selectedGroup(), QString("Bar"));

        // Add the payment "Card" to "Bar" by a double-click; again: 590.
        focus(w->GridP);
        w->GridP->setCurrentCell(0, 0);
        Q_EMIT w->GridP->cellDoubleClicked(0, 0);
        QCOMPARE(column(w->GridA, 0), QString("Card"));
        Q_EMIT w->GridP->cellDoubleClicked(0, 0);
        QCOMPARE(s.messages.ids(), QList<int>({914, 592, 590}));

        // Rename "Bar" into "Pub": its rows follow.
        windows.then([](QDialog &d) {
            auto &e = static_cast<GroupNameDialog &>(d);
            QCOMPARE(e.Group->text(), QString("Bar"));
            QCOMPARE(e.OK->text(), QString("&Modify"));
            typeName("Pub")(d);
        });
        focus(w->GridG);
        w->cdModifyG->click();
        QCOMPARE(w->selectedGroup(), QString("Pub"));

        // Rename "Food" of this kind into "Meals", then delete it: the other kind's "Food" stays.
        w->setRow(w->GridG, 1);
        w->GridG_Click(Reading::Afresh);
        QCOMPARE(w->selectedGroup(), QString("Food"));
        windows.then(typeName("Meals"));
        w->cdModifyG->click();
        QCOMPARE(rows(s), other + "|Meals/" + "/" + sign + "|Meals/Breakfast/" + sign + "|Pub/" +
                              "/" + sign + "|Pub/Card/" + sign);
        s.messages.answers.enqueue(MsgAnswer::No);
        w->CdDeleteG->click();
        s.messages.answers.enqueue(MsgAnswer::Yes);
        w->CdDeleteG->click();
        QCOMPARE(rows(s), other + "|Pub/" + "/" + sign + "|Pub/Card/" + sign);
        QCOMPARE(column(w->GridG, 0), QString("Pub"));

        // Remove the account: the group stays with its own row.
        focus(w->GridA);
        w->setRow(w->GridA, 1);
        s.messages.answers.enqueue(MsgAnswer::Yes);
        w->cdDeleteA->click();
        QCOMPARE(rows(s), other + "|Pub/" + "/" + sign);
        QCOMPARE(column(w->GridG, 0), QString("Pub"));
    }

    void signChangeAndGoneMeanwhile() {
        AccountStation s;
        groupsOfBothKinds(s);
        AccountingGroups w(s.g);
        w.show();
        focus(w.GridA);
        w.setRow(w.GridA, 1);
        Q_EMIT w.GridA->cellDoubleClicked(0, 0);
        QCOMPARE(
            s.scalar("SELECT Sign FROM AccountGroup WHERE Account = 'Breakfast' AND Sign <> ' '")
                .toString(),
            QString("-"));
        QCOMPARE(w.Row(w.GridA), 1);
        // Another station removes the row: nothing written, said, the lists read again.
        s.exec("DELETE FROM AccountGroup WHERE Account = 'Breakfast' AND Sign = '-'");
        w.setRow(w.GridA, 1);
        w.cdModifyA->click();
        QVERIFY(s.messages.ids().contains(915));
        QCOMPARE(column(w.GridA, 0), QString("DISCOUNT|Gone"));
    }

    // A write refused while another station holds the plan changed nothing: said once, and the
    // five lists keep what they showed, with the buttons, in place of a read refused in its turn
    // and lists shown empty. A name dialog whose OK was refused and that is then left wrote
    // nothing: nothing is read either. Free again, the same press writes.
    void aWriteRefusedAsBusyKeepsTheLists_data() {
        addGroupPressRows(
            {"delete the group", "add an account", "remove the account", "add a group, then leave"},
            "change the sign");
    }
    void aWriteRefusedAsBusyKeepsTheLists() {
        QFETCH(bool, invoicing);
        QFETCH(QString, press);
        QFETCH(int, lg);
        FoodGroups s(invoicing, lg);
        GroupWindow *const w = s.window.get();
        w->show();
        ModalScript windows;
        // The list the press works on, its row chosen.
        const auto choose = [&] {
            if (press == "add an account") {
                focus(w->GridD);
                w->GridD->setCurrentCell(1, 0); // Dinner
            } else if (press == "remove the account" || press == "change the sign") {
                focus(w->GridA);
                w->setRow(w->GridA, 1);
            } else {
                focus(w->GridG);
            }
        };
        // The press, with the questions it asks answered Yes; the ids it shows first.
        const auto pressIt = [&](bool refused) -> QList<int> {
            choose();
            if (press == "delete the group") {
                s.messages.answers.enqueue(MsgAnswer::Yes);
                w->CdDeleteG->click();
                return {589};
            }
            if (press == "add an account") {
                w->cdAddA->click();
                return {};
            }
            if (press == "remove the account") {
                s.messages.answers.enqueue(MsgAnswer::Yes);
                w->cdDeleteA->click();
                return {591};
            }
            if (press == "change the sign") {
                w->cdModifyA->click();
                return {};
            }
            windows.then([refused](QDialog &d) {
                auto &e = static_cast<GroupNameDialog &>(d);
                e.Group->setText("Bar");
                e.OK->click();
                if (refused) {
                    QVERIFY(e.isVisible());
                    e.Cancel->click();
                }
            });
            w->CdAddG->click();
            return {};
        };
        const auto shown = [&w] {
            QStringList lists;
            for (const QTableWidget *grid : {w->GridG, w->GridA, w->GridD, w->GridM, w->GridP})
                lists << column(grid, 0);
            for (const QPushButton *b : {w->CdAddG, w->CdDeleteG, w->cdAddA, w->cdDeleteA})
                lists << QString::number(b->isEnabled());
            return lists;
        };
        choose();
        const QStringList lists = shown();
        const QString before = rows(s);
        QList<int> said;
        {
            PlanHeld other(s);
            QVERIFY(other.held());
            said = pressIt(true);
        }
        QCOMPARE(s.messages.ids(), said << 963);
        QCOMPARE(idAndText(s.messages.shown.last()), refusedWrite(963, lg, PlanRefusal::Busy));
        QCOMPARE(rows(s), before);
        QCOMPARE(shown(), lists);
        QCOMPARE(column(w->GridG, 0), QString("Food"));
        QVERIFY(!column(w->GridD, 0).isEmpty());

        s.messages.shown.clear();
        pressIt(false);
        QVERIFY(!s.messages.ids().contains(963));
        QVERIFY(rows(s) != before);
    }

    // A name dialog that learnt of a group made at another station meanwhile (592 at its OK) is
    // followed, however it is left, by a read of the lists, which then show that group, the first
    // group selected. Refused, the lists keep what they showed and the refusal is said once, or
    // not at all when the dialog's last OK has just said that the plan is busy. A dialog left
    // without having met such a change reads nothing.
    void aNameDialogThatMetAChangeElsewhereReadsTheLists_data() {
        QTest::addColumn<bool>("invoicing");
        QTest::addColumn<QStringList>("steps"); // in the dialog, before it is left
        QTest::addColumn<QString>("leave");     // "Cancel" or "title bar"
        QTest::addColumn<QList<int>>("said");
        QTest::addColumn<bool>("read");
        QTest::addColumn<int>("lg");
        const auto row = [](const char *tag, const QStringList &steps, const char *leave,
                            const QList<int> &said, bool read) {
            for (const bool invoicing : {false, true})
                for (const auto &[language, lg] :
                     {std::pair{"English", 0}, std::pair{"French", 1000}})
                    QTest::addRow("%s, %s, %s", invoicing ? "invoicing" : "accounting", tag,
                                  language)
                        << invoicing << steps << QString(leave) << said << read << lg;
        };
        row("made elsewhere, Cancel", {"Bar"}, "Cancel", {592}, true);
        row("made elsewhere, title bar", {"Bar"}, "title bar", {592}, true);
        row("made elsewhere, Cancel while held", {"Bar", "hold"}, "Cancel", {592, 927}, false);
        row("made elsewhere, busy, Cancel", {"Bar", "hold", "Pub", "release"}, "Cancel", {592, 963},
            true);
        row("made elsewhere, busy, Cancel while held", {"Bar", "hold", "Pub"}, "Cancel", {592, 963},
            false);
        row("nothing met, Cancel", {}, "Cancel", {}, false);
    }
    void aNameDialogThatMetAChangeElsewhereReadsTheLists() {
        QFETCH(bool, invoicing);
        QFETCH(QStringList, steps);
        QFETCH(QString, leave);
        QFETCH(QList<int>, said);
        QFETCH(bool, read);
        QFETCH(int, lg);
        FoodGroups s(invoicing, lg);
        GroupWindow *const w = s.window.get();
        w->show();
        QCOMPARE(column(w->GridG, 0), QString("Food"));
        groupMadeElsewhere(s, invoicing, "Bar");
        const QString plan = rows(s);
        std::optional<PlanHeld> held;
        ModalScript windows;
        windows.then([&](QDialog &d) {
            auto &e = static_cast<GroupNameDialog &>(d);
            for (const QString &step : steps) {
                if (step == "hold") {
                    held.emplace(s);
                    QVERIFY(held->held());
                } else if (step == "release") {
                    held.reset();
                } else {
                    e.Group->setText(step);
                    e.OK->click();
                    QVERIFY(e.isVisible());
                }
            }
            if (leave == "Cancel")
                e.Cancel->click();
            else
                e.close();
        });
        w->CdAddG->click();
        held.reset();
        QCOMPARE(s.messages.ids(), said);
        if (!said.isEmpty() && said.last() != 592)
            QCOMPARE(idAndText(s.messages.shown.last()),
                     said.last() == 927 ? refusedList(lg, PlanRefusal::Busy)
                                        : refusedWrite(963, lg, PlanRefusal::Busy));
        QCOMPARE(column(w->GridG, 0), QString(read ? "Bar|Food" : "Food"));
        QCOMPARE(w->selectedGroup(), QString(read ? "Bar" : "Food"));
        QCOMPARE(column(w->GridA, 0), QString(read ? "" : "Breakfast"));
        QCOMPARE(rows(s), plan);
    }

    // A write that found its group or account changed at another station meanwhile (915) is
    // followed by a read of the lists; when the plan is taken right then, the refusal is said
    // once and the lists keep what they showed, with the group selected.
    void aReadAfterAChangeElsewhereRefusedKeepsTheLists_data() {
        addGroupPressRows({"rename the group", "delete the group", "remove the account"},
                          "change the sign");
    }
    void aReadAfterAChangeElsewhereRefusedKeepsTheLists() {
        QFETCH(bool, invoicing);
        QFETCH(QString, press);
        QFETCH(int, lg);
        FoodGroups s(invoicing, lg);
        GroupWindow *const w = s.window.get();
        w->show();
        QCOMPARE(column(w->GridA, 0), QString("Breakfast"));
        // Another station removes the group, or its account.
        s.exec(QString("DELETE FROM AccountGroup WHERE Sign %1 ' '%2")
                   .arg(invoicing ? "=" : "<>", press.endsWith("account") || press.endsWith("sign")
                                                    ? " AND Account = 'Breakfast'"
                                                    : ""));
        const QString plan = rows(s);
        PlanTakenAtMessage messages(s, 915);
        ModalScript windows;
        if (press == "rename the group") {
            windows.then(typeName("Meals"));
            focus(w->GridG);
            w->cdModifyG->click();
        } else if (press == "delete the group") {
            messages.answers.enqueue(MsgAnswer::Yes);
            focus(w->GridG);
            w->CdDeleteG->click();
        } else {
            focus(w->GridA);
            w->setRow(w->GridA, 1);
            if (press == "remove the account") {
                messages.answers.enqueue(MsgAnswer::Yes);
                w->cdDeleteA->click();
            } else {
                w->cdModifyA->click();
            }
        }
        QVERIFY(messages.held);
        messages.held.reset();
        QList<int> said = messages.ids();
        if (said.value(0) == 589 || said.value(0) == 591)
            said.removeFirst();
        QCOMPARE(said, QList<int>({915, 927}));
        QCOMPARE(idAndText(messages.shown.last()), refusedList(lg, PlanRefusal::Busy));
        QCOMPARE(column(w->GridG, 0), QString("Food"));
        QCOMPARE(w->selectedGroup(), QString("Food"));
        QCOMPARE(column(w->GridA, 0), QString("Breakfast"));
        QCOMPARE(rows(s), plan);
    }

    // Lists the plan did not give at the opening show nothing to act on: once the plan is free,
    // the next press on a list reads it, and a button that needs a list never given reads it
    // first and goes no further (no question, no dialog, nothing written); the same button then
    // acts. The print reads the list and goes on, as every print does. Still held, the press says
    // so once and does nothing else.
    void aListTheOpeningDidNotGetIsReadAtTheNextPress_data() {
        QTest::addColumn<bool>("invoicing");
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("held");
        QTest::addColumn<int>("lg");
        for (const bool invoicing : {false, true}) {
            QStringList presses{
                "click the groups",          "click the accounts", "click the services",
                "double-click the services", "add the account",    "remove the account",
                "delete the group",          "rename the group",   "print"};
            if (!invoicing)
                presses << "change the sign";
            const char *kind = invoicing ? "invoicing" : "accounting";
            for (const QString &press : presses)
                QTest::addRow("%s, %s", kind, qPrintable(press))
                    << invoicing << press << false << 0;
            // Held: the accounting window in English, the invoicing one in French.
            for (const QString &press : presses.mid(0, 6))
                QTest::addRow("%s, %s, still held", kind, qPrintable(press))
                    << invoicing << press << true << (invoicing ? 1000 : 0);
        }
    }
    void aListTheOpeningDidNotGetIsReadAtTheNextPress() {
        QFETCH(bool, invoicing);
        QFETCH(QString, press);
        QFETCH(bool, held);
        QFETCH(int, lg);
        FoodGroups s(invoicing, lg);
        GroupWindow *const w = s.window.get();
        const QString plan = rows(s);
        std::optional<PlanHeld> other;
        other.emplace(s);
        showActive(*w);
        QCOMPARE(s.messages.ids(), QList<int>({927}));
        const auto lists = [&w] {
            QStringList shown;
            for (const QTableWidget *grid : {w->GridG, w->GridA, w->GridD})
                shown << column(grid, 0);
            return shown.join('/');
        };
        QCOMPARE(lists(), QString("//"));
        if (!held)
            other.reset();
        ModalScript windows; // a name dialog that opens fails the test
        // The press, the questions it would ask answered Yes.
        const auto pressIt = [&] {
            if (press == "click the groups") {
                mouseOnRow(w->GridG, 1);
            } else if (press == "click the accounts") {
                mouseOnRow(w->GridA, 1);
            } else if (press == "click the services") {
                mouseOnRow(w->GridD, 1);
            } else if (press == "double-click the services") {
                doubleClickRow(w->GridD, 1);
            } else if (press == "add the account") {
                focus(w->GridD);
                w->cdAddA->click();
            } else if (press == "remove the account" || press == "change the sign") {
                focus(w->GridA);
                s.messages.answers.enqueue(MsgAnswer::Yes);
                (press == "change the sign" ? w->cdModifyA : w->cdDeleteA)->click();
            } else {
                focus(w->GridG);
                s.messages.answers.enqueue(MsgAnswer::Yes);
                (press == "delete the group"   ? w->CdDeleteG
                 : press == "rename the group" ? w->cdModifyG
                                               : w->cdPrint)
                    ->click();
            }
        };
        if (press == "double-click the services" && !held)
            mouseOnRow(w->GridG, 1); // the groups read, the services not yet
        pressIt();
        s.messages.answers.clear();
        QVERIFY(windows.shownNames.isEmpty());
        QCOMPARE(s.dialogs.printerOptions.size(), press == "print" && !held ? 1 : 0);
        other.reset();
        QCOMPARE(rows(s), plan);
        if (held) {
            QCOMPARE(s.messages.ids(), QList<int>({927, 927}));
            QCOMPARE(idAndText(s.messages.shown.last()), refusedList(lg, PlanRefusal::Busy));
            QCOMPARE(lists(), QString("//"));
            return;
        }
        QCOMPARE(s.messages.ids(), QList<int>({927}));
        const bool services = press.endsWith("services") || press == "add the account";
        const bool groups = press != "click the services";
        QCOMPARE(lists(), QString("%1/%2/%3")
                              .arg(groups ? "Food" : "", groups ? "Breakfast" : "",
                                   services ? "Breakfast|Dinner" : ""));
        if (press.startsWith("click") || press.startsWith("double") || press == "print")
            return;

        // The lists shown, the same button acts.
        if (press == "rename the group")
            windows.then([](QDialog &d) { static_cast<GroupNameDialog &>(d).Cancel->click(); });
        if (press == "add the account")
            w->GridD->setCurrentCell(1, 0); // Dinner
        pressIt();
        if (press == "rename the group")
            QCOMPARE(windows.shownNames.size(), 1);
        else
            QVERIFY(rows(s) != plan);
    }

    // A press that read the group list acts on no group the user did not see chosen. A press on
    // a group marks it and shows its accounts, and the buttons act on it; a press in the empty
    // area under the groups leaves current the group the user had (marked, with its accounts),
    // or none when there was none or another station deleted it: then adding an account and
    // deleting a group do nothing (no question, nothing written) until the user chooses one.
    void aPressThatReadTheGroupsActsOnlyOnAGroupChosen_data() {
        QTest::addColumn<bool>("invoicing");
        QTest::addColumn<QString>("opening");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QString>("target"); // the group the buttons act on, none when empty
        for (const bool invoicing : {false, true}) {
            const char *kind = invoicing ? "invoicing" : "accounting";
            const auto row = [&](const char *opening, const char *press, const char *target) {
                QTest::addRow("%s, %s, %s", kind, opening, press)
                    << invoicing << QString(opening) << QString(press) << QString(target);
            };
            row("held at the opening", "a group", "Bar");
            row("held at the opening", "the empty area", "");
            row("held at the opening", "the title strip", "Bar");
            row("refused later", "a group", "Meals");
            row("refused later", "the empty area", "Lodging");
            row("refused later, the group gone", "the empty area", "");
        }
    }
    void aPressThatReadTheGroupsActsOnlyOnAGroupChosen() {
        QFETCH(bool, invoicing);
        QFETCH(QString, opening);
        QFETCH(QString, press);
        QFETCH(QString, target);
        AccountStation s;
        s.g.Id_Lg = invoicing ? 1000 : 0; // the invoicing window in French
        s.service("Breakfast");
        s.service("Parking");
        const QString sign = invoicing ? " " : "+";
        for (const char *group : {"Bar", "Lodging", "Meals"})
            for (const QVariant &account : {QVariant(), QVariant("Breakfast")})
                s.exec("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES (?, ?, ?)",
                       {group, account, sign});
        const std::unique_ptr<GroupWindow> w = groupWindow(s, invoicing);
        std::optional<PlanHeld> other;
        if (opening == "held at the opening") {
            other.emplace(s);
            showActive(*w);
            QCOMPARE(s.messages.ids(), QList<int>({927}));
            QCOMPARE(column(w->GridG, 0), QString());
        } else {
            // Lodging chosen; then a read of the groups refused: they keep what they showed.
            showActive(*w);
            mouseOnRow(w->GridG, 2);
            QCOMPARE(w->selectedGroup(), QString("Lodging"));
            groupMadeElsewhere(s, invoicing, "Pub");
            ModalScript windows;
            windows.then([&](QDialog &d) {
                auto &e = static_cast<GroupNameDialog &>(d);
                e.Group->setText("Pub");
                e.OK->click();
                other.emplace(s);
                e.Cancel->click();
            });
            w->CdAddG->click();
            QCOMPARE(s.messages.ids(), QList<int>({592, 927}));
            QCOMPARE(column(w->GridG, 0), QString("Bar|Lodging|Meals"));
            QCOMPARE(column(w->GridA, 0), QString("Breakfast"));
        }
        other.reset();
        if (opening.endsWith("gone"))
            s.exec("DELETE FROM AccountGroup WHERE \"Group\" = 'Lodging'");
        const int said = int(s.messages.ids().size());
        // The services, read and one chosen as the user does, before the press on the groups:
        // the click that read them chose none.
        mouseOnRow(w->GridD, 1);
        QCOMPARE(w->Row(w->GridD), opening == "held at the opening" ? 0 : 1);
        mouseOnRow(w->GridD, 2);
        QCOMPARE(w->Row(w->GridD), 2);
        const QPoint emptyArea(5, w->GridG->viewport()->height() - 5);
        if (press == "a group")
            mouseOnRow(w->GridG, opening == "held at the opening" ? 1 : 3);
        else if (press == "the empty area")
            QTest::mouseClick(w->GridG->viewport(), Qt::LeftButton, {}, emptyArea);
        else
            QTest::mouseClick(w->GridG->horizontalHeader()->viewport(), Qt::LeftButton, {},
                              QPoint(5, 5));
        QCOMPARE(s.messages.ids().size(), said); // read, nothing said
        const QString plan = rows(s);

        // The group current is marked, with its accounts; or none is, with no accounts.
        const auto marked = [&w] { return markedRows(w->GridG); };
        const QString markedAfterPress = press == "the title strip" ? QString() : target;
        QCOMPARE(w->selectedGroup(), markedAfterPress);
        QCOMPARE(marked(), markedAfterPress);
        QCOMPARE(column(w->GridA, 0), QString(markedAfterPress.isEmpty() ? "" : "Breakfast"));

        // No account of the group chosen: removing one asks nothing and does nothing.
        if (press != "the title strip") {
            QTest::mouseClick(w->GridA->viewport(), Qt::LeftButton, {},
                              QPoint(5, w->GridA->viewport()->height() - 5));
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w->cdDeleteA->click();
            s.messages.answers.clear();
            QCOMPARE(s.messages.ids().size(), said);
            QCOMPARE(rows(s), plan);
        }

        // Add the chosen service; where the list was not read yet, the press reads it and stops.
        mouseOnRow(w->GridD, 2);
        w->cdAddA->click();
        if (press == "the title strip") {
            QCOMPARE(rows(s), plan);
            QCOMPARE(marked(), target);
            mouseOnRow(w->GridD, 2);
            w->cdAddA->click();
        }
        const auto withParking = [&](const QString &group) {
            QStringList all = plan.split('|');
            all << group + "/Parking/" + sign;
            std::sort(all.begin(), all.end());
            return all.join('|');
        };
        QCOMPARE(rows(s), target.isEmpty() ? plan : withParking(target));

        // Delete the group: asked and done on that group, or nothing asked.
        QTest::mouseClick(w->GridG->viewport(), Qt::LeftButton, {}, emptyArea);
        s.messages.answers.enqueue(MsgAnswer::Yes);
        w->CdDeleteG->click();
        const QString after = rows(s);
        if (target.isEmpty()) {
            s.messages.answers.clear();
            QCOMPARE(s.messages.ids().size(), said);
            QCOMPARE(after, plan);
        } else {
            QCOMPARE(s.messages.ids().last(), 589);
            QVERIFY(!after.contains(target + "/"));
            QCOMPARE(after.count('|'), plan.count('|') - 2);
        }
    }

    // The group marked, with its accounts shown, is the one the buttons act on: a key that makes
    // another group current, and a press on a group with either button, carry the mark and the
    // accounts with them; a drag moves no group; the keys that bring the focus back to the groups
    // where none is current choose the first. The plan then holds the change on that group alone
    // (no other group's rows, and no change found "made elsewhere" on one station).
    void theGroupMarkedIsTheGroupActedOn_data() {
        // "Tab and back, none current": the groups read where none is current, and the focus
        // brought back to them by Tab and Shift+Tab.
        addMarkRows({
            {"Down", 1, 0, "delete the group", "Lodging"},
            {"Down", 1, 0, "add the account", "Lodging"},
            {"Down", 1, 0, "remove the account", "Lodging"},
            {"Page Down", 1, 0, "delete the group", "Meals"},
            {"Up", 3, 0, "add the account", "Lodging"},
            {"typed M", 1, 0, "remove the account", "Meals"},
            {"right button", 1, 2, "delete the group", "Lodging"},
            {"drag", 1, 3, "add the account", "Bar"},
            {"Tab and back, none current", 0, 0, "delete the group", "Bar"},
            {"committed M", 1, 0, "delete the group", "Meals"},
        });
    }
    void theGroupMarkedIsTheGroupActedOn() {
        const auto [invoicing, lg, how, from, to, press, target] = markRow();
        ThreeGroups s(invoicing, lg);
        GroupWindow *const w = s.window.get();
        QList<int> said;
        if (how.startsWith("Tab and back")) {
            // The groups read at a press under them, after an opening the plan refused: none is
            // current, and none marked.
            std::optional<PlanHeld> other(s);
            showActive(*w);
            other.reset();
            pressOnList(w->GridG, ListPlace::UnderTheRows);
            QCOMPARE(column(w->GridG, 0), QString("Bar|Lodging|Meals"));
            QCOMPARE(markedRows(w->GridG), QString());
            QCOMPARE(w->selectedGroup(), QString());
            keyAsTheUser(Qt::Key_Tab);
            keyAsTheUser(Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), w->GridG);
            said << 927;
        } else {
            showActive(*w);
            QCOMPARE(markedRows(w->GridG), QString("Bar"));
            chooseRowAsTheUser(w->GridG, how, from, to);
        }
        QCOMPARE(markedRows(w->GridG), target);
        QCOMPARE(w->selectedGroup(), target);
        QCOMPARE(column(w->GridA, 0), s.written[target].join('|'));
        QCOMPARE(s.messages.ids(), said);

        QMap<QString, QStringList> expected = s.written;
        if (press == "delete the group") {
            s.messages.answers.enqueue(MsgAnswer::Yes);
            pressAsTheUser(*w->CdDeleteG, Press::Mouse);
            said << 589;
            QCOMPARE(s.messages.shown.last().text, question(589, lg));
            expected.remove(target);
        } else if (press == "add the account") {
            pressOnList(w->GridD, ListPlace::Row, 4); // Parking
            pressAsTheUser(*w->cdAddA, Press::Mouse);
            expected[target] << "Parking";
            QCOMPARE(markedRows(w->GridA), QString("Parking"));
        } else {
            // Tab into the accounts shown: their first row chosen.
            keyAsTheUser(Qt::Key_Tab);
            QCOMPARE(markedRows(w->GridA), s.written[target].first());
            s.messages.answers.enqueue(MsgAnswer::Yes);
            pressAsTheUser(*w->cdDeleteA, Press::Mouse);
            said << 591;
            QCOMPARE(s.messages.shown.last().text, question(591, lg));
            expected[target].removeFirst();
        }
        QCOMPARE(s.messages.ids(), said);
        QCOMPARE(s.held(), ThreeGroups::asHeld(expected));
    }

    // In the accounts of a group, a key that makes another account current, a press on an
    // account with either button, and the keys that bring the focus to the list carry the mark;
    // a drag moves none; a service added again (590) marks the account listed. The account marked
    // is the one removed, or whose sign changes; after a removal the first account is marked, and
    // a second removal takes that one.
    void theAccountMarkedIsTheAccountActedOn_data() {
        // "added again", "added elsewhere": the service of row `from` added, which the group
        // lists, or which another station has just added to it; then Shift+Tab back into the
        // accounts.
        addMarkRows({
            {"Down", 1, 0, "remove", "Dinner"},
            {"added again", 2, 0, "remove", "Dinner"},
            {"added elsewhere", 4, 0, "remove", "Parking"},
            {"Up", 3, 0, "remove", "Dinner"},
            {"Page Up", 3, 0, "remove", "Breakfast"},
            {"right button", 1, 3, "remove", "Lunch"},
            {"drag", 1, 3, "remove", "Breakfast"},
            {"Tab in", 0, 0, "remove", "Breakfast"},
            {"Down", 1, 0, "change the sign", "Dinner"},
            {"Page Down", 1, 0, "change the sign", "Lunch"},
            {"typed L", 1, 0, "change the sign", "Lunch"},
            {"committed L", 1, 0, "remove", "Lunch"},
        });
    }
    void theAccountMarkedIsTheAccountActedOn() {
        const auto [invoicing, lg, how, from, to, press, chosen] = markRow();
        QString target = chosen;
        ThreeGroups s(invoicing, lg);
        GroupWindow *const w = s.window.get();
        showActive(*w);
        QCOMPARE(column(w->GridA, 0), QString("Breakfast|Dinner|Lunch")); // Bar's
        QMap<QString, QStringList> expected = s.written;
        if (how.startsWith("added")) {
            pressOnList(w->GridD, ListPlace::Row, from);
            if (how == "added elsewhere") {
                s.exec("INSERT INTO AccountGroup (\"Group\", Account, Sign) VALUES "
                       "('Bar', 'Parking', ?)",
                       {invoicing ? " " : "+"});
                expected["Bar"] << "Parking";
            }
            pressAsTheUser(*w->cdAddA, Press::Mouse);
            QCOMPARE(s.messages.ids(), QList<int>{590});
            QCOMPARE(s.messages.shown.last().text,
                     QString(lg ? "Ce compte existe déjà" : "This account already exists"));
            s.messages.shown.clear();
            QCOMPARE(markedRows(w->GridA), target);
            for (int list = 5; list >= 2; --list) // from the button back through the lists
                keyAsTheUser(Qt::Key_Backtab);
            QCOMPARE(QApplication::focusWidget(), w->GridA);
        } else {
            chooseRowAsTheUser(w->GridA, how, from, to);
        }
        QCOMPARE(markedRows(w->GridA), target);
        QCOMPARE(markedRows(w->GridG), QString("Bar"));

        if (press == "change the sign") {
            pressAsTheUser(*w->cdModifyA, Press::Mouse);
            QCOMPARE(s.scalar("SELECT group_concat(Account || Sign, ',') FROM (SELECT * FROM "
                              "AccountGroup WHERE \"Group\" = 'Bar' AND Account IS NOT NULL "
                              "ORDER BY Account)")
                         .toString(),
                     QString("Breakfast+,Dinner+,Lunch+").replace(target + '+', target + '-'));
            QCOMPARE(markedRows(w->GridA), target);
            QVERIFY(s.messages.ids().isEmpty());
            return;
        }
        // Removed; then the first account left is marked, and the same button removes it.
        for (int removal = 1; removal <= 2; ++removal) {
            s.messages.answers.enqueue(MsgAnswer::Yes);
            pressAsTheUser(*w->cdDeleteA, Press::Mouse);
            QCOMPARE(s.messages.ids(), QList<int>(removal, 591));
            QCOMPARE(s.messages.shown.last().text, question(591, lg));
            expected["Bar"].removeOne(target);
            QCOMPARE(s.held(), ThreeGroups::asHeld(expected));
            QCOMPARE(column(w->GridA, 0), expected["Bar"].join('|'));
            target = expected["Bar"].first();
            QCOMPARE(markedRows(w->GridA), target);
        }
    }

    void lockedGroupAndTheMenuEntry() {
        AccountStation s;
        s.withOptionsFile();
        s.g.Param_UseGroups = "O";
        s.g.Param_LockGroups = "N";
        groupsOfBothKinds(s);
        QWidget mainWindow;
        auto *entry = new QAction(&mainWindow);
        entry->setObjectName("M_InvoicingGroups");
        WindowOpeners openers;
        registerProgramWindows(openers);
        OpenerContext c(s.g);
        c.window = &mainWindow;
        ModalScript windows;
        windows.then([&](QDialog &d) {
            auto &w = static_cast<InvoicingGroups &>(d);
            QCOMPARE(w.LockedGroup->text(), QString());
            s.messages.answers.enqueue(MsgAnswer::No);
            w.cmdSaveGroup->click();
            QCOMPARE(w.LockedGroup->text(), QString());
            QCOMPARE(s.ini("Company", "LockedGroup"), QString("<none>"));
            s.messages.answers.enqueue(MsgAnswer::Yes);
            w.cmdSaveGroup->click();
            QCOMPARE(s.messages.shown.last().text,
                     QString("Do you really want to keep the selected group ?\nFood"));
            w.chkLockGroup->click();
        });
        QVERIFY(openers.open("M_InvoicingGroups", c));
        QCOMPARE(s.ini("Company", "LockedGroup"), QString("Food"));
        QCOMPARE(s.ini("Company", "LockGroups"), QString("O"));
        QCOMPARE(s.g.Param_LockGroups, QString("O"));
        QVERIFY(!entry->isVisible());
        windows.then([&](QDialog &d) {
            auto &w = static_cast<InvoicingGroups &>(d);
            QVERIFY(w.chkLockGroup->isChecked());
            QCOMPARE(w.LockedGroup->text(), QString("Food"));
            w.chkLockGroup->click();
        });
        QVERIFY(openers.open("M_InvoicingGroups", c));
        QCOMPARE(s.ini("Company", "LockGroups"), QString("N"));
        QVERIFY(entry->isVisible());
    }

    void printedGroups_data() { addLanguageRows(); }
    void printedGroups() {
        QFETCH(int, lg);
        AccountStation s;
        s.g.Id_Lg = lg;
        groupsOfBothKinds(s);
        AccountingGroups w(s.g);
        w.show();
        s.dialogs.pdfPath = s.folder.file("groups.pdf");
        s.dialogs.printers.enqueue({true, false});
        w.cdPrint->click();
        QStringList lines;
        for (const QString &l : pdfText(s.dialogs.pdfPath).split('\n'))
            if (!l.trimmed().isEmpty() && !l.trimmed().startsWith("---"))
                lines << l.simplified();
        QCOMPARE(lines,
                 QStringList({lg ? "Groupes de résultat Comptes" : "Groups of result Accounts",
                              "Food + Breakfast", "- DISCOUNT", "- Gone"}));
        // Cancelled: nothing printed.
        QFile::remove(s.dialogs.pdfPath);
        w.cdPrint->click();
        QVERIFY(!QFile::exists(s.dialogs.pdfPath));
    }

    void consultingStationHidesTheWriters() {
        AccountStation s(ConnectMode::Consult);
        groupsOfBothKinds(s);
        AccountingGroups w(s.g);
        w.show();
        for (QPushButton *b :
             {w.CdAddG, w.cdModifyG, w.CdDeleteG, w.cdAddA, w.cdDeleteA, w.cdModifyA})
            QVERIFY(!b->isVisible());
        w.GridD->setCurrentCell(0, 0);
        Q_EMIT w.GridD->cellDoubleClicked(0, 0);
        QCOMPARE(s.messages.ids(), QList<int>({596, 961}));
    }

    void paymentAddAndRename() {
        AccountStation s;
        s.payment("Card");
        s.line(-2, "3", "Card [note]");
        s.line(-2, "3", "Cards [note]");
        s.line(-2, "1", "Card");
        s.line(3, "3", "Card");
        Accounts w(s.g);
        w.show();
        w.GridP->setFocus();
        w.selectRow(w.GridP, 1);
        Q_EMIT w.GridP->cellClicked(0, 0);
        QCOMPARE(w.Cur_Table, 3);
        ModalScript windows;
        windows.then([](QDialog &d) {
            auto &e = static_cast<AccountsP &>(d);
            e.Payment->setText("Visa");
            e.OK->click();
        });
        w.CdAdd->click();
        windows.then([](QDialog &d) {
            auto &e = static_cast<AccountsP &>(d);
            QCOMPARE(e.Payment->text(), QString("Card"));
            e.Payment->setText("Credit card");
            e.OK->click();
        });
        w.selectRow(w.GridP, 1);
        w.CdModify->click();
        QCOMPARE(s.names("Payment"), QString("Credit card|Visa"));
        QCOMPARE(s.labels(-2), QString("Credit card [note]|Cards [note]|Card"));
        QCOMPARE(s.labels(3), QString("Card"));

        // Delete: no check of the name box; row 1 afterwards.
        windows.then([](QDialog &d) {
            auto &e = static_cast<AccountsP &>(d);
            QCOMPARE(e.OK->text(), QString("&Delete"));
            e.Payment->setText("Visa [x]");
            e.OK->click();
        });
        w.selectRow(w.GridP, 2);
        w.CdDelete->click();
        QCOMPARE(s.names("Payment"), QString("Credit card"));
        QCOMPARE(w.Row(w.GridP), 1);
        QVERIFY(s.messages.ids().isEmpty());
    }

    void priceAndTaxButtonOpensTheCalculator() {
        AccountStation s;
        AccountsD e(s.g, "A", std::nullopt);
        ModalScript windows;
        windows.then([](QDialog &d) { QCOMPARE(d.parent(), nullptr); });
        e.cdCompute->click();
        QCOMPARE(windows.shownNames, QStringList({"ComputeTax"}));
        QCOMPARE(e.cdCompute->text(), QString("Price and &Tax"));
    }

    void taxCalculatorWindow() {
        AccountStation s;
        s.withOptionsFile();
        s.setIni("Company", "NbDecimal", "2");
        ComputeTax w(s.g);
        w.show();
        QVERIFY(w.optRate->isChecked());
        w.WithoutTax->setFocus();
        w.WithoutTax->selectAll();
        QTest::keyClicks(w.WithoutTax, "100");
        QCOMPARE(w.WithTax->text(), QString("100.00"));
        QCOMPARE(w.WithoutTax->text(), QString("100"));
        focus(w.Rate); // leaving the price formats it
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w.WithoutTax, &out);
        QCOMPARE(w.WithoutTax->text(), QString("100.00"));
        w.Rate->selectAll();
        QTest::keyClicks(w.Rate, "19.6");
        QCOMPARE(w.WithTax->text(), QString("119.60"));
        QCOMPARE(w.Taxes->text(), QString("19.60"));
        QTest::keyClicks(w.Rate, "x");
        QCOMPARE(w.WithTax->text(), QString("119.60"));
    }

    // The rate keeps two decimals whatever the number of decimals of the amounts: typed and left
    // with Tab, or computed from the two prices; the prices and the tax follow it in the amounts'
    // format. With "," as the decimal symbol the blank groups the thousands.
    void theRateKeepsTwoDecimals_data() {
        QTest::addColumn<QString>("decimals");
        QTest::addColumn<QString>("decimalSymbol");
        QTest::addColumn<QString>("fixed"); // "rate", or "price": the price without tax
        QTest::addColumn<QString>("price"); // typed into the price without tax
        QTest::addColumn<QString>("zone");  // the zone then typed into: "Rate" or "WithTax"
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("after"); // without tax, rate, with tax, tax, after Tab
        const auto row = [](const char *tag, const char *decimals, const char *symbol,
                            const char *typed, QStringList after) {
            QTest::newRow(tag) << decimals << symbol << "rate"
                               << "100"
                               << "Rate" << typed << after;
        };
        row("2 decimals, 5,5", "2", ",", "5,5", {"100,00", "5,50", "105,50", "5,50"});
        row("2 decimals, 19,6", "2", ",", "19,6", {"100,00", "19,60", "119,60", "19,60"});
        row("2 decimals, 5.5", "2", ".", "5.5", {"100.00", "5.50", "105.50", "5.50"});
        row("0 decimals, 5,5", "0", ",", "5,5", {"100", "5,50", "106", "6"});
        row("0 decimals, 19,6", "0", ",", "19,6", {"100", "19,60", "120", "20"});
        row("0 decimals, 5.5", "0", ".", "5.5", {"100", "5.50", "106", "6"});
        QTest::newRow("0 decimals, 5,5 of 1000")
            << "0"
            << ","
            << "rate"
            << "1000"
            << "Rate"
            << "5,5" << QStringList{"1 000", "5,50", "1 055", "55"};
        QTest::newRow("0 decimals, rate of two prices")
            << "0"
            << ","
            << "price"
            << "300"
            << "WithTax"
            << "316" << QStringList{"300", "5,33", "316", "16"};
        QTest::newRow("2 decimals, rate of two prices")
            << "2"
            << "."
            << "price"
            << "300"
            << "WithTax"
            << "316" << QStringList{"300.00", "5.33", "316.00", "16.00"};
    }
    void theRateKeepsTwoDecimals() {
        QFETCH(QString, decimals);
        QFETCH(QString, decimalSymbol);
        QFETCH(QString, fixed);
        QFETCH(QString, price);
        QFETCH(QString, zone);
        QFETCH(QString, typed);
        QFETCH(QStringList, after);
        AccountStation s;
        s.system.regionalFacts.decimalSymbol = decimalSymbol;
        s.system.regionalFacts.thousandSymbol = decimalSymbol == "," ? " " : ",";
        s.withOptionsFile();
        s.setIni("Company", "NbDecimal", decimals);
        ComputeTax w(s.g);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        (fixed == "rate" ? w.optRate : w.optWithoutTax)->setChecked(true);
        const auto typeAndLeave = [&w](QLineEdit *box, const QString &text) {
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(w.windowHandle(), Qt::Key_Tab);
        };
        typeAndLeave(w.WithoutTax, price);
        typeAndLeave(zone == "Rate" ? w.Rate : w.WithTax, typed);
        QCOMPARE(
            QStringList({w.WithoutTax->text(), w.Rate->text(), w.WithTax->text(), w.Taxes->text()}),
            after);
        QVERIFY(s.messages.ids().isEmpty());
    }

    // On a desktop where "." groups digits, a rate typed with it ("5.5") is no number: the prices
    // follow what was typed while it was one ("5"), and when the zone is left it takes back that
    // last number, so that no price stands beside a rate it was not computed from. The Exit
    // pressed from the zone waits for a second press, as after any refused text.
    void aRateThatIsNoNumberTakesBackTheLastOne_data() { addPressRows(); }
    void aRateThatIsNoNumberTakesBackTheLastOne() {
        QFETCH(Press, how);
        AccountStation s;
        s.system.regionalFacts.decimalSymbol = ",";
        s.system.regionalFacts.thousandSymbol = ".";
        s.withOptionsFile();
        s.setIni("Company", "NbDecimal", "0");
        ComputeTax w(s.g);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        w.WithoutTax->setFocus(Qt::TabFocusReason);
        w.WithoutTax->selectAll();
        QTest::keyClicks(w.WithoutTax, "1000");
        w.Rate->setFocus(Qt::TabFocusReason);
        w.Rate->selectAll();
        QTest::keyClicks(w.Rate, "5.5");
        QCOMPARE(w.Rate->text(), QString("5.5"));
        QSignalSpy clicked(w.CdExit, &QAbstractButton::clicked);
        pressAsTheUser(*w.CdExit, how);
        QCOMPARE(
            QStringList({w.WithoutTax->text(), w.Rate->text(), w.WithTax->text(), w.Taxes->text()}),
            QStringList({"1.000", "5,00", "1.050", "50"}));
        QCOMPARE(clicked.size(), 0);
        QVERIFY(w.isVisible());
        pressAsTheUser(*w.CdExit, how);
        QTRY_COMPARE(clicked.size(), 1);
        QVERIFY(s.messages.ids().isEmpty());
    }

    // A number half typed in the tax calculator, or in a service's price, waits there as typed
    // while the focus is away in another program, another window or a popup: the typing goes on
    // where it was, and the number is taken when the user leaves the box.
    void halfTypedNumbersWaitWhileTheFocusIsAway_data() { addFocusAwayRows(); }
    void halfTypedNumbersWaitWhileTheFocusIsAway() {
        QFETCH(FocusAway, away);
        AccountStation s;
        s.withOptionsFile();
        s.setIni("Company", "NbDecimal", "2");
        const auto typeAroundAway = [away](QWidget &window, QLineEdit *box, const char *before,
                                           const char *after) {
            window.show();
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            box->setFocus(Qt::TabFocusReason);
            box->selectAll();
            QTest::keyClicks(box, before);
            focusAwayAndBack(window, away);
            QCOMPARE(box->text(), QString(before));
            QTest::keyClicks(box, after);
        };

        ComputeTax tax(s.g);
        tax.WithoutTax->setText("100");
        typeAroundAway(tax, tax.Rate, "19.", "6");
        QCOMPARE(tax.Rate->text(), QString("19.6"));
        QCOMPARE(tax.WithTax->text(), QString("119.60"));
        QTest::keyClick(tax.windowHandle(), Qt::Key_Tab);
        QCOMPARE(tax.Rate->text(), QString("19.60"));

        AccountsD price(s.g, "A", std::nullopt);
        typeAroundAway(price, price.UnitPrice, "12.", "5");
        QCOMPARE(price.UnitPrice->text(), QString("12.5"));
        QTest::keyClick(price.windowHandle(), Qt::Key_Tab);
        QCOMPARE(price.UnitPrice->text(), QString("12.5"));
    }

    void menuEntriesOpenTheirWindows() {
        AccountStation s;
        WindowOpeners openers;
        registerProgramWindows(openers);
        OpenerContext c(s.g);
        ModalScript windows;
        for (int i = 0; i < 3; ++i)
            windows.then([](QDialog &) {});
        for (const char *entry : {"M_AccountingGroups", "M_InvoicingGroups", "M_Taxes"})
            QVERIFY(openers.open(entry, c));
        QCOMPARE(windows.shownNames,
                 QStringList({"AccountingGroups", "InvoicingGroups", "ComputeTax"}));
    }
};

QDL_TEST(GroupWindows)
#include "tst_GroupWindows.moc"
