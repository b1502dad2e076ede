#pragma once
// Reading a booking row as it stands in the file, for the writers' check that a row still holds
// the values it was read with.
#include "core/platform/db/Connection.h"

#include <QVariantList>

namespace qdl {

// The values of row `rowId` of Reservation in the order of bookingColumns(), as a recordset
// reads them; empty when there is no such row.
DbStatus readBookingValues(const ConnectionPtr &plan, qint64 rowId, QVariantList *values);

} // namespace qdl
