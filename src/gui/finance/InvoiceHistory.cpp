/*
 * Opens and runs the two modeless lists of posted invoices. `openList` brings a visible window of
 * the same object name to the front, or else builds one, loads it with `Form_Load` and shows it.
 * Loading checks the plan, rebuilds the InvoiceAll table and reads it once per sort key into
 * `orders_`. After that, `FillList`, title presses and printing work only from those lists in
 * memory and from the grid's lines. `CurRow` and `CurTopRow` carry the grid's position across each
 * refill and print.
 */
#include "gui/finance/InvoiceHistory.h"

#include "core/finance/RegisterPrintout.h"
#include "core/platform/BusyPointer.h"
#include "core/platform/Clock.h"
#include "core/state/GlobalState.h"
#include "core/strings/ResText.h"
#include "gui/finance/RegisterGrid.h"
#include "gui/platform/FirstActivation.h"
#include "gui/platform/WindowOpeners.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

namespace qdl {

namespace {
// Kept in grid column order: `titlePressed` turns a column index into a key by its position here,
// and `loadOrders` reads one order per entry.
const QStringList sortKeys{QStringLiteral("Rm"), QStringLiteral("Nb"), QStringLiteral("Nm"),
                           QStringLiteral("Dt"), QStringLiteral("Tt")};
} // namespace

// The object name given to the base class is what `openList` searches for. Each button caption is
// a resource string id offset by the language.
InvoiceHistory::InvoiceHistory(OpenerContext &c, bool unpaid)
    : RegisterWindow(c,
                     unpaid ? QStringLiteral("InvoiceUnpaid") : QStringLiteral("InvoiceHistory")),
      unpaid_(unpaid) {
    cdOpen = button("cdOpen", 619);
    lblTip = new QLabel(this);
    lblTip->setObjectName(QStringLiteral("lblTip"));
    cdPrint = button("cdPrint", 195);
    CdExit = button("CdExit", 171);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(cdOpen);
    buttons->addWidget(lblTip, 1);
    buttons->addWidget(cdPrint);
    buttons->addWidget(CdExit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lstInvoice, 1);
    layout->addLayout(buttons);
    connect(cdOpen, &QPushButton::clicked, this, [this] { cdOpen_Click(); });
    connect(cdPrint, &QPushButton::clicked, this, [this] { cdPrint_Click(); });
    connect(CdExit, &QPushButton::clicked, this, [this] { CdExit_Click(); });
    connect(lstInvoice, &RegisterGrid::titlePressed, this, &InvoiceHistory::titlePressed);
    // Each window's chain starts with the widget that `openList` focuses: `cdPrint` for unpaid,
    // `lstInvoice` for paid. The loop links neighbours, so four widgets take three calls.
    const QList<QWidget *> order = unpaid ? QList<QWidget *>{cdPrint, CdExit, cdOpen, lstInvoice}
                                          : QList<QWidget *>{lstInvoice, cdPrint, CdExit, cdOpen};
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
    resize(540, 480);
}

void InvoiceHistory::M_Paid_Click(OpenerContext &c) {
    openList(c, false);
}

void InvoiceHistory::M_Unpaid_Click(OpenerContext &c) {
    openList(c, true);
}

void InvoiceHistory::openList(OpenerContext &c, bool unpaid) {
    const QString name =
        unpaid ? QStringLiteral("InvoiceUnpaid") : QStringLiteral("InvoiceHistory");
    // Only a visible window of the same name is reused; a hidden one does not match, so a new
    // window is made.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == name && w->isVisible()) {
            w->raise();
            w->activateWindow();
            return;
        }
    }
    // Without an open database no window is built, and nothing is said here.
    if (!c.g.DB_Open)
        return;
    auto *window = new InvoiceHistory(c, unpaid);
    // Closing deletes the window, since `RegisterWindow` sets `WA_DeleteOnClose`.
    if (!window->Form_Load()) {
        window->close();
        return;
    }
    // A box its loading showed came from the window active then, which gets the keyboard back:
    // the list comes to the front with the keyboard once it is on screen.
    runFirstActivation(*window);
    window->show();
    (unpaid ? static_cast<QWidget *>(window->cdPrint) : window->lstInvoice)->setFocus();
}

