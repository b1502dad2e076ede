#pragma once
// Paints laid-out report pages (core/invoice/ReportLayout.h) with QPainter, in twips: on a
// printer (paper or PDF) as one job, or on the pages of a print preview.
#include "core/invoice/ReportLayout.h"

class QPainter;
class QPrinter;

namespace qdl {

// Paints page `page` of `pages` on `painter`, whose device has `dotsPerInch`: from the paper's
// top left corner, each text clipped at its element.
void paintReportPage(QPainter &painter, const ReportPages &pages, int page, double dotsPerInch);

// Prints every page of `pages` on `printer` (set up by the caller) as one job, the paper's
// corner as origin. False when the printer could not be started or failed on a page; the job is
// ended on every path.
bool printReport(QPrinter &printer, const ReportPages &pages);

} // namespace qdl
