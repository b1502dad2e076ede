#include "gui/accounts/NumberBox.h"

#include "core/platform/RegionalNumber.h"
#include "gui/platform/FocusReasons.h"
#include "gui/platform/NumberValidator.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace qdl {

NumberBox::NumberBox(QLineEdit *box)
    : QObject(box), box_(box),
      guard_(NumberSymbols::ofStation().decimal, NumberSymbols::ofStation().group) {
    new NumberValidator([this](const QString &t) { return guard_.isNumeric(t); }, box_);
    box_->installEventFilter(this);
    connect(box_, &QLineEdit::textChanged, this, &NumberBox::changed);
}

void NumberBox::setValue(Currency value) {
    box_->setText(guard_.textOf(value));
}

Currency NumberBox::value() const {
    return guard_.value(box_->text());
}

bool NumberBox::eventFilter(QObject *watched, QEvent *event) {
    if (watched == box_) {
        // The box's edit goes on where the focus only comes back to it (from another window, a
        // popup): a half-typed number is neither its last valid value nor put right.
        if (event->type() == QEvent::FocusIn &&
            gotTheFocusAnew(*watched, *static_cast<QFocusEvent *>(event))) {
            guard_.gotFocus(box_->text());
        } else if (event->type() == QEvent::FocusOut &&
                   leftForAnotherControl(*watched, *static_cast<QFocusEvent *>(event))) {
            if (const std::optional<QString> text = guard_.lostFocus(box_->text())) {
                box_->setText(*text);
                noteRefusal();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void NumberBox::changed(const QString &text) {
    if (const std::optional<QString> replacement = guard_.changed(text))
        box_->setText(*replacement);
}

} // namespace qdl
