// Enter in the program's windows, through real keys in real windows on the example plan: Enter on
// a push button that has the focus presses that button and no other; Enter in a field or a grid
// presses no button, except in the few windows that keep a default button, where it presses
// that one. And the slips a user made: Enter in the options window's purge field, in the results
// grid, on the new-booking dialog's Exit and on the booking editor's Delete. Escape in the same
// windows: it closes a window as its close box does, writing nothing more, except where it means
// nothing (the code prompt, the service and modifier editors, the main window and the invoice
// registers); with an edit not saved, it asks the question of the window's leave button.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/bookings/BookingRecord.h"
#include "core/platform/db/Recordset.h"
#include "gui/bookings/BookingEditors.h"
#include "gui/bookings/DatePickers.h"
#include "gui/bookings/ReservationGrp.h"
#include "gui/invoice/Invoice.h"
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
#include <QFile>
#include <QFileInfo>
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
                        .arg(where),
                    {}, nullptr)
                .toLongLong();
        return row > 0 && qdl::Read_Booking(g.Cnt_DB, row, g).ok();
    }
    int bookings() const {
        return g.Cnt_DB->scalar(QStringLiteral("SELECT count(*) FROM Reservation"), {}, nullptr)
            .toInt();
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

// The code prompt, on a code that nothing matches.
void openAccessCode(ExampleStation &s) {
    qdl::PassWord w(
        s.g, [](const QString &) { return false; }, s.main);
    qdl::runModal(w);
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
        {"access code", &openAccessCode, {}, "PassWord", {}, {"Code"}},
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
                                        "(SELECT total(Day + Day_NC) FROM Payment)"),
                         {}, nullptr)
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
                ->scalar(QStringLiteral("SELECT Nom FROM Reservation WHERE rowid = ?"), {id},
                         nullptr)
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

namespace {

// Everything the station keeps: every table of the plan, row by row, and the options file.
QString stored(ExampleStation &s) {
    QString text;
    const QStringList tables =
        s.g.Cnt_DB
            ->scalar(QStringLiteral("SELECT group_concat(name, '|') FROM (SELECT name FROM "
                                    "sqlite_master WHERE type = 'table' ORDER BY name)"),
                     {}, nullptr)
            .toString()
            .split(QLatin1Char('|'));
    for (const QString &table : tables) {
        text += table + QLatin1Char('\n');
        qdl::DbStatus st;
        const qdl::RecordsetPtr rs = qdl::Recordset::openSql(
            s.g.Cnt_DB, QStringLiteral("SELECT * FROM %1").arg(qdl::quoted(table)), {}, &st);
        if (!rs)
            return table + QStringLiteral(" unreadable: ") + st.message;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            for (int i = 0; i < rs->fieldCount(); ++i)
                text += rs->value(i).toString() + QLatin1Char('|');
            text += QLatin1Char('\n');
        }
    }
    QFile options(s.g.PathIni);
    if (options.open(QIODevice::ReadOnly))
        text += QString::fromLatin1(options.readAll());
    // The station's folder is another one at each run.
    return text.replace(QFileInfo(s.g.PathIni).absolutePath(), QStringLiteral("<folder>"));
}

// Escape as the user presses it in `window`: on the control that has the focus there.
void escape(QWidget &window) {
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &window ? focus : &window, Qt::Key_Escape);
}

// The windows where Escape means nothing; in every other one it closes the window.
const QStringList escapeMeansNothing{"Planning", "AccountsD",      "AccountsM",
                                     "PassWord", "InvoiceControl", "InvoiceHistory"};

// The windows that Enter is not tried in: windows of a class of their own that the table of
// Enter's cases does not reach.
const QList<EnterCase> &moreWindows() {
    static const QList<EnterCase> cases{
        {"picture header", entry("CdHeaderImage"), {}, "InvoiceHead", {}, {}},
        {"invoicing group name",
         entry("M_InvoicingGroups"),
         {"CdAddG"},
         "InvoicingGroupsUpdate",
         {},
         {}},
        {"booking results", entry("M_BookingResult"), {}, "Result", {}, {}},
    };
    return cases;
}

const EnterCase &windowCase(int index) {
    const int enter = int(enterCases().size());
    return index < enter ? enterCases().at(index) : moreWindows().at(index - enter);
}

// Types `text` over the whole text of field `name` of the window, as the user does: a click in
// the field first.
std::function<void(QWidget &)> typeOver(const char *name, const char *text) {
    return [name, text](QWidget &w) {
        auto *field = w.findChild<QLineEdit *>(QLatin1String(name));
        QVERIFY2(field, name);
        QTest::mouseClick(field, Qt::LeftButton);
        field->selectAll();
        QTest::keyClicks(field, QLatin1String(text));
        QVERIFY(field->hasFocus());
    };
}

// A window with an edit the user has not saved, the question that its leave button asks then
// (0: none, Escape has no meaning there), and the one its close box asks (0: it closes).
struct PendingEdit {
    const char *tag;
    EnterCase way;
    std::function<void(QWidget &)> edit; // leaves the focus in a field of the window
    int question;
    int closeBoxQuestion;
};

