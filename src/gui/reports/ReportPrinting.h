#pragma once
// The end of the alarm and history printouts: their lines printed as one job on the printer the
// print dialogue set up.
#include "core/platform/PrintedLine.h"

#include <QList>

class QPrinter;

namespace qdl {

struct Global_State;

// Prints `lines` on `printer`. A printer that could not be started or failed on a page is told
// (string 895) and Flg_OkCl becomes false: never taken for a finished print.
bool printReport(Global_State &g, QPrinter &printer, const QList<PrintedLine> &lines);

} // namespace qdl
