// Every window of the program on a 1024x768 screen (the tests' screen), in both languages: the
// main window, each window of the openers' table and the windows opened from them, the invoice
// editor in each of its states, each with its outer frame inside the screen's free area and
// every button it shows in view without scrolling. A window added to the table is tried here
// without a change; the rule itself on windows larger than the screen; and the lists that stay
// open beside the main window, below its menus.
#include "StationFixture.h"
#include "TestMain.h"

#include "core/bookings/BookingRecord.h"
#include "core/plandb/ExamplePlan.h"
#include "core/platform/Folders.h"
#include "core/platform/db/Recordset.h"
#include "gui/bookings/BookingEditors.h"
#include "gui/bookings/DatePickers.h"
#include "gui/bookings/ReservationGrp.h"
#include "gui/finance/InvoiceControl.h"
#include "gui/finance/RegisterGrid.h"
#include "gui/invoice/Invoice.h"
#include "gui/platform/ModalRunner.h"
#include "gui/platform/ScreenFit.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/shell/Planning.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace qdltest;

namespace {

// The part of `rect` (in the coordinates of `w`) that `window` shows without scrolling: cut by
// each parent (a scroll area's view among them) and by the window's edge.
QRect shownPart(const QWidget &w, const QRect &rect, const QWidget &window) {
    QRect shown = rect.translated(w.mapTo(&window, QPoint(0, 0)));
    for (const QWidget *p = w.parentWidget(); p && p != &window; p = p->parentWidget())
        shown &= QRect(p->mapTo(&window, QPoint(0, 0)), p->size());
    return shown & window.rect();
}

// The widgets among `widgets` that `window` shows only in part, or not at all, without
// scrolling.
QStringList outOfView(QWidget &window, const QList<QWidget *> &widgets) {
    QStringList out;
    for (QWidget *w : widgets)
        if (!w->isVisible() || shownPart(*w, w->rect(), window).size() != w->size())
            out << w->objectName();
    return out;
}

// The buttons of `window` that it shows only in part, or not at all, without scrolling.
QStringList buttonsOutOfView(QWidget &window) {
    QStringList out;
    for (QPushButton *b : window.findChildren<QPushButton *>()) {
        if (!b->isVisible() || b->window() != &window)
            continue;
        if (shownPart(*b, b->rect(), window).size() != b->size())
            out << (b->objectName().isEmpty() ? b->text() : b->objectName());
    }
    return out;
}

// The windows shown while it lives, at any depth: each one's outer frame against the free area,
// and its buttons in view. A modal window is looked at, handed to `act` (when set) and closed.
class FitRecorder {
public:
    FitRecorder()
        : inForce_([this](QDialog &d) {
              look(d);
              if (act)
                  act(d);
              d.reject();
          }) {}

    void look(QWidget &w) {
        QCoreApplication::processEvents();
        const QRect area = w.screen()->availableGeometry();
        const QRect outer = w.frameGeometry();
        seen << w.objectName();
        if (!area.contains(outer))
            faults << QStringLiteral("%1: frame %2x%3 at %4,%5 outside %6x%7")
                          .arg(w.objectName())
                          .arg(outer.width())
                          .arg(outer.height())
                          .arg(outer.x())
                          .arg(outer.y())
                          .arg(area.width())
                          .arg(area.height());
        const QStringList hidden = buttonsOutOfView(w);
        if (!hidden.isEmpty())
            faults << QStringLiteral("%1: buttons out of view: %2")
                          .arg(w.objectName(), hidden.join(QLatin1Char(' ')));
    }

    std::function<void(QDialog &)> act;
    QStringList seen;
    QStringList faults;

private:
    qdl::ScopedOverride<qdl::ModalRunner> inForce_;
};

// The tests' screen of `size`: 1024x768, where windows open, or 800x600 beside it.
QScreen *testsScreen(QSize size) {
    for (QScreen *screen : QGuiApplication::screens())
        if (screen->size() == size)
            return screen;
    return nullptr;
}

// A station on one of the tests' screens (1024x768 unless told), as its system tells it, in
// English (0) or French (1000), its main window shown on the example plan. On another screen
// than the first, the main window opens on it, and the windows that it opens with it.
struct SmallScreenStation : MainWindowStation {
    const qdl::ScopedOverride<qdl::InstallationFolder> installed{QStringLiteral(QDL_BINARY_DIR)};

