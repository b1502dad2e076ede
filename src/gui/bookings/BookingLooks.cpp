/*
 * Small builders the booking dialogs share: they paint controls in Windows colour values, pick the
 * text colour for a booking or category colour from the options, format dates in the station's
 * short format, and make framed calendar picture boxes, narrow number boxes and the calendar and
 * period layouts.
 */
#include "gui/bookings/BookingLooks.h"

#include "core/board/BoardOptions.h"
#include "core/platform/SystemInfo.h"
#include "core/settings/OptionKeys.h"
#include "core/state/GlobalState.h"
#include "gui/customers/EditorBoxes.h"
#include "gui/platform/PictureBox.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

namespace qdl {

// Both the background and the text are set on three roles each, so one call covers text boxes
// (Base, Text), buttons (Button, ButtonText) and frames or labels (Window, WindowText).
void paintControl(QWidget *w, int back, int fore) {
    QPalette p = w->palette();
    for (const QPalette::ColorRole role : {QPalette::Base, QPalette::Button, QPalette::Window})
        p.setColor(role, windowsColor(back));
    for (const QPalette::ColorRole role :
         {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        p.setColor(role, windowsColor(fore));
    w->setPalette(p);
    // Without this, a widget that does not fill its own background shows its parent's colour
    // instead of `back`.
    w->setAutoFillBackground(true);
}

int bookingTextColor(const Global_State &g, int index) {
    return BoardOptions::textColor(OptionId::Reservation_ForeColor, g.Booking_TextFlags, index);
}

int categoryTextColor(const Global_State &g, int index) {
    return BoardOptions::textColor(OptionId::Resource_ColorLibelle, g.Category_TextFlags, index);
}

QString shortDate(const QDate &day) {
    return day.toString(SystemInfo::current().regional().shortDateFormat);
}

// The frame comes back through `frame`, and the picture box is the return value.
PictureBox *framedPicture(QWidget *parent, QGroupBox *&frame, const char *frameName,
                          const char *pictureName) {
    frame = new QGroupBox(parent);
    frame->setObjectName(QString::fromLatin1(frameName));
    auto *picture = new PictureBox(frame);
    picture->setObjectName(QString::fromLatin1(pictureName));
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8.25);
    picture->setFont(font);
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(picture);
    return picture;
}

QLineEdit *numberBox(QWidget *parent, const char *name, int length) {
    QLineEdit *box = makeLineEdit(parent, name, length);
    box->setMinimumWidth(0);
    // The width is capped at nine average characters whatever `length` is; a minimum of 0 lets the
    // layout shrink it.
    box->setMaximumWidth(box->fontMetrics().averageCharWidth() * 9);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QLineEdit *countBox(QWidget *parent, const char *name, int length) {
    QLineEdit *box = numberBox(parent, name, length);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QBoxLayout *calendarPair(QWidget *from, QWidget *to) {
    auto *pair = new QHBoxLayout;
    pair->addWidget(from);
    pair->addWidget(to);
    return pair;
}

QBoxLayout *periodRow(QWidget *firstDate, QWidget *daysLabel, QWidget *days, QWidget *lastDate) {
    auto *range = new QHBoxLayout;
    range->addWidget(firstDate);
    // The two stretches keep the day label and count centred between the two dates.
    range->addStretch();
    range->addWidget(daysLabel);
    range->addWidget(days);
    range->addStretch();
    range->addWidget(lastDate);
    return range;
}

} // namespace qdl
