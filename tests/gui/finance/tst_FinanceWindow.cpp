// The results window through its controls: loading from `Reset`, the views and figures, the
// group combo, the resets, the exports, the prints read back from PDF, the notes file and Exit;
// and the check that follows the opening of a plan, automatic reset included.
#include "TestMain.h"

#include "PdfText.h"
#include "PlanHeld.h"
#include "PlanRefusals.h"
#include "ResultsPlan.h"
#include "UserPress.h"
#include "core/finance/ResultFiles.h"
#include "core/strings/ResText.h"
#include "gui/finance/Finance.h"
#include "gui/finance/FinanceWindows.h"
#include "gui/shell/Planning.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <optional>

using namespace qdl;
using namespace qdltest;

namespace {

// A ResultsPlan seeded with four accounts over three tables and two groups, Lodging and Money.
// Each account's first triple is its posted day, month and year counters and the second its
// figures not posted, as the grids below read them: Room's 12.5 posted plus 1 not posted shows as
// 13.50.
struct ResultsStation : ResultsPlan {
    // Today defaults to 11 December 2026, which is why stored settings are expected to end in
    // "111226"; Update mode lets the resets write, while Consult disables them.
    explicit ResultsStation(QDate today = QDate(2026, 12, 11),
                            ConnectMode mode = ConnectMode::Update)
        : ResultsPlan(today, mode) {
        // Room is the only account with figures not posted, so it is the one row that changes
        // between the posted, not posted and combined views.
        account("Designation", "Room", {12.5, 100, 1000}, {1, 2, 3});
        account("Designation", "Breakfast", {20, 200, 2000}, {0, 0, 0});
        // Discount is stored positive and shows as 12.50 in the modifiers view; only its "-"
        // membership in Lodging turns it into -12.50.
        account("Modification", "Discount", {12.5, 12.5, 12.5}, {0, 0, 0});
        account("Payment", "Cash", {-5, -5, -5}, {0, 0, 0});
        member("Lodging", "Breakfast", "+");
        member("Lodging", "Discount", "-");
        // The two Nobody members name no account, which the groups view reports as "2 accounts
        // don't exist in this group"; one test deletes them so that only refusals are said.
        member("Lodging", "Nobody", "+");
        member("Lodging", "Nobody either", "+");
        member("Money", "Cash", "+");
    }
};

// The window as the menu shows it (loaded and activated).
struct ShownFinance {
    // The window is shown so that isVisible checks mean what the user sees; the destructor hides
    // it so the next test starts with no window on screen.
    explicit ShownFinance(Global_State &g) : w(g) { w.show(); }
    ~ShownFinance() { w.hide(); }
    Finance w;
};

// Joins the first four cells of each row with '|', an absent item counting as empty: a row of
// empty cells reads "|||" and a grid without rows gives an empty list, which lets the tests tell
// "no line" from "an empty line".
QStringList gridRows(const QTableWidget &grid) {
    QStringList rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << (grid.item(r, c) ? grid.item(r, c)->text() : QString());
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// Day, month and year labels joined by '/': empty labels give "//" (nothing read), unlike the
// "0/0/0" of a view with no matching accounts.
QString totals(const Finance &w) {
    return w.Day->text() + QLatin1Char('/') + w.Month->text() + QLatin1Char('/') + w.Year->text();
}

// A click on the arrow of a combo box, as the user opens its list.
void clickTheArrow(QComboBox *box) {
    // The style option is built from the box itself so that subControlRect returns the arrow as
    // the current style draws it, and the click lands on its centre.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.subControls = QStyle::SC_All;
    const QRect arrow =
        box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
    QTest::mouseClick(box, Qt::LeftButton, {}, arrow.center());
}

// The group box given the keyboard as the user gives it, by a click in its text: the box, not
// its text field, has the focus then.
void clickInTheGroupBox(Finance &w) {
    // The window must be active before the click, or the click and the keys that follow would not
    // reach it.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QTest::mouseClick(w.cbGroup->lineEdit(), Qt::LeftButton);
    // The focus is pinned on the combo rather than its line edit, so the keys sent afterwards go
    // through the combo's own handling.
    QCOMPARE(QApplication::focusWidget(), w.cbGroup);
}

// `group` typed over the text of the group box, then Return, or the keypad's Enter.
void typeAGroup(Finance &w, const QString &group, bool keypad = false) {
    clickInTheGroupBox(w);
    // Ctrl+A selects the current text so that the typed group replaces it instead of being
    // appended.
    keyAsTheUser(Qt::Key_A, Qt::ControlModifier);
    typeAsTheUser(group);
    if (keypad)
        keyAsTheUser(Qt::Key_Enter, Qt::KeypadModifier);
    else
        keyAsTheUser(Qt::Key_Return);
}

} // namespace

class FinanceWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An empty Reset setting makes the opening store the default "31111226": automatic mode, day
    // period, and today as 111226. The radio buttons follow it, the notes button shows, the
    // reminder label stays hidden, and the group box holds both groups while staying hidden
    // outside the groups view.
    void theFirstOpeningStoresTheDefaultSetting() {
        ResultsStation s;
        s.setIni("Remember", "Reset", "");
        ShownFinance f(s.g);
        QCOMPARE(s.ini("Remember", "Reset"), QStringLiteral("31111226"));
        QVERIFY(f.w.optAuto->isChecked());
        QVERIFY(f.w.optDay->isChecked());
        QVERIFY(f.w.Results->isVisible());
        QVERIFY(!f.w.lblNew->isVisible());
        QVERIFY(f.w.optS->isChecked());
        QVERIFY(f.w.optAll->isChecked());
        QCOMPARE(f.w.cbGroup->count(), 2);
        QCOMPARE(f.w.cbGroup->currentText(), QStringLiteral("Lodging"));
        QVERIFY(!f.w.cbGroup->isVisible());
        QCOMPARE(f.w.CdExit->text(), QStringLiteral("&Exit"));
    }

