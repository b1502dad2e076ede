#pragma once
// A text box of the account editors kept numeric by a NumericGuard: it takes the last valid
// value when the box gets the focus; keys that would make a text no number starts with are
// refused (gui/platform/NumberValidator.h), and the value comes back over a text that is still
// no number when the box loses the focus.
#include "core/accounts/NumericGuard.h"

#include <QObject>

class QLineEdit;

namespace qdl {

class NumberBox : public QObject {
    Q_OBJECT
public:
    // Guards `box` (the box's parent owns this guard) with the regional separators.
    explicit NumberBox(QLineEdit *box);

    // Shows `value` in the box.
    void setValue(Currency value);
    // The amount the box holds (its last valid value when its text is none).
    Currency value() const;
    const NumericGuard &guard() const { return guard_; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void changed(const QString &text);

    QLineEdit *box_;
    NumericGuard guard_;
};

} // namespace qdl
