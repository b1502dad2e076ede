/*
 * Shared base of the register windows. The constructor names the window and makes it delete on
 * close. It ties the window to the plan's closing and creates the grid. A user move on the grid
 * saves the position and marks the sort column again, and a double-click opens the line.
 * Subclasses call `planOpenForUpdate` before each action, `readDecimalCount` and `lineFormat`
 * while loading, and `savePosition` and `restorePosition` around refills and prints.
 */
#include "gui/finance/RegisterWindow.h"

#include "core/finance/RegisterAmounts.h"
#include "core/platform/Messages.h"
#include "core/platform/ini/Ini_File.h"
#include "core/settings/OptionKeys.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ReasonText.h"
#include "core/strings/ResText.h"
#include "gui/finance/RegisterGrid.h"
#include "gui/finance/RegisterOpening.h"
#include "gui/platform/LinePrinter.h"
#include "gui/platform/PlanWindows.h"
#include "gui/platform/PrintDialogue.h"
#include "gui/platform/ScreenFit.h"
#include "gui/platform/WindowOpeners.h"

#include <QLocale>
#include <QPrinter>
#include <QPushButton>

namespace qdl {

// Any key not listed, "Dt" included, maps to the date column.
int sortColumn(const QString &sort) {
    if (sort == QLatin1String("Rm"))
        return ColResource;
    if (sort == QLatin1String("Nb"))
        return ColNumber;
    if (sort == QLatin1String("Nm"))
        return ColCustomer;
    if (sort == QLatin1String("Tt"))
        return ColAmount;
    return ColDate;
}

QString longDate(QDate date) {
    // Uses the default locale.
    return QLocale().toString(date, QLocale::LongFormat);
}

RegisterWindow::RegisterWindow(OpenerContext &context, const QString &name)
    : QWidget(context.window, Qt::Window), g(context.g), c(context), plan_(context.g.Cnt_DB) {
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(productName());
    closeWithPlan(this);
    if (context.window)
        placeInClientArea(*this, *context.window);
    lstInvoice = new RegisterGrid(this);
    // A user move first saves the new position, then marks the sort column on the new line.
    connect(lstInvoice, &RegisterGrid::positionChanged, this, [this] {
        savePosition();
        SelectZone();
    });
    connect(lstInvoice, &RegisterGrid::lineDoubleClicked, this, [this] { cdOpen_Click(); });
}

void RegisterWindow::SelectZone() {
    lstInvoice->selectColumn(sortColumn(InvoiceRegisterSort));
}

bool RegisterWindow::planOpenForUpdate() {
    const ConnectionPtr plan = plan_.lock();
    // All must hold: the plan still exists, the database is flagged open, and the current plan is
    // this same one (so another plan opened since counts as closed). The plan must also be open
    // and writable, and the updating option must be on.
    const bool open = plan && g.DB_Open && g.Cnt_DB == plan && plan->isOpen() &&
                      !plan->readOnly() && flagOn(OptionId::Reservation_Updating, g.Param_Update);
    if (!open) {
        msgBox(939, g.Id_Lg, MsgIcon::Exclamation);
        // Callers return at once on false.
        close();
    }
    return open;
}

void RegisterWindow::readDecimalCount() {
    const QString text =
        Ini_Read(QStringLiteral("Company"), QStringLiteral("NbDecimal"), QString(), g.PathIni);
    // The decimals are used even when the text is not valid; the message shows the raw text.
    const qdl::DecimalCount count = decimalCountOf(text);
    DecimalCount = count.decimals;
    if (!count.valid)
        msgBox(919, g.Id_Lg, MsgIcon::Exclamation, MsgButtons::Ok, MsgAnswer::Ok, text);
}

RegisterFormat RegisterWindow::lineFormat(bool cashSaleLayout,
                                          std::optional<int> excludedFixed) const {
    RegisterFormat f;
    f.decimals = DecimalCount;
    f.regional = SystemInfo::current().regional();
    f.groupWord = registerGroupWord(g.Id_Lg);
    f.cashSaleLayout = cashSaleLayout;
    f.excludedFixed = excludedFixed;
    return f;
}

void RegisterWindow::savePosition() {
    CurRow = lstInvoice->currentRow();
    CurTopRow = lstInvoice->topRow();
}

void RegisterWindow::restorePosition() {
    // `setPosition` clamps, so CurRow is read back. With CurRow 50 and CurTopRow 45 on 10 lines,
    // both become 10.
    lstInvoice->setPosition(CurRow, CurTopRow, sortColumn(InvoiceRegisterSort));
    CurRow = lstInvoice->currentRow();
    CurTopRow = std::min(CurTopRow, lstInvoice->lineCount());
}

void RegisterWindow::cdOpen_Click() {
    if (!planOpenForUpdate())
        return;
    // Makes CurRow the line that is current now.
    savePosition();
    const OpenOutcome outcome = openRegisterLine(c, lstInvoice->lines().lines(), CurRow,
                                                 opensModally(), this, linesWritten);
    // By the time a modal opening returns `Opened`, its editor is closed, so the hook runs
    // afterwards.
    if (outcome == OpenOutcome::Opened && opensModally())
        editorClosed();
}

bool RegisterWindow::askPrinter(QPrinter &printer) {
    // These settings ask the print dialogue for portrait; its answer comes back in `Flg_OkCl`.
    g.Set_Portrait = true;
    g.Lock_Selection = false;
    Print_Dialogue(g, printer, this);
    return g.Flg_OkCl;
}

void RegisterWindow::printOut(QPrinter &printer, const QList<PrintedLine> &lines) {
    if (!printLines(printer, lines)) {
        // A failed print also reads as not done in `Flg_OkCl`.
        g.Flg_OkCl = false;
        msgBox(895, g.Id_Lg, MsgIcon::Critical);
    }
}

void RegisterWindow::reportFailure(const DbStatus &status) {
    msgBox(921, g.Id_Lg, MsgIcon::Critical, MsgButtons::Ok, MsgAnswer::Ok,
           reasonText(status, g.Id_Lg));
}

QPushButton *RegisterWindow::button(const char *name, int id) {
    auto *b = new QPushButton(Res_Text(id + g.Id_Lg), this);
    b->setObjectName(QLatin1String(name));
    return b;
}

} // namespace qdl
