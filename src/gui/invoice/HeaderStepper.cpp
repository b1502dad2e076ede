/*
 * Makes a scroll bar that shows only its two arrows and serves as a stepper. Its range is empty
 * until `setStepperLimit` sets the maximum, and each arrow press moves the value by 100.
 */
#include "gui/invoice/HeaderStepper.h"

#include <QScrollBar>
#include <QStyle>

namespace qdl {

QScrollBar *makeHeaderStepper(QWidget *parent, const QString &name, Qt::Orientation orientation) {
    auto *s = new QScrollBar(orientation, parent);
    s->setObjectName(name);
    // Empty until `setStepperLimit` is called.
    s->setRange(0, 0);
    s->setSingleStep(100);
    s->setPageStep(100);
    // Up raises the value, as right does.
    s->setInvertedAppearance(orientation == Qt::Vertical);
    s->setInvertedControls(orientation == Qt::Vertical);
    // Only the two arrows show.
    const int arrow = s->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (orientation == Qt::Vertical)
        s->setFixedSize(arrow, 2 * arrow + 2);
    else
        s->setFixedSize(2 * arrow + 2, arrow);
    return s;
}

void setStepperLimit(QScrollBar *stepper, int limit) {
    // A negative limit is held at 0.
    stepper->setMaximum(std::max(0, limit));
}

} // namespace qdl