    // As these rows and the Exit test read the setting, its first digit picks the mode (1 never, 2
    // manual, 3 automatic), its second the period (1 day, 2 month, 3 year), and the last six the
    // ddMMyy of the last reset.
    void loadingFromTheSetting_data() {
        QTest::addColumn<QString>("reset");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("results");
        QTest::newRow("never, year") << "13311226"
                                     << "optNever"
                                     << "optYear" << false;
        QTest::newRow("reminder, month") << "22051226"
                                         << "optManual"
                                         << "optMonth" << false;
        // A damaged setting leaves every one of the six radio buttons unchecked, since mode and
        // period are both empty here.
        QTest::newRow("damaged") << "9x"
                                 << ""
                                 << "" << false;
    }
    // The window is not shown here, so isVisibleTo tells whether Results would be visible once
    // shown.
    void loadingFromTheSetting() {
        QFETCH(QString, reset);
        QFETCH(QString, mode);
        QFETCH(QString, period);
        QFETCH(bool, results);
        ResultsStation s;
        s.setIni("Remember", "Reset", reset);
        Finance w(s.g);
        for (const char *name :
             {"optNever", "optManual", "optAuto", "optDay", "optMonth", "optYear"})
            QCOMPARE(w.findChild<QRadioButton *>(name)->isChecked(),
                     QLatin1String(name) == mode || QLatin1String(name) == period);
        QCOMPARE(w.Results->isVisibleTo(&w), results);
        // Exit keeps the eight characters, today's date at the end.
        w.CdExit->click();
        const QString stored = s.ini("Remember", "Reset");
        QCOMPARE(stored.size(), 8);
        QVERIFY(stored.endsWith(QStringLiteral("111226")));
    }

    // In the starting view the figures add posted and not posted: Room 12.5+1=13.50, 100+2=102.00
    // and 1000+3=1003.00, and the totals add Breakfast, 20+13.5=33.50. Rows come sorted by name.
    void viewsAndFigures() {
        ResultsStation s;
        ShownFinance f(s.g);
        Finance &w = f.w;
        QCOMPARE(gridRows(*w.GridD),
                 QStringList({"Breakfast|20.00|200.00|2000.00", "Room|13.50|102.00|1003.00"}));
        QCOMPARE(totals(w), QStringLiteral("33.50/302.00/3003.00"));
        QCOMPARE(w.GridD->horizontalHeaderItem(0)->text(), QStringLiteral("Services"));
        // optNC shows only the figures not posted, so Breakfast drops to zeros and Room to 1/2/3.
        w.optNC->click();
        QCOMPARE(gridRows(*w.GridD),
                 QStringList({"Breakfast|0.00|0.00|0.00", "Room|1.00|2.00|3.00"}));
        w.optC->click();
        // optC then optP: the payments table, posted figures, and the export button still naming
        // accounts.
        w.optP->click();
        QCOMPARE(gridRows(*w.GridD), QStringList{"Cash|-5.00|-5.00|-5.00"});
        QCOMPARE(w.cdExport->text(), QStringLiteral("&Export the accounts"));

        // The groups view shows the box and relabels export, print and the first header. Lodging
        // gives Breakfast +20 and Discount -12.50, so the totals are 20-12.5=7.50, 200-12.5=187.50
        // and 2000-12.5=1987.50.
        w.optG->click();
        QVERIFY(w.cbGroup->isVisible());
        QCOMPARE(w.cdExport->text(), QStringLiteral("&Export the groups"));
        QCOMPARE(w.cdPrint->text(), QStringLiteral("Print the groups"));
        QCOMPARE(w.GridD->horizontalHeaderItem(0)->text(), QStringLiteral("Accounts"));
        QCOMPARE(gridRows(*w.GridD),
                 QStringList({"Breakfast|20.00|200.00|2000.00", "Discount|-12.50|-12.50|-12.50"}));
        QCOMPARE(totals(w), QStringLiteral("7.50/187.50/1987.50"));
        QCOMPARE(s.messages.shown.last().text,
                 QStringLiteral("2 accounts don't exist in this group"));

        // Another group typed into the combo.
        typeAGroup(w, QStringLiteral("Money"));
        QCOMPARE(gridRows(*w.GridD), QStringList{"Cash|-5.00|-5.00|-5.00"});
        typeAGroup(w, QStringLiteral("Lodging"), true);
        QCOMPARE(totals(w), QStringLiteral("7.50/187.50/1987.50"));
        // An unknown group gives a single empty row and totals of 0, unlike a refused read, which
        // shows no row at all.
        typeAGroup(w, QStringLiteral("No such group"));
        QCOMPARE(gridRows(*w.GridD), QStringList{"|||"});
        QCOMPARE(totals(w), QStringLiteral("0/0/0"));

        // Back in the modifiers view, the box hides and Discount shows with its stored sign.
        w.optM->click();
        QVERIFY(!w.cbGroup->isVisible());
        QCOMPARE(w.cdPrint->text(), QStringLiteral("Print the accounts"));
        QCOMPARE(gridRows(*w.GridD), QStringList{"Discount|12.50|12.50|12.50"});
    }

