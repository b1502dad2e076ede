// Enter in the program's windows, through real keys in real windows on the example plan: Enter on
// a push button that has the focus presses that button and no other; Enter in a field or a grid
// presses no button, except in the few windows that keep a default button, where it presses
// that one. And the slips a user made: Enter in the options window's purge field, in the results
// grid, on the new-booking dialog's Exit and on the booking editor's Delete.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/bookings/BookingRecord.h"
#include "gui/bookings/BookingEditors.h"
#include "gui/bookings/DatePickers.h"
#include "gui/bookings/ReservationGrp.h"
#include "gui/invoice/VerifyA4.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/settings/Langage.h"
#include "gui/settings/PassWord.h"
#include "gui/settings/RegSettings.h"
#include "gui/shell/Planning.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

using namespace qdltest;

namespace {

// A station on the example plan, its main window shown.
struct ExampleStation : ExamplePlanStation {
    bool open(const QString &entry) { return main->openers().open(entry, main->openerContext()); }
    // The first booking of the example that `where` picks, read as the board reads it.
    bool readBooking(const QString &where) {
        const qint64 row =
            g.Cnt_DB
                ->scalar(
                    QStringLiteral("SELECT rowid FROM Reservation WHERE %1 ORDER BY rowid LIMIT 1")
                        .arg(where))
                .toLongLong();
        return row > 0 && qdl::Read_Booking(g.Cnt_DB, row, g).ok();
    }
    int bookings() const {
        return g.Cnt_DB->scalar(QStringLiteral("SELECT count(*) FROM Reservation")).toInt();
    }
};

void activate(QWidget &w) {
    w.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &w);
}

// The push buttons of `window` itself (not of a window inside it).
QList<QPushButton *> buttonsOf(QWidget &window) {
    QList<QPushButton *> own;
    for (QPushButton *b : window.findChildren<QPushButton *>())
        if (b->window() == &window)
            own << b;
    return own;
}

// The push buttons of `window` that a press reached while it lives, in order. A pressed button
// goes no further than its press: what it does is not done, so that every button of a window can
// be tried in turn.
class PressRecorder {
public:
    explicit PressRecorder(QWidget &window) {
        for (QPushButton *b : buttonsOf(window))
            QObject::connect(b, &QAbstractButton::pressed, &guard_, [this, b] {
                pressed_ << b->objectName();
                b->blockSignals(true);
                held_ << b;
            });
    }
    ~PressRecorder() { take(); }
    // The buttons pressed since the last call.
    QStringList take() {
        for (const QPointer<QPushButton> &b : std::as_const(held_))
            if (b)
                b->blockSignals(false);
        held_.clear();
        return std::exchange(pressed_, {});
    }

private:
    QObject guard_;
    QStringList pressed_;
    QList<QPointer<QPushButton>> held_;
};

// What the user reaches Enter on in `window`: its controls that the Tab key stops at, shown and
// enabled, the push buttons apart (the lines of a combo box or a spin box are the box's).
QList<QWidget *> fieldsOf(QWidget &window) {
    QList<QWidget *> fields;
    for (QWidget *c : window.findChildren<QWidget *>()) {
        if (c->window() != &window || !c->isVisible() || !c->isEnabled() ||
            !(c->focusPolicy() & Qt::TabFocus) || qobject_cast<QPushButton *>(c))
            continue;
        if (qobject_cast<QComboBox *>(c->parentWidget()) ||
            qobject_cast<QAbstractSpinBox *>(c->parentWidget()))
            continue;
        fields << c;
    }
    return fields;
}

