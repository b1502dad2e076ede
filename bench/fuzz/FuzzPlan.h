#pragma once
// A plan for the drivers of the files beside a plan (its lock record and its roster): made once
// by the program's own creator, then opened and closed as a station does it.
#include <QString>

namespace qdlfuzz {

// The plan "Hotel.qdl" in the driver's folder, made on the first call.
QString plan();

// Opens the plan as an updating station does (the stale record cleared, the mode asked, the
// connection made) and closes it again; true when it opened. A refusal has been shown.
bool openAndClose();

} // namespace qdlfuzz
