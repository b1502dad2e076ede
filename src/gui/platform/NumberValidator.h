#pragma once
// The keyboard side of a number zone: a keystroke or a paste that makes the zone's text something
// no number starts with is refused, and the text and the caret stay as they were just before it;
// the texts a number passes through while it is typed stay (core/platform/NumberEntry.h). The
// system's own minus sign, where it is not "-", is taken as one; a "." is taken as the decimal
// symbol where it can mean nothing else (core/platform/RegionalNumber.h), and the numeric
// keypad's decimal key types the decimal symbol. Texts the program writes into the zone are not
// refused here.
#include "core/platform/RegionalNumber.h"

#include <QValidator>
#include <functional>

class QLineEdit;

namespace qdl {

class NumberValidator : public QValidator {
    Q_OBJECT
public:
    using Reading = std::function<bool(const QString &)>;
    // Becomes the validator of `zone`; `isNumber`: the zone's own reading of a number.
    NumberValidator(Reading isNumber, QLineEdit *zone);

    State validate(QString &input, int &pos) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Reading isNumber_;
    QString minus_;
    NumberSymbols symbols_;
};

} // namespace qdl
