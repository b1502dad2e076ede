#pragma once
// A station at start-up for the settings tests: a temporary program folder, scripted messages
// and modal windows, a fake system, a fixed today and the global state.
#include "Fixtures.h"
#include "core/state/GlobalState.h"

namespace qdltest {

struct StartupStation {
    explicit StartupStation(QDate today) : clock(today) {}

    TempProgramFolder folder;
    ScriptedMessages messages;
    FakeSystem system;
    FixedToday clock;
    ModalScript windows;
    qdl::Global_State g;
};

} // namespace qdltest
