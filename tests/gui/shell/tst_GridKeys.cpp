// Tab and Shift+Tab in the program's grids, through real keys in the windows a user opens from
// the menus on the example plan: they leave a grid for the next or previous control of the
// window's tab order, while the arrows move within the grid.
#include "FocusAway.h"
#include "ListPlaces.h"
#include "StationFixture.h"
#include "TestMain.h"

#include "core/platform/db/Connection.h"
#include "core/state/GlobalState.h"
#include "gui/accounts/Accounts.h"
#include "gui/finance/RegisterGrid.h"
#include "gui/platform/WindowOpeners.h"
#include "gui/shell/Planning.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>

using namespace qdltest;

namespace {

// A station on the example plan with its invoicing groups in use.
struct ExampleStation : ExamplePlanStation {
    ExampleStation()
        : ExamplePlanStation([](StationFixture &s) {
              s.setIni(QStringLiteral("Company"), QStringLiteral("UseGroups"), QStringLiteral("O"));
          }) {}

    // Opens the window of menu entry `entry` and hands it, active, to `act`: a modal window
    // while it is shown, a window that stays open beside the main one once it is.
    void use(const QString &entry, const std::function<void(QWidget &)> &act) {
        const auto activeThen = [&](QWidget &w) {
            w.activateWindow();
            // A message of the opening may hold the activation a moment.
            QTRY_COMPARE(QApplication::activeWindow(), &w);
            act(w);
        };
        bool modal = false;
        windows.then([&](QDialog &d) {
            modal = true;
            activeThen(d);
            d.reject();
        });
        QVERIFY2(main->openers().open(entry, main->openerContext()), qPrintable(entry));
        if (modal)
            return;
        windows.handlers.clear();
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != main && top->isVisible()) {
                activeThen(*top);
                top->close();
                return;
            }
        QFAIL(qPrintable(entry + QStringLiteral(": no window")));
    }
};

QString focusName() {
    const QWidget *f = QApplication::focusWidget();
    return f ? f->objectName() : QStringLiteral("<none>");
}

// The controls the focus goes to in `window`, `key` pressed `presses` times.
QStringList walk(QWidget &window, Qt::Key key, qsizetype presses) {
    QStringList names;
    for (qsizetype i = 0; i < presses; ++i) {
        QTest::keyClick(window.windowHandle(), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        names << focusName();
    }
    return names;
}

// Where Shift+Tab goes from the first control of `order`: its controls backwards.
QStringList backwards(const QStringList &order) {
    return {order.crbegin(), order.crend()};
}

// `order` from its second control, the first control again at the end: where Tab goes from its
// first control.
QStringList forwards(QStringList order) {
    order << order.takeFirst();
    return order;
}

// The first cell of the first row of `grid`, as its row selection names it.
QModelIndex rowOne(const QTableView *grid) {
    return grid->model()->index(0, 0);
}

// The rows of `grid` with a cell highlighted, 1 the first: a grid may highlight one cell of a row.
QList<int> rowsHighlighted(const QTableView *grid) {
    QList<int> rows;
    for (const QModelIndex &index : grid->selectionModel()->selectedIndexes())
        if (!rows.contains(index.row() + 1))
            rows << index.row() + 1;
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Puts the focus on `grid` as a click on its first cell does.
void clickInto(QTableView *grid) {
    const QModelIndex first = grid->model()->index(0, 0);
    if (first.isValid() && !grid->visualRect(first).isEmpty())
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(first).center());
    else
        grid->setFocus(Qt::MouseFocusReason);
}

} // namespace

class GridKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The accounts window opens in its services list; Tab goes on to the modifiers, the
    // payments and the buttons in the window's order, the list reached becoming the current
    // one with its current row highlighted, and Shift+Tab comes back the same way; the arrows
    // move within a list.
    void accountsWindowInItsOrder() {
        ExampleStation s;
        s.use(QStringLiteral("M_Accounts"), [](QWidget &w) {
            auto &accounts = static_cast<qdl::Accounts &>(w);
            const QStringList order{
                "GridD",    "GridM",   "GridP",  "cdInvoicingGroups", "CdAdd", "CdModify",
                "CdDelete", "cdPrint", "CdExit", "cdAccountingGroups"};
            QCOMPARE(focusName(), QString("GridD"));
            QTest::keyClick(w.windowHandle(), Qt::Key_Down);
            QCOMPARE(focusName(), QString("GridD"));
            QCOMPARE(accounts.GridD->currentIndex().row(), 1);
            QCOMPARE(walk(w, Qt::Key_Tab, 1), QStringList{"GridM"});
            QCOMPARE(accounts.Cur_Table, 2);
            QCOMPARE(accounts.GridM->selectionModel()->selectedRows(), {rowOne(accounts.GridM)});
            QCOMPARE(walk(w, Qt::Key_Tab, 1), QStringList{"GridP"});
            QCOMPARE(accounts.Cur_Table, 3);
            QCOMPARE(accounts.GridP->selectionModel()->selectedRows(), {rowOne(accounts.GridP)});
            QCOMPARE(walk(w, Qt::Key_Tab, order.size() - 2), forwards(order).mid(2));
            QCOMPARE(walk(w, Qt::Key_Backtab, order.size()), backwards(order));
            QCOMPARE(accounts.Cur_Table, 1);
        });
    }

    // The results window opens on Exit; the keys that bring the focus to its grid highlight the
    // current line, as a click does.
    void resultsGridReachedByTheKeys() {
        ExampleStation s;
        s.use(QStringLiteral("M_InvoiceResult"), [](QWidget &w) {
            QCOMPARE(focusName(), QString("CdExit"));
            QCOMPARE(walk(w, Qt::Key_Tab, 3), QStringList({"optNC", "optG", "GridD"}));
            auto *grid = w.findChild<QTableWidget *>("GridD");
            QCOMPARE(grid->selectionModel()->selectedRows(), {rowOne(grid)});
            QTest::keyClick(w.windowHandle(), Qt::Key_Down);
            QCOMPARE(grid->selectionModel()->selectedRows(), {grid->model()->index(1, 0)});
            QCOMPARE(walk(w, Qt::Key_Tab, 1), QStringList{"Day"});
        });
    }

    // A grid's row is chosen by the user only: after a press on the title strip of the accounts
    // window's services (which chooses none) or of the results window's grid, the focus coming
    // back to the grid as the window comes back to the front or a popup closes chooses no row
    // either, so that Modify has none to act on; the keys still bring the current row.
    void aRowIsChosenByTheUserOnly_data() { addFocusAwayRows(); }
    void aRowIsChosenByTheUserOnly() {
        QFETCH(FocusAway, away);
        for (const QString entry : {"M_Accounts", "M_InvoiceResult"}) {
            ExampleStation s;
            s.use(entry, [&](QWidget &w) {
                auto *view = w.findChild<QTableView *>("GridD");
                QVERIFY(view);
                const auto noRowChosen = [&] {
                    QCOMPARE(focusName(), QString("GridD"));
                    QCOMPARE(view->currentIndex(), QModelIndex());
                    QVERIFY(view->selectionModel()->selectedRows().isEmpty());
                };
                QHeaderView *titles = view->horizontalHeader();
                QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                                  QPoint(titles->sectionViewportPosition(0) + 5, 5));
                noRowChosen();
                focusAwayAndBack(w, away);
                noRowChosen();
                const QStringList shown = s.windows.shownNames;
                if (auto *modify = w.findChild<QPushButton *>("CdModify"))
                    modify->click();
                QCOMPARE(s.windows.shownNames, shown);
                view->setFocus(Qt::MouseFocusReason);
                QCOMPARE(walk(w, Qt::Key_Backtab, 1).size(), 1);
                QCOMPARE(walk(w, Qt::Key_Tab, 1), QStringList{"GridD"});
                QCOMPARE(view->selectionModel()->selectedRows(), {rowOne(view)});
            });
        }
    }

    // The lists of paid and of unpaid invoices, each in its tab order, the first control with
    // the focus when the list opens: Tab goes round it, Shift+Tab back; the arrows move within
    // the grid.
    void invoiceListsInTheirOrder_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("paid") << "M_Paid"
                              << QStringList{"lstInvoice", "cdPrint", "CdExit", "cdOpen"};
        QTest::newRow("unpaid") << "M_Unpaid"
                                << QStringList{"cdPrint", "CdExit", "cdOpen", "lstInvoice"};
    }
    void invoiceListsInTheirOrder() {
        QFETCH(QString, entry);
        QFETCH(QStringList, order);
        ExampleStation s;
        s.use(entry, [&](QWidget &w) {
            QCOMPARE(focusName(), order.first());
            QCOMPARE(walk(w, Qt::Key_Tab, order.size()), forwards(order));
            QCOMPARE(walk(w, Qt::Key_Backtab, order.size()), backwards(order));
            auto *grid = w.findChild<qdl::RegisterGrid *>("lstInvoice");
            grid->setFocus(Qt::MouseFocusReason);
            const int row = grid->currentRow();
            QTest::keyClick(w.windowHandle(), row < grid->lineCount() ? Qt::Key_Down : Qt::Key_Up);
            QCOMPARE(focusName(), QString("lstInvoice"));
            QCOMPARE(grid->currentRow() != row, grid->lineCount() > 1);
        });
    }

    // In the lists whose buttons act on their current row, a select key or press keeps the
    // highlight on that row: Ctrl with Space or with a press on it takes nothing off it, and a
    // press of the right button on it, released on another row, highlights that one no more than
    // it makes it current.
    void theHighlightStaysOnTheRowActedOn_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("how"); // as chooseRowAsTheUser(), from row 1
        const auto row = [](const char *entry, const char *grid, const char *how) {
            QTest::addRow("%s %s, %s", entry, grid, how)
                << QString(entry) << QString(grid) << QString(how);
        };
        for (const char *grid : {"GridD", "GridM", "GridP"})
            row("M_Accounts", grid, "right drag from it");
        row("M_CustomerList", "ListClient", "right drag from it");
        row("M_BlackList", "ListBlack", "right drag from it");
        for (const char *how : {"Ctrl+Space", "Ctrl+press", "right drag from it"})
            row("M_BookingHistory", "ListHistorique", how);
        row("M_Paid", "lstInvoice", "Ctrl+Space");
    }
    void theHighlightStaysOnTheRowActedOn() {
        QFETCH(QString, entry);
        QFETCH(QString, grid);
        QFETCH(QString, how);
        ExampleStation s;
        // The example's black list is empty: two entries, as another station adds them.
        QVERIFY(s.g.Cnt_DB->execute(
            "INSERT INTO T_BlackList (Nom, Remark) VALUES ('Adams', 'r'), ('Young', 'r')"));
        s.use(entry, [&](QWidget &w) {
            auto *view = w.findChild<QTableView *>(grid);
            QVERIFY(view);
            QVERIFY(view->model()->rowCount() >= 2);
            chooseRowAsTheUser(view, how, 1, how == "Ctrl+press" ? 1 : 2);
            QCOMPARE(view->currentIndex().row() + 1, 1);
            QCOMPARE(rowsHighlighted(view), QList<int>{1});
        });
    }

    // Every other window with a grid, by its first grid: Tab goes from it to the next control
    // of the window, Shift+Tab to the previous one.
    void everyGridLetsTabGo_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("previous");
        const auto row = [](const char *entry, const char *grid, const char *next,
                            const char *previous) {
            QTest::newRow(entry) << QString(entry) << QString(grid) << QString(next)
                                 << QString(previous);
        };
        row("M_InvoicePeriod", "lstInvoice", "optPdCs", "CdExit");
        row("M_CustomerList", "ListClient", "Add_BL", "Sortir");
        row("M_AgentList", "ListClient", "Add_BL", "Sortir");
        row("M_BlackList", "ListBlack", "Add", "OK");
        row("M_BookingHistory", "ListHistorique", "cmdSendEmail", "OK");
        row("M_Trous", "LesTrous", "Nb_Free", "Resource");
        row("M_Users", "List", "OK", "OK");
        row("M_AccountingGroups", "GridG", "GridA", "CdExit");
        row("M_InvoicingGroups", "GridG", "GridA", "chkLockGroup");
        row("M_InvoiceResult", "GridD", "Day", "optP");
        row("M_CashSale", "TbInvoice", "CdExit", "cdUnpaid");
    }
    void everyGridLetsTabGo() {
        QFETCH(QString, entry);
        QFETCH(QString, grid);
        QFETCH(QString, next);
        QFETCH(QString, previous);
        ExampleStation s;
        s.use(entry, [&](QWidget &w) {
            auto *view = w.findChild<QTableView *>(grid);
            QVERIFY(view);
            clickInto(view);
            QCOMPARE(focusName(), grid);
            QCOMPARE(walk(w, Qt::Key_Tab, 1), QStringList{next});
            QCOMPARE(walk(w, Qt::Key_Backtab, 2), QStringList({grid, previous}));
        });
    }
};

QDL_TEST(GridKeys)
#include "tst_GridKeys.moc"