    // Opened while another station holds the plan: one message, that it is busy (not that the
    // list is empty), in the station's language, no line and no figure shown; once the plan is
    // free, the next view asked reads it.
    void openedWhileThePlanIsHeld_data() {
        // lg is the station's language offset: text ids are read as id + lg, with 1000 for French.
        QTest::addColumn<int>("lg");
        QTest::newRow("English") << 0;
        QTest::newRow("French") << 1000;
    }
    // The refusal lasts only for the inner block, so the window opens while reads are refused and
    // the plan is free as soon as the block ends.
    void openedWhileThePlanIsHeld() {
        QFETCH(int, lg);
        ResultsStation s;
        s.g.Id_Lg = lg;
        // optional lets the window be built inside the block yet outlive it.
        std::optional<ShownFinance> f;
        {
            const RefusingPlan held(s, PlanRefusal::Busy, "Designation");
            QVERIFY2(held.problem().isEmpty(), qPrintable(held.problem()));
            f.emplace(s.g);
        }
        // Exactly one message, the busy refusal of a list read in the station's language, then no
        // rows and "//" totals.
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(idAndText(s.messages.shown.first()), refusedList(lg, PlanRefusal::Busy));
        QCOMPARE(gridRows(*f->w.GridD), QStringList());
        QCOMPARE(totals(f->w), QStringLiteral("//"));
        // The next view asked reads the now free plan without a second message.
        f->w.optM->click();
        QCOMPARE(gridRows(*f->w.GridD), QStringList{"Discount|12.50|12.50|12.50"});
        QCOMPARE(s.messages.shown.size(), 1);
    }

    // A redraw asked while another station holds the plan, by whichever choice: one message,
    // that it is busy, then no line and no figure (not the empty line and the totals of 0 of a
    // view without accounts); once the plan is free, the next choice reads it.
    void aRedrawWhileThePlanIsHeldShowsNoFigure_data() {
        // One row per way of asking a redraw; each name is matched literally below.
        QTest::addColumn<QString>("choice");
        for (const char *choice :
             {"figures not posted", "figures posted", "view of the modifiers", "view of the groups",
              "a group typed", "a group taken from the list"})
            QTest::newRow(choice) << QString::fromLatin1(choice);
    }
    void aRedrawWhileThePlanIsHeldShowsNoFigure() {
        QFETCH(QString, choice);
        ResultsStation s;
        ShownFinance f(s.g);
        Finance &w = f.w;
        // The group choices need the groups view first. Its message about missing members is
        // cleared so that the refusal is the only message counted.
        if (choice.startsWith(QLatin1String("a group"))) {
            w.optG->click();
            QCOMPARE(totals(w), QStringLiteral("7.50/187.50/1987.50"));
            s.messages.shown.clear(); // the members that no account bears
        } else {
            QCOMPARE(totals(w), QStringLiteral("33.50/302.00/3003.00"));
        }
        {
            // PlanHeld holds the plan only inside this block; every choice below is made while it
            // is held.
            const PlanHeld other(s);
            QVERIFY(other.held());
            if (choice == QLatin1String("figures not posted")) {
                w.optNC->click();
            } else if (choice == QLatin1String("figures posted")) {
                w.optC->click();
            } else if (choice == QLatin1String("view of the modifiers")) {
                w.optM->click();
            } else if (choice == QLatin1String("view of the groups")) {
                w.optG->click();
            } else if (choice == QLatin1String("a group typed")) {
                typeAGroup(w, QStringLiteral("Money"));
            } else {
                // Down in the focused box moves from Lodging to the next group in the list, Money.
                clickInTheGroupBox(w);
                keyAsTheUser(Qt::Key_Down);
                QCOMPARE(w.cbGroup->currentText(), QStringLiteral("Money"));
            }
        }
        // Whatever the choice, the refusal is said once and the grid is left empty with "//"
        // totals.
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(idAndText(s.messages.shown.first()), refusedList(0, PlanRefusal::Busy));
        QCOMPARE(gridRows(*w.GridD), QStringList());
        QCOMPARE(totals(w), QStringLiteral("//"));

        // optAll is checked without a click; the optP click is what asks the redraw, now with the
        // plan free, and it adds no message.
        w.optAll->setChecked(true);
        w.optP->click();
        QCOMPARE(gridRows(*w.GridD), QStringList{"Cash|-5.00|-5.00|-5.00"});
        QCOMPARE(totals(w), QStringLiteral("-5.00/-5.00/-5.00"));
        QCOMPARE(s.messages.shown.size(), 1);
    }

