#pragma once
// Reading the options file into the global state at every loading of the options: the station
// options, the main window's option variables, the colour and label tables, the alarm limits and
// the board's date range. A key that is missing or empty takes its fallback, which is written
// back into the file at once, so that reading completes the file.
#include "core/platform/FileReason.h"
#include "core/state/GlobalState.h"

#include <QString>

namespace qdl {

enum class OptionsRead {
    Ok,
    Damaged,    // an option cannot be read (a short list, a number out of range, not a number);
                // the values read before it are set, the file is left as it was
    Unreadable, // the options file is there but cannot be read; nothing was changed
};

// Reads every option of the options file at `g.PathIni` into `g`, in the file's reading order,
// writing the fallbacks of missing keys back in one atomic write; migrates the older lock key
// [Security] `LockPlanning`; sets the month and day names of the language `g.Id_Lg`, the alarm
// limits from today, `FirstDate`, `LastDate`, `P_NbJ` and `D` (today's index `WanNi`).
// Does not read `Language` and does not touch `Param_BorderOld`. `why` gets the reason of an
// Unreadable file.
OptionsRead readOptions(Global_State &g, FileReason *why = nullptr);

// The last day of the board: today plus 30 months, back to the last day of the month before.
QDate boardLastDate(QDate today);

// The interval of the board's refresh timer for `Param_NbSecond`, in milliseconds, bounded to
// what the timer accepts (at most 65,535); 0 when the count is 0 or negative: the timer is then
// not to run.
int refreshTimerInterval(int nbSecond);

// Whether the board redraws by its timer, so that other stations' changes appear: the refresh
// option is on and the station consults now, whether it started so, fell back to consulting
// because another station updates, or was switched by the menu. An updating station never does.
bool refreshesByTimer(const Global_State &g);

} // namespace qdl
