/*
 * Prints report lines under a busy pointer; on failure it clears Flg_OkCl and shows message 895,
 * so callers see the print as not done.
 */
#include "gui/reports/ReportPrinting.h"

#include "core/platform/BusyPointer.h"
#include "core/state/GlobalState.h"
#include "core/strings/MsgBox.h"
#include "gui/platform/LinePrinter.h"

namespace qdl {

bool printReport(Global_State &g, QPrinter &printer, const QList<PrintedLine> &lines) {
    bool printed = false;
    {
        const BusyScope busy;
        printed = printLines(printer, lines);
    }
    if (printed)
        return true;
    g.Flg_OkCl = false;
    msgBox(895, g.Id_Lg, MsgIcon::Critical);
    return false;
}

} // namespace qdl
