#pragma once
// The settings the program needs before its main window can start: the personal folder, the
// options file (created, taken over or upgraded), the interface language, the screen check on
// the very first start, the running version, the board's origin day and today's index.
#include "core/state/GlobalState.h"

namespace qdl {

// Runs once at start, before any option is read. Sets `PathPerso`, `PathIni`, `Id_Lg`,
// `Flg_FirstTime` (on the first start of the installation), `FirstUse` and `WanNi`, and writes
// the running version into the options file. An options file whose content is damaged is
// offered to be kept aside under a name of its own, the program then starting with the default
// options; one that the system will not let this user read is left where it is.
// Returns false when the program must end: the reason has been shown (a calendar that is not
// Gregorian, a system incident, an options file that cannot be read and was not set aside, or
// cannot be written, or could not be kept before its reset, a wrong system date), and nothing
// more is to be done.
[[nodiscard]] bool Load_StartupSettings(Global_State &g);

} // namespace qdl
