#pragma once
// The keyboard side of a number zone: a keystroke or a paste that makes the zone's text something
// no number starts with is refused, and the text and the caret stay as they were just before it;
// the texts a number passes through while it is typed stay (core/platform/NumberEntry.h). The
// system's own minus sign, where it is not "-", is taken as one. Texts the program writes into
// the zone are not checked here.
#include <QValidator>
#include <functional>

namespace qdl {

class NumberValidator : public QValidator {
    Q_OBJECT
public:
    using Reading = std::function<bool(const QString &)>;
    // `isNumber`: the zone's own reading of a number.
    NumberValidator(Reading isNumber, QObject *parent);

    State validate(QString &input, int &pos) const override;

private:
    Reading isNumber_;
    QString minus_;
};

} // namespace qdl
