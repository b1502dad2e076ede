#pragma once
// The report windows of the booking menu: the alarms and the booking history.
namespace qdl {

class WindowOpeners;

void registerReportsWindows(WindowOpeners &openers);

} // namespace qdl