bool InvoiceHistory::Form_Load() {
    lblTip->setText(Res_Text(692 + g.Id_Lg));
    readDecimalCount();
    // Starts on the first line; `restorePosition` in `FillList` holds these to the lines there
    // are.
    CurRow = CurTopRow = 1;
    InvoiceRegisterSort = QStringLiteral("Nb");
    // The short circuit means the table is not rebuilt when the plan check fails, and that check
    // has already closed the window.
    if (!planOpenForUpdate() || !loadOrders())
        return false;
    FillList();
    return true;
}

bool InvoiceHistory::loadOrders() {
    const BusyScope busy;
    orders_.clear();
    // The lines are being read again from the plan, so earlier editor writes no longer apply to
    // them.
    linesWritten.clear();
    // If the rebuild fails, the loop stops before any read. Each read runs only while every
    // earlier step succeeded, and the first failure is reported once, after the loop.
    DbStatus st = FillInvoiceAll(*g.Cat_DB);
    for (const QString &key : sortKeys) {
        if (!st)
            break;
        // `operator[]` creates the key's list before the read fills it.
        QList<RegisterRecord> &records = orders_[key];
        st = readRegisterSource(*g.Cat_DB, invoiceAllSource(key), {}, &records);
        keepTableOrderInTies(records, key);
    }
    if (!st)
        reportFailure(st);
    return st.ok();
}

void InvoiceHistory::FillList() {
    const BusyScope busy;
    const int lg = g.Id_Lg;
    lstInvoice->lines().setTitles({Res_Text(334 + lg), Res_Text(508 + lg), Res_Text(276 + lg),
                                   Res_Text(467 + lg), Res_Text(624 + lg)});
    // A sort key with no list gives an empty list, which the model turns into one empty line. The
    // second format argument is 0 in InvoiceUnpaid and 1 in InvoiceHistory.
    lstInvoice->lines().setLines(
        registerLines(orders_.value(InvoiceRegisterSort), lineFormat(false, unpaid_ ? 0 : 1)));
    // Holds the saved position to the new lines and marks the sort column.
    restorePosition();
}

void InvoiceHistory::titlePressed(int column) {
    if (!planOpenForUpdate())
        return;
    // A column outside 0 to 4 falls back to "Tt": column 3 gives "Dt", column 7 gives "Tt".
    InvoiceRegisterSort = sortKeys.value(column, QStringLiteral("Tt"));
    FillList();
}

void InvoiceHistory::cdPrint_Click() {
    if (!planOpenForUpdate())
        return;
    // The position is saved before the printer box so it can be put back after printing.
    savePosition();
    QPrinter printer(QPrinter::HighResolution);
    if (!askPrinter(printer))
        return;
    const QList<RegisterLine> &lines = lstInvoice->lines().lines();
    QList<PrintedRow> rows;
    // The model always holds at least one line, so `first()` exists. An empty first line means
    // nothing is listed: no rows are printed, but the heading still is. Without a selection all
    // lines print; ten lines give rows 1 to 10, read at indexes 0 to 9.
    if (!lines.first().isEmpty()) {
        const auto [first, last] = g.Is_It_Selection
                                       ? postedListSelection(int(lines.size()), CurTopRow)
                                       : std::pair<int, int>(1, int(lines.size()));
        for (int row = first; row <= last; ++row)
            rows << printedRowOf(lines.at(row - 1));
    }
    // The heading carries today's date in the system's long form.
    printOut(printer, postedListPrintout(longDate(today()), rows, g.Id_Lg));
    restorePosition();
}

} // namespace qdl
