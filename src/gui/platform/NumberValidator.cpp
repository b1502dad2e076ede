#include "gui/platform/NumberValidator.h"

#include "core/platform/NumberEntry.h"
#include "core/platform/SystemInfo.h"

namespace qdl {

NumberValidator::NumberValidator(Reading isNumber, QObject *parent)
    : QValidator(parent), isNumber_(std::move(isNumber)),
      minus_(SystemInfo::current().regional().negativeSign) {}

QValidator::State NumberValidator::validate(QString &input, int &pos) const {
    if (!minus_.isEmpty() && minus_ != QLatin1String("-") && input.startsWith(minus_)) {
        input.replace(0, minus_.size(), QLatin1Char('-'));
        pos = std::max(0, int(pos - minus_.size() + 1));
    }
    switch (numberEntryOf(input, isNumber_)) {
    case NumberEntry::Number:
        return Acceptable;
    case NumberEntry::Unfinished:
        return Intermediate;
    case NumberEntry::Refused:
        break;
    }
    return Invalid;
}

} // namespace qdl
