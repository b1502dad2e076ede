#pragma once
// The two invoice designs, as data: `InvoiceRpt` (the plain invoice, bound to the rows of the
// work table) and `InvoiceRptGrp` (the lines grouped into services and payments, bound to the
// parent and child rows of the grouped set, with a group footer after each group). Both share
// the page header, page footer and report footer, which are described once.
#include "core/invoice/ReportDesign.h"

namespace qdl {

// The description of the design `designName` ("InvoiceRpt" or "InvoiceRptGrp"); empty for any
// other name.
QString invoiceDesignDescription(const QString &designName);

// A fresh instance of the design `designName`, as loadReportDesign reads its description; fails
// for an unknown name.
ReportLoad loadInvoiceDesign(const QString &designName);

} // namespace qdl