    // The group list that the opening did not get (another station held the plan) is read at the
    // next press that needs it: the view of the groups, a figure asked in it, the group box's
    // list, a key moving in it, a group typed there, the print of the groups. Read, the box holds
    // the groups and the grid the group it shows (the first, or the one typed), nothing said; a
    // key that read them stops there, on the group the opening shows, and the next key moves on
    // from it (a key after a group typed there stops on that group). Refused again, said once for
    // the press, and no list, no figure and no print.
    void aGroupListNotReadIsReadAtTheNextPress_data() {
        QTest::addColumn<QString>("press");
        // held means the plan is still held when the press comes; otherwise it is released just
        // before.
        QTest::addColumn<bool>("held"); // the plan still held at the press
        QTest::addColumn<int>("lg");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("next"); // the group the same key then shows
        const QStringList lodging{"Breakfast|20.00|200.00|2000.00",
                                  "Discount|-12.50|-12.50|-12.50"};
        const QStringList money{"Cash|-5.00|-5.00|-5.00"};
        // Each case gives the press, whether the plan is held, the group and rows then expected,
        // and for key presses the group the same key shows next. Each case is doubled below for
        // English and French.
        const struct {
            const char *press;
            bool held;
            QString group;
            QStringList rows;
            QString next;
        } cases[] = {
            {"the view of the groups", false, "Lodging", lodging, {}},
            {"a figure", false, "Lodging", lodging, {}},
            {"the box's list", false, "Lodging", lodging, {}},
            {"Down", false, "Lodging", lodging, "Money"},
            {"Money typed, Up", false, "Money", money, "Lodging"},
            {"Page Down", false, "Lodging", lodging, "Money"},
            {"Money typed, Page Up", false, "Money", money, "Lodging"},
            {"a group typed, Return", false, "Money", money, {}},
            {"a group typed, keypad Enter", false, "Money", money, {}},
            {"the print of the group", false, "Lodging", lodging, {}},
            {"the box's list", true, "Lodging", lodging, {}},
            {"Down", true, "Lodging", lodging, "Money"},
            {"Money typed, Up", true, "Money", money, "Lodging"},
            {"Page Down", true, "Lodging", lodging, "Money"},
            {"Money typed, Page Up", true, "Money", money, "Lodging"},
            {"a group typed, Return", true, "Money", money, {}},
            {"the print of the group", true, "Lodging", lodging, {}},
        };
        for (const auto &c : cases)
            for (const int lg : {0, 1000})
                QTest::addRow("%s, %s, %s", c.press, c.held ? "still held" : "let go",
                              lg ? "French" : "English")
                    << QString::fromLatin1(c.press) << c.held << lg << c.group << c.rows << c.next;
    }
    void aGroupListNotReadIsReadAtTheNextPress() {
        QFETCH(QString, press);
        QFETCH(bool, held);
        QFETCH(int, lg);
        QFETCH(QString, group);
        QFETCH(QStringList, rows);
        QFETCH(QString, next);
        ResultsStation s;
        // With the Nobody members gone, the groups view says nothing about missing accounts, so
        // every message counted here is a refusal.
        s.exec("DELETE FROM AccountGroup WHERE Account LIKE 'Nobody%'");
        s.g.Id_Lg = lg;
        // Prints go to this PDF so that they can be read back.
        s.dialogs.pdfPath = s.folder.file("results.pdf");
        // The plan is held before the window opens, so the opening cannot read the group list and
        // says so once; optional allows the release mid-test.
        std::optional<PlanHeld> other(std::in_place, s);
        QVERIFY(other->held());
        ShownFinance f(s.g);
        Finance &w = f.w;
        QCOMPARE(s.messages.shown.size(), 1);
        // For every press but the groups view itself, the groups view is reached first while held,
        // which says the refusal a second time.
        if (press != QLatin1String("the view of the groups")) {
            w.optG->click(); // the view of the groups while the plan is held: said again
            QCOMPARE(s.messages.shown.size(), 2);
        }
        // The box has no groups and the grid no rows yet, whatever the press.
        QCOMPARE(w.cbGroup->count(), 0);
        QCOMPARE(gridRows(*w.GridD), QStringList());
        if (!held)
            other->release();
        // The messages said so far; each outcome is counted from here.
        const int said = int(s.messages.shown.size());

        // Maps the key-press case names to their keys. It also tells lambda which presses are key
        // presses, and gives the key repeated at the end.
        const QMap<QString, Qt::Key> keys{{"Down", Qt::Key_Down},
                                          {"Money typed, Up", Qt::Key_Up},
                                          {"Page Down", Qt::Key_PageDown},
                                          {"Money typed, Page Up", Qt::Key_PageUp}};
        // Wrapped in a lambda because, in the held case, the same press is made again once the
        // plan is released.
        const auto pressIt = [&] {
            if (press == QLatin1String("the view of the groups")) {
                w.optG->click();
            } else if (press == QLatin1String("a figure")) {
                w.optC->click();
            } else if (press == QLatin1String("the box's list")) {
                clickTheArrow(w.cbGroup);
            } else if (keys.contains(press)) {
                clickInTheGroupBox(w);
                if (press.startsWith(QLatin1String("Money typed"))) {
                    keyAsTheUser(Qt::Key_A, Qt::ControlModifier);
                    typeAsTheUser(QStringLiteral("Money"));
                }
                keyAsTheUser(keys.value(press));
            } else if (press.startsWith(QLatin1String("a group typed"))) {
                typeAGroup(w, QStringLiteral("Money"), press.endsWith(QLatin1String("Enter")));
            } else {
                // Printer answer {accepted, selection}: accepted and printing only the selection,
                // which here is the group the box shows.
                s.dialogs.printers.enqueue({true, true}); // the group the box shows
                w.cdPrint->click();
            }
        };
        pressIt();
        // Still held: one more message, no groups, no popup, no figures, no printer options asked
        // and no PDF written. After the release the same press reads the list with no new message.
        if (held) {
            QCOMPARE(s.messages.shown.size(), said + 1);
            QCOMPARE(idAndText(s.messages.shown.last()), refusedList(lg, PlanRefusal::Busy));
            QCOMPARE(w.cbGroup->count(), 0);
            QVERIFY(!w.cbGroup->view()->isVisible());
            QCOMPARE(gridRows(*w.GridD), QStringList());
            QCOMPARE(totals(w), QStringLiteral("//"));
            QVERIFY(s.dialogs.printerOptions.isEmpty());
            QVERIFY(!QFile::exists(s.dialogs.pdfPath));
            // Once the plan is free, the same press reads.
            s.dialogs.printers.clear();
            other->release();
            pressIt();
            QCOMPARE(s.messages.shown.size(), said + 1);
        } else {
            QCOMPARE(s.messages.shown.size(), said);
        }
        // Either way the list is now read: two groups, the grid showing the current group, and the
        // popup open only after a click on the arrow.
        QCOMPARE(gridRows(*w.GridD), rows);
        QCOMPARE(w.cbGroup->count(), 2);
        QCOMPARE(w.cbGroup->currentText(), group);
        QCOMPARE(w.cbGroup->view()->isVisible(), press == QLatin1String("the box's list"));
        // The print of the box's group holds Lodging and its 7.50 total but not the other group.
        if (press == QLatin1String("the print of the group")) {
            const QString text = pdfText(s.dialogs.pdfPath);
            QVERIFY2(text.contains("Lodging") && text.contains("7.50"), qPrintable(text));
            QVERIFY2(!text.contains("Money"), qPrintable(text));
        }
        // The popup is closed so that the next key goes to the box itself.
        w.cbGroup->hidePopup();
        // The same key again moves on from the group the read stopped on: Down or Page Down from
        // Lodging to Money, Up or Page Up from Money back to Lodging.
        if (!next.isEmpty()) {
            keyAsTheUser(keys.value(press));
            QCOMPARE(w.cbGroup->currentText(), next);
            const QStringList nextRows = next == QLatin1String("Money")
                                             ? QStringList{"Cash|-5.00|-5.00|-5.00"}
                                             : QStringList{"Breakfast|20.00|200.00|2000.00",
                                                           "Discount|-12.50|-12.50|-12.50"};
            QCOMPARE(gridRows(*w.GridD), nextRows);
        }
    }