QString nameOf(const QWidget *w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// A window of the program, how a user comes to it, and what Enter does in it.
struct EnterCase {
    const char *tag;
    // Opens the window from which the way below starts.
    std::function<void(ExampleStation &)> open;
    // The controls used on the way, in the windows that come up one after the other: a button or
    // an entry is pressed, any other control takes the focus.
    QStringList way;
    QString window;        // the window's objectName
    QString defaultButton; // the button that Enter in a field presses; empty: none
    // Controls whose Enter is their own (it closes the window): tried in their own tests.
    QStringList ownEnter;
};

std::function<void(ExampleStation &)> entry(const char *name) {
    return [name](ExampleStation &s) { QVERIFY2(s.open(QLatin1String(name)), name); };
}

// The example's bookings: a single one, a part of a split one, a member of a group.
const char *const Single = "Split = '0' AND GroupNb = 0";
const char *const Split = "Split IN ('1', '2')";
const char *const Member = "Split = '0' AND GroupNb > 0";

// Opens `editor` on the first booking of the example that `where` picks.
std::function<void(ExampleStation &)>
editorOn(const char *where,
         bool (*editor)(qdl::Global_State &, QWidget *) = &qdl::openBookingEditor) {
    return [where, editor](ExampleStation &s) {
        QVERIFY(s.readBooking(QLatin1String(where)));
        editor(s.g, s.main);
    };
}

template <typename Window> std::function<void(ExampleStation &)> made() {
    return [](ExampleStation &s) {
        Window w(s.g, s.main);
        qdl::runModal(w);
    };
}

const QList<EnterCase> &enterCases() {
    static const QList<EnterCase> cases{
        {"main window", {}, {}, "Planning", {}, {}},
        {"accounts", entry("M_Accounts"), {}, "Accounts", {}, {}},
        {"service editor", entry("M_Accounts"), {"CdAdd"}, "AccountsD", {}, {}},
        {"modifier editor", entry("M_Accounts"), {"GridM", "CdAdd"}, "AccountsM", {}, {}},
        {"payment editor", entry("M_Accounts"), {"GridP", "CdAdd"}, "AccountsP", {}, {}},
        {"tax calculator", entry("M_Taxes"), {}, "ComputeTax", {}, {}},
        {"accounting groups", entry("M_AccountingGroups"), {}, "AccountingGroups", {}, {}},
        {"accounting group name",
         entry("M_AccountingGroups"),
         {"CdAddG"},
         "AccountingGroupsUpdate",
         {},
         {}},
        {"invoicing groups", entry("M_InvoicingGroups"), {}, "InvoicingGroups", {}, {}},
        {"customer list", entry("M_CustomerList"), {}, "Customer", {}, {}},
        {"customer editor", entry("M_CustomerList"), {"Modify"}, "CustomerUpdate", {}, {}},
        {"customer merge", entry("M_CustomerList"), {"Unify"}, "CustomMerge", "OK", {}},
        {"black list", entry("M_BlackList"), {}, "BlackList", {}, {}},
        {"black list editor", entry("M_BlackList"), {"Add"}, "BlackListUpdate", {}, {}},
        {"alarms", entry("M_Alarm"), {}, "Alarm", {}, {}},
        {"booking history", entry("M_BookingHistory"), {}, "Historique", {}, {}},
        {"new booking", entry("M_Book"), {}, "ReservationCreer", "Create", {}},
        {"free resources of a booking", entry("M_Book"), {"Holes"}, "Trous", "OK", {}},
        {"free resources", entry("M_Trous"), {}, "Trous", "OK", {}},
        {"booking editor", editorOn(Single), {}, "Reservation", "Modify", {}},
        {"split-booking editor", editorOn(Split), {}, "ReservationSplit", "Modify", {}},
        {"group editor", editorOn(Member, &qdl::openGroupEditor), {}, "ReservationGrp", {}, {}},
        {"date",
         [](ExampleStation &s) { (void)qdl::pickDate(s.g, s.clock.today(), {}, s.main); },
         {},
         "Calendrier",
         {},
         {}},
        {"period",
         [](ExampleStation &s) {
             (void)qdl::pickPeriod(s.g, {s.clock.today(), s.clock.today().addDays(7)}, {}, s.main);
         },
         {},
         "Calendriers",
         {},
         {}},
        {"cash sale", entry("M_CashSale"), {}, "Invoice", {}, {}},
        {"credit card", entry("M_CreditCard"), {}, "VerifyCreditCard", "cmdVerify", {}},
        {"paper question", made<qdl::VerifyA4>(), {}, "VerifyA4", {}, {}},
        {"text header", entry("CdHeaderText"), {}, "InvoiceHeader", {}, {}},
        {"header block moved", entry("CdHeaderImage"), {"T_Move"}, "InvoiceHeadMove", {}, {}},
        {"header block sized", entry("CdHeaderImage"), {"T_Resize"}, "InvoiceHeadResize", {}, {}},
        {"options", entry("M_DefineOption"), {}, "Parametrer", {}, {}},
        {"screen definition", entry("M_DefineOption"), {"Ecran_Settings"}, "Ecran", "OK", {}},
        {"company comment", entry("M_DefineOption"), {"cmdComment"}, "Comment", {}, {}},
        {"access code",
         [](ExampleStation &s) {
             qdl::PassWord w(
                 s.g, [](const QString &) { return false; }, s.main);
             qdl::runModal(w);
         },
         {},
         "PassWord",
         {},
         {"Code"}},
        {"language", made<qdl::Langage>(), {}, "Langage", "OK", {}},
        {"regional settings", made<qdl::RegSettings>(), {}, "RegSettings", {}, {}},
        {"results", entry("M_InvoiceResult"), {}, "Finance", {}, {}},
        {"register by period", entry("M_InvoicePeriod"), {}, "InvoiceControl", {}, {}},
        {"paid invoices", entry("M_Paid"), {}, "InvoiceHistory", {}, {}},
        {"booking navigation", entry("M_MnlBooking"), {}, "BookingControl", {}, {}},
        {"resource navigation", entry("M_MnlResource"), {}, "ResourceControl", {}, {}},
        {"resource editor", entry("M_MnlResource"), {"Modify"}, "Resource", {}, {"Res_Modif"}},
        {"connected users", entry("M_Users"), {}, "UsersList", "OK", {}},
    };
    return cases;
}

// Walks `c`'s way to its window and hands the window, active, to `check`: through the windows
// shown modally on the way, and through those that stay open beside the main one.
class WayToWindow {
public:
    WayToWindow(ExampleStation &s, const EnterCase &c, std::function<void(QWidget &)> check)
        : c_(c), way_(c.way), check_(std::move(check)), inForce_([this](QDialog &d) {
              shown << d.objectName();
              reach(d);
              if (d.isVisible())
                  d.reject();
          }) {
        if (c.open)
            c.open(s);
        if (!reached)
            for (const QPointer<QWidget> &top : topWindows())
                if (top && top != s.main && top->isVisible() && !qobject_cast<QMenu *>(top)) {
                    reach(*top);
                    if (top)
                        top->close();
                }
        if (!reached && c.window == s.main->objectName())
            reach(*s.main);
    }

    bool reached = false;
    QStringList shown;

private:
    static QList<QPointer<QWidget>> topWindows() {
        QList<QPointer<QWidget>> tops;
        for (QWidget *top : QApplication::topLevelWidgets())
            tops << top;
        return tops;
    }

    void reach(QWidget &w) {
        if (reached)
            return;
        if (w.objectName() == c_.window) {
            reached = true;
            activate(w);
            check_(w);
            return;
        }
        if (!way_.isEmpty())
            activate(w);
        while (!way_.isEmpty() && !reached) {
            const QString name = way_.takeFirst();
            if (auto *action = w.findChild<QAction *>(name)) {
                action->trigger();
            } else if (auto *button = w.findChild<QAbstractButton *>(name)) {
                button->click();
            } else if (auto *control = w.findChild<QWidget *>(name)) {
                control->setFocus(Qt::TabFocusReason);
            } else {
                QFAIL(qPrintable(w.objectName() + QStringLiteral(": no ") + name));
            }
        }
    }

    const EnterCase &c_;
    QStringList way_;
    std::function<void(QWidget &)> check_;
    qdl::ScopedOverride<qdl::ModalRunner> inForce_;
};

// Enter, as Return or as the keypad's Enter.
void enter(QWidget &window, bool keypad) {
    QTest::keyClick(window.windowHandle(), keypad ? Qt::Key_Enter : Qt::Key_Return,
                    keypad ? Qt::KeypadModifier : Qt::NoModifier);
}

QString focusName() {
    const QWidget *f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("<none>");
}

// Moves the focus with Tab in `window` until `name` has it (at most `presses` times).
bool tabTo(QWidget &window, const QString &name, int presses = 60) {
    for (int i = 0; i < presses && focusName() != name; ++i)
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
    return focusName() == name;
}

} // namespace

class EnterKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every window with push buttons: the default button it keeps (most keep none); Enter in each
    // of its fields and grids presses no button but that one; Enter on each of its buttons that
    // has the focus presses that button and no other.
    void onlyTheButtonAimedAt_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < enterCases().size(); ++i)
            QTest::newRow(enterCases().at(i).tag) << i;
    }
    void onlyTheButtonAimedAt() {
        QFETCH(int, index);
        const EnterCase &c = enterCases().at(index);
        ExampleStation s;
        QVERIFY(s.g.DB_Open);
        const WayToWindow way(s, c, [&](QWidget &w) {
            QStringList defaults;
            for (QPushButton *b : buttonsOf(w))
                if (b->isDefault())
                    defaults << b->objectName();
            QCOMPARE(defaults.join(QLatin1Char(' ')), c.defaultButton);

            PressRecorder presses(w);
            // A field's own Enter may show a window over this one: the focus comes back.
            const auto aimAt = [&w](QWidget *control) {
                if (QApplication::activeWindow() != &w)
                    activate(w);
                control->setFocus(Qt::TabFocusReason);
                return control->hasFocus();
            };
            for (const bool keypad : {false, true}) {
                const char *key = keypad ? "keypad Enter" : "Return";
                int fields = 0;
                bool defaultPressed = false;
                for (QWidget *field : fieldsOf(w)) {
                    if (c.ownEnter.contains(field->objectName()) || !field->isVisible() ||
                        !aimAt(field))
                        continue;
                    enter(w, keypad);
                    const QStringList pressed = presses.take();
                    if (!pressed.isEmpty() && pressed != QStringList{c.defaultButton})
                        QFAIL(qPrintable(QStringLiteral("%1 in %2 pressed %3")
                                             .arg(QLatin1String(key), nameOf(field),
                                                  pressed.join(QLatin1Char(' ')))));
                    defaultPressed |= !pressed.isEmpty();
                    QVERIFY2(w.isVisible(), qPrintable(nameOf(field)));
                    ++fields;
                }
                if (fields > 0)
                    QVERIFY2(defaultPressed == !c.defaultButton.isEmpty(), key);

                int buttons = 0;
                for (QPushButton *b : buttonsOf(w)) {
                    if (!b->isVisible() || !b->isEnabled() || !(b->focusPolicy() & Qt::TabFocus))
                        continue;
                    QVERIFY2(aimAt(b), qPrintable(b->objectName()));
                    enter(w, keypad);
                    QVERIFY2(
                        presses.take() == QStringList{b->objectName()},
                        qPrintable(
                            QStringLiteral("%1 on %2").arg(QLatin1String(key), b->objectName())));
                    ++buttons;
                }
                QVERIFY(buttons > 0);
            }
        });
        QVERIFY2(way.reached, qPrintable(way.shown.join(QLatin1Char(' '))));
    }

    // In the options window, Enter in the purge's number of years opens nothing: the options
    // window stays, alone.
    void enterInThePurgeYearsOpensNothing() {
        ExampleStation s;
        EnterCase options{"options", entry("M_DefineOption"), {}, "Parametrer", {}, {}};
        const WayToWindow way(s, options, [](QWidget &w) {
            auto *years = w.findChild<QLineEdit *>(QStringLiteral("Nb_Year"));
            QVERIFY(years);
            QTest::mouseClick(years, Qt::LeftButton);
            QVERIFY(years->hasFocus());
            enter(w, false);
            QVERIFY(w.isVisible());
            QVERIFY(years->hasFocus());
        });
        QVERIFY(way.reached);
        QCOMPARE(way.shown, QStringList{"Parametrer"});
        QCOMPARE(s.messages.ids(), QList<int>{});
    }

    // In the results window, after a click on the option "Groups", Enter in the grid asks
    // nothing and clears no counter.
    void enterInTheResultsGridAsksNothing() {
        ExampleStation s;
        const auto dayTotal = [&] {
            return s.g.Cnt_DB
                ->scalar(QStringLiteral("SELECT (SELECT total(Day + Day_NC) FROM Designation) + "
                                        "(SELECT total(Day + Day_NC) FROM Modification) + "
                                        "(SELECT total(Day + Day_NC) FROM Payment)"))
                .toDouble();
        };
        const double before = dayTotal();
        EnterCase results{"results", entry("M_InvoiceResult"), {}, "Finance", {}, {}};
        const WayToWindow way(s, results, [](QWidget &w) {
            auto *groups = w.findChild<QAbstractButton *>(QStringLiteral("optG"));
            auto *grid = w.findChild<QTableWidget *>(QStringLiteral("GridD"));
            QVERIFY(groups && grid);
            QTest::mouseClick(groups, Qt::LeftButton);
            QVERIFY(groups->isChecked());
            QVERIFY(tabTo(w, QStringLiteral("GridD")));
            enter(w, false);
            QVERIFY(w.isVisible());
            QVERIFY(grid->hasFocus());
        });
        QVERIFY(way.reached);
        QCOMPARE(s.messages.ids(), QList<int>{});
        QCOMPARE(dayTotal(), before);
    }

    // In the new-booking dialog, a name typed, Tab to Exit and Enter: the dialog asks whether to
    // create before leaving (No) and leaves without creating.
    void enterOnExitLeavesWithoutCreating() {
        ExampleStation s;
        const int before = s.bookings();
        s.messages.answers.enqueue(qdl::MsgAnswer::No);
        EnterCase creation{"new booking", entry("M_Book"), {}, "ReservationCreer", {}, {}};
        const WayToWindow way(s, creation, [](QWidget &w) {
            auto *name = w.findChild<QLineEdit *>(QStringLiteral("Nom"));
            QVERIFY(name);
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClicks(name, QStringLiteral("Durand"));
            QVERIFY(tabTo(w, QStringLiteral("CdExit")));
            enter(w, false);
            QVERIFY(!w.isVisible());
        });
        QVERIFY(way.reached);
        QCOMPARE(s.messages.ids(), QList<int>{284});
        QCOMPARE(s.bookings(), before);
    }

    // In the booking editor, a name typed, Tab to Delete and Enter: the editor asks whether to
    // delete (No), and neither deletes nor modifies the booking.
    void enterOnDeleteDoesNotModify() {
        ExampleStation s;
        QVERIFY(s.readBooking(QLatin1String(Single)));
        const qint64 id = s.g.Row_L.rowId;
        const auto name = [&] {
            return s.g.Cnt_DB
                ->scalar(QStringLiteral("SELECT Nom FROM Reservation WHERE rowid = ?"), {id})
                .toString();
        };
        const QString before = name();
        QVERIFY(!before.isEmpty());
        s.messages.answers.enqueue(qdl::MsgAnswer::No);
        EnterCase editor{"booking editor", editorOn(Single), {}, "Reservation", {}, {}};
        const WayToWindow way(s, editor, [](QWidget &w) {
            auto *field = w.findChild<QLineEdit *>(QStringLiteral("Nom"));
            auto *remove = w.findChild<QPushButton *>(QStringLiteral("Supprimer"));
            QVERIFY(field && remove);
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClick(w.windowHandle(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, QStringLiteral("Changed"));
            QCOMPARE(field->text(), QStringLiteral("Changed"));
            QVERIFY(tabTo(w, QStringLiteral("Supprimer")));
            enter(w, false);
            QVERIFY(w.isVisible());
        });
        QVERIFY(way.reached);
        QCOMPARE(s.messages.ids(), QList<int>{283});
        QCOMPARE(name(), before);
    }
};

QDL_TEST(EnterKeys)
#include "tst_EnterKeys.moc"
