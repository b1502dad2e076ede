/*
 * A validator that judges a number zone's text by the zone's own reading. validate() first turns
 * the system's minus sign into "-" and, where the point can only be decimal, "." into the decimal
 * symbol. It then maps numberEntryOf()'s verdict to Acceptable, Intermediate or Invalid. The same
 * object filters the zone's keys so the keypad's decimal key types the decimal symbol.
 */
#include "gui/platform/NumberValidator.h"

#include "core/platform/NumberEntry.h"
#include "core/platform/SystemInfo.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace qdl {

NumberValidator::NumberValidator(Reading isNumber, QLineEdit *zone)
    : QValidator(zone), isNumber_(std::move(isNumber)),
      minus_(SystemInfo::current().regional().negativeSign), symbols_(NumberSymbols::ofStation()) {
    zone->setValidator(this);
    zone->installEventFilter(this);
}

QValidator::State NumberValidator::validate(QString &input, int &pos) const {
    if (!minus_.isEmpty() && minus_ != QLatin1String("-") && input.startsWith(minus_)) {
        input.replace(0, minus_.size(), QLatin1Char('-'));
        // The caret moves back by the difference in length; a two-character minus with the caret
        // at 5 leaves it at 4, and never below 0.
        pos = std::max(0, int(pos - minus_.size() + 1));
    }
    if (symbols_.pointIsDecimal())
        input.replace(QLatin1Char('.'), symbols_.decimal);
    switch (numberEntryOf(input, isNumber_, symbols_.group)) {
    case NumberEntry::Number:
        return Acceptable;
    case NumberEntry::Unfinished:
        return Intermediate;
    case NumberEntry::Refused:
        break;
    }
    return Invalid;
}

bool NumberValidator::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *zone = qobject_cast<QLineEdit *>(watched);
        const bool keypadDecimal = key->modifiers().testFlag(Qt::KeypadModifier) &&
                                   (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma);
        // Only a keypad key whose own text differs from the decimal symbol is replaced; one that
        // already types it goes on unchanged.
        if (zone && keypadDecimal && !zone->isReadOnly() &&
            key->text() != QString(symbols_.decimal)) {
            zone->insert(QString(symbols_.decimal));
            return true;
        }
    }
    return QValidator::eventFilter(watched, event);
}

} // namespace qdl
