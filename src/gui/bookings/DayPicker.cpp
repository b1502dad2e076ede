/*
 * Wraps a QCalendarWidget that fills the given box and keeps its own selected date beside it.
 * SetDate stores the day and moves the widget quietly. User clicks and activations go through
 * click, which stores the day and then emits DateClicked.
 */
#include "gui/bookings/DayPicker.h"

#include <QCalendarWidget>
#include <QVBoxLayout>

namespace qdl {

DayPicker *DayPicker::create(QWidget *box, int type) {
    return new DayPicker(box, type);
}

// Parented to the box, the picker is deleted with it.
DayPicker::DayPicker(QWidget *box, int type) : QObject(box) {
    // The kind does not change how this calendar draws.
    Q_UNUSED(type);
    calendar_ = new QCalendarWidget(box);
    calendar_->setObjectName(box->objectName() + QStringLiteral("Calendar"));
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setFirstDayOfWeek(Qt::Sunday);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar_);
    connect(calendar_, &QCalendarWidget::clicked, this, &DayPicker::click);
    connect(calendar_, &QCalendarWidget::activated, this, &DayPicker::click);
}

void DayPicker::SetDateFrom(const QDate &day) {
    calendar_->setMinimumDate(day);
}

void DayPicker::SetDateTo(const QDate &day) {
    calendar_->setMaximumDate(day);
}

void DayPicker::SetDate(const QDate &day) {
    date_ = day;
    // The widget's signals are blocked while it is moved, so nothing connected to it reacts to a
    // date set by code.
    const QSignalBlocker quiet(calendar_);
    calendar_->setSelectedDate(day);
    calendar_->setCurrentPage(day.year(), day.month());
}

void DayPicker::click(const QDate &day) {
    SetDate(day);
    Q_EMIT DateClicked(day);
}

} // namespace qdl
