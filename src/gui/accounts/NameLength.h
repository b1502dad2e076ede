#pragma once
// The validator of the name boxes of the account and group dialogs: a name longer than the
// plan's column cannot be typed, and a longer text pasted is refused whole, never cut.
#include <QValidator>

namespace qdl {

class NameLength : public QValidator {
    Q_OBJECT
public:
    NameLength(int length, QObject *parent) : QValidator(parent), length_(length) {}
    State validate(QString &input, int &) const override;

private:
    int length_;
};

} // namespace qdl
