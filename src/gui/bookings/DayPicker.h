#pragma once
// The month calendar of a booking window, with the operations the windows use: drawn in a box
// of the window, limited to a range of days, holding a selected day (kept as given, even outside
// its range), and raising DateClicked when the user picks a day. The program's month calendar
// takes its place here once it is part of the windows library; until then a standard calendar
// widget draws the month.
#include <QDate>
#include <QObject>

class QCalendarWidget;
class QWidget;

namespace qdl {

class DayPicker : public QObject {
    Q_OBJECT
public:
    // A calendar drawn in `box`, of kind `type` (1 a first day, 2 an end day: the colours of
    // the program's calendar; this one draws both alike).
    static DayPicker *create(QWidget *box, int type);

    void SetDateFrom(const QDate &day); // first selectable day
    void SetDateTo(const QDate &day);   // last selectable day
    void SetDate(const QDate &day);     // the selected day; raises nothing
    QDate GetDate() const { return date_; }

    // Picks `day` as the user does (tests): the selected day, then DateClicked.
    void click(const QDate &day);

    QCalendarWidget *calendar() const { return calendar_; }

Q_SIGNALS:
    void DateClicked(const QDate &day);

private:
    DayPicker(QWidget *box, int type);
    QCalendarWidget *calendar_ = nullptr;
    QDate date_;
};

} // namespace qdl
