#pragma once
// The parts of the plan's split bookings, read once and looked up by their split link, so that a
// list of many bookings finds each one's other part without reading the booking table again.
#include "core/platform/db/Connection.h"
#include "core/platform/db/DbStatus.h"
#include "core/state/GlobalState.h"

#include <QHash>
#include <QList>
#include <optional>

namespace qdl {

class SplitPartIndex {
public:
    // Reads every split part of the plan (Split "1" or "2"), in table order.
    DbStatus read(const ConnectionPtr &plan);
    // Adds one part (a row as read, with its identity), after those already added.
    void add(const Current_Booking &part);

    // The other part of `part` (Split "1" or "2"), taken as Found_Other_SplitPart takes it: of
    // the rows that match the split link, the first on the part's resource, else the first in
    // table order. Nothing when none matches or `part` is not a split part.
    std::optional<Current_Booking> otherPart(const Current_Booking &part) const;

private:
    QHash<QString, QList<Current_Booking>> byLink_;
};

} // namespace qdl
