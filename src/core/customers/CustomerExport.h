#pragma once
// The customer and agent export: one text file per list kind in the plan's folder, rewritten
// whole at each export, for other programs (Windows-1252, CR LF, no header line). A line holds
// the name, the e-mail and the remark joined by " \ "; in the remark the characters below code
// 12 are left out and each CR is written as ";". The separator is not escaped.
#include "core/customers/CustomerEntries.h"

#include <QStringList>

namespace qdl {

// "Qdl_Agents.txt" for agents; "Qdl_Customers.txt", or "Qdl_Clients.txt" with the French
// interface (`Id_Lg` not 0), for customers.
QString exportFileName(ListKind kind, int Id_Lg);

// The line of one entry.
QString exportLine(const CustomerEntry &entry);

// Writes the lines of `entries` into `folder`/exportFileName(). The file is replaced only when
// the whole text was written; false with `error` (the system's reason) otherwise. `altered`
// (when given) receives the number of entries written with a "?" in place of characters that
// the code page cannot hold.
bool Customer_Export(const QString &folder, ListKind kind, int Id_Lg,
                     const QList<CustomerEntry> &entries, QString *error = nullptr,
                     int *altered = nullptr);

} // namespace qdl