    void decimalsOfTheOptions() {
        ResultsStation s;
        // With no decimals, Room's 13.5 shows as 14 and the other figures as whole numbers.
        s.setIni("Company", "NbDecimal", "0");
        ShownFinance zero(s.g);
        QCOMPARE(gridRows(*zero.w.GridD),
                 QStringList({"Breakfast|20|200|2000", "Room|14|102|1003"}));
        // With the option at 3, each figure cell is left empty and the totals read "0/0/0"; this
        // window opens beside the first from the same state.
        s.setIni("Company", "NbDecimal", "3");
        ShownFinance none(s.g);
        QCOMPARE(gridRows(*none.w.GridD), QStringList({"Breakfast|||", "Room|||"}));
        QCOMPARE(totals(none.w), QStringLiteral("0/0/0"));
    }

    void resettingTheDay() {
        ResultsStation s;
        ShownFinance f(s.g);
        // The first question answered No resets nothing, so Room keeps every counter.
        s.messages.answers.enqueue(MsgAnswer::No);
        f.w.cdRstDay->click();
        QCOMPARE(s.counters("Designation", "Room"), QStringLiteral("12.5/100/1000 nc 1/2/3"));
        // Answered Yes, the day reset zeroes the day counter, posted and not posted, of every
        // table: Room 12.5 and 1 go to 0 and Cash's -5 goes to 0, while months and years stay.
        s.messages.answers.enqueue(MsgAnswer::Yes);
        f.w.cdRstDay->click();
        // Both questions carry the same id, with a critical icon and No as their default answer.
        QCOMPARE(s.messages.ids(), QList<int>({557, 557}));
        QCOMPARE(s.messages.shown.first().icon, MsgIcon::Critical);
        QCOMPARE(s.messages.shown.first().defaultAnswer, MsgAnswer::No);
        QCOMPARE(s.counters("Designation", "Room"), QStringLiteral("0/100/1000 nc 0/2/3"));
        QCOMPARE(s.counters("Payment", "Cash"), QStringLiteral("0/-5/-5 nc 0/0/0"));
        // The grid redraws with the day figures at 0 and the month and year sums kept, as Room's
        // 102.00 and 1003.00 show.
        QCOMPARE(gridRows(*f.w.GridD),
                 QStringList({"Breakfast|0.00|200.00|2000.00", "Room|0.00|102.00|1003.00"}));
        s.messages.answers.enqueue(MsgAnswer::Yes);
        // The year reset clears Discount's three counters, so it clears the day and month along
        // with the year.
        f.w.cdRstYear->click();
        QCOMPARE(s.counters("Modification", "Discount"), QStringLiteral("0/0/0 nc 0/0/0"));
    }

