#include "gui/platform/OneLineFields.h"

#include "core/platform/LineText.h"

#include <QLineEdit>
#include <QWidget>

namespace qdl {

OneLineText::OneLineText(QLineEdit *field)
    : QValidator(field), field_(field), last_(field->text()) {}

QValidator::State OneLineText::validate(QString &input, int &position) const {
    // An edit of the user's marks the field modified; a text the program sets does not.
    if (field_->isModified())
        input = typedLineText(last_, input, &position);
    else if (holdsLineBreakOrControl(input))
        input = oneLineText(input, &position);
    last_ = input;
    return Acceptable;
}

void keepFieldsOnOneLine(QWidget *window) {
    for (QLineEdit *field : window->findChildren<QLineEdit *>())
        if (!field->validator())
            field->setValidator(new OneLineText(field));
}

} // namespace qdl
