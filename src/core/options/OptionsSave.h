#pragma once
// What the options window's Save writes into the open plan together with the options file: the
// last final invoice number and the plan's copy of the options.
#include "core/platform/db/Connection.h"

#include <QString>
#include <functional>

namespace qdl {

// What the plan and the options file took.
struct [[nodiscard]] OptionsSaved {
    // The plan's refusal of the number or of the transaction: nothing went into the plan, and the
    // options file is as it was (put back when it had been written).
    DbStatus plan;
    // The options file could not be written: nothing went into the plan either.
    bool fileRefused = false;
    // The plan refused its copy alone (a rule of its table): the number and the file are saved.
    DbStatus copy;
};

// Writes `lastInvoice` as `MaxInvNb` of `DataBaseInfo`, then the options file at `iniPath` by
// `writeFile` (true when it wrote the whole file), then the file's copy into the plan (without its
// secrets), in one transaction that holds the plan's exclusive lock from its start: a station
// still reading the plan past the wait makes it refuse (Busy) before anything is written, and no
// commit is then refused for a lock after the file was written. A commit that fails all the same
// (the disk, the network) puts the former options file back, byte for byte (when it cannot, the
// refusal in `plan` is FileNotPutBack, and the file holds what was written).
OptionsSaved saveOptionsWithPlan(const ConnectionPtr &plan, const QString &iniPath,
                                 qint32 lastInvoice, const std::function<bool()> &writeFile);

} // namespace qdl
