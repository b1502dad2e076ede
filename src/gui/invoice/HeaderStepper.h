#pragma once
// The arrow stepper of the header dialogs: two arrows and no number box, stepping a value by 100
// between 0 and a limit the program sets; up or right raises it.
#include <Qt>

class QScrollBar;
class QString;
class QWidget;

namespace qdl {

QScrollBar *makeHeaderStepper(QWidget *parent, const QString &name, Qt::Orientation orientation);

// Sets the stepper's upper limit (a limit below 0 is taken as 0).
void setStepperLimit(QScrollBar *stepper, int limit);

} // namespace qdl
