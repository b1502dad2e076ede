#pragma once
// The printed booking history, as lines at character columns (the shared column printer prints
// them): a title block with the date of printing, the period's heading, then one block per
// booking in the list's order: a short rule, the booking's line, for a split part the line of
// its other part, and its remark cut into lines.
#include "core/platform/PrintedLine.h"
#include "core/reports/SplitPartIndex.h"
#include "core/state/GlobalState.h"

#include <QList>
#include <QStringList>

namespace qdl {

// The remark lines of a booking, each up to 60 characters: characters below code 12 are left
// out (tabs and line feeds too), a carriage return ends a line even an empty one (the line feed
// after it goes with it), a line is full at 60 characters, and what is left at the end is a
// last line when it is not empty.
QStringList Historique_Print_Remarque(const QString &remark);

struct HistoryPrintout {
    QList<PrintedLine> lines;
    QList<int> partnerMissing; // the rows (index in the list) whose other part was not found
};

// The printout of `rows` (the period's bookings in the list's order) under the heading of
// string `headingId`; bookings on a "*" resource are left out whole; the other parts come from
// `parts`. `lg` is the language offset; dates in the station's short date format, the title's
// on `today`.
HistoryPrintout historyPrintout(const QList<Current_Booking> &rows, const SplitPartIndex &parts,
                                int headingId, int lg, QDate today);

} // namespace qdl
