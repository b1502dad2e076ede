#pragma once
// The rows of the tables that booking, resource and invoice writes touch, as one text, so that a
// test sees at a glance whether a refused or failed write left the plan as it was.
#include "core/platform/db/Connection.h"

#include <QString>

namespace qdltest {

QString planDump(const qdl::ConnectionPtr &connection);

// The six counters (Day, Month, Year, Day_NC, Month_NC, Year_NC) of the account `name` of
// `table` ("Designation", "Modification" or "Payment"), as "d/m/y nc d/m/y".
QString accountCounters(const qdl::ConnectionPtr &connection, const QString &table,
                        const QString &name);

} // namespace qdltest
