#pragma once
// The printed alarm list, as lines at character columns (the shared column printer prints them):
// a title block with the date of printing, then up to five sections in a fixed order (overstays,
// leaving, arrival, event 1, event 2), each booking's line followed by its remark cut into short
// lines.
#include "core/platform/PrintedLine.h"
#include "core/reports/AlarmLists.h"

#include <QStringList>
#include <array>

namespace qdl {

// The remark lines of a booking, each " > " and up to 51 characters of the remark: characters
// below code 12 other than the tab are left out (line feeds among them), a carriage return ends
// a line (the line feed after it goes with it), and a line that already holds more than 50
// characters ends before the next one. A remark with no character left gives one line " > ";
// an empty remark none.
QStringList Split_Print_Remark(const QString &remark);

// Whether there is anything to print: a row of RQ_Alarm (any, also one that no section prints)
// or, while the overstay list is shown, an overstay. Otherwise the window says "There is no
// Alarm" and shows no printer box.
bool alarmsToPrint(const AlarmState &state);

// Whether the printer box offers its Selection choice: some shown list is ticked.
bool alarmSelectionOffered(const AlarmState &state, const std::array<bool, AlarmKindCount> &ticked);

struct AlarmPrintChoice {
    std::array<bool, AlarmKindCount> ticked{};      // the window's print boxes
    bool selectionOnly = false;                     // Selection chosen in the printer box
    std::array<QString, DatedAlarmKinds> dayLabels; // the captions of the four day labels
    int lg = 0;                                     // language offset
};

// The whole printout. Rows on a "*" resource are never printed (the overstays included); a
// section is left out when only the selection is printed and its box is not ticked, and the
// overstay section whenever its list is not shown. Dates in the station's short date format.
QList<PrintedLine> alarmPrintout(const AlarmState &state, const AlarmPrintChoice &choice);

} // namespace qdl
