/*
 * Prints a customer, agent or black list after the print dialogue. An empty list returns at once,
 * and a cancelled dialogue leaves `Flg_OkCl` false. Otherwise the rows that `printedRows` picks go
 * under a heading made of the resource string and today's short date. A failed print clears
 * `Flg_OkCl` again and shows string 895.
 */
#include "gui/customers/ListPrinting.h"

#include "core/platform/Clock.h"
#include "core/platform/SystemInfo.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "core/strings/ResText.h"
#include "gui/platform/LinePrinter.h"
#include "gui/platform/PrintDialogue.h"

#include <QPrinter>

namespace qdl {

void printList(Global_State &g, QWidget *parent, ListPrintStyle style, int headingId,
               const QList<ListPrintRow> &rows, int topVisibleRow) {
    if (rows.isEmpty())
        return;
    // The dialogue opens set to portrait.
    g.Set_Portrait = true;
    g.Lock_Selection = false;
    QPrinter printer(QPrinter::HighResolution);
    Print_Dialogue(g, printer, parent);
    // `Print_Dialogue` leaves its answer in `Flg_OkCl`.
    if (!g.Flg_OkCl)
        return;

    // `first` and `last` count from 1 and include both ends, so the slice starts at `first - 1`
    // and holds `last - first + 1` rows: first 3 and last 7 give `mid(2, 5)`, rows 3 to 7.
    const auto [first, last] = printedRows(int(rows.size()), g.Is_It_Selection, topVisibleRow);
    const QString heading = Res_Text(headingId + g.Id_Lg) +
                            today().toString(SystemInfo::current().regional().shortDateFormat);
    const QList<PrintedLine> lines =
        listPrintout(style, heading, rows.mid(first - 1, last - first + 1));

    const bool ok = printLines(printer, lines);
    if (!ok) {
        g.Flg_OkCl = false;
        msgBox(895, g.Id_Lg, MsgIcon::Critical);
    }
}

} // namespace qdl