    // A reset refused because another station holds the plan changed nothing: said once, as a
    // write refused, and the grid keeps its lines and totals (the plan would refuse a read as
    // well); once the plan is free, the same reset clears the counters.
    void aResetRefusedWhileThePlanIsHeldKeepsTheGrid_data() {
        // Each button's object name, its question id, and Room's counters after it: the day reset
        // clears the day, the month reset the day and month, the year reset all three.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("after"); // the counters of Room once the reset is done
        QTest::newRow("day") << "cdRstDay" << 557 << "0/100/1000 nc 0/2/3";
        QTest::newRow("month") << "cdrstMonth" << 558 << "0/0/1000 nc 0/0/3";
        QTest::newRow("year") << "cdRstYear" << 559 << "0/0/0 nc 0/0/0";
    }
    void aResetRefusedWhileThePlanIsHeldKeepsTheGrid() {
        QFETCH(QString, button);
        QFETCH(int, question);
        QFETCH(QString, after);
        ResultsStation s;
        ShownFinance f(s.g);
        // Posted figures only: Room shows 12.50, and the totals are 20+12.5=32.50.
        f.w.optC->click();
        const QStringList rows{"Breakfast|20.00|200.00|2000.00", "Room|12.50|100.00|1000.00"};
        QCOMPARE(gridRows(*f.w.GridD), rows);
        auto *reset = f.w.findChild<QPushButton *>(button);
        QVERIFY(reset);
        {
            const PlanHeld other(s);
            QVERIFY(other.held());
            s.messages.answers.enqueue(MsgAnswer::Yes);
            reset->click();
        }
        QCOMPARE(s.messages.ids(), (QList<int>{question, 963}));
        QCOMPARE(idAndText(s.messages.shown.last()), refusedWrite(963, 0, PlanRefusal::Busy));
        // The grid keeps its lines and totals, since a redraw would be refused too, and Room's
        // counters are untouched.
        QCOMPARE(gridRows(*f.w.GridD), rows);
        QCOMPARE(totals(f.w), QStringLiteral("32.50/300.00/3000.00"));
        QCOMPARE(s.counters("Designation", "Room"), QStringLiteral("12.5/100/1000 nc 1/2/3"));

        // Once the plan is free, the same reset asks again, writes the counters and redraws the
        // grid with Room's day at 0.
        s.messages.answers.enqueue(MsgAnswer::Yes);
        reset->click();
        QCOMPARE(s.messages.ids(), (QList<int>{question, 963, question}));
        QCOMPARE(s.counters("Designation", "Room"), after);
        QVERIFY(gridRows(*f.w.GridD).last().startsWith(QLatin1String("Room|0.00|")));
    }

    void aConsultingStationCannotReset() {
        // A consulting station gets the three reset buttons disabled.
        ResultsStation s(QDate(2026, 12, 11), ConnectMode::Consult);
        ShownFinance f(s.g);
        QVERIFY(!f.w.cdRstDay->isEnabled());
        QVERIFY(!f.w.cdrstMonth->isEnabled());
        QVERIFY(!f.w.cdRstYear->isEnabled());
        // Called all the same, the writer checks for itself.
        f.w.ResetRecordSet();
        QCOMPARE(s.messages.ids(), QList<int>{961});
        QCOMPARE(s.counters("Designation", "Room"), QStringLiteral("12.5/100/1000 nc 1/2/3"));
    }

    void exports() {
        ResultsStation s;
        ShownFinance f(s.g);
        const QString accounts = s.folder.file("Qdl_Accounts.txt");
        // The first export, cancelled at its question, writes no file; the second, with no answer
        // queued, writes it.
        s.messages.answers.enqueue(MsgAnswer::Cancel);
        f.w.cdExport->click();
        QVERIFY(!QFile::exists(accounts));
        f.w.cdExport->click();
        QCOMPARE(s.messages.ids(), QList<int>({603, 603}));
        QCOMPARE(s.messages.shown.first().buttons, MsgButtons::OkCancel);
        // Each account line carries the not posted triple, then the posted one, then their sums:
        // 1+12.5=13.50, 2+100=102.00 and 3+1000=1003.00, separated by ';' and ended by CRLF.
        QVERIFY(s.bytes(accounts).contains(
            "\r\nRoom;1.00;2.00;3.00;12.50;100.00;1000.00;13.50;102.00;1003.00\r\n"));

        // In the groups view the export writes the groups file with a TOTAL line per group and
        // then says 831.
        f.w.optG->click();
        f.w.cdExport->click();
        QVERIFY(s.bytes(s.folder.file("Qdl_Groups.txt")).contains("Lodging - TOTAL;"));
        QCOMPARE(s.messages.ids().last(), 831);

        // A folder in the way: said, nothing else changes.
        s.g.Id_Lg = 1000;
        QVERIFY(QDir(s.folder.path()).mkdir("Qdl_Groupes.txt"));
        f.w.cdExport->click();
        QCOMPARE(s.messages.ids().mid(s.messages.ids().size() - 2), QList<int>({831, 964}));
    }