    explicit SmallScreenStation(int lg, QSize screen = {1024, 768}) {
        system.screenFacts = {screen.width(), screen.height(), false};
        setIni(QStringLiteral("Remember"), QStringLiteral("Language"),
               lg ? QStringLiteral("Fr") : QStringLiteral("En"));
        if (const QScreen *on = testsScreen(screen); on && on != QGuiApplication::primaryScreen()) {
            // The main window's placement, in twips: height, width, top and left.
            const QRect placed = on->availableGeometry().adjusted(10, 30, -60, -60);
            setIni(QStringLiteral("Remember"), QStringLiteral("WindowSize"),
                   QStringLiteral("%1\\%2\\%3\\%4\\")
                       .arg(placed.height() * 15)
                       .arg(placed.width() * 15)
                       .arg(placed.top() * 15)
                       .arg(placed.left() * 15));
        }
    }
    qdl::Planning &startOnTheExample() {
        qdl::Planning &w = startMainWindow();
        w.M_Example_Click();
        w.show();
        return w;
    }
};

// The top-level window named `name` shown now, if any.
QWidget *shownWindow(const QString &name) {
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == name && top->isVisible())
            return top;
    return nullptr;
}

// The control that has the focus in the active `window` as the user finds it, then each one that
// Tab gives the focus to, round to the first one again.
QStringList tabRound(QWidget &window) {
    const auto name = [](const QWidget *w) {
        return w ? w->objectName() : QStringLiteral("<none>");
    };
    const QWidget *first = QApplication::focusWidget();
    QStringList round{name(first)};
    for (int presses = 0; presses < 100; ++presses) {
        QTest::keyClick(window.windowHandle(), Qt::Key_Tab);
        round << name(QApplication::focusWidget());
        if (QApplication::focusWidget() == first)
            break;
    }
    return round;
}

// What the invoice editor shows: its kind and its state, one word each.
QStringList invoiceStates(const qdl::Invoice &e) {
    QStringList states;
    if (e.frBooking->isHidden())
        states << QStringLiteral("cash sale");
    else if (!e.Customer->isHidden())
        states << QStringLiteral("group");
    else if (!e.DtFromS->isHidden())
        states << QStringLiteral("split");
    else
        states << QStringLiteral("booking");
    states << (e.Flg_Unpaid   ? QStringLiteral("unpaid")
               : e.Flg_Posted ? QStringLiteral("posted")
                              : QStringLiteral("waiting"));
    return states;
}

// What the invoice editor does not show without scrolling: its balance box, the amount columns
// of its grid (1 to 5), and a sideways scroll bar of the window or of the grid.
QStringList editorOutOfView(qdl::Invoice &e) {
    QStringList out = outOfView(e, {e.txtTotal});
    const QWidget &view = *e.TbInvoice->viewport();
    for (int c = 1; c <= 5; ++c) {
        const QRect cell(e.TbInvoice->columnViewportPosition(c), 0, e.TbInvoice->columnWidth(c), 1);
        if (!view.rect().contains(cell) || shownPart(view, cell, e).size() != cell.size())
            out << QStringLiteral("column %1").arg(c);
    }
    for (const QAbstractScrollArea *area : e.findChildren<QAbstractScrollArea *>())
        if (area->horizontalScrollBar()->isVisible())
            out << QStringLiteral("%1 scrolls sideways").arg(area->objectName());
    return out;
}

