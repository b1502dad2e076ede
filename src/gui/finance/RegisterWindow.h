#pragma once
// What the three invoice register windows share: the grid `lstInvoice` with the saved position
// (`CurRow`, `CurTopRow`) and the sort key's mark (`SelectZone`), the number of decimals of
// amounts, the opening of the current line (`cdOpen_Click`), the printer box, and the plan they
// were loaded on: every action first checks that this plan is still open for update, and the
// window closes (saying so) when it is not; the main window closes them when the plan closes.
#include "core/finance/InvoiceOpening.h"
#include "core/finance/InvoiceRegister.h"
#include "core/platform/PrintedLine.h"
#include "core/platform/db/Connection.h"

#include <QWidget>

class QPrinter;
class QPushButton;

namespace qdl {

struct Global_State;
struct OpenerContext;
class RegisterGrid;

class RegisterWindow : public QWidget {
    Q_OBJECT
public:
    RegisterWindow(OpenerContext &c, const QString &name);

    RegisterGrid *lstInvoice = nullptr;
    QString InvoiceRegisterSort;
    int CurRow = 1;
    int CurTopRow = 1;
    int DecimalCount = 2;

    // The current cell on the sort key's column of the current line.
    void SelectZone();
    // Opens the current line's invoice (button cdOpen and a double-click on a line).
    void cdOpen_Click();

    // Whether the plan the window was loaded on is open, at an updating station; when not, says
    // so (string 939) and closes the window.
    bool planOpenForUpdate();

protected:
    Global_State &g;
    OpenerContext &c;

    // DecimalCount from NbDecimal of the options file, said (string 919) when it is not 0 to 2.
    void readDecimalCount();
    // How this window turns records into lines.
    RegisterFormat lineFormat(bool cashSaleLayout, std::optional<int> excludedFixed) const;
    // CurRow and CurTopRow from the grid.
    void savePosition();
    // The grid on CurRow and CurTopRow (held to its lines), the sort column marked.
    void restorePosition();
    // The printer box for a printed list (portrait, with the "selection" range): false when it
    // was cancelled.
    bool askPrinter(QPrinter &printer);
    // Prints `lines`; a printer that fails is said (string 895).
    void printOut(QPrinter &printer, const QList<PrintedLine> &lines);
    // A failure of the plan, said (string 921).
    void reportFailure(const DbStatus &status);
    // A button with the caption of string `id`.
    QPushButton *button(const char *name, int id);

    virtual bool opensModally() const = 0;
    // After a modal editor opened from here was closed.
    virtual void editorClosed() {}
    // The flag a modal editor sets when it changes an invoice's number; none by default.
    virtual bool *numberChangedFlag() { return nullptr; }

    // What the editors opened from the lines wrote since the lines were read (cleared by each
    // window whenever it reads its lines from the plan).
    WritesFromLines linesWritten;

private:
    std::weak_ptr<Connection> plan_;
};

// The grid column that marks sort key `sort` ("Rm" 0, "Nb" 1, "Nm" 2, "Lv" or "Dt" 3, "Tt" 4).
int sortColumn(const QString &sort);
// The long date of `date` in the system's form, for printed headings.
QString longDate(QDate date);

} // namespace qdl