    void printsReadBackFromPdf_data() {
        QTest::addColumn<bool>("groups");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        // Each row says whether groups or accounts are printed, whether only the selection is, and
        // which words the PDF must and must not hold.
        QTest::newRow("accounts, all")
            << false << false << QStringList{"Services", "Modifiers", "Payments", "Room", "Cash"}
            << QStringList{};
        QTest::newRow("accounts, the view")
            << false << true << QStringList{"Services", "Room"} << QStringList{"Payments", "Cash"};
        QTest::newRow("groups, all")
            << true << false << QStringList{"Lodging", "Money", "-12.50"} << QStringList{"Nobody"};
        QTest::newRow("groups, the combo's")
            << true << true << QStringList{"Lodging", "7.50"} << QStringList{"Money"};
    }
    // Posted figures are chosen first, and the groups view for the group rows, so every print is
    // expected to hold "Posted" and "TOTAL".
    void printsReadBackFromPdf() {
        QFETCH(bool, groups);
        QFETCH(bool, selection);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        ResultsStation s;
        ShownFinance f(s.g);
        f.w.optC->click();
        if (groups)
            f.w.optG->click();
        s.dialogs.pdfPath = s.folder.file("results.pdf");
        // The printer answer is {accepted, selection}; after a print the portrait flag is expected
        // set.
        s.dialogs.printers.enqueue({true, selection});
        f.w.cdPrint->click();
        QVERIFY(s.g.Set_Portrait);
        const QString text = pdfText(s.dialogs.pdfPath);
        QVERIFY2(text.contains("Posted") && text.contains("TOTAL"), qPrintable(text));
        for (const QString &p : present)
            QVERIFY2(text.contains(p), qPrintable(p + "\n" + text));
        for (const QString &a : absent)
            QVERIFY2(!text.contains(a), qPrintable(a + "\n" + text));
        // A cancelled box prints nothing.
        QFile::remove(s.dialogs.pdfPath);
        // A refused printer box writes no PDF.
        s.dialogs.printers.enqueue({false, false});
        f.w.cdPrint->click();
        QVERIFY(!QFile::exists(s.dialogs.pdfPath));
    }

    void theNotesFileOpensAsAFile() {
        ResultsStation s;
        // Automatic mode leaves the notes button visible; its click writes the one-line notes file
        // and hands it to the launcher as a local file URL, never as a program.
        s.setIni("Remember", "Reset", "31111226");
        ShownFinance f(s.g);
        f.w.Results->click();
        const QString path = s.folder.file("Qdl_Results.txt");
        QCOMPARE(s.bytes(path),
                 QByteArray("Choose the font \"Courier\" for the best presentation.\r\n"));
        QCOMPARE(s.launcher.urls, QList<QUrl>{QUrl::fromLocalFile(path)});
        QVERIFY(s.launcher.programs.isEmpty());
        // When the launcher cannot open the file, 890 is said.
        s.launcher.opens = false;
        f.w.Results->click();
        QCOMPARE(s.messages.ids(), QList<int>{890});
    }

    void exitStoresTheButtonsAndToday() {
        // On 1 January 2027, manual mode and month period clicked, Exit stores "22" followed by
        // "010127" and hides the window.
        ResultsStation s(QDate(2027, 1, 1));
        s.setIni("Remember", "Reset", "13010126");
        Finance w(s.g);
        w.optManual->click();
        w.optMonth->click();
        w.CdExit->click();
        QCOMPARE(s.ini("Remember", "Reset"), QStringLiteral("22010127"));
        QVERIFY(!w.isVisible());

        // An options file that cannot be written is said; the window closes all the same.
        Finance again(s.g);
        // An options file in a folder that does not exist: Exit says 859 and still closes with
        // Accepted.
        s.g.PathIni = s.folder.file("gone/Quendalimbar.ini");
        again.CdExit->click();
        QCOMPARE(s.messages.ids(), QList<int>{859});
        QCOMPARE(again.result(), int(QDialog::Accepted));
    }

    void theReminderShowsItsLabel() {
        ResultsStation s;
        // Manual mode, month period, last reset 10 November 2026. At plan opening with the
        // Reminder action, the window shows with its label; the callback checks the label and
        // exits.
        s.setIni("Remember", "Reset", "22101126");
        s.windows.then([](QDialog &d) {
            auto *label = d.findChild<QLabel *>("lblNew");
            QVERIFY(label->isVisible());
            QCOMPARE(label->text(), QStringLiteral("It's today"));
            d.findChild<QPushButton *>("CdExit")->click();
        });
        resultsAtPlanOpening(s.g, nullptr, ResultsResetAction::Reminder);
        QCOMPARE(s.windows.shownNames, QStringList{"Finance"});
        // After the reminder, the stored date has moved on to today, 111226, while mode and period
        // stay.
        QCOMPARE(s.ini("Remember", "Reset"), QStringLiteral("22111226"));
    }

