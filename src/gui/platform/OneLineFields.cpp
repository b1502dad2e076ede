#include "gui/platform/OneLineFields.h"

#include "core/platform/LineText.h"

#include <QLineEdit>
#include <QWidget>

namespace qdl {

QValidator::State OneLineText::validate(QString &input, int &position) const {
    if (holdsLineBreakOrControl(input))
        input = oneLineText(input, &position);
    return Acceptable;
}

void keepFieldsOnOneLine(QWidget *window) {
    for (QLineEdit *field : window->findChildren<QLineEdit *>())
        if (!field->validator())
            field->setValidator(new OneLineText(field));
}

} // namespace qdl
