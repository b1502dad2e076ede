#pragma once
// Windows that work on the open plan while the main window stays usable (the invoice registers):
// they are closed when the plan closes, whatever closes it (another plan, a change of mode, the
// end of the program), so that none is left acting on a plan that is no longer open.
class QWidget;

namespace qdl {

// Marks the top-level `window` as one of the open plan's windows.
void closeWithPlan(QWidget *window);

// Closes every marked window (each as by its title bar); called before the plan closes.
void closePlanWindows();

} // namespace qdl
