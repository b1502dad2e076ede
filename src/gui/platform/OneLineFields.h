#pragma once
// Fields whose text is stored as one line of the options file (the options, the text header, the
// invoice comment): whatever is typed or pasted into them, or set from a stored value, goes in by
// the rule of oneLineText(): a line break or a tab becomes a blank, every other code below 32 is
// dropped. A manual line break copied from a word processor (a vertical tab) is so never kept.
#include <QValidator>

class QWidget;

namespace qdl {

class OneLineText : public QValidator {
    Q_OBJECT
public:
    using QValidator::QValidator;
    State validate(QString &input, int &position) const override;
};

// Gives the rule to every line field of `window` that has no validator of its own.
void keepFieldsOnOneLine(QWidget *window);

} // namespace qdl
