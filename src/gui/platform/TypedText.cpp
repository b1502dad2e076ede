#include "gui/platform/TypedText.h"

#include <QComboBox>
#include <QLineEdit>

namespace qdl {

void keepTypedText(QComboBox &list) {
    list.setCompleter(nullptr);
    // The list's own answer to the end of an edit looks for an entry of the same text and
    // chooses it.
    if (QLineEdit *field = list.lineEdit())
        QObject::disconnect(field, &QLineEdit::editingFinished, &list, nullptr);
}

} // namespace qdl
