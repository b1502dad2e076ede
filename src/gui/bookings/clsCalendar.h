#pragma once
// The month calendar: turns a picture box of its owner into a calendar of one month with a
// title row between four navigation cells, a weekday row and six rows of seven days. The owner
// gives the picture box, a colour scheme (the type), the selectable dates and the date to
// select; a left press on a day or on a navigation cell selects a date within the limits,
// redraws the month and raises DateClicked.
#include "core/bookings/CalendarModel.h"
#include "core/bookings/clsDayInfoCol.h"

#include <QDate>
#include <QObject>
#include <QPointer>

namespace qdl {

struct Global_State;
class PictureBox;

class clsCalendar : public QObject {
    Q_OBJECT
public:
    // The cell sizes follow the station's screen (`Ecran_H`, `Ecran_F`) and the texts its
    // language (`Id_Lg`), as they are when the calendar is created.
    explicit clsCalendar(const Global_State &g, QObject *parent = nullptr);

    // Binds the picture box, gives it the calendar's size and background; draws nothing.
    void setPictureBox(PictureBox *box);
    PictureBox *CalendarContainer() const;

    // Type 1, 2 or 3 chooses the colour scheme; any other value keeps the scheme in force.
    void SetType(int type);
    // The first and the last selectable date (both selectable); stored only.
    void SetDateFrom(const QDate &date);
    void SetDateTo(const QDate &date);
    // Selects `date` as it is (the limits hold only for clicks) and draws its month.
    void SetDate(const QDate &date);
    QDate GetDate() const { return selected_; }
    QString FormatKey(const QDate &date) const { return clsDayInfoCol::FormatKey(date); }

    QDate dateFrom() const { return from_; }
    QDate dateTo() const { return to_; }
    const CalendarGeometry &geometry() const { return geometry_; }
    const clsDayInfoCol &days() const { return days_; }
    clsDayInfoCol &days() { return days_; }

    // The picture box's mouse-down: a left press at (x, y) twips.
    void CalendarContainer_MouseDown(Qt::MouseButton button, double x, double y);

Q_SIGNALS:
    void DateClicked(const QDate &date);

private:
    void Draw_Calendar();
    void Fill_Days();
    void Select_Date();

    QPointer<PictureBox> container_;
    CalendarGeometry geometry_;
    CalendarScheme scheme_;
    QString dayInitials_;
    QStringList monthNames_;
    clsDayInfoCol days_;
    QDate selected_;
    QDate previous_;
    QDate from_{2000, 1, 1};
    QDate to_{2050, 1, 1};
};

} // namespace qdl