// The row of the example plan that `where` picks first.
qint64 exampleRow(const qdl::Global_State &g, const QString &where) {
    return g.Cnt_DB
        ->scalar(QStringLiteral("SELECT rowid FROM Reservation WHERE %1 ORDER BY rowid LIMIT 1")
                     .arg(where),
                 {}, nullptr)
        .toLongLong();
}

} // namespace

class WindowsFitTheScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Windows open on the first screen, 1024x768; the smallest screen the program is made for,
    // 800x600, stands apart from it.
    void theTestsScreens() {
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QCOMPARE(screen.size(), QSize(1024, 768));
        const QScreen *small = testsScreen({800, 600});
        QVERIFY(small);
        QVERIFY(!small->geometry().intersects(screen));
    }

    // The main window on the example plan, every window of the openers' table, the booking,
    // split-booking and group editors, and the date pickers, in both languages.
    void everyWindowLiesInsideTheFreeArea_data() { addLanguageRows(); }
    void everyWindowLiesInsideTheFreeArea() {
        QFETCH(int, lg);
        SmallScreenStation s(lg);
        qdl::Planning &w = s.startOnTheExample();
        QVERIFY(s.g.DB_Open);
        QCOMPARE(s.g.Id_Lg, lg);

        FitRecorder fit;
        fit.look(w);
        qdl::OpenerContext &context = w.openerContext();
        QStringList entries = w.openers().entries();
        entries.sort();
        for (const QString &entry : std::as_const(entries)) {
            // An entry may show no window (the options' entries without an access code).
            w.openers().open(entry, context);
            // A window shown without a loop of its own is a top-level window too.
            QList<QPointer<QWidget>> tops;
            for (QWidget *top : QApplication::topLevelWidgets())
                tops << top;
            for (const QPointer<QWidget> &top : std::as_const(tops))
                if (top && top != &w && top->isVisible() && !qobject_cast<QMenu *>(top.data())) {
                    fit.look(*top);
                    top->close();
                }
        }

        const qint64 single = exampleRow(s.g, QStringLiteral("Split = '0' AND GroupNb = 0"));
        const qint64 split = exampleRow(s.g, QStringLiteral("Split IN ('1', '2')"));
        const qint64 member = exampleRow(s.g, QStringLiteral("Split = '0' AND GroupNb > 0"));
        for (const qint64 row : {single, split, member}) {
            QVERIFY(row > 0);
            QVERIFY(qdl::Read_Booking(s.g.Cnt_DB, row, s.g).ok());
            qdl::openBookingEditor(s.g, &w);
        }
        QVERIFY(qdl::Read_Booking(s.g.Cnt_DB, member, s.g).ok());
        qdl::openGroupEditor(s.g, &w);
        (void)qdl::pickDate(s.g, QDate(2026, 12, 11), {}, &w);
        (void)qdl::pickPeriod(s.g, {QDate(2026, 12, 11), QDate(2026, 12, 18)}, {}, &w);

        qInfo("%s", qPrintable(fit.seen.join(QLatin1Char(' '))));
        for (const char *name : {"Reservation", "ReservationSplit", "ReservationGrp"})
            QVERIFY2(fit.seen.contains(QLatin1String(name)), name);
        QVERIFY2(fit.faults.isEmpty(), qPrintable(fit.faults.join(QLatin1Char('\n'))));
        w.Close_DB();
    }

    // The invoice editor on every invoice of the example, opened from the register by period as
    // a user opens it, and on a new cash sale: waiting and posted, paid and unpaid, a booking's,
    // a split booking's, a group's and a cash sale, with the supervisor's functions (the
    // invoices neither locked nor kept from deletion) and without them, in both languages; on
    // the plan with its invoicing groups and on the plan without any, as a new plan starts. In
    // each, the balance box and the grid's amount columns are in view, as opened and with a
    // free-text line of 300 characters.
    void theInvoiceEditorInEachState_data() {
        QTest::addColumn<int>("lg");
        QTest::addColumn<bool>("supervisor");
        QTest::addColumn<bool>("groups");
        for (const bool groups : {true, false})
            for (const int lg : {0, 1000})
                for (const bool supervisor : {false, true})
                    QTest::addRow("%s%s%s", lg ? "French" : "English",
                                  supervisor ? ", supervisor" : "",
                                  groups ? "" : ", no invoicing group")
                        << lg << supervisor << groups;
    }
    void theInvoiceEditorInEachState() {
        QFETCH(int, lg);
        QFETCH(bool, supervisor);
        QFETCH(bool, groups);
        SmallScreenStation s(lg);
        const QString lock = supervisor ? QStringLiteral("N") : QStringLiteral("O");
        s.setIni(QStringLiteral("Security"), QStringLiteral("LockInvoice"), lock);
        s.setIni(QStringLiteral("Security"), QStringLiteral("LockDelete"), lock);
        qdl::Planning &w = s.startOnTheExample();
        QVERIFY(s.g.DB_Open);
        // Accounts with the longest names a plan holds, in the invoicing group when there is one.
        const QString longest =
            QStringLiteral("Chambre double supérieure, vue sur la mer et le port");
        const auto exec = [&](const QString &sql, const QVariantList &params = {}) {
            QVERIFY2(s.g.Cnt_DB->execute(sql, params).ok(), qPrintable(sql));
        };
        for (const char *table : {"Designation", "Modification", "Payment"}) {
            const QString name = longest.left(49) + QLatin1String(table).left(1);
            exec(QStringLiteral("INSERT INTO %1 (%1) VALUES (?)").arg(QLatin1String(table)),
                 {name});
            exec(QStringLiteral("INSERT INTO AccountGroup ([Group], Account, Sign) "
                                "VALUES ('Lodging', ?, ' ')"),
                 {name});
        }
        exec(QStringLiteral("UPDATE Designation SET UnitPrice = 123456789 WHERE Designation = ?"),
             {longest.left(49) + QLatin1Char('D')});
        if (!groups)
            exec(QStringLiteral("DELETE FROM AccountGroup WHERE Sign = ' '"));
        // The accounting period takes in the example's posted invoices.
        s.g.BgAcPeriod = s.clock.today().addYears(-1);

        FitRecorder fit;
        QSet<QString> states;
        fit.act = [&](QDialog &d) {
            auto &editor = static_cast<qdl::Invoice &>(d);
            for (const QString &state : invoiceStates(editor))
                states << state;
            QCOMPARE(editor.frManager->isVisible(), supervisor);
            QCOMPARE(editor.cboGroups->count() > 0, groups);
            const auto inView = [&] {
                const QStringList cut = editorOutOfView(editor);
                if (!cut.isEmpty())
                    fit.faults << QStringLiteral("Invoice (%1): out of view: %2")
                                      .arg(invoiceStates(editor).join(QLatin1Char(' ')),
                                           cut.join(QStringLiteral(", ")));
            };
            inView();
            // The line buttons take a line alike in every state (a posted invoice's are locked).
            const bool changed = editor.InvoiceChanged;
            editor.Designation->setEditText(QStringLiteral("Free text ").repeated(30));
            editor.HighlightDesZones();
            editor.CdAdd_Click();
            QCOMPARE(editor.lines().last()[0].size(), 300);
            fit.look(editor);
            inView();
            editor.InvoiceChanged = changed;
        };
        QVERIFY(w.openers().open(QStringLiteral("M_InvoicePeriod"), w.openerContext()));
        auto *reg = qobject_cast<qdl::InvoiceControl *>(shownWindow("InvoiceControl"));
        QVERIFY(reg);
        for (QRadioButton *mode : {reg->optPdCs, reg->optPdIv, reg->optPtCs, reg->optPtIv}) {
            for (const bool unpaid : {false, true}) {
                reg->chkUnPaid->setChecked(unpaid);
                mode->click();
                for (int row = 1; row <= reg->lstInvoice->lineCount(); ++row) {
                    reg->lstInvoice->setPosition(row, row, 0);
                    reg->cdOpen->click();
                }
            }
        }
        reg->cdOpenOne->click(); // a new cash sale
        reg->close();

        for (const char *state :
             {"booking", "split", "group", "cash sale", "waiting", "posted", "unpaid"})
            QVERIFY2(states.contains(QLatin1String(state)), state);
        QVERIFY2(fit.faults.isEmpty(), qPrintable(fit.faults.join(QLatin1Char('\n'))));
        w.Close_DB();
    }

    // The register by period and the lists of paid and unpaid invoices stay open beside the
    // main window: each opens inside its client area, below its menus, which stay within reach.
    void theListsOpenBelowTheMainWindowsMenus() {
        SmallScreenStation s(0);
        qdl::Planning &w = s.startOnTheExample();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QRect menus(w.menuBar()->mapToGlobal(QPoint(0, 0)), w.menuBar()->size());
        const QRect client(w.centralWidget()->mapToGlobal(QPoint(0, 0)), w.centralWidget()->size());
        const QList<std::pair<QString, QString>> lists{{"M_InvoicePeriod", "InvoiceControl"},
                                                       {"M_Paid", "InvoiceHistory"},
                                                       {"M_Unpaid", "InvoiceUnpaid"}};
        for (const auto &[entry, name] : lists) {
            QVERIFY(w.openers().open(entry, w.openerContext()));
            QWidget *list = shownWindow(name);
            QVERIFY2(list, qPrintable(name));
            QVERIFY(QTest::qWaitForWindowExposed(list));
            const QRect outer = list->frameGeometry();
            QVERIFY2(client.contains(outer.topLeft()) && !outer.intersects(menus),
                     qPrintable(name));
            QVERIFY(list->screen()->availableGeometry().contains(outer));
            list->close();
        }
        w.Close_DB();
    }

    // A window that the 800x600 screen cannot hold, its content scrolling (the invoice editor,
    // the booking creation and the results window), has there the first focus, in view, and the
    // tab order it has on 1024x768, where it is not wrapped; the scroll area takes no focus.
    void aWrappedWindowKeepsItsFocusOrder_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("begins"); // the first focus, then the first Tabs
        QTest::newRow("invoice editor")
            << "M_CashSale" << QStringList{"CdExit", "Designation", "Debut", "Fin"};
        QTest::newRow("booking creation") << "M_Book" << QStringList{"Nom", "Email", "HowMany"};
        QTest::newRow("results") << "M_InvoiceResult" << QStringList{"CdExit", "optNC", "optG"};
    }
    void aWrappedWindowKeepsItsFocusOrder() {
        QFETCH(QString, entry);
        QFETCH(QStringList, begins);
        QMap<int, QStringList> rounds;
        for (const QSize screen : {QSize(1024, 768), QSize(800, 600)}) {
            SmallScreenStation s(0, screen);
            qdl::Planning &w = s.startOnTheExample();
            QCOMPARE(w.screen(), testsScreen(screen));
            s.windows.then([&](QDialog &d) {
                d.activateWindow();
                QTRY_COMPARE(QApplication::activeWindow(), &d);
                QCOMPARE(d.screen(), testsScreen(screen));
                const bool wrapped =
                    d.findChild<QScrollArea *>(QStringLiteral("qdlScrolledContentArea")) != nullptr;
                QCOMPARE(wrapped, screen.width() == 800);
                // The first focus is in view, scrolled to where need be.
                const QWidget *first = QApplication::focusWidget();
                QVERIFY(first);
                QCOMPARE(shownPart(*first, first->rect(), d).size(), first->size());
                rounds[screen.width()] = tabRound(d);
            });
            QVERIFY(w.openers().open(entry, w.openerContext()));
            QVERIFY(s.windows.handlers.isEmpty());
            w.Close_DB();
        }
        QCOMPARE(rounds[1024].mid(0, begins.size()), begins);
        QCOMPARE(rounds[1024].last(), begins.first());
        QCOMPARE(rounds[800], rounds[1024]);
    }

    // A window larger than the free area opens inside it, its content scrolling to every
    // control and its own row of buttons in view without scrolling; one that fits keeps its
    // size and layout.
    void aLargeWindowScrolls_data() {
        QTest::addColumn<QSize>("designed");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("fits") << QSize(600, 400) << false;
        QTest::newRow("too wide") << QSize(1300, 400) << true;
        QTest::newRow("too high") << QSize(600, 900) << true;
        QTest::newRow("both") << QSize(1400, 1000) << true;
    }
    void aLargeWindowScrolls() {
        QFETCH(QSize, designed);
        QFETCH(bool, scrolls);
        QDialog d;
        d.setObjectName(QStringLiteral("Large"));
        auto *layout = new QVBoxLayout(&d);
        auto *grid = new QGridLayout;
        auto *spacer = new QWidget;
        spacer->setFixedSize(designed - QSize(200, 100));
        grid->addWidget(spacer, 0, 0);
        auto *far = new QLabel(QStringLiteral("far"));
        grid->addWidget(far, 1, 1);
        layout->addLayout(grid);
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        for (const char *name : {"Save", "Exit"}) {
            auto *b = new QPushButton(QLatin1String(name));
            b->setObjectName(QLatin1String(name));
            buttons->addWidget(b);
        }
        layout->addLayout(buttons);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        d.show();
        QCoreApplication::processEvents();
        const QRect area = d.screen()->availableGeometry();
        QVERIFY(area.contains(d.frameGeometry()));
        auto *scrolled = d.findChild<QScrollArea *>();
        QCOMPARE(scrolled != nullptr, scrolls);
        QVERIFY2(buttonsOutOfView(d).isEmpty(), qPrintable(buttonsOutOfView(d).join(' ')));
        if (!scrolls) {
            QCOMPARE(d.size(), layout->sizeHint());
            return;
        }
        // The farthest control is brought into view by the scroll area.
        QCoreApplication::processEvents();
        scrolled->ensureWidgetVisible(far);
        QCoreApplication::processEvents();
        QVERIFY(scrolled->viewport()->rect().contains(
            QRect(far->mapTo(scrolled->viewport(), QPoint(0, 0)), far->size())));
        // Shown again, it stays as fitted.
        const QSize fitted = d.size();
        d.hide();
        d.show();
        QCOMPARE(d.size(), fitted);
        QVERIFY(area.contains(d.frameGeometry()));
        QVERIFY(buttonsOutOfView(d).isEmpty());
    }

    // A window is fitted as its own show handling leaves it: one that fills itself as it shows
    // beyond the free area scrolls inside it, one that leaves out a wide part as it shows takes
    // the size of what it shows.
    void aWindowIsFittedAsItShowsItself_data() {
        QTest::addColumn<bool>("grows");
        QTest::newRow("grows") << true;
        QTest::newRow("shrinks") << false;
    }
    void aWindowIsFittedAsItShowsItself() {
        QFETCH(bool, grows);
        class Filling : public QDialog {
        public:
            std::function<void()> onShow;

        protected:
            void showEvent(QShowEvent *event) override {
                QDialog::showEvent(event);
                onShow();
            }
        } d;
        auto *layout = new QVBoxLayout(&d);
        auto *wide = new QWidget(&d);
        wide->setMinimumSize(1300, 300);
        wide->setVisible(!grows);
        layout->addWidget(wide);
        auto *exit = new QPushButton(QStringLiteral("Exit"));
        layout->addWidget(exit);
        d.onShow = [&] { wide->setVisible(grows); };
        d.show();
        QCoreApplication::processEvents();
        QVERIFY(d.screen()->availableGeometry().contains(d.frameGeometry()));
        QCOMPARE(d.findChild<QScrollArea *>() != nullptr, grows);
        if (!grows)
            QCOMPARE(d.size(), d.sizeHint());
        QVERIFY(buttonsOutOfView(d).isEmpty());
    }
};

QDL_TEST(WindowsFitTheScreen)
#include "tst_WindowsFitTheScreen.moc"