const QList<PendingEdit> &pendingEdits() {
    static const QList<PendingEdit> cases{
        {"new booking",
         {"", entry("M_Book"), {}, "ReservationCreer", {}, {}},
         typeOver("Nom", "Durand"),
         284,
         0},
        {"booking editor",
         {"", editorOn(Single), {}, "Reservation", {}, {}},
         typeOver("Email", "anna@example.org"),
         285,
         0},
        {"split-booking editor",
         {"", editorOn(Split), {}, "ReservationSplit", {}, {}},
         typeOver("Nom", "Durand"),
         285,
         0},
        {"group editor",
         {"", editorOn(Member, &qdl::openGroupEditor), {}, "ReservationGrp", {}, {}},
         typeOver("Nom", "Tour"),
         492,
         0},
        {"invoice editor",
         {"", entry("M_CashSale"), {}, "Invoice", {}, {}},
         [](QWidget &w) {
             auto &e = static_cast<qdl::Invoice &>(w);
             e.Designation->setCurrentIndex(0);
             e.Designation_Click();
             typeOver("Quantity", "2")(w);
             e.CdAdd->click();
             QCOMPARE(e.NbLines(), 1);
             typeOver("Quantity", "3")(w);
         },
         518,
         518},
        {"text header",
         {"", entry("CdHeaderText"), {}, "InvoiceHeader", {}, {}},
         typeOver("IdTb(0)", "Hotel"),
         464,
         464},
        {"access code",
         {"", &openAccessCode, {}, "PassWord", {}, {}},
         typeOver("Code", "secret"),
         0,
         0},
        {"service editor",
         {"", entry("M_Accounts"), {"CdAdd"}, "AccountsD", {}, {}},
         typeOver("Designation", "Tea"),
         0,
         0},
        {"modifier editor",
         {"", entry("M_Accounts"), {"GridM", "CdAdd"}, "AccountsM", {}, {}},
         typeOver("Modification", "Late"),
         0,
         0},
    };
    return cases;
}

} // namespace

class EscapeKey : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Every window as it opens, nothing typed: Escape closes it, writing what its close box
    // writes and nothing more; or, where it has no meaning, leaves it open and writes nothing.
    void everyWindow_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < enterCases().size() + moreWindows().size(); ++i)
            QTest::newRow(windowCase(i).tag) << i;
    }
    void everyWindow() {
        QFETCH(int, index);
        const EnterCase &c = windowCase(index);
        const bool closes = !escapeMeansNothing.contains(c.window);
        QString byEscape;
        QString byCloseBox;
        for (const bool escaped : {true, false}) {
            ExampleStation s;
            QVERIFY(s.g.DB_Open);
            const WayToWindow way(s, c, [&](QWidget &w) {
                if (escaped) {
                    const QString before = stored(s);
                    const qsizetype shown = s.messages.shown.size();
                    escape(w);
                    QCOMPARE(w.isVisible(), !closes);
                    QCOMPARE(s.messages.ids().mid(shown), QList<int>{});
                    if (!closes)
                        QCOMPARE(stored(s), before);
                }
                if (&w != s.main && w.isVisible()) {
                    w.close();
                    QVERIFY(!w.isVisible());
                }
            });
            QVERIFY2(way.reached, qPrintable(way.shown.join(QLatin1Char(' '))));
            (escaped ? byEscape : byCloseBox) = stored(s);
        }
        QCOMPARE(byEscape, byCloseBox);
    }

    // A window whose leave button asks before it drops an edit: Escape in the field just typed
    // in asks that question, and Cancel keeps the window open with the edit, No closes it
    // without writing anything. Where Escape has no meaning, it leaves the window and the edit
    // as they are. The close box keeps its own way: the booking dialogs close without a
    // question, the invoice editor and the text header ask theirs.
    void withAnEditPending_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("closeBox");
        QTest::addColumn<qdl::MsgAnswer>("answer");
        for (int i = 0; i < pendingEdits().size(); ++i) {
            const PendingEdit &c = pendingEdits().at(i);
            if (c.question == 0)
                QTest::addRow("%s, Escape", c.tag) << i << false << qdl::MsgAnswer::Cancel;
            else
                for (const qdl::MsgAnswer answer : {qdl::MsgAnswer::Cancel, qdl::MsgAnswer::No})
                    QTest::addRow("%s, Escape, %s", c.tag,
                                  answer == qdl::MsgAnswer::No ? "No" : "Cancel")
                        << i << false << answer;
            QTest::addRow("%s, close box", c.tag) << i << true << qdl::MsgAnswer::No;
        }
    }
    void withAnEditPending() {
        QFETCH(int, index);
        QFETCH(bool, closeBox);
        QFETCH(qdl::MsgAnswer, answer);
        const PendingEdit &c = pendingEdits().at(index);
        const int question = closeBox ? c.closeBoxQuestion : c.question;
        const bool staysOpen =
            closeBox ? false : c.question == 0 || answer == qdl::MsgAnswer::Cancel;
        ExampleStation s;
        QString before;
        const WayToWindow way(s, c.way, [&](QWidget &w) {
            c.edit(w);
            auto *field = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(field && field->window() == &w);
            const QString typed = field->text();
            before = stored(s);
            const qsizetype shown = s.messages.shown.size();
            // A window left open is closed afterwards without its edit.
            s.messages.answers << answer << qdl::MsgAnswer::No;
            if (closeBox)
                w.close();
            else
                QTest::keyClick(field, Qt::Key_Escape);
            QCOMPARE(s.messages.ids().mid(shown), question ? QList<int>{question} : QList<int>{});
            QCOMPARE(w.isVisible(), staysOpen);
            if (staysOpen)
                QCOMPARE(field->text(), typed);
            QCOMPARE(stored(s), before);
        });
        QVERIFY2(way.reached, qPrintable(way.shown.join(QLatin1Char(' '))));
        QCOMPARE(stored(s), before);
    }
};

QDL_TEST(EscapeKey)
#include "tst_EnterKeys.moc"
