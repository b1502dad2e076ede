#pragma once
// Fields whose text is stored as one line of the options file (the options, the text header, the
// invoice comment): whatever is typed or pasted into them, or set from a stored value, goes in by
// the rule of oneLineText(): a line break or a tab becomes a blank, every other code below 32 is
// dropped. A manual line break copied from a word processor (a vertical tab) is so never kept.
// A next-line code (U+0085) typed or pasted is a line break too; one in a stored value, where an
// older options file holds its Windows "…", stays while the text around it is edited.
#include <QValidator>

class QLineEdit;
class QWidget;

namespace qdl {

class OneLineText : public QValidator {
    Q_OBJECT
public:
    explicit OneLineText(QLineEdit *field);
    State validate(QString &input, int &position) const override;

private:
    QLineEdit *field_;
    mutable QString last_; // the field's text as last validated
};

// Gives the rule to every line field of `window` that has no validator of its own.
void keepFieldsOnOneLine(QWidget *window);

} // namespace qdl