    void anUnwritableNotesFileResetsNothing() {
        ResultsStation s(QDate(2027, 1, 1));
        // Automatic mode, last reset 31 December 2026, today 1 January 2027. A folder where the
        // notes file goes makes the opening say 858, open no window, and leave the counters and
        // the setting as they were.
        s.setIni("Remember", "Reset", "31311226");
        QVERIFY(QDir(s.folder.path()).mkdir("Qdl_Results.txt"));
        resultsAtPlanOpening(s.g, nullptr, ResultsResetAction::Automatic);
        QVERIFY(s.windows.shownNames.isEmpty());
        QCOMPARE(s.messages.ids(), QList<int>{858});
        QCOMPARE(s.counters("Designation", "Room"), QStringLiteral("12.5/100/1000 nc 1/2/3"));
        QCOMPARE(s.ini("Remember", "Reset"), QStringLiteral("31311226"));
    }

    // An automatic reset the plan refuses resets nothing and keeps the day of the last reset:
    // a plan busy at another station or one this station may not write in the program's own
    // words, results that cannot be read for the notes file, or counters that cannot be written,
    // with the plan's reason in the station's language. Resets change rows in place, which takes
    // no room from the disk.
    void anAutomaticResetThePlanRefuses_data() {
        // One row per refusal and language, as addRefusalRows builds them; refusal and lg are
        // fetched below.
        addRefusalRows({PlanRefusal::Busy, PlanRefusal::ReadOnly, PlanRefusal::Damaged,
                        PlanRefusal::TooLong, PlanRefusal::Constraint});
    }
    void anAutomaticResetThePlanRefuses() {
        QFETCH(PlanRefusal, refusal);
        QFETCH(int, lg);
        ResultsStation s(QDate(2027, 1, 1));
        s.g.Id_Lg = lg;
        s.setIni("Remember", "Reset", "31311226");
        {
            // The refusal lasts only while the opening runs inside this block.
            const RefusingPlan refusing(s, refusal, "Designation");
            QVERIFY2(refusing.problem().isEmpty(), qPrintable(refusing.problem()));
            resultsAtPlanOpening(s.g, nullptr, ResultsResetAction::Automatic);
        }
        QString said;
        // The expected message per refusal: busy as 963 and read-only as 961 in the program's
        // words; damaged as 858 with the notes file's path and the plan's reason; the others as a
        // refused read, 962. Every text id is offset by lg.
        switch (refusal) {
        case PlanRefusal::Busy:
            said = QStringLiteral("963: ") + Res_Text(963 + lg);
            break;
        case PlanRefusal::ReadOnly:
            said = QStringLiteral("961: ") + Res_Text(961 + lg);
            break;
        case PlanRefusal::Damaged:
            said = QStringLiteral("858: ") +
                   withValue(Res_Text(858 + lg), s.folder.file(resultsNoteName(lg)) + '\n' +
                                                     Res_Text(reasonId(refusal) + lg));
            break;
        default:
            said = refusedRead(962, lg, refusal);
        }
        // In every case, exactly one message, no window, unchanged counters and the last reset's
        // day kept.
        QCOMPARE(s.messages.shown.size(), 1);
        QCOMPARE(idAndText(s.messages.shown.first()), said);
        QVERIFY(s.windows.shownNames.isEmpty());
        QCOMPARE(s.counters("Designation", "Room"), QStringLiteral("12.5/100/1000 nc 1/2/3"));
        QCOMPARE(s.ini("Remember", "Reset"), QStringLiteral("31311226"));
    }

    void theAutomaticResetAtPlanOpening() {
        // A real options file and plan, with Room posted 1/2/3 and not posted 4/5/6, and today 1
        // January 2027 after a last reset of 31 December 2026.
        StationFixture s(QDate(2027, 1, 1));
        s.withOptionsFile();
        s.withPlan();
        s.exec("INSERT INTO Designation (Designation, Day, Month, Year, Day_NC, Month_NC, Year_NC) "
               "VALUES ('Room', 1, 2, 3, 4, 5, 6)");
        s.setIni("Remember", "Reset", "31311226");
        s.setIni("Company", "NbDecimal", "2");
        s.g.Param_Update = "O";
        Planning w(s.g);
        // Opening the plan runs the automatic reset without showing a window: the year counters,
        // posted and not posted, end at 0.
        w.Open_Planning();
        QVERIFY(s.g.DB_Open);
        QVERIFY(s.windows.shownNames.isEmpty()); // no window appears
        QCOMPARE(s.scalar("SELECT Year + Year_NC FROM Designation").toDouble(), 0.0);
        // The notes file records the date and Room's line with 4.00, 5.00 and 6.00, and the
        // setting now ends with 010127.
        const QByteArray notes = s.bytes(s.folder.file("Qdl_Results.txt"));
        QVERIFY(notes.contains("DATE : 01 January 2027"));
        QVERIFY(notes.contains(
            "     Room...........................4.00...........5.00...........6.00"));
        QCOMPARE(s.ini("Remember", "Reset"), QStringLiteral("31010127"));
        // Opened again the same day: nothing more.
        w.Open_Planning();
        QCOMPARE(s.bytes(s.folder.file("Qdl_Results.txt")), notes);
    }
};

// Registers the FinanceWindow slots as the test run; the moc include supplies the Q_OBJECT code of
// this file's class.
QDL_TEST(FinanceWindow)
#include "tst_FinanceWindow.moc"
