#pragma once
// Publishing the availability of the coming days to an online booking service: the file in the
// service's format written in the plan's folder, then, when the options name an FTP server,
// sent to it. Every outcome is told in a message box.
#include <QString>

class QWidget;

namespace qdl {

struct Global_State;
class Board;

// `Section` names the service's section of the options file ("Ombrelastica" or
// "AvailabilityOnline"). `board` shows the wait indication while the file is sent (none: no
// indication).
void SendAvailaility(Global_State &g, const QString &Section, Board *board, QWidget *parent);

} // namespace qdl
