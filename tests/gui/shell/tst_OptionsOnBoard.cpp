// What the loading of the options changes on the board and in the menus: label borders, day
// lines, the refresh interval, the invoicing-groups and keyboard entries; the Today button; and
// the board's sizes saved on a larger screen, on a smaller one; the end of the program when the
// options window cannot read the options twice; the view shown drawn whole after every way of
// saving the options.
#include "BoardHeaders.h"
#include "StationFixture.h"
#include "TestMain.h"
#include "UserPress.h"

#include "core/platform/ini/IniFile.h"
#include "core/settings/OptionsCopy.h"
#include "gui/board/Board.h"
#include "gui/options/Parametrer.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/shell/Planning.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

using namespace qdltest;

class OptionsOnBoard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void optionsShapeTheBoardAndMenus_data() {
        QTest::addColumn<QString>("flags"); // Border, BookingBorder, Grid, LockGroups, Manual
        QTest::newRow("defaults") << "O O LB N N";
        QTest::newRow("plain") << "N N DB O O";
    }
    void optionsShapeTheBoardAndMenus() {
        QFETCH(QString, flags);
        const QStringList f = flags.split(' ');
        MainWindowStation s;
        s.setIni("Remember", "Border", f[0]);
        s.setIni("Remember", "BookingBorder", f[1]);
        s.setIni("Reservation", "Grid", f[2]);
        s.setIni("Company", "LockGroups", f[3]);
        s.setIni("Remember", "Manual", f[4]);
        s.setIni("Reservation", "NbSecond", "45");
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(w.Form_Load());
        qdl::Board &b = *w.board();
        QVERIFY(g.Jour_Nb > 2 && g.Nam_Nb > 2);
        QCOMPARE(b.model.Lab[0].BorderStyle, f[1] == "O" ? 1 : 0);
        QCOMPARE(b.model.Line_V[0].BorderStyle, f[2].startsWith('L') ? 1 : 3);
        QCOMPARE(b.model.Jour[1].BorderStyle, f[0] == "N" ? 0 : 1);
        if (f[0] == "N") {
            QCOMPARE(b.model.Res_Lib[0].BorderStyle, 0);
            QCOMPARE(b.model.Res_Lib[1].Appearance, 0);
        } else {
            QCOMPARE(b.model.Res_Lib[0].BorderStyle, 1);
            QCOMPARE(b.model.Res_Lib[1].Appearance, 1);
        }
        QCOMPARE(b.RefreshScreen->interval(), 45000);
        QCOMPARE(entry(&w, "M_InvoicingGroups")->isVisible(), f[3] != "O");
        QCOMPARE(b.HScroll->value(), g.WanNi);
        QCOMPARE(b.HScroll->maximum(), g.P_NbJ - (g.Jour_Nb - 1));
        // The keyboard navigation needs its option and an open plan.
        QVERIFY(!qdl::PlanningMenus::isMenuEnabled(w.menus().M_KeyControl));
        s.dialogs.files.enqueue(s.folder.file("Board"));
        s.messages.answers.enqueue(qdl::MsgAnswer::No);
        w.Today_GotFocus();
        entry(&w, "M_New")->trigger();
        QVERIFY(g.DB_Open);
        QCOMPARE(qdl::PlanningMenus::isMenuEnabled(w.menus().M_KeyControl), f[4] == "O");
        w.M_Exit_Click();
    }

    void todayButtonScrollsBackToToday() {
        MainWindowStation s;
        s.setIni("Remember", "FirstUse", "251211"); // the board starts a year before today
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(w.Form_Load());
        QCOMPARE(g.WanNi, 365);
        w.board()->HScroll->setValue(g.WanNi - 10);
        QCOMPARE(g.D, g.WanNi - 10);
        w.board()->Today->click();
        QCOMPARE(g.D, g.WanNi);
        QCOMPARE(w.board()->HScroll->value(), g.WanNi);
        QCOMPARE(w.board()->Today->text(), QStringLiteral("To&day"));
    }

    // Options saved on a 1280 x 1024 screen, the program started again on 1024 x 768 (the
    // tests' screen): the board takes sizes that fit the screen's free area, each of its
    // controls on the screen; the options file stays as it was, the options window offers and
    // saves the sizes as chosen, and a screen that holds them shows them again.
    void aBoardFromALargerScreenFitsASmallerOne() {
        MainWindowStation s;
        const QString optionsFile = s.folder.file(QStringLiteral("Quendalimbar.ini"));
        const auto optionsText = [&] {
            QFile f(optionsFile);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const auto drawing = [&] {
            QStringList values;
            for (const char *key : {"DayNb", "PasH", "ResNb", "PasV", "ResW", "LabE"})
                values << s.ini(QStringLiteral("ScreenDrawing"), QLatin1String(key));
            return values.join(QLatin1Char(' '));
        };
        const QString chosen = QStringLiteral("52 330 40 325 1500 320");

        s.system.screenFacts = {1280, 1024, false};
        {
            qdl::Global_State g;
            qdl::Planning w(g);
            QVERIFY(w.Form_Load());
            QCOMPARE((QList<int>{g.Jour_Nb, g.Nam_Nb}), (QList<int>{52, 40}));
            s.windows.then([](QDialog &d) { static_cast<qdl::Parametrer &>(d).OK->click(); });
            QVERIFY(w.openers().open(QStringLiteral("M_DefineOption"), w.openerContext()));
            QCOMPARE(drawing(), chosen);
            w.M_Exit_Click();
        }

        s.system.screenFacts = {1024, 768, false};
        {
            const QByteArray before = optionsText();
            qdl::Global_State g;
            qdl::Planning w(g);
            QVERIFY(w.Form_Load());
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QCOMPARE(optionsText(), before);
            // The chosen widths and heights, fewer days and rows.
            QCOMPARE((QList<int>{g.PasH, g.PasV, g.Nam_W, g.Lab_E}),
                     (QList<int>{330, 325, 1500, 320}));
            QVERIFY(g.Jour_Nb < 52 && g.Nam_Nb < 40);
            const qdl::Board &b = *w.board();
            const QRect free = w.screen()->availableGeometry();
            const QRect board(b.mapToGlobal(QPoint(0, 0)), b.size());
            for (const QWidget *control :
                 {static_cast<const QWidget *>(b.Today), static_cast<const QWidget *>(b.HScroll),
                  static_cast<const QWidget *>(b.VScroll)}) {
                const QRect at(control->mapToGlobal(QPoint(0, 0)), control->size());
                QVERIFY2(free.contains(at) && board.contains(at),
                         qPrintable(control->objectName()));
            }
            // The options window offers the sizes as chosen and saves them as they were.
            s.windows.then([&](QDialog &d) {
                auto &o = static_cast<qdl::Parametrer &>(d);
                QCOMPARE((QStringList{o.Day_Nb->text(), o.PasH->text(), o.Res_Nb->text(),
                                      o.PasV->text(), o.Res_W->text(), o.Lab_E->text()})
                             .join(QLatin1Char(' ')),
                         chosen);
                o.OK->click();
            });
            QVERIFY(w.openers().open(QStringLiteral("M_DefineOption"), w.openerContext()));
            QCOMPARE(drawing(), chosen);
            w.M_Exit_Click();
        }

        s.system.screenFacts = {1280, 1024, false};
        {
            qdl::Global_State g;
            qdl::Planning w(g);
            QVERIFY(w.Form_Load());
            QCOMPARE((QList<int>{g.Jour_Nb, g.PasH, g.Nam_Nb, g.PasV, g.Nam_W, g.Lab_E}),
                     (QList<int>{52, 330, 40, 325, 1500, 320}));
            w.M_Exit_Click();
        }
    }

    // The options window reads a damaged file (242, kept aside, the defaults), then the copy in
    // the plan, damaged too, is restored: after 785 the program ends and nothing runs after the
    // main window's unload; the next start reopens the plan.
    void nothingRunsAfterTheOptionsCannotBeRestored() {
        MainWindowStation s;
        s.withPlan();
        s.setIni("Remember", "LastFile", s.plan);
        qdl::Global_State g;
        qdl::Planning w(g);
        QVERIFY(w.Form_Load());
        w.Today_GotFocus();
        QVERIFY(g.DB_Open);
        s.setIni("Alarm", "NbDays", "1\\");
        QVERIFY(qdl::saveOptionsCopy(g.Cnt_DB, g.PathIni));
        s.windows.then([&](QDialog &d) {
            s.messages.answers.enqueue(qdl::MsgAnswer::Yes); // restore the plan's options
            d.findChild<QPushButton *>("RestoreOption")->click();
        });
        entry(&w, "M_DefineOption")->trigger();
        QCOMPARE(s.messages.ids(), QList<int>({242, 957, 523, 712, 785}));
        QVERIFY(w.isUnloaded());
        QVERIFY(!g.DB_Open);
        QCOMPARE(s.ini("Remember", "LastFile"), s.plan);
        // The restored copy was not reset a second time, nor kept aside again.
        QCOMPARE(s.ini("Alarm", "NbDays"), QStringLiteral("1\\"));
        QVERIFY(!QFile::exists(s.g.PathIni + ".damaged2"));
    }

    // Every way the options window's Save reaches the board, in either view: nothing changed;
    // the plan's copy of the options restored (in English, without week-end bands); the factory
    // values (in English, the rows as high as the screen's layout has them); the station set to
    // consult (the plan opened again). The board shows the view chosen, drawn whole as it is now
    // laid out: the day and month rows name the days shown from today in the language saved, the
    // week-end bands run down the whole grid.
    void theViewShownIsDrawnWholeAfterEverySave_data() {
        QTest::addColumn<bool>("availability");
        QTest::addColumn<QString>("way");
        QTest::addColumn<QList<int>>("ids"); // the messages on the way
        QTest::addColumn<int>("lg");         // the language saved
        QTest::addColumn<QString>("weekEnds");
        const struct {
            const char *way;
            QList<int> ids;
            int lg;
            const char *weekEnds;
        } ways[] = {{"nothing changed", {}, 1000, "O"},
                    {"the plan's copy", {523, 712}, 0, "N"},
                    {"factory values", {779}, 0, "O"},
                    {"consulting", {}, 1000, "O"}};
        for (const bool availability : {false, true})
            for (const auto &w : ways)
                QTest::addRow("%s, %s", availability ? "availabilities" : "bookings", w.way)
                    << availability << QString::fromLatin1(w.way) << w.ids << w.lg
                    << QString::fromLatin1(w.weekEnds);
    }
    void theViewShownIsDrawnWholeAfterEverySave() {
        QFETCH(bool, availability);
        QFETCH(QString, way);
        QFETCH(QList<int>, ids);
        QFETCH(int, lg);
        QFETCH(QString, weekEnds);
        ExamplePlanStation s([](StationFixture &f) {
            f.system.screenFacts = {1024, 768, false};
            f.setIni("Remember", "Language", "Fr");
            f.setIni("ScreenDrawing", "PasV", "300");
        });
        s.plan = s.g.DF_nom;
        qdl::Planning &w = *s.main;
        QVERIFY(s.g.DB_Open);
        QTRY_COMPARE(QApplication::activeWindow(), &w);
        const qdl::BoardModel &board = w.board()->model;
        QCOMPARE(s.g.PasV, 300);
        if (way == "the plan's copy") {
            s.setIni("Remember", "Language", "En");
            s.setIni("Alarm", "WkEnd", "N");
            QVERIFY(qdl::saveOptionsCopy(s.g.Cnt_DB, s.g.PathIni));
            s.setIni("Remember", "Language", "Fr");
            s.setIni("Alarm", "WkEnd", "O");
        }
        if (availability)
            chooseFromTheMenu(w, "M_Availability");
        QCOMPARE(entry(&w, "M_Availability")->isChecked(), availability);
        QCOMPARE(headerFaults(s.g, board).join(QLatin1Char('\n')), QString());

        s.windows.then([&](QDialog &d) {
            auto &options = static_cast<qdl::Parametrer &>(d);
            if (way == "the plan's copy") {
                s.messages.answers.enqueue(qdl::MsgAnswer::Yes);
                pressAsTheUser(*options.RestoreOption, Press::Mouse);
            } else if (way == "factory values") {
                s.messages.answers.enqueue(qdl::MsgAnswer::Yes);
                pressAsTheUser(*options.Restaurer, Press::Mouse);
            } else if (way == "consulting") {
                pressAsTheUser(*options.Consulting, Press::Mouse);
            }
            pressAsTheUser(*options.OK, Press::Mouse);
        });
        chooseFromTheMenu(w, "M_DefineOption");
        QVERIFY(s.windows.handlers.isEmpty());
        QCOMPARE(s.messages.ids(), ids);
        QCOMPARE(s.g.Id_Lg, lg);
        QCOMPARE(s.g.Param_WkEnd, weekEnds);
        QCOMPARE(s.g.Param_Update, QString::fromLatin1(way == "consulting" ? "N" : "O"));
        QCOMPARE(s.g.PasV, way == "factory values" ? 248 : 300);

        QCOMPARE(entry(&w, "M_Availability")->isChecked(), availability);
        QCOMPARE(s.g.D, s.g.WanNi);
        QCOMPARE(headerFaults(s.g, board).join(QLatin1Char('\n')), QString());
        // The view's own rows, at the rows' height: the categories and the total, or the
        // resources.
        const QString firstResource =
            s.scalar(QStringLiteral("SELECT Resource FROM Resource ORDER BY \"Order\" LIMIT 1"))
                .toString();
        QCOMPARE(board.Res_Lib[0].Caption, availability ? s.g.Category_Name[0] : firstResource);
        if (availability) {
            QCOMPARE(w.board()->VScroll->maximum(), 0);
            QVERIFY(!entry(&w, "M_Book")->isEnabled());
            QVERIFY(board.Nb_Lab > 0);
            QCOMPARE(board.Nb_Lab % s.g.Jour_Nb, 0);
            QCOMPARE(board.Lab[0].Height, s.g.PasV);
        }
    }
};

QDL_TEST(OptionsOnBoard)
#include "tst_OptionsOnBoard.moc"
